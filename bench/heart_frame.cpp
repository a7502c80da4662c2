// Cost of one frame of the heart pick while a game runs: the board turning with its random
// reversals, a question solved every half second (the picked marks' and new hearts' shakes,
// the board's swing to its new angle), the countdown and the drawing. Headless, and drawn
// through the real renderer in a 540 x 960 window.
//
// The game is put at a score of ten, where the board turns fastest; the countdown has not been
// started there, so the game never ends.
#include <benchmark/benchmark.h>

#include <vector>

#include "GameFrameBench.h"
#include "games/action/heart/GameHeart_Control.h"
#include "platform/scene/Log.h"

using namespace eng;

namespace {

GameHeart_Control& StartGame(Engine& engine, const std::function<void()>& frame) {
    engine.random().Seed(7);
    engine.LoadSceneNow("Game_Action_4");
    for (int i = 0; i < 3; ++i) frame();
    auto& game = *engine.Find("Control")->get<GameHeart_Control>();
    game._SCORE = 10;
    return game;
}

// Solves the question every 30 frames.
bool KeepSolving(GameHeart_Control& game, int& frame) {
    if (++frame % 30 == 0 && game.canTap) {
        const std::vector<int> asked = game._ChosenIDs;
        for (int id : asked) game.UserPickAHeart(id);
    }
    return game._PlayUI->activeSelf();
}

void BM_HeartFrameWhileRunning(benchmark::State& state) {
    log::SetStderrEnabled(false);  // no overlay here: the panel calls only log
    HeadlessApp app;
    GameHeart_Control& game = StartGame(app.engine(), [&] { app.Frames(1); });
    int frame = 0;
    bench::HeadlessFrames(state, app, [&] { return KeepSolving(game, frame); });
    state.counters["questions"] = double(game._SCORE - 10);
    log::SetStderrEnabled(true);
}
BENCHMARK(BM_HeartFrameWhileRunning)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_HeartFrameDrawn(benchmark::State& state) {
    log::SetStderrEnabled(false);
    Engine engine;
    SdlApp app(engine);
    if (!bench::OpenWindow(app)) {
        state.SkipWithError("no display");
        return;
    }
    GameHeart_Control& game = StartGame(engine, [&] { app.Frame(bench::kFrame); });
    int frame = 0;
    bench::DrawnFrames(state, app, [&] { return KeepSolving(game, frame); });
    log::SetStderrEnabled(true);
}
BENCHMARK(BM_HeartFrameDrawn)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
