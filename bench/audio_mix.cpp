// Cost of the mix: 16 playing players into 44.1 kHz stereo, in the blocks a sound card asks
// for. "core_pct" is render time over audio time, in percent of one core. The second case
// cuts one player in every game frame (60 times a second: a jump of position, so the old sound
// fades out while the new one fades in), far more often than any game cuts its sounds: the
// fades' cost on top of the plain mix.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "platform/audio/AudioPlayer.h"
#include "platform/audio/Mixer.h"

using namespace eng;

namespace {

constexpr int kRate = 44100;

ClipRef Song(int channels, int rate, double seconds, double hz) {
    const int frames = int(seconds * rate);
    std::vector<float> s(size_t(frames) * channels);
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            s[size_t(i) * channels + c] =
                0.2f * float(std::sin(2 * M_PI * hz * (c + 1) * i / rate));
    return MakeClip(std::move(s), channels, rate, "song");
}

// Players as the games use them: songs forwards, backwards, fast, quieter; mono and stereo
// clips, some at another rate than the device.
void Mix16Players(benchmark::State& state, bool cutEveryFrame) {
    const int block = int(state.range(0));
    Engine engine;
    engine.service<AudioDevice>().sampleRate = kRate;
    Mixer& mixer = engine.service<Mixer>();
    std::vector<ClipRef> clips = {Song(2, 44100, 12, 220), Song(1, 22050, 12, 330),
                                  Song(2, 48000, 12, 440), Song(1, 44100, 12, 550)};
    const float pitches[] = {1.0f, -1.0f, 3.0f, 0.8f};
    std::vector<AudioPlayer*> players;
    for (int i = 0; i < 16; ++i) {
        auto& p = engine.CreateObject("P" + std::to_string(i)).add<AudioPlayer>();
        p.SetClip(clips[size_t(i) % clips.size()]);
        p.SetPitch(pitches[(i / 4) % 4]);
        p.SetVolume(i % 3 == 0 ? 0.4f : 1.0f);
        p.SetLoop(true);
        p.SetTime(i * 0.5);
        p.Play();
        players.push_back(&p);
    }
    std::vector<float> out(size_t(block) * 2);
    mixer.Render(out.data(), block);  // hears the setup
    constexpr int kFrameOfAudio = kRate / 60;
    size_t next = 0;
    int sinceCut = 0;
    double total = 0;
    for (auto _ : state) {
        for (sinceCut += block; cutEveryFrame && sinceCut >= kFrameOfAudio;
             sinceCut -= kFrameOfAudio) {
            AudioPlayer& p = *players[next++ % players.size()];
            p.SetTime(std::fmod(p.time() + 3.7, 11.0));
        }
        const auto start = std::chrono::steady_clock::now();
        mixer.Render(out.data(), block);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double audioSeconds = double(state.iterations()) * block / kRate;
    state.counters["core_pct"] = 100.0 * total / audioSeconds;
    state.counters["voices"] = mixer.voicesInUse();
}

void BM_Mix16Players(benchmark::State& state) {
    Mix16Players(state, false);
}
void BM_Mix16PlayersWithFades(benchmark::State& state) {
    Mix16Players(state, true);
}
BENCHMARK(BM_Mix16Players)->Arg(256)->Arg(1024);
BENCHMARK(BM_Mix16PlayersWithFades)->Arg(256)->Arg(1024);

}  // namespace

BENCHMARK_MAIN();
