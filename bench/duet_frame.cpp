// Cost of a frame of the duet game while a run climbs through its obstacle groups, headless
// and drawn in a 540 x 960 window (see GameFrameBench.h). The avatars fly straight up at the
// launch speed with their relays off, so the run never ends while the groups keep coming,
// moving and being recycled.
#include <benchmark/benchmark.h>

#include "GameFrameBench.h"
#include "core/MyTRIGGER2D.h"
#include "games/action/duet/GameDuet_Control.h"
#include "platform/physics/RigidBody2D.h"

using namespace eng;

namespace {

bench::KeepPlaying StartDuet(Engine& engine, const std::function<void()>& frame) {
    engine.random().Seed(7);
    engine.LoadSceneNow("Game_Action_1");
    for (int i = 0; i < 3; ++i) frame();
    auto* game = engine.Find("Control")->get<GameDuet_Control>();
    engine.input().Press({270, 480});  // the launch tap
    frame();
    engine.input().Release({270, 480});
    frame();
    frame();  // the push has been applied
    for (RigidBody2D* body : game->_CHA_Bodies) body->SetVelocity({0, body->velocity().y});
    for (MyTRIGGER2D* relay : game->_CHA_Trigger) relay->_ENABLE = false;
    for (int i = 0; i < 180; ++i) frame();  // the shrink is over, the groups are moving
    return [game] { return game->_ImPlaying; };
}

void BM_DuetFrameWhileRunning(benchmark::State& state) {
    bench::HeadlessGame(state, StartDuet);
}
BENCHMARK(BM_DuetFrameWhileRunning)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_DuetFrameDrawn540x960(benchmark::State& state) {
    bench::DrawnGame(state, StartDuet);
}
BENCHMARK(BM_DuetFrameDrawn540x960)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
