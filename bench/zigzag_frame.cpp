// Cost of one frame of the zigzag game while a run is going, with the scripted player of the
// tests turning with the path: headless, and drawn in a 540 x 960 window (under Xvfb:
// xvfb-run -a -s "-screen 0 1280x1024x24" build/bench_zigzag_frame).
#include "../tests/games/action/zigzag/ZigzagPlayer.h"
#include "GameFrameBench.h"
#include "games/action/zigzag/GameZicZag_Control.h"

namespace {

bench::GameRun ZigzagRun() {
    return bench::PlayerRun<GameZicZag_Control, test::ZigzagPlayer>("Game_Action_5", 8);
}

void BM_ZigzagFrameWhileRunning(benchmark::State& state) {
    bench::HeadlessRuns(state, ZigzagRun());
}
BENCHMARK(BM_ZigzagFrameWhileRunning)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_ZigzagFrameDrawnInAWindow(benchmark::State& state) {
    bench::DrawnRuns(state, ZigzagRun());
}
BENCHMARK(BM_ZigzagFrameDrawnInAWindow)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
