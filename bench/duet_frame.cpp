// Cost of a frame of the duet game while a run climbs through its obstacle groups, headless
// and drawn in a 540 x 960 window (see ClimbingFrames.h). The avatars fly straight up at the
// launch speed with their relays off, so the run never ends while the groups keep coming,
// moving and being recycled.
#include "ClimbingFrames.h"
#include "core/MyTRIGGER2D.h"
#include "games/action/duet/GameDuet_Control.h"
#include "platform/physics/RigidBody2D.h"

using namespace eng;

namespace {

GameDuet_Control& Game(Engine& e) {
    return *e.Find("Control")->get<GameDuet_Control>();
}

const climbbench::Run kRun{
    "Game_Action_1",
    [](Engine& e) {
        GameDuet_Control& game = Game(e);
        e.input().Press({270, 480});  // the launch tap
        e.Frame(1.0f / 60);
        e.input().Release({270, 480});
        e.Frame(1.0f / 60);
        e.Frame(1.0f / 60);  // the push has been applied
        for (RigidBody2D* body : game._CHA_Bodies) body->SetVelocity({0, body->velocity().y});
        for (MyTRIGGER2D* relay : game._CHA_Trigger) relay->_ENABLE = false;
    },
    [](Engine& e) { return Game(e)._ImPlaying; },
};

void BM_DuetFrameWhileRunning(benchmark::State& state) {
    climbbench::Headless(state, kRun);
}
BENCHMARK(BM_DuetFrameWhileRunning)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_DuetFrameDrawn540x960(benchmark::State& state) {
    climbbench::Drawn(state, kRun);
}
BENCHMARK(BM_DuetFrameDrawn540x960)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
