// Cost of one frame of the up-down game while a run is going, with the scripted player of the
// tests dodging the monsters: headless, and drawn in a 540 x 960 window (under Xvfb:
// xvfb-run -a -s "-screen 0 1280x1024x24" build/bench_updown_frame).
#include "../tests/games/action/updown/UpDownPlayer.h"
#include "GameFrameBench.h"
#include "games/action/updown/GameUpDown_Control.h"

namespace {

bench::GameRun UpDownRun() {
    return bench::PlayerRun<GameUpDown_Control, test::UpDownPlayer>("Game_Action_3", 8);
}

void BM_UpDownFrameWhileRunning(benchmark::State& state) {
    bench::HeadlessRuns(state, UpDownRun());
}
BENCHMARK(BM_UpDownFrameWhileRunning)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_UpDownFrameDrawnInAWindow(benchmark::State& state) {
    bench::DrawnRuns(state, UpDownRun());
}
BENCHMARK(BM_UpDownFrameDrawnInAWindow)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
