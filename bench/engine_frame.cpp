// Engine cost per frame, headless: a scene of 1,000 active objects, each with an update
// component and a running tween ("ms_per_frame", goal 0.25 ms); and 10,000 frame tasks that
// wait one frame each ("ns_per_resume", goal 50 ns).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "platform/scene/Engine.h"
#include "platform/scene/Tween.h"

using namespace eng;

namespace {

constexpr float kDt = 1.0f / 60.0f;
using Clock = std::chrono::steady_clock;

// A little work per frame, as a game piece would do: drift and count.
struct Drifter : Component {
    float speed = 0.5f;
    int frames = 0;
    void OnUpdate() override {
        object().localRotation += speed;
        ++frames;
    }
};

void BM_Frame1000ObjectsWithTweens(benchmark::State& state) {
    Engine engine;
    engine.random().Seed(1);
    // Ten groups of a hundred, the shape of a pooled game scene.
    for (int g = 0; g < 10; ++g) {
        Object& group = engine.CreateObject("Group" + std::to_string(g));
        for (int i = 0; i < 100; ++i) {
            Object& o = group.CreateChild("Piece" + std::to_string(i));
            o.localPosition = {float(i), float(g), 0};
            o.add<Drifter>();
            LocalMoveTo(o, {float(i), float(g) + 3, 0}, 0.5f + 0.01f * float(i))
                .SetLoops(-1, LoopType::Yoyo);
        }
    }
    for (int i = 0; i < 10; ++i) engine.Frame(kDt);  // starts done
    double seconds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        engine.Frame(kDt);
        seconds += std::chrono::duration<double>(Clock::now() - t0).count();
    }
    state.counters["ms_per_frame"] = seconds * 1e3 / double(state.iterations());
    state.counters["tweens"] = double(engine.service<Tweens>().ActiveCount());
}
BENCHMARK(BM_Frame1000ObjectsWithTweens)->Unit(benchmark::kMicrosecond);

FrameTask WaitFrames(int* resumes) {
    for (;;) {
        co_await NextFrame();
        ++*resumes;
    }
}

void BM_Resume10000FrameTasks(benchmark::State& state) {
    constexpr int kTasks = 10000;
    Engine engine;
    int resumes = 0;
    for (int i = 0; i < kTasks; ++i) engine.scheduler().Start(WaitFrames(&resumes));
    engine.Frame(kDt);
    double seconds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        engine.Frame(kDt);
        seconds += std::chrono::duration<double>(Clock::now() - t0).count();
    }
    if (resumes < kTasks * int(state.iterations())) state.SkipWithError("tasks did not resume");
    state.counters["ns_per_resume"] = seconds * 1e9 / (double(state.iterations()) * kTasks);
}
BENCHMARK(BM_Resume10000FrameTasks)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
