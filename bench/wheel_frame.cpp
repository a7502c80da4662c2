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
    log::SetStderrEnabled(false);
    const benchsongs::SongsBundle& songs = benchsongs::Songs();
    SetDataFolder(songs.dir.string());
    Preferences::Default().Open((songs.dir / "prefs.db").string());

    HeadlessApp app;
    app.engine().random().Seed(7);
    Object& overlay = app.engine().Instantiate(MakeGlobalUITemplate);
    app.engine().KeepAcrossScenes(overlay);
    overlay.get<GlobalUIManager>()->CallInit();
    MyVari::_PlayingGameType = 1;
    MyVari::_PlayingGameID = 2;
    BundleRef bundle = app.engine().service<Bundles>().LoadFromFile(songs.path());
    app.Start("Game_Art_2");
    auto* wheel = app.Find("Control")->get<GameSongWheel_Control>();
    const std::vector<std::string> names = songs.names;
    wheel->_TakeSongs = [bundle, names](Engine&) { return QuizSongs{bundle.get(), names}; };
    app.RunUntil([&] { return wheel->ready(); });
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
        const auto t0 = std::chrono::steady_clock::now();
        app.Frames(1);
        slowest = std::max(slowest, std::chrono::duration<double, std::milli>(
                                        std::chrono::steady_clock::now() - t0)
                                        .count());
        if (wheel->gamesOver() > 0) state.SkipWithError("the game ended");
    }
    state.counters["rounds_per_1k_frames"] =
        1000.0 * double(wheel->_ROUND - rounds) / double(state.iterations());
    state.counters["slowest_frame_ms"] = slowest;
    Preferences::Default().Close();
    log::SetStderrEnabled(true);
}
BENCHMARK(BM_SongWheelFrameWhilePlaying)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
