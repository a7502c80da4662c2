/*
 * Builds the cloud pool once when the scene starts, then plays game after game with it.
 * MakeANewGame lays the clouds out with the avatar held still, a press lets it fall, and each late
 * update follows it, checks for the loss and turns the clouds. _ImPlaying gates that late work and
 * is cleared before the game-over task starts. Placing a cloud reads and advances a shared cursor
 * (next height, last x, count placed), so clouds must be placed one after another from the top
 * down.
 */
#include "games/action/cloud/GameCloud_Control.h"

#include <cmath>

#include "core/MyContanst.h"
#include "core/MyTRIGGER2D.h"
#include "core/OverlayFace.h"
#include "games/action/cloud/GameCloud_Cloud.h"
#include "games/action/common/GameOverSequence.h"
#include "games/common/GameOverHandOver.h"
#include "games/common/GameServices.h"
#include "games/common/GroupContent.h"
#include "games/common/Pool.h"
#include "games/common/SceneStart.h"
#include "platform/physics/Camera.h"
#include "platform/physics/ParticleSpawner.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/physics/SpriteRenderer.h"

using namespace eng;

void GameCloud_Control::OnStart() {
    StartTask(RunSceneStart());
}

FrameTask GameCloud_Control::RunSceneStart() {
    // A named list: g++ 12 cannot keep a braced list's array alive across a co_await.
    const std::vector<Object*> screens{_Pregame, _PlayGround};
    co_await gamekit::BeginSceneStart(screens, _Loading);

    engine().service<PhysicsWorld>().SetGravity({0, MyContanst::_DEF_GravityForce});
    if (Camera* cam = Camera::Main(engine())) _CAM_Tran = &cam->object();
    _MemsAvatars = gamekit::TakeGroupContent(engine()).avatars;

    if (_CHA_OBJ) {
        _CHA_Tran = _CHA_OBJ;
        _CHA_Bodie = _CHA_OBJ->get<RigidBody2D>();
        _CHA_Trigger = _CHA_OBJ->get<MyTRIGGER2D>();
        if (_CHA_Trigger) {
            _CHA_Trigger->_MyTargetCheckType = MyTRIGGER2D::CheckTargetType::ByName;
            // MakePool below gets the same string for its clouds; if the two differed, the relay
            // would stop matching them.
            _CHA_Trigger->_MatchedNames = {_NForClouds};
        }
    }

    _PoolObs.clear();
    if (_CContainer)
        for (Object* o : gamekit::MakePool(engine(), _PRFCloud, *_CContainer, _PoolAmountPreload,
                                           _NForClouds)) {
            auto* cloud = o->get<GameCloud_Cloud>();
            if (!cloud) continue;
            cloud->_CONTROL = this;
            // Hidden until ArrangeThisObstaclesGroup has given it a position and a kid.
            o->SetActive(false);
            _PoolObs.push_back(cloud);
        }

    gamekit::RegisterWithGameOver(object());
    // Last, because it places the pool and resets the avatar parts gathered above.
    MakeANewGame();
}

void GameCloud_Control::MakeANewGame() {
    // With no pictures loaded the avatar keeps the one it has.
    if (_CHA_Avatar && !_MemsAvatars.empty())
        _CHA_Avatar->picture =
            _MemsAvatars[size_t(engine().random().Range(0, int(_MemsAvatars.size())))];
    if (_CHA_Bodie) {
        _CHA_Bodie->SetVelocity({0, 0});
        // A kinematic body keeps turning at its last spin: the avatar would spin in place.
        _CHA_Bodie->SetAngularVelocity(0);
        _CHA_Bodie->SetKinematic(true);
    }
    if (_CHA_Tran) {
        _CHA_Tran->SetPosition({0, 2, 0});
        _CHA_Tran->SetRotation(0);
    }
    // Off until StartTheGame, so the waiting avatar reports no landing.
    if (_CHA_Trigger) _CHA_Trigger->_ENABLE = false;

    // Both counters go back to zero before the loop, which reads them. With 30 clouds 1.5 apart,
    // the first lies at y = 0, the second at -1.5 and the last at -43.5.
    yValueForNextCloud = 0;
    _PoolArrangedCount = 0;
    for (size_t i = 0; i < _PoolObs.size(); ++i) ArrangeThisObstaclesGroup(*_PoolObs[i], i == 0);

    _CurrentAngle = 0;
    TiltClouds(0);
    if (_CAM_Tran) _CAM_Tran->localPosition = {0, 0, -50};

    gamekit::ShowOnly({_Pregame, _PlayGround, _Loading}, {_Pregame, _PlayGround});
    gamekit::ShowOverlayElements({OverlayFace::_UINameGroupHomeHeader});
}

