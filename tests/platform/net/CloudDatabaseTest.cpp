/*
 * Runs one set of database expectations against a loopback REST server, a plain file path and a
 * file address, so the backends cannot drift apart. The fixture seeds the chosen store, opens a
 * CloudDatabase on its address, and lets tests compare request results with what the store really
 * holds. Requests that may need the network are driven by RunUntilDone before their outcome is
 * read. A separate test covers server faults and unusual database files, where the backends
 * differ.
 */
#include "platform/net/CloudDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "NetTestUtil.h"
#include "platform/net/Address.h"
#include "platform/scene/Log.h"
#include "support/LoopbackServer.h"

using namespace nettest;
using nlohmann::json;
using Outcome = eng::DatabaseRequest::Outcome;

namespace {

// SongUpdate is a number while the other leaves are strings, so comparing a whole node also shows
// that value types survive the trip.
const json kSeed = {{"Brightarc",
                     {{"gr003", {{"GraphicUpdate", "20201225"}, {"SongUpdate", 20210101}}},
                      {"gr004", {{"PuzzleMV", "3"}}}}}};

enum class Backend { Rest, LocalFile, LocalFileUrl };

class CloudDatabaseTest : public ::testing::TestWithParam<Backend> {
protected:
    // The log switch is shared by the whole test program, so TearDown has to turn it back on for
    // the tests that follow.
    void SetUp() override {
        eng::log::SetStderrEnabled(false);
        std::string file = dir / "database.json";
        switch (GetParam()) {
            case Backend::Rest:
                server.SetTree(kSeed);
                address = server.Url("/?ns=fan");  // a query rides along after ".json"
                break;
            case Backend::LocalFile:
                WriteFile(file, kSeed.dump());
                address = file;
                break;
            case Backend::LocalFileUrl:
                WriteFile(file, kSeed.dump());
                address = eng::FileUrlFromPath(file);
                break;
        }
        // Created last, once the store is seeded and the address is known; that is why db is a
        // pointer and not a plain member.
        db = std::make_unique<eng::CloudDatabase>(engine.service<eng::Web>(), address);
    }
    void TearDown() override { eng::log::SetStderrEnabled(true); }

    // What the backing store holds now.
    json Stored() {
        // Reads the store directly and not through db, so a write that only changed the client's
        // own view would be noticed.
        if (GetParam() == Backend::Rest) return server.Tree();
        return json::parse(ReadFile(dir / "database.json"));
    }

