// Cost of one frame of the music challenge while its two players sound, headless: a bot picks
// "meet in the middle" and "apart" (the song forwards and backwards at once), answers right a
// second after the quiz opens and starts a new game once both are used. Only the frames in
// which both players sound are timed; the others (choice, answer, reveal) run untimed between.
// The songs are the content packs' own: 25 synthesized 13 s Ogg Vorbis clips at 16 kHz.
#include <benchmark/benchmark.h>

#include <chrono>

#include "PackSongsBundle.h"
#include "core/QuizOptions.h"
#include "games/music/challenge/GameMusicChallenge_Control.h"
#include "games/music/challenge/GameMusicChallenge_Listen.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/headless/HeadlessApp.h"

using namespace eng;

namespace {

void BM_MusicChallengeFrameWhileTwoPlayersSound(benchmark::State& state) {
    HeadlessApp app;
    auto* control = &benchsongs::StartArtGame<GameMusicChallenge_Control>(app, 3);
    GameMusicChallenge_Listen& listen = *control->_ListenManager;
    control->MakeANewGame();

    const auto bothSound = [&] {
        return listen.mPlayers[0]->IsPlaying() && listen.mPlayers[1]->IsPlaying();
    };
    // The bot's part of a frame: pick, answer, new game.
    int answering = 0;
    const auto play = [&] {
        if (app.IsActive("RoundIntro")) {
            if (control->avaiChallenges[2])
                control->AChallengePick(2);
            else if (control->avaiChallenges[3])
                control->AChallengePick(3);
            else
                control->MakeANewGame();
        }
        answering = control->answering() ? answering + 1 : 0;
        if (answering == 60)
            control->_OptionsManager->UserAnswer(control->_OptionsManager->correctPick);
    };

    double slowest = 0;
    int untimed = 0;
    for (auto _ : state) {
        while (!bothSound()) {
            play();
            app.Frames(1);
            ++untimed;
        }
        const auto t0 = std::chrono::steady_clock::now();
        app.Frames(1);
        const double s =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(s);
        slowest = std::max(slowest, s * 1000);
    }
    state.counters["untimed_frames_per_timed"] = double(untimed) / double(state.iterations());
    state.counters["slowest_frame_ms"] = slowest;
    benchsongs::StopArtGame();
}
BENCHMARK(BM_MusicChallengeFrameWhileTwoPlayersSound)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
