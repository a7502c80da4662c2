#pragma once
// The frame benchmarks every action game runs: the cost of one frame while a run is going,
// headless (input, the game's updates, the fixed physics steps with their contacts, tweens and
// drawing into the null backend), and in a 540 x 960 window through the real SDL renderer,
// each frame read back so the time covers the drawing itself (run it under Xvfb).
//
// A run starts with a touch on the pre-game panel. A game's bench/NAME_frame.cpp says how its
// scripted player plays and when the run is over; a run that ends is started again outside the
// timed part, so only playing frames count.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "platform/headless/HeadlessApp.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Log.h"
#include "platform/sdl/SdlApp.h"

namespace actionbench {

struct GameRun {
    std::string scene;
    uint32_t seed = 7;
    // This frame's input from the scripted player; may be empty.
    std::function<void(eng::Engine&)> play;
    std::function<bool(eng::Engine&)> playing;
};

// A touch in the middle of the screen, pressed for one frame.
inline void Touch(eng::Engine& e, const std::function<void()>& frame) {
    const eng::Vec2 at = e.input().screenSize() * 0.5f;
    e.input().Press(at);
    frame();
    e.input().Release(at);
    frame();
}

// Frames are advanced by `frame`.
inline void TimeFrames(benchmark::State& state, eng::Engine& e, const GameRun& run,
                       const std::function<void()>& frame) {
    Touch(e, frame);
    int restarts = 0;
    for (auto _ : state) {
        if (run.play) {
            // The player's thinking is the test's, not the game's: it is not timed.
            state.PauseTiming();
            run.play(e);
            state.ResumeTiming();
        }
        frame();
        if (!run.playing(e)) {
            state.PauseTiming();
            for (int i = 0; i < 90; ++i) frame();  // the game-over sequence runs out
            if (eng::Object* control = e.Find("Control")) control->Call("MakeANewGame");
            Touch(e, frame);
            ++restarts;
            state.ResumeTiming();
        }
    }
    state.counters["restarts"] = double(restarts);
    state.counters["bodies"] = double(e.service<eng::PhysicsWorld>().bodyCount());
}

inline void HeadlessFrames(benchmark::State& state, const GameRun& run) {
    eng::log::SetStderrEnabled(false);  // no overlay here: the panel calls only log
    eng::HeadlessApp app;
    eng::Engine& e = app.engine();
    e.random().Seed(run.seed);
    app.Start(run.scene);
    app.Frames(3);
    TimeFrames(state, e, run, [&] { app.Frames(1); });
    eng::log::SetStderrEnabled(true);
}

inline void WindowFrames(benchmark::State& state, const GameRun& run) {
    eng::log::SetStderrEnabled(false);
    eng::Engine e;
    eng::SdlApp app(e);
    eng::WindowOptions o;
    o.width = 540;
    o.height = 960;
    o.vsync = false;
    o.audio = false;
    if (!app.Open(o)) {
        state.SkipWithError("no display: run it under xvfb-run");
        return;
    }
    app.beforePresent = [&] {
        uint8_t px[4];
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(app.renderer(), &one, SDL_PIXELFORMAT_RGBA32, px, 4);
        benchmark::DoNotOptimize(px[0]);
    };
    e.random().Seed(run.seed);
    e.LoadSceneNow(run.scene);
    constexpr float kDt = 1.0f / 60;
    for (int i = 0; i < 3; ++i) app.Frame(kDt);
    TimeFrames(state, e, run, [&] { app.Frame(kDt); });
    state.counters["frames_per_second"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    app.beforePresent = nullptr;
    eng::log::SetStderrEnabled(true);
}

}  // namespace actionbench
