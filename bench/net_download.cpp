// Frame cost while a content file downloads from the local cloud (file://): the mean reading
// frame, the completing frame (the hand-over of the sync and rename, which run on a worker), the
// longest one, and how long the worker's part took. Frames must stay short while a bundle
// arrives.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/net/Address.h"
#include "platform/net/Web.h"
#include "platform/scene/Engine.h"

namespace {

namespace fs = std::filesystem;

void BM_FileDownloadFrames(benchmark::State& state) {
    const size_t size = size_t(state.range(0)) << 20;
    fs::path dir = fs::temp_directory_path() / "fan-bench-net";
    fs::create_directories(dir);
    {
        std::ofstream out(dir / "bundle", std::ios::binary);
        std::string block(1 << 20, 'x');
        for (size_t i = 0; i < size; i += block.size()) out.write(block.data(), block.size());
    }
    eng::Engine engine;
    eng::Web& web = engine.service<eng::Web>();
    const std::string url = eng::FileUrlFromPath((dir / "bundle").string());
    double longestMs = 0, frames = 0, totalMs = 0, lastMs = 0, landingMs = 0;
    for (auto _ : state) {
        auto req = web.GetToFile(url, (dir / "copy").string());
        std::chrono::steady_clock::time_point landing{};
        while (!req->IsDone()) {
            const int64_t before = req->bytesReceived();
            auto t0 = std::chrono::steady_clock::now();
            engine.Frame(1 / 60.f);
            auto t1 = std::chrono::steady_clock::now();
            double ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
            longestMs = std::max(longestMs, ms);
            if (req->IsDone()) {
                lastMs += ms;  // the frame that hands the landed file over
                landingMs += std::chrono::duration<double, std::milli>(t1 - landing).count();
            } else if (req->bytesReceived() != before) {
                totalMs += ms;
                ++frames;
                landing = t1;  // the body is read up to here
            }
        }
        if (!req->succeeded()) state.SkipWithError(req->error().c_str());
    }
    state.counters["longest_frame_ms"] = longestMs;
    state.counters["slice_frame_ms"] = frames > 0 ? totalMs / frames : 0;
    state.counters["last_frame_ms"] =
        benchmark::Counter(lastMs, benchmark::Counter::kAvgIterations);
    state.counters["worker_sync_ms"] =
        benchmark::Counter(landingMs, benchmark::Counter::kAvgIterations);
    state.counters["frames"] =
        benchmark::Counter(frames + double(state.iterations()), benchmark::Counter::kAvgIterations);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(size));
    fs::remove_all(dir);
}
BENCHMARK(BM_FileDownloadFrames)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
