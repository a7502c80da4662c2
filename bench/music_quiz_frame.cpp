// Cost of one frame of the music quiz while a game runs, headless: the timer and its displays,
// the turning record and level bars, the song playing through the mixer, and every second a
// right answer, whose next question loads its clip from the songs bundle, builds its options
// and redraws their labels. The countdown is made long enough that the game never ends.
//
// The songs are the content packs' own: 25 synthesized 13 s Ogg Vorbis clips at 16 kHz.
//
// BM_MusicQuizFrameDrawn is the same frame drawn through the real renderer in a 540 x 960
// window:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench_music_quiz_frame
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "GameFrameBench.h"
#include "PackSongsBundle.h"
#include "core/MyVari.h"
#include "core/QuizOptions.h"
#include "games/common/QuizSongs.h"
#include "games/music/quiz/GameMusicQuiz.h"
#include "platform/headless/HeadlessApp.h"
#include "platform/scene/Log.h"
#include "platform/storage/Bundle.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "shell/GlobalUIManager.h"

using namespace eng;

namespace {

constexpr float kAnswerEvery = 1.0f;  // seconds from a question to its right answer

using benchsongs::kSongs;
using benchsongs::Songs;
using benchsongs::SongsBundle;

void TimeQuizFrames(benchmark::State& state, HeadlessApp& app) {
    auto* quiz = &benchsongs::StartArtGame<GameMusicQuiz>(app, 0);
    quiz->totalTime = 1e6f;
    quiz->MakeANewGame();
    app.Frames(30);

    const size_t asked = quiz->_LOG_SongName.size();
    double slowest = 0;
    int over2ms = 0;
    for (auto _ : state) {
        QuizOptions& options = *quiz->_OptionsManager;
        if (options.canClick && app.engine().time() - quiz->_QStartTime >= kAnswerEvery)
            options.UserAnswer(options.correctPick);
        over2ms += benchsongs::TimedFrame(app, slowest) > 2.0;
        if (!quiz->_ImPlaying) state.SkipWithError("the game ended");
    }
    state.counters["questions_per_1k_frames"] =
        1000.0 * double(quiz->_LOG_SongName.size() - asked) / double(state.iterations());
    state.counters["slowest_frame_ms"] = slowest;
    state.counters["frames_over_2ms_per_1k"] = 1000.0 * over2ms / double(state.iterations());
    benchsongs::StopArtGame();
}

void BM_MusicQuizFrameWhilePlaying(benchmark::State& state) {
    HeadlessApp app;
    TimeQuizFrames(state, app);
}
BENCHMARK(BM_MusicQuizFrameWhilePlaying)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_MusicQuizFrameDrawn(benchmark::State& state) {
    HeadlessApp app({540, 960}, false);
    bench::DrawnHeadless window(app);
    if (window.ok(state)) TimeQuizFrames(state, app);
}
BENCHMARK(BM_MusicQuizFrameDrawn)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

// Decoding one pack song from the open bundle, what a question costs when its clip is new.
void BM_MusicQuizDecodeSong(benchmark::State& state) {
    log::SetStderrEnabled(false);
    const SongsBundle& songs = Songs();
    Engine engine;
    BundleRef bundle = engine.service<Bundles>().LoadFromFile(songs.path());
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bundle->ReleaseUnused();
        state.ResumeTiming();
        ClipRef clip = bundle->LoadAudioClip(SongClipName(i++ % kSongs));
        benchmark::DoNotOptimize(clip.get());
    }
    log::SetStderrEnabled(true);
}
BENCHMARK(BM_MusicQuizDecodeSong)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
