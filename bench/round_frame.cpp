// Cost of one frame of the round game while a round runs: the ring and the hand turning as
// zero-gravity bodies, the slots' trigger areas meeting the hand's tip, the timer, and the
// drawing. Headless, and drawn through the real renderer in a 540 x 960 window.
//
// The timer is paused so the round never ends, and the bodies are kicked again whenever they
// slow down, so every frame has both turning.
#include <benchmark/benchmark.h>

#include <cmath>

#include "GameFrameBench.h"
#include "core/TimerControl.h"
#include "games/action/round/GameRoundControl.h"
#include "platform/physics/RigidBody2D.h"

using namespace eng;

namespace {

bench::KeepPlaying StartRound(Engine& engine, const std::function<void()>& frame) {
    engine.random().Seed(7);
    engine.LoadSceneNow("Game_Action_0");
    for (int i = 0; i < 3; ++i) frame();
    auto* game = engine.Find("Control")->get<GameRoundControl>();
    game->ClickStartGame();
    game->theTimer->onPause();
    for (int i = 0; i < 60; ++i) frame();
    return [game] {
        if (std::abs(game->_BodyMems->angularVelocity()) < 60) {
            game->_BodyMems->SetAngularVelocity(170);
            game->_BodyClock->SetAngularVelocity(-230);
        }
        return game->wePlaying;
    };
}

void BM_RoundFrameWhileRunning(benchmark::State& state) {
    bench::HeadlessGame(state, StartRound);
}
BENCHMARK(BM_RoundFrameWhileRunning)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_RoundFrameDrawn(benchmark::State& state) {
    bench::DrawnGame(state, StartRound);
}
BENCHMARK(BM_RoundFrameDrawn)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
