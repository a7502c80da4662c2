// Cost of one frame of the cocktail while a game runs, headless: rounds follow one another
// with a bot that marks the three mixed names as soon as it may, submits and goes on from the
// result, so the frames cover the three songs mixed through the mixer, the marking, the check
// with its solo plays and reveal colours, and the round set-up loading three clips.
//
// The songs are the content packs' own: 25 synthesized 13 s Ogg Vorbis clips at 16 kHz.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "PackSongsBundle.h"
#include "games/puzzle/cocktail/GameCocktail_Control.h"
#include "platform/headless/HeadlessApp.h"

using namespace eng;

namespace {

// Marks one mixed name a frame, so the marking is spread over frames as a player's would be.
void MarkNextMixedName(GameCocktail_Control& game) {
    const auto& options = game.optionNames();
    for (int k = 0; k < int(options.size()); ++k) {
        const bool mixed = std::find(game._CorrectNames.begin(), game._CorrectNames.end(),
                                     options[size_t(k)]) != game._CorrectNames.end();
        if (mixed && !game.alreadyPick[size_t(k)]) {
            game.UserPickASong(k);
            return;
        }
    }
}

void BM_CocktailFrameWhilePlaying(benchmark::State& state) {
    HeadlessApp app;
    auto& game = benchsongs::StartArtGame<GameCocktail_Control>(app, 4);
    game.MakeANewGame();
    app.Frames(30);

    const int scoreBefore = game._SCORE;
    double slowest = 0;
    for (auto _ : state) {
        if (game._ImPlaying && game.pickedByUser.size() < 3)
            MarkNextMixedName(game);
        else if (game._ImPlaying)
            game.ClickSubmitPickedSongs();
        else if (game.resultShown())
            game.ClickResultNext();
        benchsongs::TimedFrame(app, slowest);
        if (game.gamesOver() > 0) state.SkipWithError("the game ended");
    }
    state.counters["points_per_1k_frames"] =
        1000.0 * double(game._SCORE - scoreBefore) / double(state.iterations());
    state.counters["slowest_frame_ms"] = slowest;
    benchsongs::StopArtGame();
}
BENCHMARK(BM_CocktailFrameWhilePlaying)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
