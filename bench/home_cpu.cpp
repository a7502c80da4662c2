// What the game costs while it shows the home: the game's own start (storage, the local cloud,
// the first scene and on to the home) in a 540 x 960 window with sound, paced the way the game
// paces its frames, then 600 frames of the home of a returning player. Over those frames it
// reports the processor time of the whole process (every thread: game, sound, the renderer's)
// as a share of one core, and the intervals between frames (median, 99th percentile, longest),
// and how the frames were drawn: the home changes only where its two hearts pulse, so its
// frames are drawn again only there, into the kept copy of the frame, which is then copied to
// the window (FAN_DRAW_UNKEPT=1: every frame drawn whole, as before).
// Goals: at most 50 % of one core, p99 interval at most 18 ms.
//
//   xvfb-run -a -s "-screen 0 540x960x24" build/bench_home_cpu
//
// FAN_HOME_CPU_DATA=DIR keeps the data folder there: the first run builds its local cloud
// (tens of seconds), later runs reuse it. Without it a temporary folder is built and removed.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "content/pack/LocalCloud.h"
#include "platform/scene/Log.h"
#include "platform/sdl/SdlApp.h"
#include "platform/storage/Preferences.h"
#include "platform/system/Settings.h"
#include "platform/system/Startup.h"
#include "shell/HomeControl.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFrames = 600;
constexpr int kSettleFrames = 60;  // after the home is ready: its opening moves run out

double Seconds(const timeval& t) {
    return double(t.tv_sec) + double(t.tv_usec) * 1e-6;
}

double ProcessCpu() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return Seconds(u.ru_utime) + Seconds(u.ru_stime);
}

double Now() {
    return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

double Load() {
    double l[1] = {0};
    return getloadavg(l, 1) == 1 ? l[0] : -1;
}

// A returning player: the policy accepted, two groups joined.
void MakeReturningPlayer(const std::string& dir) {
    eng::Preferences prefs;
    prefs.Open(dir + "/" + eng::Preferences::kDefaultFileName);
    prefs.SetInt("PolicyAccept", 1);
    prefs.SetInt("IsUnlocked_Fandom_gr000", 1);
    prefs.SetInt("IsUnlocked_Fandom_gr004", 1);
    prefs.SetInt("IHaventUnlockAny", 0);
    prefs.Save();
}

double Percentile(const std::vector<double>& sorted, double p) {
    if (sorted.empty()) return 0;
    const size_t i = std::min(sorted.size() - 1, size_t(p * double(sorted.size() - 1) + 0.5));
    return sorted[i];
}

void BM_HomeIdle600Frames(benchmark::State& state) {
    std::string dir;
    bool temporary = false;
    if (const char* keep = std::getenv("FAN_HOME_CPU_DATA"); keep && *keep) {
        dir = keep;
        fs::create_directories(dir);
    } else {
        std::string tmpl = (fs::temp_directory_path() / "home-cpu-bench-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) return state.SkipWithError("no temporary folder");
        dir = tmpl;
        temporary = true;
    }
    MakeReturningPlayer(dir);
    eng::StartupPaths paths;
    paths.dataDir = dir;
    eng::StartStorage(paths);
    contentpack::EnsureLocalCloud(eng::CurrentSettings());

    double cpu = 0, wall = 0, loadBefore = 0, loadAfter = 0;
    eng::SdlGraphics::FrameCounts counts0, counts1;
    std::vector<double> intervals;
    for (auto _ : state) {
        eng::Engine engine;
        eng::SdlApp app(engine);
        if (!app.Open(eng::WindowOptions{})) return state.SkipWithError("no display");
        const eng::SceneInfo* first = eng::FindScene(0);
        if (!first) return state.SkipWithError("no first scene");
        engine.LoadSceneNow(first->name);
        int sinceReady = -1, frames = 0;
        double cpu0 = 0, t0 = 0, last = 0;
        engine.AddHook(eng::Phase::Draw, [&](float) {
            if (++frames > 6000) engine.Quit();  // the home never showed
            if (sinceReady < 0) {
                eng::Object* o = engine.Find("HomeControl");
                if (o && o->get<HomeControl>() && o->get<HomeControl>()->ready()) sinceReady = 0;
                return;
            }
            ++sinceReady;
            if (sinceReady < kSettleFrames) return;
            const double now = Now();
            if (sinceReady == kSettleFrames) {
                cpu0 = ProcessCpu();
                counts0 = app.graphics().frameCounts();
                t0 = now;
                loadBefore = Load();
            } else {
                intervals.push_back((now - last) * 1e3);
            }
            last = now;
            if (sinceReady == kSettleFrames + kFrames) {
                cpu = ProcessCpu() - cpu0;
                counts1 = app.graphics().frameCounts();
                wall = now - t0;
                loadAfter = Load();
                engine.Quit();
            }
        });
        app.Run();
    }
    eng::Preferences::Default().Close();
    if (temporary) fs::remove_all(dir);
    if (wall <= 0) return state.SkipWithError("the home never showed");

    std::sort(intervals.begin(), intervals.end());
    const double share = 100.0 * cpu / wall;
    const double p50 = Percentile(intervals, 0.5), p99 = Percentile(intervals, 0.99);
    state.counters["cpu_percent_of_a_core"] = share;
    state.counters["p50_interval_ms"] = p50;
    state.counters["p99_interval_ms"] = p99;
    state.counters["longest_interval_ms"] = intervals.back();
    const double over18 =
        double(intervals.end() - std::upper_bound(intervals.begin(), intervals.end(), 18.0));
    state.counters["intervals_over_18ms"] = over18;
    state.counters["fps"] = double(kFrames) / wall;
    const double kept = double(counts1.kept - counts0.kept);
    const double straight = double(counts1.straight - counts0.straight);
    const double skipped = double(counts1.nothing - counts0.nothing);
    state.counters["frames_kept"] = kept;
    state.counters["frames_straight"] = straight;
    state.counters["frames_skipped"] = skipped;
    std::printf(
        "home, %d frames: %.1f %% of one core (goal <= 50), p99 frame interval %.2f ms (goal <= "
        "18), median %.2f ms, longest %.2f ms, %.0f over 18 ms, %.1f frames a second; load average "
        "%.1f before, %.1f after; frames drawn into the kept copy %.0f, straight %.0f, not drawn "
        "%.0f\n",
        kFrames, share, p99, p50, intervals.back(), over18, double(kFrames) / wall, loadBefore,
        loadAfter, kept, straight, skipped);
}
BENCHMARK(BM_HomeIdle600Frames)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