// Also serves a cloud that is placed again later: it joins the column at the current cursor,
// whatever its index in the pool.
void GameCloud_Control::ArrangeThisObstaclesGroup(GameCloud_Cloud& oCloud, bool firstCLOUD) {
    _AvaiXValue.clear();
    Object& o = oCloud.object();
    if (firstCLOUD) {
        o.localPosition = {0, 0, 0};
        _LastPosiXOfCloud = 0;
    } else {
        // Leaves out the previous cloud's x, so two neighbours never share a column. The exact
        // float comparison holds because the last x is either copied from this list or the 0 set
        // for the first cloud. After a cloud at 0 the choice is -1.8 or 1.8. The list needs at
        // least two different values, or nothing is left to draw from.
        for (float x : _XValueForClouds)
            if (x != _LastPosiXOfCloud) _AvaiXValue.push_back(x);
        _LastPosiXOfCloud =
            _AvaiXValue[size_t(engine().random().Range(0, int(_AvaiXValue.size())))];
        o.localPosition = {_LastPosiXOfCloud, yValueForNextCloud, 0};
    }

    // The count before this cloud sets its level: clouds 0 to 7 get level 0, 8 to 11 level 1, 12
    // to 19 level 2, 20 to 29 level 3. Reused clouds keep adding to the count, so from 30 on it
    // stays at 4.
    const int n = _PoolArrangedCount;
    const int level = n >= 30 ? 4 : n >= 20 ? 3 : n >= 12 ? 2 : n >= 8 ? 1 : 0;
    oCloud.RenewMe(level);

    o.SetActive(true);
    yValueForNextCloud -= yDistanceForCloud;
    _PoolArrangedCount += 1;
}

void GameCloud_Control::OnUpdate() {
    // In the order they came: a release and a new press in one frame leave the finger down.
    for (const PointerEvent& ev : engine().input().events()) {
        if (ev.kind == PointerEvent::Kind::Press) {
            _FingerHolding = true;
            if (_Pregame && _Pregame->activeSelf() && !_ImPlaying) StartTheGame();
        } else if (ev.kind == PointerEvent::Kind::Release) {
            _FingerHolding = false;
        }
    }
}

// The press that gets here has already set _FingerHolding, so the clouds start to tilt without a
// second touch.
void GameCloud_Control::StartTheGame() {
    _Pregame->SetActive(false);
    if (_CHA_Bodie) _CHA_Bodie->SetKinematic(false);
    if (_CHA_Trigger) _CHA_Trigger->_ENABLE = true;
    _ImPlaying = true;
}

void GameCloud_Control::OnLateUpdate() {
    if (!_ImPlaying) return;
    if (_CAM_Tran && _CHA_Tran) {
        const float y = _CHA_Tran->position().y;
        // Below y = 1 the camera keeps one unit under the avatar, and never follows sideways.
        if (y < 1) _CAM_Tran->localPosition = {0, y - 1, -50};
    }
    if (_CHA_Avatar && !_CHA_Avatar->isVisible()) {
        YouFailed();
        // Going on would turn the clouds again and undo the stop YouFailed has just made.
        return;
    }
    if (_FingerHolding) {
        const Input& in = engine().input();
        // On a screen 1080 wide, x = 540 and above counts as right and turns by -1 degree, x = 539
        // as left and turns by +1.
        const int half = int(in.screenSize().x) / 2;
        const float step =
            in.pointerPosition().x >= float(half) ? -_GainAngleOnHold : _GainAngleOnHold;
        _CurrentAngle += step;
        const float dt = engine().deltaTime();
        // Turns this frame's step into degrees per second: 1 degree in 1/60 s is 60. A frame with
        // no elapsed time passes 0 rather than dividing by it.
        TiltClouds(dt > 0 ? step / dt : 0);
    } else {
        TiltClouds(0);
    }
}

// The angle comes from _CurrentAngle, so callers update that first; the argument only tells the
// bodies how fast they are turning.
void GameCloud_Control::TiltClouds(float angularVelocity) {
    for (GameCloud_Cloud* cloud : _PoolObs) {
        cloud->object().localRotation = _CurrentAngle;
        if (cloud->_MyBody) cloud->_MyBody->SetAngularVelocity(angularVelocity);
    }
}

void GameCloud_Control::OneMoreCloudLanded() {
    if (_SmokeFX && _CHA_Tran) {
        const Vec3 p = _CHA_Tran->position();
        _SmokeFX->Spawn({p.x, p.y});
    }
}

// Floor rounds towards the lower score: y = -7.4 gives 7, and the starting height y = 2 gives -2.
int GameCloud_Control::DepthScore() const {
    return _CHA_Tran ? int(std::floor(-_CHA_Tran->position().y)) : 0;
}

void GameCloud_Control::YouFailed() {
    if (!_ImPlaying) return;
    // Cleared first, so a further call returns at the top and one loss is counted once, with one
    // game-over sequence.
    _ImPlaying = false;
    ++gamesLost_;
    if (_CHA_Bodie) {
        _CHA_Bodie->SetKinematic(true);
        _CHA_Bodie->SetVelocity({0, 0});
        _CHA_Bodie->SetAngularVelocity(0);
    }
    for (GameCloud_Cloud* cloud : _PoolObs) cloud->LetCallTheMove(false);
    // Keeps the angle the clouds have reached and takes away their spin.
    TiltClouds(0);
    StartTask(RunGameOver());
}

FrameTask GameCloud_Control::RunGameOver() {
    action::GameOverSteps steps;
    steps.camera = _CAM_Tran ? _CAM_Tran->ref() : ObjRef();
    steps.playGround = _PlayGround ? _PlayGround->ref() : ObjRef();
    // Read before the sequence's pause, so the panel shows the depth at the moment of the loss.
    steps.score = DepthScore();
    co_await action::RunGameOverSequence(steps);
}
