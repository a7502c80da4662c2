// One frame of the home of a returning player (two groups joined), once its lists take taps:
// BM_HomeFrame headless (updates, tweens, drawing into the null backend), BM_HomeFrameDrawn the
// same frame drawn through the real renderer in a 540 x 960 window, read back before it is
// shown. The drawn frame is a kept one (only the pulsing hearts drawn again, then the kept copy
// copied to the window); FAN_DRAW_UNKEPT=1 draws every frame whole. `draw_calls` counts the SDL
// calls a frame makes, `batches` those a whole frame takes.
//
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench_home_frame   (or SDL_VIDEODRIVER=offscreen)
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "GameFrameBench.h"
#include "core/MyVari.h"
#include "platform/headless/HeadlessApp.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "platform/system/Settings.h"
#include "shell/HomeControl.h"

namespace fs = std::filesystem;

namespace {

// A returning player's data folder for the whole program, removed at exit.
struct Folder {
    std::string dir;
    Folder() {
        std::string tmpl = (fs::temp_directory_path() / "home-frame-bench-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) return;
        dir = tmpl;
        eng::SetDataFolder(dir);
        eng::Preferences& prefs = eng::Preferences::Default();
        prefs.Open(dir + "/" + eng::Preferences::kDefaultFileName);
        prefs.SetInt("PolicyAccept", 1);
        prefs.SetInt("IsUnlocked_Fandom_gr000", 1);
        prefs.SetInt("IsUnlocked_Fandom_gr004", 1);
        prefs.SetInt("IHaventUnlockAny", 0);
        prefs.Save();
        eng::SetCurrentSettings(eng::Settings::Defaults(dir));
    }
    ~Folder() {
        eng::Preferences::Default().Close();
        if (!dir.empty()) fs::remove_all(dir);
    }
};

// Shows the home on `app` and times its frames; with `drawn`, counts its SDL draw calls.
void TimeHomeFrames(benchmark::State& state, eng::HeadlessApp& app,
                    const eng::SdlGraphics* drawn = nullptr) {
    static Folder folder;
    if (folder.dir.empty()) return state.SkipWithError("no data folder");
    MyVari::_CreatedGlobalObjects = false;
    MyVari::_FANDOM_JoinedAmount = 0;
    app.Start("Home");
    const bool ready = app.RunUntil([&] {
        eng::Object* o = app.Find("HomeControl");
        return o && o->get<HomeControl>()->ready();
    });
    if (!ready) return state.SkipWithError("the home never became ready");
    app.Seconds(1);
    const uint64_t calls = drawn ? drawn->drawCalls() : 0;
    for (auto _ : state) app.Frames(1);
    if (drawn) {
        state.counters["draw_calls"] =
            double(drawn->drawCalls() - calls) / double(state.iterations());
        state.counters["batches"] = drawn->keptFrames() ? double(drawn->batchesOfLastFrame())
                                                        : state.counters["draw_calls"].value;
    }
}

void BM_HomeFrame(benchmark::State& state) {
    eng::HeadlessApp app;
    TimeHomeFrames(state, app);
}
BENCHMARK(BM_HomeFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_HomeFrameDrawn(benchmark::State& state) {
    eng::HeadlessApp app({540, 960}, false);
    bench::DrawnHeadless window(app);
    if (!window.ok(state)) return;
    TimeHomeFrames(state, app, &window.sdl().graphics());
}
BENCHMARK(BM_HomeFrameDrawn)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
