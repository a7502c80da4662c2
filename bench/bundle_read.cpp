// Reading one 500 KB entry by name from an open 20 MB bundle of 1,000 entries: our bundle
// layer next to plain libzip and a plain file read of the same bytes.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>
#include <zip.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/scene/Log.h"
#include "platform/storage/Bundle.h"
#include "platform/storage/DataFolder.h"

namespace {

// Times three ways of getting the same 500 KB, then two ways of opening the archive that holds it.
// One shared fixture writes the archive and a loose copy of entry 500, and the benchmarks work
// from those two paths. The archive reads open it once before their timed loop, so they measure
// lookup and reading, while the plain file read opens and closes its file in each iteration. The
// read benchmarks check the size they got and report bytes processed, which makes their throughput
// comparable.
constexpr int kEntries = 1000;
constexpr size_t kBigEntry = 500 * 1024;
// Shares the rest of the 20 MB among the other 999 entries: (20,971,520 - 512,000) / 999 = 20,480
// bytes each.
constexpr size_t kSmallEntry = (20u * 1024 * 1024 - kBigEntry) / (kEntries - 1);
const char* kTarget = "asset_0500.bin";

struct Fixture {
    std::string folder, zipPath, rawPath;
    Fixture() {
        char tmpl[] = "/tmp/fan-bench-bundle-XXXXXX";
        folder = mkdtemp(tmpl);
        zipPath = folder + "/big_bundle";
        rawPath = folder + "/asset_0500.bin";
        // Must outlive zip_close: the sources below are made with a free flag of 0, so libzip only
        // borrows these buffers, and it reads them when the archive is written at close.
        std::vector<std::vector<uint8_t>> data(kEntries);
        int err = 0;
        zip_t* z = zip_open(zipPath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
        uint32_t seed = 12345;
        for (int i = 0; i < kEntries; ++i) {
            data[i].resize(i == 500 ? kBigEntry : kSmallEntry);
            // A fixed seed and wrapping 32-bit arithmetic give the same bytes on every run; the
            // top byte of each state is the one kept.
            for (auto& b : data[i]) b = uint8_t((seed = seed * 1664525u + 1013904223u) >> 24);
            char name[32];
            // Padding to four digits makes entry 500 "asset_0500.bin", the name in kTarget.
            std::snprintf(name, sizeof name, "asset_%04d.bin", i);
            zip_source_t* src = zip_source_buffer(z, data[i].data(), data[i].size(), 0);
            zip_int64_t idx = zip_file_add(z, name, src, 0);
            // Content bundles hold already-compressed media, so they are stored as is.
            zip_set_file_compression(z, zip_uint64_t(idx), ZIP_CM_STORE, 0);
        }
        zip_close(z);
        eng::WriteFileAtomic(
            rawPath, std::string_view(reinterpret_cast<char*>(data[500].data()), data[500].size()));
    }
    ~Fixture() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

// The first call writes the files, later calls reuse them, and the destructor removes the folder
// at normal program exit.
Fixture& F() {
    static Fixture f;
    return f;
}

void BM_OurBundleLayer(benchmark::State& state) {
    eng::BundleRef b = eng::Bundle::Open(F().zipPath);
    if (!b) return state.SkipWithError("cannot open bundle");
    for (auto _ : state) {
        // Asked for without the ".bin" that the entry's stored name carries; libzip below needs
        // the full name.
        auto bytes = b->LoadBytes("asset_0500");
        if (!bytes || bytes->size() != kBigEntry) return state.SkipWithError("bad read");
        benchmark::DoNotOptimize(bytes->data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBigEntry));
}
BENCHMARK(BM_OurBundleLayer)->Unit(benchmark::kMillisecond);

void BM_PlainLibzip(benchmark::State& state) {
    int err = 0;
    zip_t* z = zip_open(F().zipPath.c_str(), ZIP_RDONLY, &err);
    if (!z) return state.SkipWithError("cannot open zip");
    for (auto _ : state) {
        zip_int64_t idx = zip_name_locate(z, kTarget, 0);
        zip_stat_t st;
        zip_stat_index(z, zip_uint64_t(idx), 0, &st);
        // Allocated and zero-filled anew in each iteration, so that cost is part of the figure, as
        // it is in the plain file read.
        std::vector<uint8_t> bytes(st.size);
        zip_file_t* f = zip_fopen_index(z, zip_uint64_t(idx), 0);
        zip_int64_t n = zip_fread(f, bytes.data(), st.size);
        zip_fclose(f);
        if (n != zip_int64_t(kBigEntry)) return state.SkipWithError("bad read");
        benchmark::DoNotOptimize(bytes.data());
    }
    // Closes the archive without writing anything back.
    zip_discard(z);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBigEntry));
}
BENCHMARK(BM_PlainLibzip)->Unit(benchmark::kMillisecond);

void BM_PlainFileRead(benchmark::State& state) {
    for (auto _ : state) {
        int fd = ::open(F().rawPath.c_str(), O_RDONLY | O_CLOEXEC);
        std::vector<uint8_t> bytes(kBigEntry);
        ssize_t n = ::read(fd, bytes.data(), bytes.size());
        ::close(fd);
        // One read call has to deliver the whole entry; a short count ends the benchmark with an
        // error.
        if (n != ssize_t(kBigEntry)) return state.SkipWithError("bad read");
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBigEntry));
}
BENCHMARK(BM_PlainFileRead)->Unit(benchmark::kMillisecond);

// Opening the whole bundle, for the record: this is why bundles stay open.
void BM_OpenBundle(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(eng::Bundle::Open(F().zipPath));
}
BENCHMARK(BM_OpenBundle)->Unit(benchmark::kMillisecond);

void BM_OpenPlainLibzip(benchmark::State& state) {
    for (auto _ : state) {
        int err = 0;
        // ZIP_CHECKCONS adds consistency checks on the archive, which the open in BM_PlainLibzip
        // doesn't ask for, so this figure includes them as well as the discard.
        zip_t* z = zip_open(F().zipPath.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &err);
        benchmark::DoNotOptimize(z);
        zip_discard(z);
    }
}
BENCHMARK(BM_OpenPlainLibzip)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
