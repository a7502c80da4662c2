/*
 * Runs a duet game from its waiting panel to its end. A reset parks both avatars and lays out the
 * course, the first press launches them, later presses swap their drift, and a contact or a lost
 * view of avatar 0 ends the run. _ImPlaying decides what a press means and gates both the camera
 * and the ending. TakeAvatars has to fill the body, trail and relay pointers first, as null ones
 * are skipped.
 */
#include "games/action/duet/GameDuet_Control.h"

#include "core/MyTRIGGER2D.h"
#include "core/RandomizeGlobal.h"
#include "games/action/duet/GameDuet_OBGroup.h"
#include "games/common/GameServices.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/physics/SpriteRenderer.h"
#include "platform/physics/TrailRenderer.h"
#include "platform/scene/Tween.h"

using namespace eng;

namespace {
constexpr Vec3 kStart[2] = {{-1, -2, 0}, {1, -2, 0}};
constexpr float kPregameScale = 0.3f, kPlayScale = 0.1f, kShrinkSeconds = 0.3f;
constexpr float kCameraLead = 2;
constexpr float kFirstGroupY = 6;
}  // namespace

// The group needs this back pointer for Course() and for the name its pieces go by.
void GameDuet_Control::AdoptGroup(action::ClimbingObstacleGroup& group) {
    if (auto* g = dynamic_cast<GameDuet_OBGroup*>(&group)) g->_CONTROL = this;
}

void GameDuet_Control::TakeAvatars() {
    for (size_t i = 0; i < 2; ++i) {
        Object* avatar = _CHA_OBJs[i];
        if (!avatar) continue;
        _CHA_Trans[i] = avatar;
        _CHA_Bodies[i] = avatar->get<RigidBody2D>();
        _CHA_Trails[i] = avatar->getInChildren<TrailRenderer>(true);
        _CHA_Trigger[i] = avatar->get<MyTRIGGER2D>();
        if (MyTRIGGER2D* relay = _CHA_Trigger[i]) {
            // The relay matches by name, and SetMeUp collects a group's pieces with the same
            // _NForObstacle, so the two must stay in step.
            relay->_MyTargetCheckType = MyTRIGGER2D::CheckTargetType::ByName;
            relay->_MatchedNames = {_NForObstacle};
        }
    }
}

void GameDuet_Control::MakeANewGame() {
    // Two different members: avatar i shows member order[i].
    const std::vector<int> order = RandomizeGlobal::ShuffleInt(
        RandomizeGlobal::CreatAnSimpleIntArray(int(_MemsAvatars.size()), false), 2);
    for (size_t i = 0; i < 2; ++i) {
        // With fewer than two members the order runs short, and an avatar without an entry keeps
        // its picture.
        if (_CHA_Avatars[i] && i < order.size())
            _CHA_Avatars[i]->picture = _MemsAvatars[size_t(order[i])];
        if (_CHA_Trails[i]) _CHA_Trails[i]->Clear();
        if (RigidBody2D* body = _CHA_Bodies[i]) {
            body->SetVelocity({0, 0});
            body->SetKinematic(true);
        }
        if (Object* t = _CHA_Trans[i]) {
            // A launch shrink still running would overwrite the pre-game scale set below.
            KillTweens(*t);
            t->SetPosition(kStart[i]);
            t->localScale = {kPregameScale, kPregameScale};
        }
        if (_CHA_Trigger[i]) _CHA_Trigger[i]->_ENABLE = false;
    }

    ArrangeAllInRandomOrder(kFirstGroupY);
    ResetCamera();
    // Launch pushes inward, so the first swap must push outward: true makes f = -130, which sends
    // avatar 0 to the left.
    toCen = true;
    _ImPlaying = false;
    ShowPregame();
}

void GameDuet_Control::OnUpdate() {
    if (!engine().input().pointerPressed()) return;
    if (_ImPlaying) {
        Swap();
    } else if (_Pregame && _Pregame->activeSelf()) {
        Launch();
    }
}

// The first tap: both avatars shrink to their play size and are pushed up and inward. The
// relays stay off until the first tap of play, so nothing can end the game before it.
void GameDuet_Control::Launch() {
    for (size_t i = 0; i < 2; ++i) {
        if (Object* t = _CHA_Trans[i]) ScaleTo(*t, Vec2{kPlayScale, kPlayScale}, kShrinkSeconds);
        if (RigidBody2D* body = _CHA_Bodies[i]) {
            // A kinematic body does not respond to forces, so it turns dynamic before the push.
            body->SetKinematic(false);
            body->AddForce({i == 0 ? theForce : -theForce, theForce});
        }
    }
    if (_Pregame) _Pregame->SetActive(false);
    _ImPlaying = true;
}

void GameDuet_Control::Swap() {
    gamekit::PlayTap();
    const float f = toCen ? -theForce : theForce;
    toCen = !toCen;
    for (size_t i = 0; i < 2; ++i) {
        if (RigidBody2D* body = _CHA_Bodies[i]) {
            // Clearing x first keeps the drift at one size: a drift of 2.6 met by an opposite push
            // of 2.6 would otherwise just stop. The climbing speed in y is kept.
            body->SetVelocity({0, body->velocity().y});
            body->AddForce({i == 0 ? f : -f, 0});
        }
        if (_CHA_Trigger[i]) _CHA_Trigger[i]->_ENABLE = true;
    }
}

void GameDuet_Control::OnLateUpdate() {
    if (!_ImPlaying || !_CHA_Trans[0]) return;
    FollowClimber(_CHA_Trans[0]->position().y, kCameraLead, false);
    if (_CHA_Avatars[0] && !_CHA_Avatars[0]->isVisible()) YouFailed();
}

void GameDuet_Control::YouFailed() {
    if (!_ImPlaying) return;
    // This is the world height, not the distance flown: 10 s at 2.6 units a second from y = -2
    // gives 24.
    const float height = _CHA_Trans[0] ? _CHA_Trans[0]->position().y : 0;
    EndRun({_CHA_Bodies[0], _CHA_Bodies[1]}, height);
}
