#pragma once
// The two frame figures every game benchmark reports: the cost of a frame headless (input,
// updates, physics, tweens and drawing into the null backend), and frames drawn through the
// real SDL renderer in a 540 x 960 window, each ending with a one-pixel read-back so the
// renderer's work is counted in the frame that asked for it ("fps" is what that rate allows).
//
//   SDL_VIDEODRIVER=offscreen build/bench_NAME       (or under xvfb-run -a)
//
// A benchmark gives a starter: it loads the game's scene on the engine, runs frames with
// `frame` until the game is under way, and returns what keeps it going before each measured
// frame (false when the game ended all the same).
#include <benchmark/benchmark.h>

#include <functional>

#include "platform/headless/HeadlessApp.h"
#include "platform/scene/Log.h"
#include "platform/sdl/SdlApp.h"

namespace bench {

constexpr float kFrame = 1.0f / 60;

using KeepPlaying = std::function<bool()>;
using GameStarter = std::function<KeepPlaying(eng::Engine&, const std::function<void()>& frame)>;

inline void HeadlessGame(benchmark::State& state, const GameStarter& start) {
    eng::log::SetStderrEnabled(false);  // no overlay here: the panel calls only log
    eng::HeadlessApp app;
    const KeepPlaying keep = start(app.engine(), [&] { app.Frames(1); });
    for (auto _ : state) {
        if (!keep()) state.SkipWithError("the game ended");
        app.Frames(1);
    }
    eng::log::SetStderrEnabled(true);
}

inline void DrawnGame(benchmark::State& state, const GameStarter& start) {
    eng::log::SetStderrEnabled(false);
    eng::Engine engine;
    eng::SdlApp app(engine);
    eng::WindowOptions o;
    o.width = 540;
    o.height = 960;
    o.vsync = false;
    o.audio = false;
    if (!app.Open(o)) {
        state.SkipWithError("no display");
        return;
    }
    const KeepPlaying keep = start(engine, [&] { app.Frame(kFrame); });
    SDL_Renderer* r = app.renderer();
    for (auto _ : state) {
        if (!keep()) state.SkipWithError("the game ended");
        app.Frame(kFrame);
        uint8_t px[4];
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_RGBA32, px, 4);
        benchmark::DoNotOptimize(px[0]);
    }
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    eng::log::SetStderrEnabled(true);
}

}  // namespace bench
