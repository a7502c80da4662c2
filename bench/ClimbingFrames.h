#pragma once
// The two frame benchmarks of a climbing game, shared by its bench programs:
//  - headless: one frame of a run (input, the climbers, the fixed physics steps with their
//    contact notifications, the groups' movers and recycling, tweens, the world drawn into
//    the headless backend);
//  - drawn: the same run drawn by the real SDL renderer in a 540 x 960 window (Xvfb or the
//    offscreen driver), waiting for the picture before the next frame, reported as frames a
//    second. Skipped with a message when there is no display.
//
// `start` gets the engine with the scene's pre-game panel shown, launches the run and makes it
// endless (the climbers' relays off, the climbers kept in view); `keep` runs before each
// frame and may steer.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "platform/headless/HeadlessApp.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Log.h"
#include "platform/sdl/SdlApp.h"

namespace climbbench {

struct Run {
    std::string scene;
    std::function<void(eng::Engine&)> start;
    std::function<bool(eng::Engine&)> playing;  // false: the run ended, the figure is void
};

inline void Headless(benchmark::State& state, const Run& run) {
    eng::log::SetStderrEnabled(false);  // no overlay here: the panel calls only log
    eng::HeadlessApp app;
    app.engine().random().Seed(7);
    app.Start(run.scene);
    app.Frames(3);
    run.start(app.engine());
    app.Seconds(3);  // the shrink tween is over, the groups have started moving
    for (auto _ : state) {
        app.Frames(1);
        if (!run.playing(app.engine())) state.SkipWithError("the run ended");
    }
    state.counters["bodies"] = double(app.engine().service<eng::PhysicsWorld>().bodyCount());
    eng::log::SetStderrEnabled(true);
}

inline void Drawn(benchmark::State& state, const Run& run) {
    eng::log::SetStderrEnabled(false);
    eng::Engine engine;
    eng::SdlApp app(engine);
    eng::WindowOptions o;
    o.width = 540;
    o.height = 960;
    o.vsync = false;
    o.audio = false;
    if (!app.Open(o)) {
        state.SkipWithError("no display (run under xvfb-run)");
        for (auto _ : state) {
        }
        return;
    }
    // Wait for the picture: a frame is only over when the renderer has drawn it.
    app.beforePresent = [&app] {
        uint8_t px[4];
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(app.renderer(), &one, SDL_PIXELFORMAT_RGBA32, px, 4);
        benchmark::DoNotOptimize(px[0]);
    };
    constexpr float kDt = 1.0f / 60;
    engine.random().Seed(7);
    engine.LoadSceneNow(run.scene);
    for (int i = 0; i < 3; ++i) app.Frame(kDt);
    run.start(engine);
    for (int i = 0; i < 180; ++i) app.Frame(kDt);
    for (auto _ : state) {
        app.Frame(kDt);
        if (!run.playing(engine)) state.SkipWithError("the run ended");
    }
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    app.beforePresent = nullptr;
    eng::log::SetStderrEnabled(true);
}

}  // namespace climbbench
