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
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/scene/Log.h"

using namespace eng;

namespace {

// Starts the round and returns the controller; `frame` runs one frame.
GameRoundControl& StartRound(Engine& engine, const std::function<void()>& frame) {
    engine.random().Seed(7);
    engine.LoadSceneNow("Game_Action_0");
    for (int i = 0; i < 3; ++i) frame();
    auto& game = *engine.Find("Control")->get<GameRoundControl>();
    game.ClickStartGame();
    game.theTimer->onPause();
    return game;
}

bool KeepTurning(GameRoundControl& game) {
    if (std::abs(game._BodyMems->angularVelocity()) < 60) {
        game._BodyMems->SetAngularVelocity(170);
        game._BodyClock->SetAngularVelocity(-230);
    }
    return game.wePlaying;
}

void BM_RoundFrameWhileRunning(benchmark::State& state) {
    log::SetStderrEnabled(false);  // no overlay here: the panel calls only log
    HeadlessApp app;
    GameRoundControl& game = StartRound(app.engine(), [&] { app.Frames(1); });
    app.Seconds(1);
    bench::HeadlessFrames(state, app, [&] { return KeepTurning(game); });
    state.counters["bodies"] = double(app.engine().service<PhysicsWorld>().bodyCount());
    log::SetStderrEnabled(true);
}
BENCHMARK(BM_RoundFrameWhileRunning)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_RoundFrameDrawn(benchmark::State& state) {
    log::SetStderrEnabled(false);
    Engine engine;
    SdlApp app(engine);
    if (!bench::OpenWindow(app)) {
        state.SkipWithError("no display");
        return;
    }
    GameRoundControl& game = StartRound(engine, [&] { app.Frame(bench::kFrame); });
    bench::DrawnFrames(state, app, [&] { return KeepTurning(game); });
    log::SetStderrEnabled(true);
}
BENCHMARK(BM_RoundFrameDrawn)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
