// Cost of one frame of the cloud game while a run is going, with the scripted player of the
// tests tilting the clouds: headless, and drawn in a 540 x 960 window (under Xvfb:
// xvfb-run -a -s "-screen 0 1280x1024x24" build/bench_cloud_frame).
#include <memory>

#include "../tests/games/action/cloud/CloudPlayer.h"
#include "GameFrameBench.h"
#include "games/action/cloud/GameCloud_Control.h"

using namespace eng;

namespace {

bench::GameRun CloudRun() {
    auto player = std::make_shared<std::unique_ptr<test::CloudPlayer>>();
    auto at = std::make_shared<Vec2>(540, 900);
    bench::GameRun run;
    run.scene = "Game_Action_2";
    run.seed = 4;
    run.play = [player, at](Engine& e) {
        auto* game = e.Find("Control")->get<GameCloud_Control>();
        if (!*player)
            *player = std::make_unique<test::CloudPlayer>(
                *game,
                [&e, at](float x) {
                    *at = {x, 900};
                    e.input().Press(*at);
                },
                [&e, at] { e.input().Release(*at); });
        (*player)->Step();
    };
    run.playing = [player](Engine& e) {
        const bool on = e.Find("Control")->get<GameCloud_Control>()->_ImPlaying;
        if (!on) player->reset();  // the next run starts with a fresh player
        return on;
    };
    return run;
}

void BM_CloudFrameWhileRunning(benchmark::State& state) {
    bench::HeadlessRuns(state, CloudRun());
}
BENCHMARK(BM_CloudFrameWhileRunning)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_CloudFrameDrawnInAWindow(benchmark::State& state) {
    bench::DrawnRuns(state, CloudRun());
}
BENCHMARK(BM_CloudFrameDrawnInAWindow)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
