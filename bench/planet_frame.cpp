// Cost of one frame of the planet game while a run is going, with the scripted player of the
// tests timing its jumps: headless, and drawn in a 540 x 960 window (under Xvfb:
// xvfb-run -a -s "-screen 0 1280x1024x24" build/bench_planet_frame).
#include "../tests/games/action/planet/PlanetPlayer.h"
#include "GameFrameBench.h"
#include "games/action/planet/GamePlanet_Control.h"

using namespace eng;

namespace {

bench::GameRun PlanetRun() {
    return bench::PlayerRun<GamePlanet_Control, test::PlanetPlayer>("Game_Action_6", 3);
}

void BM_PlanetFrameWhileRunning(benchmark::State& state) {
    bench::HeadlessRuns(state, PlanetRun());
}
BENCHMARK(BM_PlanetFrameWhileRunning)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_PlanetFrameDrawnInAWindow(benchmark::State& state) {
    bench::DrawnRuns(state, PlanetRun());
}
BENCHMARK(BM_PlanetFrameDrawnInAWindow)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
