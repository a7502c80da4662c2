// Cost of one content-pack song on one core: synthesis, Ogg Vorbis encoding and both, at the
// packs' settings and at 22,050 Hz for comparison. Reported per song and per second of audio,
// with the clip size. The songs cycle through a group, so every instrument and feel is timed.
#include <benchmark/benchmark.h>

#include <vector>

#include "content/pack/SongSynth.h"

using namespace contentpack;

namespace {

const std::vector<SongSpec>& Songs() {
    static const std::vector<SongSpec> songs = PlanSongs(3, 2024, 25);
    return songs;
}

SongAudioSettings SettingsFor(const benchmark::State& state) {
    SongAudioSettings s;
    s.sampleRate = int(state.range(0));
    return s;
}

void PerAudioSecond(benchmark::State& state, const SongAudioSettings& s) {
    state.counters["per_audio_s"] = benchmark::Counter(
        s.seconds, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Render(benchmark::State& state) {
    const SongAudioSettings s = SettingsFor(state);
    size_t i = 0;
    for (auto _ : state) {
        auto pcm = RenderSong(Songs()[i++ % Songs().size()], s.sampleRate, s.seconds);
        benchmark::DoNotOptimize(pcm.data());
    }
    PerAudioSecond(state, s);
}

void BM_Encode(benchmark::State& state) {
    const SongAudioSettings s = SettingsFor(state);
    std::vector<std::vector<float>> pcm;
    for (size_t k = 0; k < 5; ++k) pcm.push_back(RenderSong(Songs()[k], s.sampleRate, s.seconds));
    size_t i = 0, bytes = 0;
    for (auto _ : state) {
        auto ogg = EncodeOggVorbis(pcm[i++ % pcm.size()], 1, s.sampleRate, s.quality);
        bytes += ogg.size();
        benchmark::DoNotOptimize(ogg.data());
    }
    PerAudioSecond(state, s);
    state.counters["clip_KB"] = double(bytes) / 1024.0 / double(state.iterations());
}

void BM_BuildSongClip(benchmark::State& state) {
    const SongAudioSettings s = SettingsFor(state);
    size_t i = 0, bytes = 0;
    for (auto _ : state) {
        auto ogg = BuildSongClip(Songs()[i++ % Songs().size()], s);
        bytes += ogg.size();
        benchmark::DoNotOptimize(ogg.data());
    }
    PerAudioSecond(state, s);
    state.counters["clip_KB"] = double(bytes) / 1024.0 / double(state.iterations());
}

}  // namespace

BENCHMARK(BM_Render)->Arg(16000)->Arg(22050)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Encode)->Arg(16000)->Arg(22050)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_BuildSongClip)->Arg(16000)->Arg(22050)->Unit(benchmark::kMillisecond)->MinTime(1.0);

BENCHMARK_MAIN();
