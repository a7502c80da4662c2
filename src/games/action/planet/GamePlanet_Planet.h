#pragma once
// One planet of the planet game: a disc on a 2D body with no gravity, an arrow showing where a
// launch from it goes, and a skull when it is a trap. Its relay reports the avatar entering and
// leaving it; it spins (by one single-step torque) while the avatar stands on it. Once it has
// dropped out below the view it asks the controller to place it again above the others.
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace eng {
class Object;
class RigidBody2D;
}  // namespace eng

class GamePlanet_Control;
class LiteMove_PathMove;
class MyTRIGGER2D;

class GamePlanet_Planet : public eng::Component {
public:
    GamePlanet_Control* _CONTROL = nullptr;
    // ---- set by the template ----
    eng::Object* _MyBody = nullptr;   // the disc
    eng::Object* _MyArrow = nullptr;  // the launch direction
    eng::Object* _MySkull = nullptr;  // the trap mark
    // ---- taken by InitMe ----
    eng::RigidBody2D* _MyRigid = nullptr;
    MyTRIGGER2D* _TriggerHelper = nullptr;
    LiteMove_PathMove* _MyPatrolMovement = nullptr;

    bool _IAmTheDead = false;  // a trap
    float rFORCE = 0;          // spin torque; its sign is the sense

    // Links the planet to the controller; its relay recognises only the avatar.
    void InitMe(GamePlanet_Control* _GCT, eng::Object& theCHA);
    // Dresses the planet: colour of disc and arrow, spin, trap, scale, place (x, y) and patrol.
    void CustomizeMe(eng::Color _COL, float _RForce, bool _TRAP, float _SCLForMe,
                     eng::Vec3 myLocalPostion, bool _PTRL);

    // The relay's enter and exit notifications.
    void TheCharacterLandedOnMe();
    void TheCharacterEscapeMe();

    void OnLateUpdate() override;
};
