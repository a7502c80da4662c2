// Cost of one frame of the planet game while a run is going, with the scripted player of the
// tests timing its jumps: headless, and drawn in a 540 x 960 window (under Xvfb:
// xvfb-run -a -s "-screen 0 1280x1024x24" build/bench_planet_frame).
#include <memory>

#include "../tests/games/action/planet/PlanetPlayer.h"
#include "ActionFrameBench.h"
#include "games/action/planet/GamePlanet_Control.h"

using namespace eng;

namespace {

actionbench::GameRun PlanetRun() {
    struct State {
        std::unique_ptr<test::PlanetPlayer> player;
        bool pressed = false;
    };
    auto s = std::make_shared<State>();
    actionbench::GameRun run;
    run.scene = "Game_Action_6";
    run.seed = 3;
    run.play = [s](Engine& e) {
        const Vec2 at = e.input().screenSize() * 0.5f;
        if (s->pressed) {  // a tap is a press and, a frame later, its release
            e.input().Release(at);
            s->pressed = false;
            return;
        }
        auto* game = e.Find("Control")->get<GamePlanet_Control>();
        if (!s->player)
            s->player = std::make_unique<test::PlanetPlayer>(*game, [&e, s, at] {
                e.input().Press(at);
                s->pressed = true;
            });
        s->player->Step();
    };
    run.playing = [s](Engine& e) {
        const bool on = e.Find("Control")->get<GamePlanet_Control>()->_ImPlaying;
        if (!on) s->player.reset();  // the next run starts with a fresh player
        return on;
    };
    return run;
}

void BM_PlanetFrameWhileRunning(benchmark::State& state) {
    actionbench::HeadlessFrames(state, PlanetRun());
}
BENCHMARK(BM_PlanetFrameWhileRunning)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_PlanetFrameDrawnInAWindow(benchmark::State& state) {
    actionbench::WindowFrames(state, PlanetRun());
}
BENCHMARK(BM_PlanetFrameDrawnInAWindow)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
