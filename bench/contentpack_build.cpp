// Building the whole local cloud (29 groups) from the default seed, the builder choosing its
// threads as the game's first start does (one per CPU the process may run on). Goal: at most
// 60 s and 150 MB on disk on 2 CPUs. Run as
//   taskset -c 0,1 ./bench_contentpack_build
// It logs the builder's first line ("building 29 groups on 2 threads ..."); the counters give
// the threads, the size on disk (blocks, a hard-linked bundle counted once), the size of the
// files written and their number.
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <utility>

#include "content/pack/CloudBuilder.h"

namespace fs = std::filesystem;

namespace {

double DiskMegabytes(const std::string& root) {
    std::set<std::pair<dev_t, ino_t>> seen;
    double bytes = 0;
    for (auto& e : fs::recursive_directory_iterator(root)) {
        struct stat st {};
        if (::lstat(e.path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (!seen.insert({st.st_dev, st.st_ino}).second) continue;
        bytes += double(st.st_blocks) * 512;
    }
    return bytes / (1024.0 * 1024.0);
}

void BM_BuildWholeCloud(benchmark::State& state) {
    for (auto _ : state) {
        char tmpl[] = "/tmp/fan-cloud-bench-XXXXXX";
        const std::string dir = ::mkdtemp(tmpl);
        contentpack::BuildOptions o;
        o.outDir = dir;
        bool first = true;
        o.progress = [&first](const std::string& line) {
            if (first) std::fprintf(stderr, "contentpack: %s\n", line.c_str());
            first = false;
        };
        auto report = contentpack::BuildCloud(o);
        state.PauseTiming();
        if (!report.ok)
            state.SkipWithError(report.errors.empty() ? "build failed" : report.errors[0].c_str());
        state.counters["threads"] = report.threads;
        state.counters["disk_MB"] = DiskMegabytes(dir);
        state.counters["written_MB"] = double(report.bytes) / (1024.0 * 1024.0);
        state.counters["files"] = report.files;
        std::error_code ec;
        fs::remove_all(dir, ec);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildWholeCloud)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
