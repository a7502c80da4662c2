// A first start, from opening the window to its first drawn frame: the game opens the window,
// starts building the local cloud on workers and draws the home's loading cover at once.
//
// Each iteration is a new player's first start: a fresh data folder, a new engine and window
// (offscreen driver unless SDL_VIDEODRIVER says otherwise), the build started, the home scene
// built and one frame drawn and presented. The build is called off outside the timing.
//
//   build/bench_first_start      (goal: window to first frame <= 300 ms)
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "content/pack/LocalCloud.h"
#include "core/MyVari.h"
#include "platform/scene/Engine.h"
#include "platform/sdl/SdlApp.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "platform/system/Settings.h"

namespace fs = std::filesystem;

namespace {

void BM_FirstStartWindowToFirstFrame(benchmark::State& state) {
    if (!getenv("SDL_VIDEODRIVER") && !getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    for (auto _ : state) {
        state.PauseTiming();
        std::string folder = (fs::temp_directory_path() / "first-start-XXXXXX").string();
        if (!mkdtemp(folder.data())) {
            state.SkipWithError("no temporary folder");
            break;
        }
        eng::SetDataFolder(folder);
        eng::Preferences::Default().Open(folder + "/" + eng::Preferences::kDefaultFileName);
        eng::SetCurrentSettings(eng::Settings::Defaults(folder));
        MyVari::_CreatedGlobalObjects = false;
        MyVari::_FANDOM_JoinedAmount = 0;
        bool ok = true;
        {
            eng::Engine engine;
            eng::SdlApp app(engine);
            eng::WindowOptions options;
            options.vsync = false;
            state.ResumeTiming();
            ok = app.Open(options);
            if (ok) {
                engine.service<contentpack::LocalCloudBuild>().Start(eng::CurrentSettings());
                engine.LoadSceneNow("Home");
                app.PumpEvents();
                app.Frame(1.0f / 60);
            }
            state.PauseTiming();
            if (!ok) state.SkipWithError("no window (no display?)");
        }  // the engine goes: the build is called off
        eng::Preferences::Default().Close();
        fs::remove_all(folder);
        state.ResumeTiming();
        if (!ok) break;
    }
}
BENCHMARK(BM_FirstStartWindowToFirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(8)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
