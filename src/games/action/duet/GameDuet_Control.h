#pragma once
// The duet game: two member avatars are launched upward side by side with zero gravity, and
// every tap swaps their sideways drift (apart, then together, then apart ...). Groups of
// obstacles, often moving or turning, come down the screen. An obstacle touching an avatar,
// or avatar 0 leaving the screen, ends the game; the score is the height avatar 0 reached.
//
// The avatars are dynamic bodies with no drag: the launch push sets the climbing speed for
// the whole game, and a tap only replaces the sideways speed.
#include <array>

#include "games/action/common/ClimbingCourse.h"

namespace eng {
class RigidBody2D;
class SpriteRenderer;
class TrailRenderer;
}  // namespace eng

class MyTRIGGER2D;

class GameDuet_Control : public action::ClimbingGame {
public:
    GameDuet_Control() { yValueForNextObstacle = 4; }

    // ---- set by the scene ----
    std::array<eng::Object*, 2> _CHA_OBJs{};
    std::array<eng::SpriteRenderer*, 2> _CHA_Avatars{};

    std::array<eng::Object*, 2> _CHA_Trans{};
    std::array<eng::RigidBody2D*, 2> _CHA_Bodies{};
    std::array<eng::TrailRenderer*, 2> _CHA_Trails{};
    std::array<MyTRIGGER2D*, 2> _CHA_Trigger{};
    float theForce = 130;  // size of every push
    bool toCen = true;     // direction of the next sideways push

    // Prepares a new game on the pre-game panel; also the game-over panel's replay call.
    void MakeANewGame() override;
    // Ends the game (an avatar's relay saw an obstacle, or avatar 0 left the screen).
    void YouFailed();

    void OnUpdate() override;
    void OnLateUpdate() override;

protected:
    eng::Vec2 SceneGravity() const override { return {0, 0}; }
    void AdoptGroup(action::ClimbingObstacleGroup& group) override;
    void TakeAvatars() override;

private:
    void Launch();
    void Swap();
};
