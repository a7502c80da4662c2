// Cost of one frame of the reversed song while a game runs, headless: a bot answers each
// question right a second after it opens, so the frames cover the backwards passage through
// the mixer, the round timer, the forward reveal with the result and the next round's set-up.
// The songs are the content packs' own: 25 synthesized 13 s Ogg Vorbis clips at 16 kHz.
#include <benchmark/benchmark.h>

#include "PackSongsBundle.h"
#include "core/QuizOptions.h"
#include "games/music/reversed/RevSongControl.h"
#include "platform/headless/HeadlessApp.h"

using namespace eng;

namespace {

void BM_ReversedSongFrameWhilePlaying(benchmark::State& state) {
    HeadlessApp app;
    auto* rev = &benchsongs::StartArtGame<RevSongControl>(app, 5);
    rev->MakeANewGame();
    app.Frames(30);

    const int startScore = rev->_SCORE;
    double slowest = 0;
    int open = 0;
    for (auto _ : state) {
        open = rev->questionOpen() ? open + 1 : 0;
        if (open == 60) rev->_OptionsManager->UserAnswer(rev->_OptionsManager->correctPick);
        benchsongs::TimedFrame(app, slowest);
        if (rev->gamesOver() > 0) state.SkipWithError("the game ended");
    }
    state.counters["points_per_1k_frames"] =
        1000.0 * double(rev->_SCORE - startScore) / double(state.iterations());
    state.counters["slowest_frame_ms"] = slowest;
    benchsongs::StopArtGame();
}
BENCHMARK(BM_ReversedSongFrameWhilePlaying)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
