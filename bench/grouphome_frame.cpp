// The group home with a group's content loaded from a local cloud: the cost of one frame of
// the shown home (its game list, the song playing, the overlay header, drawing into the
// headless backend), and of a start of the scene with the content already in memory, as
// after a game (build, binding to the manager, file check, showing the home).
//
// BM_GroupHomeFrameDrawn is the shown home's frame drawn through the real renderer in a
// 540 x 960 window:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench_grouphome_frame
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "GameFrameBench.h"
#include "content/GroupHome.h"
#include "content/GroupManager.h"
#include "content/GroupPool.h"
#include "content/pack/CloudBuilder.h"
#include "core/MyVari.h"
#include "platform/headless/HeadlessApp.h"
#include "platform/net/Web.h"
#include "platform/scene/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Resources.h"
#include "platform/system/Dialogs.h"
#include "platform/system/Settings.h"
#include "shell/ConnectionChecker.h"
#include "shell/GlobalUIManager.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

constexpr int kGroup = 21;
const std::string kId = "gr021";

// One data folder with a local cloud for the whole program, removed at exit.
struct World {
    std::string dir;
    bool ok = false;
    World() {
        std::string tmpl = (fs::temp_directory_path() / "grouphome-bench-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) return;
        dir = tmpl;
        const std::string data = dir + "/data";
        SetResourceFolder(FAN_RESOURCE_DIR);
        if (!SetDataFolder(data)) return;
        contentpack::BuildOptions o;
        o.outDir = data + "/cloud";
        o.groups = {kGroup};
        o.songsPerGroup = 23;
        if (!contentpack::BuildCloud(o).ok) return;
        Preferences& store = Preferences::Default();
        if (!store.Open(data + "/prefs.db")) return;
        store.DeleteAll();
        store.SetInt("PolicyAccept", 1);
        store.SetInt("IsUnlocked_Fandom_" + kId, 1);
        store.Save();
        MyVari::PreapareTheConvenience();
        MyVari::_CreatedGlobalObjects = true;
        SetCurrentSettings(Settings::Defaults(data));
        ok = true;
    }
    ~World() {
        Preferences::Default().Close();
        if (!dir.empty()) fs::remove_all(dir);
    }
};

World& TheWorld() {
    static World w;
    return w;
}

bool HomeShown(Engine& e) {
    Object* o = e.Find("GroupHome");
    GroupHome* h = o ? o->get<GroupHome>() : nullptr;
    return h && h->_HomeContent->activeInHierarchy() && !h->_LoadingDialog->activeSelf();
}

// Frames until `done`, letting transfers and the bundle worker progress in real time.
bool Settle(HeadlessApp& app, bool (*done)(Engine&)) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    Web& web = app.engine().service<Web>();
    while (std::chrono::steady_clock::now() < end) {
        if (done(app.engine())) return true;
        if (Dialogs::IsShowing()) Dialogs::PressButton("DOWNLOAD");
        if (web.runningCount() > 0) {
            web.WaitForActivity(5);
        } else {
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        app.Frames(1);
    }
    return done(app.engine());
}

// The app with the persistent objects and the group's home shown, content downloaded.
bool OpenHome(HeadlessApp& app) {
    if (!TheWorld().ok) return false;
    Engine& e = app.engine();
    app.Start("Empty", [](SceneBuilder&) {});
    Object& poolObject = e.CreateObject("GROUPs_POOL");
    auto& pool = poolObject.add<GroupPool>();
    pool._PRFFandomManager = MakeGroupManagerTemplate;
    e.KeepAcrossScenes(poolObject);
    pool.CallInit();
    Object& overlay = MakeGlobalUITemplate(e);
    e.KeepAcrossScenes(overlay);
    overlay.get<GlobalUIManager>()->CallInit();
    e.KeepAcrossScenes(MakeConnectionCheckerTemplate(e));
    app.Frames(1);
    MyVari::_ActivatingFandom = kId;
    pool._CurrentManager = pool.GetTheManagerByID(kId)->ref();
    e.LoadSceneNow("Group");
    return Settle(app, HomeShown);
}

void BM_GroupHomeFrame(benchmark::State& state) {
    log::SetStderrEnabled(false);
    HeadlessApp app;
    if (!OpenHome(app)) {
        state.SkipWithError("the group home did not show");
        return;
    }
    app.Seconds(1);
    for (auto _ : state) app.Frames(1);
    state.counters["draw_batches"] = benchmark::Counter(
        double(app.graphics().triangleBatches + app.graphics().quads) / double(app.framesRun()));
    log::SetStderrEnabled(true);
}
BENCHMARK(BM_GroupHomeFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_GroupHomeFrameDrawn(benchmark::State& state) {
    log::SetStderrEnabled(false);
    HeadlessApp app({540, 960}, false);
    bench::DrawnHeadless window(app);
    if (!window.ok(state)) return;
    if (!OpenHome(app)) {
        state.SkipWithError("the group home did not show");
        return;
    }
    app.Seconds(1);
    const uint64_t calls = window.sdl().graphics().drawCalls();
    for (auto _ : state) app.Frames(1);
    state.counters["draw_calls"] =
        double(window.sdl().graphics().drawCalls() - calls) / double(state.iterations());
    log::SetStderrEnabled(true);
}
BENCHMARK(BM_GroupHomeFrameDrawn)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

void BM_GroupHomeStartWithContentLoaded(benchmark::State& state) {
    log::SetStderrEnabled(false);
    HeadlessApp app;
    if (!OpenHome(app)) {
        state.SkipWithError("the group home did not show");
        return;
    }
    for (auto _ : state) {
        app.engine().LoadSceneNow("Group");
        if (!Settle(app, HomeShown)) state.SkipWithError("the home did not show again");
    }
    log::SetStderrEnabled(true);
}
BENCHMARK(BM_GroupHomeStartWithContentLoaded)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
