#pragma once
// One cloud of the cloud game's column. It carries four kids, at most one shown at a time
// (a patrolling piece, an elevator, a piece turning round and one that turns back and forth);
// the kid's mover runs only while the cloud is in view. Once the cloud has scrolled out above
// the view it asks the controller to place it again below the others.
#include <array>

#include "platform/scene/Component.h"

namespace eng {
class Object;
class RigidBody2D;
class SpriteRenderer;
}  // namespace eng

class GameCloud_Control;

class GameCloud_Cloud : public eng::Component {
public:
    GameCloud_Control* _CONTROL = nullptr;  // set when the pool is made
    bool _KidEnabled = false;               // the kid's mover is running
    bool _HaveKidActive = false;            // a kid is shown this time
    // ---- set by the template ----
    eng::Object* _KidPatrol = nullptr;        // kid 0, a path mover
    eng::Object* _KidElevator = nullptr;      // kid 1, a path mover
    eng::Object* _KidFullrotation = nullptr;  // kid 2, a rotation mover
    eng::Object* _KidVariRotation = nullptr;  // kid 3, a rotation mover that turns back
    int myKIDstatus = 0;                      // the kid drawn, 0 to 3
    // Draw range per difficulty level: a draw of 0 to 3 shows that kid, any other none.
    std::array<int, 5> difficultChancesAmount{100, 20, 16, 12, 10};

    // What the visibility test and the tilt work on (set by the template).
    eng::SpriteRenderer* _MySprite = nullptr;
    eng::RigidBody2D* _MyBody = nullptr;

    // Draws this placement's kid for difficulty `difficultLevel` (0 to 4), mover off.
    void RenewMe(int difficultLevel);
    // Runs or stops the drawn kid's mover.
    void LetCallTheMove(bool toMove);

    void OnLateUpdate() override;

private:
    eng::Object* Kid(int status) const;
};
