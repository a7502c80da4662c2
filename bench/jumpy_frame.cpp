// Cost of a frame of the jumpy game while a run climbs through its obstacle groups, headless
// and drawn in a 540 x 960 window (see GameFrameBench.h). The character's relay is off and it
// is given a hop's speed whenever it starts to fall, as a player tapping in rhythm, so the run
// never ends while the groups keep coming, moving and being recycled.
#include <benchmark/benchmark.h>

#include "GameFrameBench.h"
#include "core/MyTRIGGER2D.h"
#include "games/action/jumpy/GameJumpy_Control.h"
#include "platform/physics/RigidBody2D.h"

using namespace eng;

namespace {

bench::KeepPlaying StartJumpy(Engine& engine, const std::function<void()>& frame) {
    engine.random().Seed(7);
    engine.LoadSceneNow("Game_Action_8");
    for (int i = 0; i < 3; ++i) frame();
    auto* game = engine.Find("Control")->get<GameJumpy_Control>();
    game->_CHA_Trigger->_ENABLE = false;
    engine.input().Press({270, 480});  // the first tap starts the run
    frame();
    engine.input().Release({270, 480});
    frame();
    return [game] {
        if (game->_ImPlaying && game->_CHA_Bodie->velocity().y < 0)
            game->_CHA_Bodie->SetVelocity({0, game->_FORCE_Up / 50});
        return game->_ImPlaying;
    };
}

void BM_JumpyFrameWhileRunning(benchmark::State& state) {
    bench::HeadlessGame(state, StartJumpy);
}
BENCHMARK(BM_JumpyFrameWhileRunning)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_JumpyFrameDrawn540x960(benchmark::State& state) {
    bench::DrawnGame(state, StartJumpy);
}
BENCHMARK(BM_JumpyFrameDrawn540x960)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
