/*
 * Drives web requests against a server on the loopback interface and checks what the caller sees
 * and what is left on disk. A test puts a file under the served folder, may set a fault, starts a
 * request and runs engine frames until it ends, since transfers move on with the frames. Downloads
 * go to a folder of their own, so listing it shows both the final file and leftover temporary
 * ones. The last test uses its own TLS server to check certificates.
 */
#include "platform/net/Web.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <random>
#include <thread>

#include "NetTestUtil.h"
#include "platform/net/Address.h"
#include "platform/scene/Log.h"
#include "support/LoopbackServer.h"
#include "support/WorkerGate.h"

using namespace nettest;
using Fault = test::LoopbackServer::Fault;

namespace {

// The fixed seed gives the same bytes on each run, so a failure can be repeated; a shorter result
// is the start of a longer one.
std::string RandomBytes(size_t n) {
    std::mt19937 gen(7);
    std::string s(n, '\0');
    for (auto& c : s) c = char(gen() & 0xff);
    return s;
}

// Runs frames until `until` holds or a minute of real time has passed; says which.
template <class Until>
bool Pump(eng::Engine& engine, eng::Web& web, Until until) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!until() && std::chrono::steady_clock::now() < deadline) {
        web.WaitForActivity(5);
        engine.Frame(1 / 60.f);
    }
    // Asked once more after the loop, so a condition met by the last frame counts even past the
    // deadline. The condition must therefore be free of side effects.
    return until();
}

// The folder is declared first and so destroyed last, after the engine and the server that use its
// files. The web reference is taken from the engine, so it has to be declared after it.
class WebTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::log::SetStderrEnabled(false);
        fs::create_directories(cloud / "files");
        // Made up front because listing a folder that doesn't exist throws.
        fs::create_directories(cloud / "dl");
        server.ServeFolder(cloud / "files");
    }
    // GoogleTest runs this after a failed ASSERT in the test body too, so logging comes back for
    // the tests that follow.
    void TearDown() override { eng::log::SetStderrEnabled(true); }

    std::string Dest(const std::string& name) { return cloud / ("dl/" + name); }
    // Lists temporary files as well as finished ones. The order of the names is unspecified, so
    // the tests compare lists of at most one name, or just the size.
    std::vector<std::string> Downloads() { return FilesIn(cloud / "dl"); }

    TempFolder cloud;
    test::LoopbackServer server;
    eng::Engine engine;
    eng::Web& web = engine.service<eng::Web>();
};

