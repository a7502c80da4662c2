#pragma once
// The two frame figures every game benchmark reports: the cost of a frame headless (input,
// updates, physics, tweens and drawing into the null backend), and frames drawn through the
// real SDL renderer in a 540 x 960 window, each ending with a one-pixel read-back so the
// renderer's work is counted in the frame that asked for it ("fps" is what that rate allows).
//
//   SDL_VIDEODRIVER=offscreen build/bench_NAME       (or under xvfb-run -a)
#include <benchmark/benchmark.h>

#include <functional>

#include "platform/headless/HeadlessApp.h"
#include "platform/sdl/SdlApp.h"

namespace bench {

constexpr float kFrame = 1.0f / 60;

// `keepPlaying` runs before each frame and keeps the game going; it reports false when the
// game ended all the same.
inline void HeadlessFrames(benchmark::State& state, eng::HeadlessApp& app,
                           const std::function<bool()>& keepPlaying) {
    for (auto _ : state) {
        if (!keepPlaying()) state.SkipWithError("the game ended");
        app.Frames(1);
    }
}

inline bool OpenWindow(eng::SdlApp& app) {
    eng::WindowOptions o;
    o.width = 540;
    o.height = 960;
    o.vsync = false;
    o.audio = false;
    return app.Open(o);
}

inline void DrawnFrames(benchmark::State& state, eng::SdlApp& app,
                        const std::function<bool()>& keepPlaying) {
    SDL_Renderer* r = app.renderer();
    for (auto _ : state) {
        if (!keepPlaying()) state.SkipWithError("the game ended");
        app.Frame(kFrame);
        uint8_t px[4];
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_RGBA32, px, 4);
        benchmark::DoNotOptimize(px[0]);
    }
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace bench
