// The game thread's part of saving a reward photo to the gallery. Before, the JPEG was encoded
// and written in the frame of the tap (BM_GallerySaveInTheFrame); now that frame only starts a
// worker's job and a later one hands its result over (BM_GallerySaveOnAWorker: the tap's
// frame in wall and game-thread processor time, the hand-over's frame, and the worker's time). Two
// sizes: the content packs' own 480 x 640 photos and a 1080 x 1440 phone photo.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>

#include "content/pack/PackArt.h"
#include "platform/gfx/Picture.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"
#include "platform/scene/Workers.h"
#include "platform/system/Gallery.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// This thread's processor time: the wall time of a frame also counts waiting for a processor.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

// A painted reward, scaled up by nearest pixel for the larger size (a photo's detail is not
// the point: the encoder's time grows with the pixels).
eng::PictureRef Photo(int width) {
    eng::PictureRef reward = contentpack::PaintReward(3, 1, "Bench", 5, 7);
    if (width == reward->width()) return reward;
    const int height = width * reward->height() / reward->width();
    eng::PictureRef out = eng::MakePicture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint8_t* s =
                reward->data() + (size_t(y * reward->height() / height) * size_t(reward->width()) +
                                  size_t(x * reward->width() / width)) *
                                     4;
            std::copy(s, s + 4, out->data() + (size_t(y) * size_t(width) + size_t(x)) * 4);
        }
    return out;
}

struct Gallery {
    fs::path dir = fs::temp_directory_path() / "fan-bench-gallery";
    Gallery() {
        setenv("FANGAME_GALLERY_DIR", dir.c_str(), 1);
        eng::log::SetStderrEnabled(false);
    }
    ~Gallery() {
        eng::log::SetStderrEnabled(true);
        unsetenv("FANGAME_GALLERY_DIR");
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

void BM_GallerySaveInTheFrame(benchmark::State& state) {
    Gallery gallery;
    eng::PictureRef photo = Photo(int(state.range(0)));
    for (auto _ : state) {
        eng::GallerySaveResult r = eng::SaveToGallery(*photo, "Bench Reward");
        if (!r.ok) state.SkipWithError(r.error.c_str());
    }
}
BENCHMARK(BM_GallerySaveInTheFrame)->Arg(480)->Arg(1080)->Unit(benchmark::kMillisecond);

void BM_GallerySaveOnAWorker(benchmark::State& state) {
    Gallery gallery;
    eng::PictureRef photo = Photo(int(state.range(0)));
    eng::Engine engine;
    eng::Workers& workers = engine.service<eng::Workers>();
    double tapMs = 0, tapCpuMs = 0, handOverMs = 0, workerMs = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const double c0 = ThreadCpuMs();
        auto job = eng::SaveToGalleryAsync(workers, photo, "Bench Reward");
        engine.Frame(1 / 60.f);
        tapCpuMs += ThreadCpuMs() - c0;
        const auto t1 = Clock::now();
        workers.Drain();
        const auto t2 = Clock::now();
        engine.Frame(1 / 60.f);
        const auto t3 = Clock::now();
        if (!job->IsDone() || !job->result().ok) state.SkipWithError("the save failed");
        tapMs += Ms(t0, t1);
        workerMs += Ms(t0, t2);
        handOverMs += Ms(t2, t3);
    }
    using C = benchmark::Counter;
    state.counters["tap_frame_ms"] = C(tapMs, C::kAvgIterations);
    state.counters["tap_frame_cpu_ms"] = C(tapCpuMs, C::kAvgIterations);
    state.counters["hand_over_frame_ms"] = C(handOverMs, C::kAvgIterations);
    state.counters["worker_ms"] = C(workerMs, C::kAvgIterations);
}
BENCHMARK(BM_GallerySaveOnAWorker)->Arg(480)->Arg(1080)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
