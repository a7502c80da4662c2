#pragma once
// The two frame figures every game benchmark reports: the cost of a frame headless (input,
// updates, physics, tweens and drawing into the null backend), and frames drawn through the
// real SDL renderer in a 540 x 960 window, each read back one pixel before it is shown so the
// renderer's work is counted in the frame that asked for it ("fps" is what that rate allows).
//
//   SDL_VIDEODRIVER=offscreen build/bench_NAME       (or under xvfb-run -a)
//
// A game is driven one of two ways:
// - a starter loads the game's scene on the engine, runs frames with `frame` until the game is
//   under way, and returns what keeps it going before each measured frame (false when the game
//   ended all the same);
// - a `GameRun` names the scene and a scripted player: a run starts with a touch on the
//   pre-game panel, the player's input is not timed, and a run that ends is started again
//   outside the timed part, so only playing frames count.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/headless/HeadlessApp.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Log.h"
#include "platform/sdl/SdlApp.h"

namespace bench {

constexpr float kFrame = 1.0f / 60;

using Frame = std::function<void()>;
using KeepPlaying = std::function<bool()>;
using GameStarter = std::function<KeepPlaying(eng::Engine&, const Frame& frame)>;

struct GameRun {
    std::string scene;
    uint32_t seed = 7;
    // This frame's input from the scripted player; may be empty.
    std::function<void(eng::Engine&)> play;
    std::function<bool(eng::Engine&)> playing;
};

// A run played by a scripted player of the tests: `Player(control, tap)` looks once a frame in
// `Step()` and calls `tap` to press the primary pointer in the middle of the screen; the
// release follows a frame later. Each run gets a fresh player. `Control` is the scene's
// controller, on "Control", with its `_ImPlaying`.
template <class Control, class Player>
GameRun PlayerRun(std::string scene, uint32_t seed) {
    struct State {
        std::unique_ptr<Player> player;
        bool pressed = false;
    };
    auto s = std::make_shared<State>();
    GameRun run;
    run.scene = std::move(scene);
    run.seed = seed;
    run.play = [s](eng::Engine& e) {
        const eng::Vec2 at = e.input().screenSize() * 0.5f;
        if (s->pressed) {
            e.input().Release(at);
            s->pressed = false;
            return;
        }
        auto* game = e.Find("Control")->get<Control>();
        if (!s->player)
            s->player = std::make_unique<Player>(*game, [&e, s, at] {
                e.input().Press(at);
                s->pressed = true;
            });
        s->player->Step();
    };
    run.playing = [s](eng::Engine& e) {
        const bool on = e.Find("Control")->get<Control>()->_ImPlaying;
        if (!on) s->player.reset();
        return on;
    };
    return run;
}

// Runs `body(app, engine, frame)` on a headless app.
template <class Body>
void OnHeadless(Body&& body) {
    eng::log::SetStderrEnabled(false);  // no overlay here: the panel calls only log
    eng::HeadlessApp app;
    body(app, app.engine(), Frame([&] { app.Frames(1); }));
    eng::log::SetStderrEnabled(true);
}

// Runs `body(engine, frame)` in a 540 x 960 window, each frame read back before it is shown,
// and reports the rate of the measured frames as "fps".
template <class Body>
void InWindow(benchmark::State& state, Body&& body) {
    eng::log::SetStderrEnabled(false);
    eng::Engine engine;
    eng::SdlApp app(engine);
    eng::WindowOptions o;
    o.width = 540;
    o.height = 960;
    o.vsync = false;
    o.audio = false;
    if (!app.Open(o)) {
        state.SkipWithError("no display: run it offscreen or under xvfb-run");
        eng::log::SetStderrEnabled(true);
        return;
    }
    app.beforePresent = [&] {
        uint8_t px[4];
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(app.renderer(), &one, SDL_PIXELFORMAT_RGBA32, px, 4);
        benchmark::DoNotOptimize(px[0]);
    };
    body(engine, Frame([&] { app.Frame(kFrame); }));
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    app.beforePresent = nullptr;
    eng::log::SetStderrEnabled(true);
}

inline void TimeGame(benchmark::State& state, const KeepPlaying& keep, const Frame& frame) {
    for (auto _ : state) {
        if (!keep()) state.SkipWithError("the game ended");
        frame();
    }
}

inline void HeadlessGame(benchmark::State& state, const GameStarter& start) {
    OnHeadless([&](eng::HeadlessApp&, eng::Engine& e, const Frame& frame) {
        TimeGame(state, start(e, frame), frame);
    });
}

inline void DrawnGame(benchmark::State& state, const GameStarter& start) {
    InWindow(state,
             [&](eng::Engine& e, const Frame& frame) { TimeGame(state, start(e, frame), frame); });
}

// A touch in the middle of the screen, pressed for one frame.
inline void Touch(eng::Engine& e, const Frame& frame) {
    const eng::Vec2 at = e.input().screenSize() * 0.5f;
    e.input().Press(at);
    frame();
    e.input().Release(at);
    frame();
}

inline void TimeRuns(benchmark::State& state, eng::Engine& e, const GameRun& run,
                     const Frame& frame) {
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

inline void HeadlessRuns(benchmark::State& state, const GameRun& run) {
    OnHeadless([&](eng::HeadlessApp& app, eng::Engine& e, const Frame& frame) {
        e.random().Seed(run.seed);
        app.Start(run.scene);
        app.Frames(3);
        TimeRuns(state, e, run, frame);
    });
}

inline void DrawnRuns(benchmark::State& state, const GameRun& run) {
    InWindow(state, [&](eng::Engine& e, const Frame& frame) {
        e.random().Seed(run.seed);
        e.LoadSceneNow(run.scene);
        for (int i = 0; i < 3; ++i) frame();
        TimeRuns(state, e, run, frame);
    });
}

}  // namespace bench
