// Cost of one frame of the song wheel while a game runs, headless: rounds follow one another
// with a bot that spins as soon as it may, listens at once and answers right, so the frames
// cover the spin (two turning wheels, the segments' trigger areas in the physics world, the
// pointer's flicks), the listening (the song through the mixer, the bar running down) and the
// quiz (options built and drawn).
//
// The songs are the content packs' own: 25 synthesized 13 s Ogg Vorbis clips at 16 kHz.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "PackSongsBundle.h"
#include "core/MyVari.h"
#include "core/QuizOptions.h"
#include "games/music/wheel/GameSongWheel_Control.h"
#include "platform/headless/HeadlessApp.h"
#include "platform/scene/Log.h"
#include "platform/storage/Bundle.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "shell/GlobalUIManager.h"

using namespace eng;

namespace {

void BM_SongWheelFrameWhilePlaying(benchmark::State& state) {
    HeadlessApp app;
    auto* wheel = &benchsongs::StartArtGame<GameSongWheel_Control>(app, 2);
    wheel->MakeANewGame();
    app.Frames(30);

    const int rounds = wheel->_ROUND;
    double slowest = 0;
    for (auto _ : state) {
        QuizOptions& options = *wheel->_OptionsManager;
        if (wheel->_StepOfPlay == GameSongWheel_Control::kSpin && !wheel->spinning())
            wheel->ClickSpin();
        else if (wheel->_StepOfPlay == GameSongWheel_Control::kListen && wheel->canClickPlayMusic)
            wheel->ClickListenMusic();
        else if (options.canClick)
            options.UserAnswer(options.correctPick);
        benchsongs::TimedFrame(app, slowest);
        if (wheel->gamesOver() > 0) state.SkipWithError("the game ended");
    }
    state.counters["rounds_per_1k_frames"] =
        1000.0 * double(wheel->_ROUND - rounds) / double(state.iterations());
    state.counters["slowest_frame_ms"] = slowest;
    benchsongs::StopArtGame();
}
BENCHMARK(BM_SongWheelFrameWhilePlaying)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
