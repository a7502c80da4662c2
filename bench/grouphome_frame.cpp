// The group home with a group's content loaded from a local cloud: the cost of one frame of
// the shown home (its game list, the song playing, the overlay header, drawing into the
// headless backend), and of a start of the scene with the content already in memory, as
// after a game (build, binding to the manager, file check, showing the home).
//
// BM_GroupHomeOpeningWorstFrame opens the home as a first visit does, again and again: the
// scene's build, the daily version check, the download of the content files from the local
// cloud, the reload, the loading of the bundles and the song's start, at 60 frames a second
// with the workers running beside the frames as in the game. It reports the worst frame and
// the 99th percentile over all openings, over the process's first (cold: its procedural art
// is painted then, on the workers) and over the later ones, with the packs' 13 s songs (/13) and
// with 3-minute songs at 44.1 kHz (/180). FAN_BENCH_FRAME_LOG=path writes every frame's time and
// what the home showed then, to see what a slow frame was made of.
//
// BM_GroupHomeFrameDrawn is the shown home's frame drawn through the real renderer in a
// 540 x 960 window:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench_grouphome_frame
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "GameFrameBench.h"
#include "content/GroupHome.h"
#include "content/GroupManager.h"
#include "content/GroupPool.h"
#include "content/pack/CloudBuilder.h"
#include "core/MyContanst.h"
#include "core/MyVari.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/headless/HeadlessApp.h"
#include "platform/net/Web.h"
#include "platform/scene/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Resources.h"
#include "platform/system/Dialogs.h"
#include "platform/system/Settings.h"
#include "platform/ui/TextLabel.h"
#include "shell/ConnectionChecker.h"
#include "shell/GlobalUIManager.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

constexpr int kGroup = 21;
const std::string kId = "gr021";

