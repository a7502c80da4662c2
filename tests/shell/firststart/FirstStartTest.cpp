// The first start: the window shows the loading cover with the local cloud's progress while
// the cloud is built behind it, the policy dialog comes once it is whole; the back key quits
// meanwhile; and a build killed midway leaves a folder the next start completes.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "content/pack/CloudLayout.h"
#include "content/pack/LocalCloud.h"
#include "core/MyVari.h"
#include "platform/headless/HeadlessApp.h"
#include "platform/scene/Engine.h"
#include "platform/sdl/SdlApp.h"
#include "platform/storage/Bundle.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "platform/system/Settings.h"
#include "platform/ui/TextLabel.h"
#include "support/Screenshot.h"
#include "support/TempFolder.h"

// Checks the first start in three settings: a real SDL window, a headless app, and a separate
// contentpack process that gets killed. The fixture gives each test an empty store and a fresh
// data folder, so the local cloud has to be built from nothing. The two tests that build through
// the service hold the build inside its progress callback with a gate, which keeps it unfinished
// while the screen is checked. All three read the complete marker on disk as the sign of a whole
// cloud: absent while building or after a stop, present after success.
extern char** environ;

namespace fs = std::filesystem;
using contentpack::BuildOptions;
using contentpack::LocalCloudBuild;

namespace {

constexpr float kFrame = 1.0f / 60;

// Holds the build's progress reports (and so its end) until the test lets it go.
class Gate {
public:
    // Blocks the calling build thread until Open has run. The predicate covers spurious wake-ups
    // and an Open that came first; open_ is never set back, so later reports pass straight
    // through.
    void Wait() {
        std::unique_lock lock(mu_);
        open_cv_.wait(lock, [this] { return open_; });
    }
    // Wakes all waiters, since the build runs on two threads and more than one may be held here.
    void Open() {
        std::lock_guard lock(mu_);
        open_ = true;
        open_cv_.notify_all();
    }

private:
    std::mutex mu_;
    std::condition_variable open_cv_;
    bool open_ = false;
};

class FirstStart : public ::testing::Test {
protected:
    void SetUp() override {
        // The data folder has to be set before the store file inside it is opened.
        ASSERT_TRUE(eng::SetDataFolder(dir / "data"));
        ASSERT_TRUE(Store().Open(dir / "data/prefs.db"));
        Store().DeleteAll();
        ASSERT_TRUE(Store().Save());
        eng::SetCurrentSettings(eng::Settings::Defaults(dir / "data"));
        // These statics outlive a test within the process, so they are put back for an engine that
        // has no global objects yet.
        MyVari::_CreatedGlobalObjects = false;
        MyVari::_FANDOM_JoinedAmount = 0;
    }
    void TearDown() override { Store().Close(); }
    static eng::Preferences& Store() { return eng::Preferences::Default(); }

    // A small cloud of two groups, so the test stays short; the game's own is the same
    // build with every group.
    BuildOptions SmallBuild(Gate* gate) {
        BuildOptions o;
        o.outDir = eng::CurrentSettings().localCloudFolder;
        o.groups = {0, 1};
        o.songsPerGroup = 3;
        o.stillsPerGroup = 3;
        o.rewardPhotosPerGroup = 2;
        o.threads = 2;
        // The callback keeps the bare pointer, so the gate has to outlive the build. Without a
        // gate the build runs unhindered.
        if (gate) o.stageProgress = [gate](const contentpack::BuildStage&) { gate->Wait(); };
        return o;
    }
    std::string Marker() const {
        return eng::CurrentSettings().localCloudFolder + "/" +
               std::string(contentpack::kCompleteMarker);
    }

