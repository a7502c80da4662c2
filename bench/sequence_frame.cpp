// Cost of one frame of the sequence path puzzle, headless, while the cursor sweeps three
// overlapping blocks (three songs mixed, their balance faded) and one name is dragged to and
// fro across the board (its trigger area entering and leaving blocks, highlights switching).
//
// The songs are the content packs' own: 25 synthesized 13 s Ogg Vorbis clips at 16 kHz.
#include <benchmark/benchmark.h>

#include <cmath>

#include "PackSongsBundle.h"
#include "games/puzzle/sequence/GameSequence_Block.h"
#include "games/puzzle/sequence/GameSequence_Control.h"
#include "games/puzzle/sequence/GameSequence_Option.h"
#include "platform/headless/HeadlessApp.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiQuery.h"

using namespace eng;

namespace {

void BM_SequenceFrameThreeSoundingOneDragged(benchmark::State& state) {
    HeadlessApp app;
    auto& game = benchsongs::StartArtGame<GameSequence_Control>(app, 1);
    // Three blocks over the whole board, in three lanes, and two short ones to cross.
    game.libMapLevel1 = "0_6_LINE_0_6_LINE_0_6_LINE_1_1_BL_4_1_LINE_2_2";
    game.MakeANewGame();
    app.RunUntil([&] { return game.naming(); });
    app.Seconds(0.3f);  // the names are home
    GameSequence_Option& option = *game._AvaiOptions[0];
    const Vec2 from = ui::ScreenCentreOf(option.object());
    Vec2 corners[4];
    game._RectOfBoard->GetWorldCorners(corners);
    app.Press(0, from);
    app.Frames(1);
    game.LetsPlayMusic();

    int frame = 0, sounding = 0, restarts = 0;
    double slowest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The finger sweeps over lanes 3 and 4 and back, once every two seconds.
        const float u = 0.5f + 0.5f * std::sin(float(frame++) * 0.05f);
        const float y = corners[0].y + (corners[1].y - corners[0].y) * 0.25f;
        app.Move(0, {corners[0].x + 40 + (corners[2].x - corners[0].x - 80) * u, y});
        if (!game._IsPlayingMusic) {
            game.LetsPlayMusic();  // the sweep reached the end: round again
            ++restarts;
        }
        state.ResumeTiming();
        benchsongs::TimedFrame(app, slowest);
        state.PauseTiming();
        for (size_t i = 0; i < 3; ++i) sounding += game._PlayingBlocks[i]->Sounding() ? 1 : 0;
        if (!option.dragging()) state.SkipWithError("the name is no longer dragged");
        state.ResumeTiming();
    }
    state.counters["sounding_blocks"] = double(sounding) / double(state.iterations());
    state.counters["sweep_restarts"] = double(restarts);
    state.counters["slowest_frame_ms"] = slowest;
    benchsongs::StopArtGame();
}
BENCHMARK(BM_SequenceFrameThreeSoundingOneDragged)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
