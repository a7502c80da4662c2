#pragma once
// Jumpy: a character wearing a member's avatar falls under gravity, and each tap kicks it up
// and toward the tapped half of the screen. Groups of obstacles stacked above start moving as
// they come near and are placed again on top once left behind. Touching an obstacle or
// falling out of sight ends the run; the score is the height reached, in whole units.
#include "games/action/common/ClimbingCourse.h"

namespace eng {
class RigidBody2D;
class SpriteRenderer;
}  // namespace eng

class MyTRIGGER2D;

class GameJumpy_Control : public action::ClimbingGame {
public:
    // ---- set by the scene ----
    eng::Object* _CHA_OBJ = nullptr;
    eng::SpriteRenderer* _CHA_Avatar = nullptr;

    eng::Object* _CHA_Tran = nullptr;
    eng::RigidBody2D* _CHA_Bodie = nullptr;
    MyTRIGGER2D* _CHA_Trigger = nullptr;
    float _FORCE_Up = 300;
    float _FORCE_Side = 50;

    // Resets the run on the pre-game screen; also the game-over panel's replay call.
    void MakeANewGame() override;
    // Ends the run (the character's relay saw an obstacle, or it fell out of sight).
    void YouFailed();

    void OnUpdate() override;
    void OnLateUpdate() override;

protected:
    eng::Vec2 SceneGravity() const override;
    void AdoptGroup(action::ClimbingObstacleGroup& group) override;
    void TakeAvatars() override;
};
