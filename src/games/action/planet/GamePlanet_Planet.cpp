/*
 * Dresses a reusable planet for each placing and reacts when the avatar arrives or leaves. InitMe
 * looks up the sibling components once, CustomizeMe then overwrites the look and motion left from
 * the previous use, and a landing either ends the game or starts the spin. The late update closes
 * the circle by handing a planet that has scrolled out back to the controller, which calls
 * CustomizeMe again.
 */
#include "games/action/planet/GamePlanet_Planet.h"

#include "core/LiteMove_PathMove.h"
#include "core/MyTRIGGER2D.h"
#include "core/MyUtilities.h"
#include "games/action/common/Scrolling.h"
#include "games/action/planet/GamePlanet_Control.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/physics/SpriteRenderer.h"
#include "platform/scene/Engine.h"

using namespace eng;

namespace {
SpriteRenderer* SpriteOf(Object* o) {
    return o ? o->get<SpriteRenderer>() : nullptr;
}
}  // namespace

void GamePlanet_Planet::InitMe(GamePlanet_Control* _GCT, Object& theCHA) {
    _CONTROL = _GCT;
    _MyRigid = object().get<RigidBody2D>();
    _MyPatrolMovement = object().get<LiteMove_PathMove>();
    _TriggerHelper = object().get<MyTRIGGER2D>();
    if (_TriggerHelper) {
        _TriggerHelper->_MyTargetCheckType = MyTRIGGER2D::CheckTargetType::ByGameobject;
        _TriggerHelper->_MatchedObjects = {theCHA.ref()};
        _TriggerHelper->_ENABLE = true;
    }
}

void GamePlanet_Planet::CustomizeMe(Color _COL, float _RForce, bool _TRAP, float _SCLForMe,
                                    Vec3 myLocalPostion, bool _PTRL) {
    _IAmTheDead = _TRAP;
    for (Object* o : {_MyBody, _MyArrow})
        if (SpriteRenderer* s = SpriteOf(o)) s->color = _COL;
    object().localScale = {_SCLForMe, _SCLForMe};
    object().localPosition = {myLocalPostion.x, myLocalPostion.y, 0};
    // A reused planet may still be turning from its last landing.
    if (_MyRigid) _MyRigid->SetAngularVelocity(0);

    Random& rnd = engine().random();
    if (_MyPatrolMovement) {
        // Two points at the planet's height, up to 1.8 either side of the column's middle.
        float r = rnd.Range(1.2f, 1.8f);
        if (MyUtilities::ChanceByPercentage(50, rnd)) r = -r;
        // The coin flip above only swaps which end comes first: r = 1.5 gives 1.5 then -1.5, r =
        // -1.5 the reverse. The x passed in is not part of the path.
        _MyPatrolMovement->_PathPoint = {{r, myLocalPostion.y, 0}, {-r, myLocalPostion.y, 0}};
        _MyPatrolMovement->_SPEED = rnd.Range(0.6f, 2.0f);
        _MyPatrolMovement->_ENABLE = _PTRL;
    }

    if (_TRAP) {
        if (_MyArrow) _MyArrow->SetActive(false);
        if (_MySkull) _MySkull->SetActive(true);
        object().localRotation = 0;
    } else {
        if (_MyArrow) _MyArrow->SetActive(true);
        if (_MySkull) _MySkull->SetActive(false);
        object().localRotation = float(rnd.Range(0, 360));
        // A trap keeps its old torque, which has no effect because a landing on a trap returns
        // before using it.
        rFORCE = _RForce;
    }
}

void GamePlanet_Planet::TheCharacterLandedOnMe() {
    // After the game has ended nothing lands (a patrolling planet may sweep over the avatar).
    if (!_CONTROL || !_CONTROL->_ImPlaying) return;
    if (_IAmTheDead) {
        _CONTROL->YouFailed();
        return;
    }
    _CONTROL->APlanetLanded(*this);
    // The sense is drawn again at each landing and the flipped value is stored: 150 may become
    // -150 and stay so for the next landing.
    if (MyUtilities::ChanceByPercentage(50, engine().random())) rFORCE = -rFORCE;
    if (_MyRigid) _MyRigid->AddTorque(rFORCE);
}

void GamePlanet_Planet::TheCharacterEscapeMe() {
    // Stops the spin, so the torque of a later landing starts from rest.
    if (_MyRigid) _MyRigid->SetAngularVelocity(0);
}

void GamePlanet_Planet::OnLateUpdate() {
    SpriteRenderer* disc = SpriteOf(_MyBody);
    if (!_CONTROL || !_CONTROL->_CAM_Tran || !disc) return;
    // Placing moves the planet above the last one placed.
    if (action::ScrolledOut(*disc, *_CONTROL->_CAM_Tran, action::ViewEdge::Bottom))
        _CONTROL->PutAPlanetOn(*this, false);
}
