// Painting and encoding one group's 25 MV stills (its local cloud's share of stills), as the
// cloud build does on one of its workers for each group.
#include <benchmark/benchmark.h>

#include "content/pack/PackArt.h"
#include "content/pack/PackFiles.h"
#include "content/pack/SongSynth.h"
#include "content/pack/StillProps.h"

namespace {

void BM_PaintAGroupsStills(benchmark::State& state) {
    constexpr int kStills = 25, kGroup = 3, kMembers = 5;
    constexpr uint32_t kSeed = 20201225;
    const auto songs = contentpack::PlanSongs(kGroup, kSeed, kStills);
    double bytes = 0;
    for (auto _ : state) {
        for (int i = 0; i < kStills; ++i) {
            const auto pic = contentpack::PaintStill(
                kGroup, i, kMembers, contentpack::SubjectOf(songs[size_t(i)].words), kSeed);
            if (auto jpeg = contentpack::EncodeJpeg(*pic, 75)) bytes += double(jpeg->size());
        }
    }
    state.counters["jpeg_KB_per_still"] = bytes / 1024.0 / kStills / double(state.iterations());
}
BENCHMARK(BM_PaintAGroupsStills)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
