// Cost of one frame of the lane game while a run is going: input, the avatars' moves, the
// fixed physics steps with the contact notifications and the spawn sensor's recycling, the
// tweens and the world drawing into the headless backend.
//
// The avatars' relays are switched off once the run starts, so the run never ends: contacts
// are still found and delivered every step, they just no longer stop the game.
//
// BM_LaneFrameDrawn is the same frame drawn through the real renderer in a 540 x 960 window:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench_lane_frame   (or SDL_VIDEODRIVER=offscreen)
#include <benchmark/benchmark.h>

#include "GameFrameBench.h"
#include "core/MyTRIGGER2D.h"
#include "games/action/lane/GameLane_Control.h"
#include "platform/headless/HeadlessApp.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Log.h"

using namespace eng;

namespace {

void TimeLaneFrames(benchmark::State& state, HeadlessApp& app) {
    log::SetStderrEnabled(false);  // no overlay here: the panel calls only log
    app.engine().random().Seed(7);
    app.Start("Game_Action_7");
    app.Frames(3);
    auto* game = app.Find("Control")->get<GameLane_Control>();
    game->ClickStartGame();
    app.Frames(1);
    for (MyTRIGGER2D* relay : game->_CHA_Trigger) relay->_ENABLE = false;
    app.Seconds(2);  // the speed-up tween is over and recycling has begun

    const int scoreBefore = game->_SCORE;
    for (auto _ : state) {
        app.Frames(1);
        if (!game->_ImPlaying) state.SkipWithError("the run ended");
    }
    state.counters["points_per_1k_frames"] =
        benchmark::Counter(1000.0 * (game->_SCORE - scoreBefore) / double(state.iterations()));
    state.counters["bodies"] = double(app.engine().service<PhysicsWorld>().bodyCount());
    log::SetStderrEnabled(true);
}

void BM_LaneFrameWhileRunning(benchmark::State& state) {
    HeadlessApp app;
    TimeLaneFrames(state, app);
}
BENCHMARK(BM_LaneFrameWhileRunning)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_LaneFrameDrawn(benchmark::State& state) {
    HeadlessApp app({540, 960}, false);
    bench::DrawnHeadless window(app);
    if (window.ok(state)) TimeLaneFrames(state, app);
}
BENCHMARK(BM_LaneFrameDrawn)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
