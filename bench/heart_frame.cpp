// Cost of one frame of the heart pick while a game runs: the board turning with its random
// reversals, a question solved every half second (the picked marks' and new hearts' shakes,
// the board's swing to its new angle), the countdown and the drawing. Headless, and drawn
// through the real renderer in a 540 x 960 window.
//
// The game is put at a score of ten, where the board turns fastest; the countdown has not been
// started there, so the game never ends.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "GameFrameBench.h"
#include "games/action/heart/GameHeart_Control.h"

using namespace eng;

namespace {

bench::KeepPlaying StartGame(Engine& engine, const std::function<void()>& frame) {
    engine.random().Seed(7);
    engine.LoadSceneNow("Game_Action_4");
    for (int i = 0; i < 3; ++i) frame();
    auto* game = engine.Find("Control")->get<GameHeart_Control>();
    game->_SCORE = 10;
    auto frames = std::make_shared<int>(0);
    return [game, frames] {
        if (++*frames % 30 == 0 && game->canTap) {
            const std::vector<int> asked = game->_ChosenIDs;
            for (int id : asked) game->UserPickAHeart(id);
        }
        return game->_PlayUI->activeSelf();
    };
}

void BM_HeartFrameWhileRunning(benchmark::State& state) {
    bench::HeadlessGame(state, StartGame);
}
BENCHMARK(BM_HeartFrameWhileRunning)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_HeartFrameDrawn(benchmark::State& state) {
    bench::DrawnGame(state, StartGame);
}
BENCHMARK(BM_HeartFrameDrawn)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