TEST_F(WebTest, DownloadLandsTheWholeFileAndReportsProgress) {
    const std::string bytes = RandomBytes(300'000);
    WriteFile(cloud / "files/Brightarc/GroupSongs/gr003_song", bytes);
    // Half the body, then the server holds the rest until released: progress is seen mid-way
    // however busy the machine is.
    server.SetFault(Fault::Stall);

    auto req = web.GetToFile(server.Url("/Brightarc/GroupSongs/gr003_song"), Dest("songs"));
    // Half is 150,000 of 300,000 bytes. Stopping on IsDone as well lets an early failure show at
    // once instead of after the full minute.
    ASSERT_TRUE(Pump(engine, web, [&] {
        return req->IsDone() || req->bytesReceived() >= int64_t(bytes.size() / 2);
    }));
    // The server still holds the second half, so a request that is done by now has failed.
    ASSERT_FALSE(req->IsDone()) << req->error();
    EXPECT_EQ(req->bytesTotal(), int64_t(bytes.size()));
    EXPECT_FALSE(fs::exists(Dest("songs"))) << "visible before it is complete";

    server.ReleaseStalls();
    ASSERT_TRUE(Pump(engine, web, [&] { return req->IsDone(); }));
    ASSERT_TRUE(req->succeeded()) << req->error();
    EXPECT_EQ(req->status(), 200);
    EXPECT_EQ(req->bytesReceived(), int64_t(bytes.size()));
    EXPECT_EQ(ReadFile(Dest("songs")), bytes);
    EXPECT_EQ(Downloads(), std::vector<std::string>{"songs"});
}

TEST_F(WebTest, FailedDownloadsLeaveNoFileBehind) {
    WriteFile(cloud / "files/big.bin", RandomBytes(2'000));
    server.SetStallLimit(std::chrono::seconds(30));  // the client must give up first
    const eng::WebOptions usual = web.options;

    // A dropped or stalled transfer still reports 200, because the status line arrived before the
    // body broke off: the status alone doesn't tell success.
    struct Case {
        Fault fault;
        long status;
        bool timedOut;
    };
    for (Case c : {Case{Fault::ServerError, 500, false}, Case{Fault::NotFound, 404, false},
                   Case{Fault::Drop, 200, false}, Case{Fault::Stall, 200, true}}) {
        SCOPED_TRACE(int(c.fault));
        server.SetFault(c.fault);
        // curl averages the speed over a few seconds: a limit well above what the first half
        // brought makes the stall show within the one second. Only the stall gets it: on a
        // slow build (ThreadSanitizer) the other answers may take over a second to come.
        web.options = usual;
        if (c.fault == Fault::Stall) {
            // Half of this file is 1,000 bytes, a tenth of what the limit asks for in one second.
            web.options.stallBytesPerSecond = 10'000;
            web.options.stallSeconds = 1;
        }
        auto req = web.GetToFile(server.Url("/big.bin"), Dest("big.bin"));
        ASSERT_TRUE(RunUntilDone(engine, req));
        EXPECT_FALSE(req->succeeded());
        EXPECT_FALSE(req->error().empty());
        EXPECT_EQ(req->status(), c.status);
        EXPECT_EQ(req->timedOut(), c.timedOut);
        // Also the starting point of the next round: a file left by one fault would be blamed on
        // the next.
        EXPECT_TRUE(Downloads().empty());
    }
}

// The body goes to a temporary file that replaces the target once complete, so a connection lost
// half-way must leave the earlier contents as they were and nothing beside them.
TEST_F(WebTest, FailedDownloadKeepsTheOldFile) {
    WriteFile(Dest("songs"), "old version");
    WriteFile(cloud / "files/songs", RandomBytes(10'000));
    server.SetFault(Fault::Drop);
    auto req = web.GetToFile(server.Url("/songs"), Dest("songs"));
    ASSERT_TRUE(RunUntilDone(engine, req));
    EXPECT_FALSE(req->succeeded());
    EXPECT_EQ(ReadFile(Dest("songs")), "old version");
    EXPECT_EQ(Downloads(), std::vector<std::string>{"songs"});
}

TEST_F(WebTest, TricklingAndEndlessTransfersAreGivenUp) {
    WriteFile(cloud / "files/big.bin", RandomBytes(20'000));
    web.options.stallSeconds = 600;  // curl's own stall limit never fires here
    server.SetStallLimit(std::chrono::seconds(30));
    // Each case gives a value to one of the two limits and zero to the other, so the round shows
    // which of them ended the transfer.
    struct Case {
        const char* what;
        Fault fault;
        long windowMs, maxMs;
    };
    // A few bytes at a time stay above any stall limit; a stall within the ceiling.
    for (Case c : {Case{"trickle", Fault::Slow, 300, 0}, Case{"ceiling", Fault::Stall, 0, 400}}) {
        SCOPED_TRACE(c.what);
        server.SetFault(c.fault);
        // Two bytes every 20 ms make about 100 bytes a second, against the 10,000 asked for. At
        // that pace the 20,000 bytes would take 200 seconds, longer than the test waits.
        server.SetSlowPace(2, std::chrono::milliseconds(20));
        web.options.minAverageBytesPerSecond = 10'000;
        web.options.averageWindowMs = c.windowMs;
        web.options.maxTransferMs = c.maxMs;
        auto req = web.GetToFile(server.Url("/big.bin"), Dest("big.bin"));
        ASSERT_TRUE(RunUntilDone(engine, req));
        EXPECT_FALSE(req->succeeded());
        EXPECT_TRUE(req->timedOut()) << req->error();
        EXPECT_EQ(req->failure(), eng::WebRequest::Failure::Network);
        EXPECT_TRUE(Downloads().empty());
        // Lets go of an answer the server may still be holding before the next round sets its
        // fault.
        server.ReleaseStalls();
    }
}

TEST_F(WebTest, ADownloadOfTheWrongKindKeepsTheOldFile) {
    WriteFile(Dest("songs"), "old version");
    WriteFile(cloud / "files/songs", "<html>sign in</html>");
    // The check returns an empty string to accept the file, or the reason for refusing it. This
    // body starts with <html>, not PK, so it is refused, and the reason has to turn up in the
    // request's error.
    auto req = web.GetToFile(server.Url("/songs"), Dest("songs"), [](const std::string& path) {
        return ReadFile(path).starts_with("PK") ? std::string() : std::string("a web page");
    });
    ASSERT_TRUE(RunUntilDone(engine, req));
    EXPECT_FALSE(req->succeeded());
    EXPECT_EQ(req->failure(), eng::WebRequest::Failure::Content);
    EXPECT_NE(req->error().find("a web page"), std::string::npos) << req->error();
    EXPECT_EQ(ReadFile(Dest("songs")), "old version");
    EXPECT_EQ(Downloads(), std::vector<std::string>{"songs"});
}

TEST_F(WebTest, CancelAndEngineEndRemoveThePartialFile) {
    WriteFile(cloud / "files/big.bin", RandomBytes(200'000));
    server.SetFault(Fault::Stall);

    auto cancelled = web.GetToFile(server.Url("/big.bin"), Dest("a.bin"));
    Pump(engine, web, [&] { return cancelled->bytesReceived() > 0; });
    ASSERT_GT(cancelled->bytesReceived(), 0);
    EXPECT_FALSE(Downloads().empty());  // the temporary file exists while it runs
    // Cancelling takes effect within the call: no frame runs before the request is seen as done
    // and its temporary file as gone.
    cancelled->Cancel();
    EXPECT_TRUE(cancelled->IsDone());
    EXPECT_FALSE(cancelled->succeeded());
    EXPECT_EQ(cancelled->error(), "cancelled");
    EXPECT_TRUE(Downloads().empty());

    // Declared outside the block so that the request outlives its engine: the engine's end has to
    // finish it as failed, not leave it pending.
    eng::WebRequestRef orphan;
    {
        eng::Engine other;
        orphan = other.service<eng::Web>().GetToFile(server.Url("/big.bin"), Dest("b.bin"));
        // These frames give the transfer time to start; the stalled server keeps it from
        // finishing, however many run.
        for (int i = 0; i < 20; ++i) {
            other.service<eng::Web>().WaitForActivity(5);
            other.Frame(1 / 60.f);
        }
    }
    EXPECT_TRUE(orphan->IsDone());
    EXPECT_FALSE(orphan->succeeded());
    EXPECT_TRUE(Downloads().empty());
    server.ReleaseStalls();
}

TEST_F(WebTest, ADownloadIsSyncedCheckedAndRenamedOnAWorker) {
    const std::string bytes = RandomBytes(100'000);
    WriteFile(cloud / "files/songs", bytes);
    for (bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancelled while it waits" : "landed");
        // Written anew in each round, because the first one replaces it with the downloaded bytes.
        WriteFile(Dest("songs"), "old version");
        // Shared with the check, which holds its own reference, so the place it writes to exists
        // whenever a worker runs it.
        auto checkedOn = std::make_shared<std::thread::id>();
        test::WorkerGate gate(engine);
        auto req = web.GetToFile(server.Url("/songs"), Dest("songs"), [checkedOn](auto&) {
            *checkedOn = std::this_thread::get_id();
            return std::string();
        });
        // The whole body is in; its landing waits behind the gate.
        Pump(engine, web, [&] { return gate.waiting() > 0 || req->IsDone(); });
        ASSERT_EQ(gate.waiting(), 1u) << req->error();
        // With the gate shut, one more frame must neither finish the request nor rename the file
        // on this thread.
        engine.Frame(1 / 60.f);
        EXPECT_FALSE(req->IsDone());
        EXPECT_EQ(web.runningCount(), 1u);
        EXPECT_EQ(ReadFile(Dest("songs")), "old version");
        EXPECT_EQ(Downloads().size(), 2u) << "the temporary file waits beside it";
        if (cancel) {
            // Cancelled before the gate opens, so the queued landing reaches a worker after it was
            // called off and must leave the old file alone.
            req->Cancel();
            gate.Open();
            EXPECT_TRUE(req->IsDone());
            EXPECT_EQ(req->failure(), eng::WebRequest::Failure::Cancelled);
            EXPECT_EQ(ReadFile(Dest("songs")), "old version");
        } else {
            gate.Open();
            ASSERT_TRUE(RunUntilDone(engine, req));
            ASSERT_TRUE(req->succeeded()) << req->error();
            EXPECT_EQ(ReadFile(Dest("songs")), bytes);
            EXPECT_NE(*checkedOn, std::this_thread::get_id());
        }
        // Waits for the workers' jobs, so the folder isn't listed while one of them is still
        // handling the temporary file.
        engine.service<eng::Workers>().Drain();
        EXPECT_EQ(Downloads(), std::vector<std::string>{"songs"});
    }
}

// The held workers can't run the landing, so the engine is destroyed with it still queued. The
// temporary file has to be gone once the block ends.
TEST_F(WebTest, AWebEndingWhileALandingWaitsLeavesNothingBehind) {
    WriteFile(cloud / "files/songs", RandomBytes(10'000));
    {
        eng::Engine other;
        eng::Web& otherWeb = other.service<eng::Web>();
        eng::Workers& workers = other.service<eng::Workers>();
        workers.Hold();  // to the engine's end
        auto req = otherWeb.GetToFile(server.Url("/songs"), Dest("songs"));
        Pump(other, otherWeb, [&] { return workers.outstanding() > 0 || req->IsDone(); });
        ASSERT_EQ(workers.outstanding(), 1u) << req->error();
        // Only the web holds the request now; its end calls the landing off (and freed the
        // request half-way through that, which the sanitizers saw).
        req.reset();
    }
    EXPECT_TRUE(Downloads().empty());
}

TEST_F(WebTest, StalledTransferResumesWhenTheServerDoes) {
    const std::string bytes = RandomBytes(50'000);
    WriteFile(cloud / "files/x.bin", bytes);
    server.SetFault(Fault::Stall);
    auto req = web.GetText(server.Url("/x.bin"));
    Pump(engine, web, [&] { return req->bytesReceived() > 0; });
    EXPECT_FALSE(req->IsDone());
    EXPECT_EQ(req->bytesTotal(), int64_t(bytes.size()));
    server.ReleaseStalls();
    ASSERT_TRUE(RunUntilDone(engine, req));
    ASSERT_TRUE(req->succeeded()) << req->error();
    // The body is random bytes, not readable text, so this also shows that nothing was converted
    // on the way.
    EXPECT_EQ(req->text(), bytes);
}

TEST_F(WebTest, FileAddressesReadLocalFilesInSlices) {
    WriteFile(cloud / "files/a folder/news feed.json", "[1, 2, 3]");
    auto text = web.GetText(eng::FileUrlFromPath(cloud / "files/a folder/news feed.json"));
    ASSERT_TRUE(RunUntilDone(engine, text));
    ASSERT_TRUE(text->succeeded()) << text->error();
    // A local file has no HTTP answer, so the status stays 0 even on success.
    EXPECT_EQ(text->status(), 0);
    EXPECT_EQ(text->text(), "[1, 2, 3]");
    // A feed's query reads the same file.
    auto queried = web.GetText(eng::FileUrlFromPath(cloud / "files/a folder/news feed.json") +
                               "?_fields=link,jetpack_featured_media_url,yoast_head_json.title");
    ASSERT_TRUE(RunUntilDone(engine, queried));
    ASSERT_TRUE(queried->succeeded()) << queried->error();
    EXPECT_EQ(queried->text(), "[1, 2, 3]");

    const std::string bytes = RandomBytes(100'000);
    WriteFile(cloud / "files/bundle", bytes);
    // 100,000 bytes at 8,192 a frame need 13 slices; the check below asks for at least 12, the
    // quotient rounded down.
    web.options.localBytesPerFrame = 8192;
    auto file = web.GetToFile(eng::FileUrlFromPath(cloud / "files/bundle"), Dest("bundle"));
    EXPECT_EQ(file->bytesTotal(), int64_t(bytes.size()));
    int frames = 0;
    while (!file->IsDone() && frames < 1000) {
        // Nothing else in this loop waits, so without it the 1000 frames could run out before a
        // worker was finished.
        engine.service<eng::Workers>().Drain();  // the file's sync and rename
        engine.Frame(1 / 60.f);
        ++frames;
    }
    ASSERT_TRUE(file->succeeded()) << file->error();
    EXPECT_GE(frames, int(bytes.size() / 8192));
    EXPECT_EQ(ReadFile(Dest("bundle")), bytes);

    // A file that isn't there and a folder both fail, and neither leaves a file named none.
    for (std::string missing : {cloud / "files/none", cloud / "files/a folder"}) {
        auto req = web.GetToFile(eng::FileUrlFromPath(missing), Dest("none"));
        ASSERT_TRUE(RunUntilDone(engine, req));
        EXPECT_FALSE(req->succeeded());
    }
    EXPECT_EQ(Downloads(), std::vector<std::string>{"bundle"});
}

TEST_F(WebTest, RefusesOtherSchemesAndRedirectsOutOfTheWeb) {
    WriteFile(cloud / "files/secret.txt", "local secret");
    // The target exists and is readable, so a client that followed this redirect would have the
    // secret in its text.
    server.SetRedirect("/to-file", eng::FileUrlFromPath(cloud / "files/secret.txt"));
    server.SetRedirect("/to-ftp", "ftp://127.0.0.1/secret.txt");
    for (std::string url :
         {std::string("ftp://127.0.0.1/x"), std::string("gopher://127.0.0.1/x"),
          std::string("dict://127.0.0.1/x"), std::string("scp://127.0.0.1/x"),
          std::string("javascript:alert(1)"), std::string(""), std::string("127.0.0.1/x"),
          server.Url("/to-file"), server.Url("/to-ftp")}) {
        SCOPED_TRACE(url);
        auto req = web.GetText(url);
        ASSERT_TRUE(RunUntilDone(engine, req));
        EXPECT_FALSE(req->succeeded());
        // Looked at on failed requests too: an error must not come with the file's contents.
        EXPECT_EQ(req->text().find("local secret"), std::string::npos);
    }
    // Local files can be read but not patched; the refusal is ready at once, with no frame run.
    auto patchFile = web.Send("PATCH", eng::FileUrlFromPath(cloud / "files/secret.txt"), "{}");
    EXPECT_TRUE(patchFile->IsDone());
    EXPECT_FALSE(patchFile->succeeded());
}

TEST_F(WebTest, FollowsRedirectsWithinTheWeb) {
    WriteFile(cloud / "files/real.txt", "moved here");
    server.SetRedirect("/old.txt", server.Url("/real.txt"));
    auto req = web.GetText(server.Url("/old.txt"));
    ASSERT_TRUE(RunUntilDone(engine, req));
    ASSERT_TRUE(req->succeeded()) << req->error();
    EXPECT_EQ(req->text(), "moved here");
    // The text alone could come from elsewhere; the count shows that the redirect's target was
    // fetched, and just once.
    EXPECT_EQ(server.RequestCount("/real.txt"), 1);
}

TEST_F(WebTest, PicturesAreDecoded) {
    // A 3 x 2 picture with a distinct top-left pixel, saved as BMP through SDL.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    // All blue first, then one red corner. BMP usually stores its rows bottom up, so a picture
    // decoded upside down would have blue at (0, 0) and fail the check on red.
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    SDL_Rect corner{0, 0, 1, 1};
    SDL_FillRect(s, &corner, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    ASSERT_EQ(SDL_SaveBMP(s, (cloud / "files/reward.bmp").c_str()), 0);
    SDL_FreeSurface(s);
    WriteFile(cloud / "files/not-a-picture.jpg", "plain text");

    auto pic = web.GetPicture(server.Url("/reward.bmp"));
    // The server delivers this file without trouble; it is the decoding that fails, and that must
    // fail the request and leave no picture.
    auto bad = web.GetPicture(server.Url("/not-a-picture.jpg"));
    ASSERT_TRUE(RunUntilDone(engine, pic));
    ASSERT_TRUE(RunUntilDone(engine, bad));
    ASSERT_TRUE(pic->succeeded()) << pic->error();
    ASSERT_NE(pic->picture(), nullptr);
    EXPECT_EQ(pic->picture()->width(), 3);
    EXPECT_EQ(pic->picture()->height(), 2);
    EXPECT_EQ(pic->picture()->GetPixel(0, 0).r, 1.0f);
    EXPECT_EQ(pic->picture()->GetPixel(2, 1).b, 1.0f);
    EXPECT_FALSE(bad->succeeded());
    EXPECT_EQ(bad->picture(), nullptr);
}

}  // namespace

namespace {

// Works without the fixture because it needs a TLS server, so it switches logging off and on
// itself.
TEST(WebTls, UntrustedCertificatesAreRefused) {
    eng::log::SetStderrEnabled(false);
    TempFolder dir;
    WriteFile(dir / "files/feed.json", "[]");
    WriteFile(dir / "ca.pem", test::LoopbackServer::TlsCertificatePem());
    test::LoopbackServer server(dir / "files", /*tls=*/true);
    eng::Engine engine;
    eng::Web& web = engine.service<eng::Web>();

    auto untrusted = web.GetText(server.Url("/feed.json"));
    ASSERT_TRUE(RunUntilDone(engine, untrusted));
    EXPECT_FALSE(untrusted->succeeded());
    // The handshake fails before an HTTP answer can arrive, so there is no status.
    EXPECT_EQ(untrusted->status(), 0);

    // Set between two requests of one web, so the new option has to reach requests started after
    // it.
    web.options.caFile = dir / "ca.pem";  // the same server, now with its issuer trusted
    auto trusted = web.GetText(server.Url("/feed.json"));
    ASSERT_TRUE(RunUntilDone(engine, trusted));
    EXPECT_TRUE(trusted->succeeded()) << trusted->error();
    EXPECT_EQ(trusted->text(), "[]");
    eng::log::SetStderrEnabled(true);
}

}  // namespace