// A data folder with a local cloud, removed at exit. Use() points the game's folder, store and
// settings at it.
struct World {
    std::string dir, data;
    bool ok = false;
    explicit World(float songSeconds = 13.0f, int sampleRate = 16000, int songs = 23) {
        std::string tmpl = (fs::temp_directory_path() / "grouphome-bench-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) return;
        dir = tmpl;
        data = dir + "/data";
        SetResourceFolder(FAN_RESOURCE_DIR);
        if (!SetDataFolder(data)) return;
        contentpack::BuildOptions o;
        o.outDir = data + "/cloud";
        o.groups = {kGroup};
        o.songsPerGroup = songs;
        o.audio.seconds = songSeconds;
        o.audio.sampleRate = sampleRate;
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
    void Use() const {
        SetDataFolder(data);
        Preferences::Default().Open(data + "/prefs.db");
        SetCurrentSettings(Settings::Defaults(data));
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

// The persistent objects of the game, as start-up makes them, on an empty scene.
GroupPool& MakeGlobals(HeadlessApp& app) {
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
    return pool;
}

// The app with the persistent objects and the group's home shown, content downloaded.
bool OpenHome(HeadlessApp& app) {
    if (!TheWorld().ok) return false;
    TheWorld().Use();
    GroupPool& pool = MakeGlobals(app);
    MyVari::_ActivatingFandom = kId;
    pool._CurrentManager = pool.GetTheManagerByID(kId)->ref();
    app.engine().LoadSceneNow("Group");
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

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// What the home shows in a frame, for the frame log.
std::string Showing(Engine& e) {
    Object* o = e.Find("GroupHome");
    GroupHome* h = o ? o->get<GroupHome>() : nullptr;
    if (!h) return e.sceneName();
    if (Dialogs::IsShowing()) return "dialog";
    if (h->_LoadingDialog->activeSelf()) return h->_LDText ? h->_LDText->text : "loading";
    if (h->songLoading()) return "song loading";
    return h->aPLAYER && h->aPLAYER->IsPlaying() ? "playing" : "shown";
}

bool SongPlaying(Engine& e) {
    Object* o = e.Find("GroupHome");
    GroupHome* h = o ? o->get<GroupHome>() : nullptr;
    return HomeShown(e) && h->aPLAYER && h->aPLAYER->IsPlaying();
}

void BM_GroupHomeOpeningWorstFrame(benchmark::State& state) {
    const int seconds = int(state.range(0));
    static std::unique_ptr<World> longSongs;
    World* world = &TheWorld();
    if (seconds > 13) {
        if (!longSongs) longSongs = std::make_unique<World>(float(seconds), 44100, 4);
        world = longSongs.get();
    }
    if (!world->ok) return state.SkipWithError("no local cloud");
    world->Use();
    log::SetStderrEnabled(false);
    FILE* frameLog = nullptr;
    if (const char* path = std::getenv("FAN_BENCH_FRAME_LOG")) frameLog = std::fopen(path, "a");

    std::vector<double> frames, cpuFrames;  // wall and game-thread CPU time of each frame
    size_t firstOpeningFrames = 0;
    int openings = 0;
    using Clock = std::chrono::steady_clock;
    constexpr auto kFrame = std::chrono::microseconds(16'667);
    for (auto _ : state) {
        state.PauseTiming();
        // A first visit of the day: no content files, no check made today.
        fs::remove_all(world->data + "/" + kId);
        Preferences::Default().DeleteKey(kId + MyContanst::_UD_Key_LastDayICheckForUpdate);
        Preferences::Default().Save();
        auto app = std::make_unique<HeadlessApp>();
        app->waitForWorkers = false;  // the workers run beside the frames, as in the game
        GroupPool& pool = MakeGlobals(*app);
        MyVari::_ActivatingFandom = kId;
        pool._CurrentManager = pool.GetTheManagerByID(kId)->ref();
        Engine& e = app->engine();
        bool built = false;
        e.AddHook(Phase::AfterSceneLoad, [&built](float) { built = true; });
        state.ResumeTiming();

        e.LoadScene("Group");  // built at the end of the next frame, as from the home scene
        const auto deadline = Clock::now() + std::chrono::seconds(60);
        auto next = Clock::now();
        bool playing = false;
        while (!playing && Clock::now() < deadline) {
            if (Dialogs::IsShowing()) Dialogs::PressButton("DOWNLOAD");
            built = false;
            const auto start = Clock::now();
            const double cpuStart = ThreadCpuMs();
            app->Frames(1);
            const double ms =
                std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            const double cpu = ThreadCpuMs() - cpuStart;
            frames.push_back(ms);
            cpuFrames.push_back(cpu);
            if (frameLog)
                std::fprintf(frameLog, "%d %d %zu %.3f %.3f %s%s\n", seconds, openings,
                             frames.size(), ms, cpu, Showing(e).c_str(),
                             built ? " (scene built)" : "");
            playing = SongPlaying(e);
            next += kFrame;
            if (next < Clock::now()) next = Clock::now();
            std::this_thread::sleep_until(next);
        }
        state.PauseTiming();
        if (!playing) {
            state.SkipWithError("the group home did not open");
            break;
        }
        if (++openings == 1) firstOpeningFrames = frames.size();
        app.reset();
        state.ResumeTiming();
    }
    if (frameLog) std::fclose(frameLog);
    log::SetStderrEnabled(true);
    if (frames.empty()) return;
    // The process's first opening paints the scene's procedural art (cards, icons, the
    // dialog's card) into the sprite cache, on the workers while the loading view shows;
    // later ones, as after a game or the reload that follows the download, find it there.
    // Both are reported.
    auto report = [&](const char* suffix, std::vector<double> sorted) {
        if (sorted.empty()) return;
        std::sort(sorted.begin(), sorted.end());
        const std::string s = suffix;
        state.counters["worst" + s + "_ms"] = sorted.back();
        state.counters["p99" + s + "_ms"] =
            sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
    };
    report("", frames);
    // The game thread's own CPU time: on a busy machine the wall time also holds the time the
    // thread waited for a CPU.
    report("_cpu", cpuFrames);
    report("_later_cpu", {cpuFrames.begin() + long(firstOpeningFrames), cpuFrames.end()});
    report("_first", {frames.begin(), frames.begin() + long(firstOpeningFrames)});
    report("_later", {frames.begin() + long(firstOpeningFrames), frames.end()});
    state.counters["frames_per_opening"] = double(frames.size()) / std::max(1, openings);
}
// FAN_BENCH_OPENINGS=n opens the home n times instead (a profile of the first, cold one).
int Openings(int standard) {
    const char* n = std::getenv("FAN_BENCH_OPENINGS");
    return n && std::atoi(n) > 0 ? std::atoi(n) : standard;
}
// Song length in seconds.
BENCHMARK(BM_GroupHomeOpeningWorstFrame)
    ->Arg(13)
    ->Iterations(Openings(20))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_GroupHomeOpeningWorstFrame)
    ->Arg(180)
    ->Iterations(Openings(8))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
