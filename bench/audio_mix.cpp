// Cost of the mix: 16 playing players into 44.1 kHz stereo, in the blocks a sound card asks
// for. "core_pct" is render time over audio time, in percent of one core.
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
void BM_Mix16Players(benchmark::State& state) {
    const int block = int(state.range(0));
    Engine engine;
    engine.service<AudioDevice>().sampleRate = kRate;
    Mixer& mixer = engine.service<Mixer>();
    std::vector<ClipRef> clips = {Song(2, 44100, 12, 220), Song(1, 22050, 12, 330),
                                  Song(2, 48000, 12, 440), Song(1, 44100, 12, 550)};
    const float pitches[] = {1.0f, -1.0f, 3.0f, 0.8f};
    for (int i = 0; i < 16; ++i) {
        auto& p = engine.CreateObject("P" + std::to_string(i)).add<AudioPlayer>();
        p.SetClip(clips[size_t(i) % clips.size()]);
        p.SetPitch(pitches[(i / 4) % 4]);
        p.SetVolume(i % 3 == 0 ? 0.4f : 1.0f);
        p.SetLoop(true);
        p.SetTime(i * 0.5);
        p.Play();
    }
    std::vector<float> out(size_t(block) * 2);
    mixer.Render(out.data(), block);  // hears the setup
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        mixer.Render(out.data(), block);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    const double spent =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double audioSeconds = double(state.iterations()) * block / kRate;
    state.counters["core_pct"] = 100.0 * spent / audioSeconds;
    state.counters["voices"] = mixer.voicesInUse();
}
BENCHMARK(BM_Mix16Players)->Arg(256)->Arg(1024);

}  // namespace

BENCHMARK_MAIN();