    TempFolder dir;
};

// False for a name that is not in the scene as well as for an object switched off itself or
// through a parent.
bool Shown(eng::Engine& e, const std::string& name) {
    eng::Object* o = e.FindIncludingInactive(name);
    return o && o->activeInHierarchy();
}

TEST_F(FirstStart, TheWindowShowsProgressAtOnceAndThePolicyAfterTheCloud) {
    eng::Engine engine;
    eng::SdlApp app(engine);
    if (!app.Open(ShotWindow(540, 960))) GTEST_SKIP() << "no display for SDL";
    Shots shots(app);
    Gate gate;
    auto& build = engine.service<LocalCloudBuild>();
    // Started before the scene is loaded, so that Home comes up with the build already running and
    // held at its first report.
    build.Start(SmallBuild(&gate));
    engine.LoadSceneNow("Home");

    app.Frame(kFrame);
    app.Frame(kFrame);
    ASSERT_TRUE(shots.Take("first_start_progress"));
    ExpectScreen(shots.PathOf("first_start_progress"), 540, 960, 30u);
    EXPECT_TRUE(build.running());
    EXPECT_TRUE(Shown(engine, "Loading"));
    EXPECT_TRUE(Shown(engine, "LoadingProgress"));
    EXPECT_FALSE(Shown(engine, "PolicyDialog"));
    const auto* stage = engine.FindIncludingInactive("LoadingStage")->get<eng::TextLabel>();
    // rfind with position 0 matches only at the start, so whatever follows the stage's name in the
    // label is left free.
    EXPECT_EQ(stage->text.rfind("Preparing fandom songs", 0), 0u) << stage->text;
    EXPECT_FALSE(fs::exists(Marker()));

    gate.Open();
    // Gives the build at least 30 seconds of real time (6000 rounds of 5 ms) but stops as soon as
    // the dialog shows. The sleep leaves the processor to the build threads.
    for (int i = 0; i < 6000 && !Shown(engine, "PolicyDialog"); ++i) {
        app.Frame(kFrame);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(Shown(engine, "PolicyDialog"));
    EXPECT_FALSE(Shown(engine, "LoadingProgress"));
    EXPECT_TRUE(build.state().ok);
    EXPECT_TRUE(fs::exists(Marker()));
}

TEST_F(FirstStart, TheBackKeyQuitsWhileBuildingAndCallsTheBuildOff) {
    // Declared outside the block so that it outlives the app and with it the build service, whose
    // callback points at it.
    Gate gate;
    {
        eng::HeadlessApp app;
        auto& build = app.engine().service<LocalCloudBuild>();
        build.Start(SmallBuild(&gate));
        app.Start("Home");
        app.Frames(3);
        app.Back();
        EXPECT_TRUE(app.engine().quitRequested());
        // Opened before Cancel: the state is expected to be finished right after that call, and a
        // build thread still held in the gate could not end.
        gate.Open();
        build.Cancel();
        EXPECT_TRUE(build.state().finished);
        EXPECT_FALSE(build.state().ok);
    }
    EXPECT_FALSE(fs::exists(Marker()));
}

// Files of the folder under their real names (not the builders' temporary ones).
std::vector<fs::path> FinishedFiles(const std::string& folder) {
    std::vector<fs::path> out;
    // The error code keeps the walk from throwing. A folder that the tool has not created yet
    // simply gives an empty list, which the polling loop relies on.
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() != ".part") out.push_back(it->path());
    return out;
}

TEST_F(FirstStart, ABuildKilledMidwayLeavesAFolderTheNextStartCompletes) {
    const std::string tool = std::string(FAN_BINARY_DIR) + "/contentpack";
    if (!fs::exists(tool)) GTEST_SKIP() << "no contentpack tool at " << tool;
    const std::string folder = eng::CurrentSettings().localCloudFolder;
    std::vector<std::string> args = {
        tool, "build", "--out", folder, "--groups", "gr000,gr001,gr002", "--threads", "2"};
    std::vector<char*> argv;
    // The pointers refer to the strings in args, which must stay unchanged until the spawn; the
    // null pointer added after them ends the list.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn returns 0 on success and an error number otherwise; it does not return -1.
    ASSERT_EQ(posix_spawn(&pid, tool.c_str(), nullptr, nullptr, argv.data(), environ), 0);
    // Killed as soon as its first file is whole: the rest is still being written.
    int status = 0;
    bool exited = false;
    for (int i = 0; i < 60000 && FinishedFiles(folder).empty(); ++i) {
        // With WNOHANG the call gives 0 while the tool runs. Getting the pid back means it has
        // ended and been reaped, so the pid must not be signalled any more.
        if (waitpid(pid, &status, WNOHANG) == pid) {
            exited = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_FALSE(exited) << "the build ended before it could be killed";
    kill(pid, SIGKILL);
    // Waits until the process is really gone, so nothing writes into the folder during the checks
    // and the second build.
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_FALSE(fs::exists(Marker()));
    // Also fails when the polling loop ran out without seeing a single whole file.
    EXPECT_FALSE(FinishedFiles(folder).empty());

    // The next start builds the folder again, over whatever the killed one left.
    BuildOptions o;
    o.outDir = folder;
    o.groups = {0, 1, 2};
    o.threads = 2;
    const contentpack::BuildReport r = contentpack::BuildCloud(o);
    // The list of errors is tested first because front() on an empty vector is undefined.
    ASSERT_TRUE(r.ok) << (r.errors.empty() ? "" : r.errors.front());
    EXPECT_TRUE(fs::exists(Marker()));
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        EXPECT_NE(it->path().extension(), ".part") << it->path();
    // Every bundle opens whole, the one written before the kill included.
    for (int g = 0; g < 3; ++g) {
        const std::string id = "gr00" + std::to_string(g);
        // Bundle paths contain a version derived from the seed and the group, so the test computes
        // it instead of fixing a file name.
        const auto gv = contentpack::VersionsOf(contentpack::kDefaultSeed, g);
        for (const std::string& rel :
             {contentpack::SongsBundlePath(id, gv.song, contentpack::Platform::Android),
              contentpack::GraphicsBundlePath(id, gv.graphic, contentpack::Platform::Ios)}) {
            auto bundle = eng::Bundle::Open(folder + "/" + rel);
            ASSERT_TRUE(bundle && bundle->isOpen()) << rel;
            EXPECT_FALSE(bundle->GetAllAssetNames().empty()) << rel;
        }
    }
}

}  // namespace
