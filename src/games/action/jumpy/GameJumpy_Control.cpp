/*
 * Runs one climb from reset to failure. MakeANewGame freezes the character at the start point and
 * stacks the groups above it. The first press in OnUpdate releases the body, and that press and
 * the later ones swap its velocity for a kick. OnLateUpdate then lets the course follow the
 * character's height and ends the run when the avatar is no longer visible.
 */
#include "games/action/jumpy/GameJumpy_Control.h"

#include "core/MyContanst.h"
#include "core/MyTRIGGER2D.h"
#include "games/action/jumpy/GameJumpy_ObGroup.h"
#include "games/common/GameServices.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/physics/SpriteRenderer.h"

using namespace eng;

namespace {
constexpr Vec3 kStart{0, -2, 0};
constexpr float kCameraLead = 2;
constexpr float kFirstGroupY = 4;
}  // namespace

Vec2 GameJumpy_Control::SceneGravity() const {
    return {0, MyContanst::_DEF_GravityForce};
}

void GameJumpy_Control::AdoptGroup(action::ClimbingObstacleGroup& group) {
    if (auto* g = dynamic_cast<GameJumpy_ObGroup*>(&group)) {
        g->_CONTROL = this;
        // Visit only appends to these lists, so an entry left behind and collected again would be
        // reversed twice, which cancels out.
        g->_AllLiteMove.clear();
        g->_AllLiteRotate.clear();
    }
}

void GameJumpy_Control::TakeAvatars() {
    if (!_CHA_OBJ) return;
    _CHA_Tran = _CHA_OBJ;
    _CHA_Bodie = _CHA_OBJ->get<RigidBody2D>();
    _CHA_Trigger = _CHA_OBJ->get<MyTRIGGER2D>();
    if (_CHA_Trigger) {
        _CHA_Trigger->_ENABLE = true;
        _CHA_Trigger->_MyTargetCheckType = MyTRIGGER2D::CheckTargetType::ByName;
        _CHA_Trigger->_MatchedNames = {_NForObstacle};
    }
}

void GameJumpy_Control::MakeANewGame() {
    if (_CHA_Avatar && !_MemsAvatars.empty())
        _CHA_Avatar->picture =
            _MemsAvatars[size_t(engine().random().Range(0, int(_MemsAvatars.size())))];
    if (_CHA_Bodie) {
        _CHA_Bodie->SetVelocity({0, 0});
        // Kinematic keeps gravity from pulling the character down behind the pre-game panel; the
        // first tap in OnUpdate lifts it.
        _CHA_Bodie->SetKinematic(true);
    }
    if (_CHA_Tran) {
        _CHA_Tran->SetPosition(kStart);
        _CHA_Tran->SetRotation(0);
    }
    ResetCamera();
    ArrangeAllInRandomOrder(kFirstGroupY);
    ShowPregame();
}

void GameJumpy_Control::OnUpdate() {
    const Input& in = engine().input();
    if (!in.pointerPressed()) return;
    if (!_ImPlaying) {
        // The first tap both starts the run and kicks; taps on any other screen do nothing.
        if (!_Pregame || !_Pregame->activeSelf()) return;
        _ImPlaying = true;
        if (_CHA_Bodie) _CHA_Bodie->SetKinematic(false);
        _Pregame->SetActive(false);
    }
    gamekit::PlayTap();
    if (!_CHA_Bodie) return;
    // Whole-number half: at a width of 1081 it is 540, and a press exactly at 540 counts as right.
    const int half = int(in.screenSize().x) / 2;
    const float side = in.pointerPosition().x >= float(half) ? _FORCE_Side : -_FORCE_Side;
    // Dropping the old speed makes each hop equal: a fast fall cannot swallow the kick, and quick
    // taps cannot add up.
    _CHA_Bodie->SetVelocity({0, 0});
    _CHA_Bodie->AddForce({side, _FORCE_Up});
}

void GameJumpy_Control::OnLateUpdate() {
    if (!_ImPlaying || !_CHA_Tran) return;
    FollowClimber(_CHA_Tran->position().y, kCameraLead, true);
    if (_CHA_Avatar && !_CHA_Avatar->isVisible()) YouFailed();
}

void GameJumpy_Control::YouFailed() {
    // The contact relay and the visibility check both lead here; reports that come while no run is
    // on are dropped.
    if (!_ImPlaying) return;
    EndRun({_CHA_Bodie}, _CHA_Tran ? _CHA_Tran->position().y : 0);
}
