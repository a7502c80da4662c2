// Setting one content version for many groups in one multi-path update, on the local
// database file and on an HTTP database: only the named keys change.
#include <gtest/gtest.h>

#include <vector>

#include "content/MyDBEdit.h"
#include "content/pack/CloudBuilder.h"
#include "content/pack/CloudLayout.h"
#include "platform/net/Web.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"
#include "platform/storage/DataFolder.h"
#include "support/LoopbackServer.h"
#include "support/TempFolder.h"

using namespace contentpack;
using nlohmann::json;

namespace {

// A database with every group filled in, plus an unrelated node beside them. That node would
// vanish if an update replaced the root instead of touching single paths.
json FullTree() {
    json tree;
    for (int n = 0; n < kGroupCount; ++n)
        tree["Brightarc"][GroupIdOf(n)] = DatabaseNodeOf(kDefaultSeed, n);
    tree["Other"] = {{"keep", 1}};
    return tree;
}

struct ToolRun {
    std::vector<std::string> statuses;
    bool ok = false;
};

// Drives the edit tool as a user would: address first, one frame, then the fields and the click.
// The status callback is attached before the click so that no message is missed. Logging to stderr
// is a global switch, and it is back on when this returns, whatever the caller had set.
ToolRun RunTool(const std::string& address, const std::vector<std::string>& groups,
                const std::string& key, const std::string& date) {
    eng::log::SetStderrEnabled(false);  // refused cases log on purpose
    eng::Engine engine;
    auto& tool = engine.CreateObject("MyDBEdit").add<MyDBEdit>();
    tool._DatabaseAddress = address;
    ToolRun run;
    tool.onStatus = [&](const std::string& s) { run.statuses.push_back(s); };
    engine.Frame(1.0f / 60);
    tool._GroupIDToUpdate = groups;
    tool._TheKeyOfUpdate = key;
    tool._DateToSet = date;
    tool.ClickSetLastUpdateDate();
    // The limit of 600 frames ends the wait if an update never finishes, so the test fails instead
    // of hanging.
    for (int i = 0; i < 600 && !tool.updateFinished(); ++i) {
        engine.Frame(1.0f / 60);
        engine.service<eng::Web>().WaitForActivity(5);
    }
    run.ok = tool.updateSucceeded();
    eng::log::SetStderrEnabled(true);
    return run;
}

struct Case {
    const char* name;
    // Empty means every group.
    std::vector<std::string> groups;
    std::string key, date;
    bool ok;
};

const std::vector<Case>& Cases() {
    // Both the file and the HTTP test run this one table, so the two kinds of database must behave
    // alike. The bad group id comes after a good one to show that the update is refused as a
    // whole: gr003 must stay unchanged as well.
    static const std::vector<Case> cases = {
        {"two groups", {"gr003", "gr017"}, "SongUpdate", "20260101", true},
        {"all groups", {}, "PuzzleMV", "20251224", true},
        {"unknown key", {"gr003"}, "Songs", "20260101", false},
        {"bad date", {"gr003"}, "GraphicUpdate", "2026-1-1", false},
        {"bad group id", {"gr003", "gr003/x"}, "GraphicUpdate", "20260101", false},
    };
    return cases;
}

// Builds the expected tree from the old one and compares everything, so a stray write anywhere
// fails. For a refused case the expected tree is simply the old one.
void ExpectOnlyNamedKeysChanged(const Case& c, const json& before, const json& after) {
    json want = before;
    if (c.ok) {
        std::vector<std::string> groups = c.groups;
        if (groups.empty())
            for (int n = 0; n < kGroupCount; ++n) groups.push_back(GroupIdOf(n));
        // Text replaces numbers too: the PuzzleMV of gr002 starts as a number and ends as
        // "20251224".
        for (auto& g : groups) want["Brightarc"][g][c.key] = c.date;  // written as text
    }
    EXPECT_EQ(after, want) << c.name;
}

}  // namespace

TEST(VersionUpdate, LocalDatabaseFile) {
    for (const auto& c : Cases()) {
        TempFolder dir;
        const std::string file = dir / "database.json";
        ASSERT_TRUE(eng::WriteFileAtomic(file, FullTree().dump()));
        ToolRun run = RunTool(file, c.groups, c.key, c.date);
        EXPECT_EQ(run.ok, c.ok) << c.name;
        // The first and last messages are the same for success and failure; only the middle one
        // tells the outcome.
        EXPECT_EQ(run.statuses,
                  (std::vector<std::string>{"START TO EDIT UPDATE DATE",
                                            c.ok ? "SUCCESFULLY SAVE" : "SAVE TASK FALSE",
                                            "COMPLETED UPDATE DATE"}))
            << c.name;
        ExpectOnlyNamedKeysChanged(c, FullTree(), json::parse(*eng::ReadTextFile(file)));
    }
}

TEST(VersionUpdate, HttpDatabase) {
    test::LoopbackServer server;
    for (const auto& c : Cases()) {
        // The server outlives each case, so the tree is put back before the next one.
        server.SetTree(FullTree());
        ToolRun run = RunTool(server.Url(), c.groups, c.key, c.date);
        EXPECT_EQ(run.ok, c.ok) << c.name;
        ExpectOnlyNamedKeysChanged(c, FullTree(), server.Tree());
    }
}

TEST(VersionUpdate, UnreachableDatabaseReportsTheFailure) {
    int port;
    {
        // Lives only inside this block. Once it is gone, its port number should have nobody
        // listening, which gives the tool an address that refuses connections.
        test::LoopbackServer gone;
        port = gone.port();
    }
    eng::log::SetStderrEnabled(false);
    ToolRun run =
        RunTool("http://127.0.0.1:" + std::to_string(port), {"gr001"}, "SongUpdate", "20260101");
    eng::log::SetStderrEnabled(true);
    EXPECT_FALSE(run.ok);
    // Stops here on a wrong count, since the next line reads the second entry.
    ASSERT_EQ(run.statuses.size(), 3u);
    EXPECT_EQ(run.statuses[1], "SAVE TASK FALSE");
}
