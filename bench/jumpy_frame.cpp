// Cost of a frame of the jumpy game while a run climbs through its obstacle groups, headless
// and drawn in a 540 x 960 window (see ClimbingFrames.h). The character's relay is off and it
// is kicked straight up whenever it starts to fall, so the run never ends while the groups
// keep coming, moving and being recycled.
#include "ClimbingFrames.h"
#include "core/MyTRIGGER2D.h"
#include "games/action/jumpy/GameJumpy_Control.h"
#include "platform/physics/RigidBody2D.h"

using namespace eng;

namespace {

GameJumpy_Control& Game(Engine& e) {
    return *e.Find("Control")->get<GameJumpy_Control>();
}

// A steady climber: a hop each time the character starts to come down, as a player tapping
// in rhythm (the body is given the hop's speed, the tap sound left out).
struct Hopper : Component {
    void OnUpdate() override {
        GameJumpy_Control& game = Game(engine());
        if (game._ImPlaying && game._CHA_Bodie->velocity().y < 0)
            game._CHA_Bodie->SetVelocity({0, game._FORCE_Up / 50});
    }
};

const climbbench::Run kRun{
    "Game_Action_8",
    [](Engine& e) {
        GameJumpy_Control& game = Game(e);
        game._CHA_Trigger->_ENABLE = false;
        e.input().Press({270, 480});  // the first tap starts the run
        e.Frame(1.0f / 60);
        e.input().Release({270, 480});
        e.Frame(1.0f / 60);
        game.object().add<Hopper>();
    },
    [](Engine& e) { return Game(e)._ImPlaying; },
};

void BM_JumpyFrameWhileRunning(benchmark::State& state) {
    climbbench::Headless(state, kRun);
}
BENCHMARK(BM_JumpyFrameWhileRunning)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_JumpyFrameDrawn540x960(benchmark::State& state) {
    climbbench::Drawn(state, kRun);
}
BENCHMARK(BM_JumpyFrameDrawn540x960)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
