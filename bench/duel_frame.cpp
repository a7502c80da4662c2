// Cost of one frame of the song duel, headless, on the content packs' own songs:
//   - during a question: both panels' options shown, the song looping through the mixer, the
//     key bindings read; nobody answers, so every timed frame is a question frame;
//   - while playing: a bot makes the first touch-down half a second into each question, so
//     the frames cover the countdowns, the questions, the locks and the score pauses.
#include <benchmark/benchmark.h>

#include "PackSongsBundle.h"
#include "games/multi/duel/MultiSong_Control.h"
#include "games/multi/duel/MultiSong_Player.h"
#include "platform/headless/HeadlessApp.h"

using namespace eng;

namespace {

MultiSong_Control& StartDuel(HeadlessApp& app) {
    auto& duel = benchsongs::StartGame<MultiSong_Control>(app, 3, 0);
    duel.ClickPreReady(0);
    duel.ClickPreReady(1);
    app.RunUntil([&] { return duel.canAnswer; });
    return duel;
}

void BM_DuelFrameDuringQuestion(benchmark::State& state) {
    HeadlessApp app;
    auto& duel = StartDuel(app);
    double slowest = 0;
    for (auto _ : state) {
        if (!duel.canAnswer) state.SkipWithError("the question closed");
        benchsongs::TimedFrame(app, slowest);
    }
    state.counters["slowest_frame_ms"] = slowest;
    benchsongs::StopArtGame();
}
BENCHMARK(BM_DuelFrameDuringQuestion)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_DuelFrameWhilePlaying(benchmark::State& state) {
    HeadlessApp app;
    auto& duel = StartDuel(app);
    int open = 0, round = 0;
    double slowest = 0;
    for (auto _ : state) {
        if (duel.winner() >= 0) {
            duel.LetStartANewGame();
            duel.ClickPreReady(0);
            duel.ClickPreReady(1);
        }
        open = duel.canAnswer ? open + 1 : 0;
        if (open == 30) {
            // Alternate players and answers, so games run their whole length.
            MultiSong_Player& p = *duel._PLAYERs[size_t(round % 2)];
            const int right = p._CorrectCHOICE;
            p.UserAnswer(round % 3 == 0 ? (right + 1) % p.optionCount() : right);
            ++round;
        }
        benchsongs::TimedFrame(app, slowest);
    }
    state.counters["rounds_per_1k_frames"] = 1000.0 * double(round) / double(state.iterations());
    state.counters["slowest_frame_ms"] = slowest;
    benchsongs::StopArtGame();
}
BENCHMARK(BM_DuelFrameWhilePlaying)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