    // Members are destroyed in reverse order: db goes before the engine whose Web it was given,
    // and the folder goes last.
    TempFolder dir;
    test::LoopbackServer server;
    eng::Engine engine;
    std::string address;
    std::unique_ptr<eng::CloudDatabase> db;
};

TEST_P(CloudDatabaseTest, ReadsANodeWithItsChildren) {
    auto req = db->Get("Brightarc/gr003");
    ASSERT_TRUE(RunUntilDone(engine, req));
    EXPECT_EQ(req->outcome(), Outcome::Success) << req->error();
    EXPECT_EQ(req->value(), kSeed["Brightarc"]["gr003"]);

    // A leading slash is accepted and changes nothing: the path still starts at the root.
    auto leaf = db->Get("/Brightarc/gr004/PuzzleMV");
    ASSERT_TRUE(RunUntilDone(engine, leaf));
    EXPECT_EQ(leaf->value(), "3");
}

TEST_P(CloudDatabaseTest, MissingNodeIsAbsentNotAnError) {
    // Three ways to be missing: an unknown child, a path that goes on below a leaf (SongUpdate is
    // a number), and an unknown top-level node. Absent counts as succeeded, so callers must ask
    // exists() to tell it from a found value.
    for (const char* path : {"Brightarc/gr099", "Brightarc/gr003/SongUpdate/deeper", "Other"}) {
        SCOPED_TRACE(path);
        auto req = db->Get(path);
        ASSERT_TRUE(RunUntilDone(engine, req));
        EXPECT_EQ(req->outcome(), Outcome::Absent) << req->error();
        EXPECT_TRUE(req->succeeded());
        EXPECT_FALSE(req->exists());
        EXPECT_TRUE(req->value().is_null());
    }
}

TEST_P(CloudDatabaseTest, MultiPathUpdateWritesEveryPathAtOnce) {
    // Keys are paths relative to the first argument, and null deletes. gr004 held only PuzzleMV,
    // so deleting that leaf makes gr004 itself disappear from the expected tree. GraphicUpdate
    // under gr003 is not mentioned and must survive, which shows that the update merges and does
    // not replace the node.
    auto up = db->Update("Brightarc", {{"gr003/SongUpdate", "20220202"},
                                       {"gr005/GraphicUpdate", "1"},
                                       {"gr004/PuzzleMV", nullptr}});
    ASSERT_TRUE(RunUntilDone(engine, up));
    ASSERT_EQ(up->outcome(), Outcome::Success) << up->error();

    json expected = {{"Brightarc",
                      {{"gr003", {{"GraphicUpdate", "20201225"}, {"SongUpdate", "20220202"}}},
                       {"gr005", {{"GraphicUpdate", "1"}}}}}};
    EXPECT_EQ(Stored(), expected);

    auto back = db->Get("Brightarc/gr003/SongUpdate");
    ASSERT_TRUE(RunUntilDone(engine, back));
    EXPECT_EQ(back->value(), "20220202");

    // Without a base path the keys start at the root, and the missing Settings node is created on
    // the way.
    auto root = db->Update({{"Settings/probe", "https://example.test"}});
    ASSERT_TRUE(RunUntilDone(engine, root));
    EXPECT_EQ(root->outcome(), Outcome::Success) << root->error();
    EXPECT_EQ(Stored()["Settings"]["probe"], "https://example.test");
}

TEST_P(CloudDatabaseTest, RefusesUnsafePathsBeforeSendingAnything) {
    for (const char* path : {"Brightarc/../secret", "a#b", "$x", "a[0]", "a]", "a\nb", "a//b"}) {
        SCOPED_TRACE(path);
        // The outcome is read without running a frame, so a refusal has to be complete when the
        // call returns.
        auto read = db->Get(path);
        EXPECT_EQ(read->outcome(), Outcome::Failure);
        auto write = db->Update({{path, 1}});
        EXPECT_EQ(write->outcome(), Outcome::Failure);
    }
    // One path lies inside the other, so the result would depend on which was written first; the
    // whole update is refused.
    auto overlap = db->Update({{"a", 1}, {"a/b", 2}});
    EXPECT_EQ(overlap->outcome(), Outcome::Failure);
    auto notAMap = db->Update(json::array({1, 2}));
    EXPECT_EQ(notAMap->outcome(), Outcome::Failure);
    // Text taken from a bundle or a feed need not be UTF-8; JSON cannot carry it.
    auto badText = db->Update({{"Brightarc/gr003/SongUpdate", "2022\xff"}});
    EXPECT_EQ(badText->outcome(), Outcome::Failure);
    // Here the bad byte sits in the base path and not in the map. The REST backend is left out, so
    // this test promises nothing about it.
    if (GetParam() != Backend::Rest) {
        auto badKey = db->Update("Brightarc/gr\xff", {{"SongUpdate", "1"}});
        EXPECT_EQ(badKey->outcome(), Outcome::Failure);
    }
    // For REST, zero requests proves that the refusal came before sending. The file backends do
    // not use the server, so for them the unchanged store on the next line is the real evidence.
    EXPECT_EQ(server.TotalRequests(), 0);
    EXPECT_EQ(Stored(), kSeed);
}

INSTANTIATE_TEST_SUITE_P(Backends, CloudDatabaseTest,
                         ::testing::Values(Backend::Rest, Backend::LocalFile,
                                           Backend::LocalFileUrl),
                         [](const auto& info) {
                             // Test names must be unique and made of letters and digits, so a new
                             // backend needs its own case here; the default already answers for
                             // LocalFileUrl.
                             switch (info.param) {
                                 case Backend::Rest:
                                     return "Rest";
                                 case Backend::LocalFile:
                                     return "LocalFile";
                                 default:
                                     return "LocalFileUrl";
                             }
                         });

TEST(CloudDatabaseFailures, ServerErrorsAndBrokenFilesAreFailures) {
    eng::log::SetStderrEnabled(false);
    TempFolder dir;
    test::LoopbackServer server;
    server.SetTree(kSeed);
    eng::Engine engine;
    eng::Web& web = engine.service<eng::Web>();

    eng::CloudDatabase rest(web, server.Url());
    // An error reply and a broken connection must both end as Failure, not Absent, or a caller
    // would take an outage for missing data.
    for (auto fault :
         {test::LoopbackServer::Fault::ServerError, test::LoopbackServer::Fault::Drop}) {
        server.SetFault(fault);
        auto req = rest.Get("Brightarc/gr003");
        ASSERT_TRUE(RunUntilDone(engine, req));
        EXPECT_EQ(req->outcome(), Outcome::Failure);
        EXPECT_FALSE(req->error().empty());
    }

    // A fault on one path leaves the others answering.
    server.ClearFaults();
    // A 404 is a Failure as well, unlike a node that is merely missing, which the tests above
    // expect as Absent.
    server.SetFault("/Brightarc/gr003.json", test::LoopbackServer::Fault::NotFound);
    auto faulty = rest.Get("Brightarc/gr003");
    auto fine = rest.Get("Brightarc/gr004");
    ASSERT_TRUE(RunUntilDone(engine, faulty));
    ASSERT_TRUE(RunUntilDone(engine, fine));
    EXPECT_EQ(faulty->outcome(), Outcome::Failure);
    EXPECT_EQ(fine->outcome(), Outcome::Success);
    // Two requests from the loop above plus this one make 3, so a failed read is not retried
    // behind the caller's back.
    EXPECT_EQ(server.RequestCount("/Brightarc/gr003.json"), 3);

    WriteFile(dir / "broken.json", "{ not json");
    eng::CloudDatabase broken(web, dir / "broken.json");
    // File-backed requests are finished when the call returns, so no frames are run from here on.
    EXPECT_EQ(broken.Get("a")->outcome(), Outcome::Failure);
    EXPECT_EQ(broken.Update({{"a", 1}})->outcome(), Outcome::Failure);
    // An update must not replace a file it could not parse, since that would wipe out whatever
    // could still be rescued from it.
    EXPECT_EQ(ReadFile(dir / "broken.json"), "{ not json");

    // A folder where the file should be cannot be read: not an empty database.
    std::filesystem::create_directory(dir / "folder.json");
    eng::CloudDatabase folder(web, dir / "folder.json");
    EXPECT_EQ(folder.Get("a")->outcome(), Outcome::Failure);
    // Removed so that the file count at the end is not raised by this folder.
    std::filesystem::remove(dir / "folder.json");

    // A database file not made yet is an empty database.
    eng::CloudDatabase fresh(web, dir / "fresh.json");
    EXPECT_EQ(fresh.Get("a")->outcome(), Outcome::Absent);
    EXPECT_EQ(fresh.Update({{"a/b", 1}})->outcome(), Outcome::Success);
    EXPECT_EQ(json::parse(ReadFile(dir / "fresh.json")), json({{"a", {{"b", 1}}}}));
    // The two are broken.json and fresh.json.
    EXPECT_EQ(FilesIn(dir.path()).size(), 2u);  // no temporary file left
    eng::log::SetStderrEnabled(true);
}

}  // namespace
