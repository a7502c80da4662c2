#pragma once
// One group of obstacles of the jumpy game. Its path movers and rotators (on any of its
// descendants) are collected with its pieces; the group switches them all on when it comes
// near and reverses them all each time it is placed again.
#include <vector>

#include "games/action/common/ClimbingCourse.h"

class GameJumpy_Control;
class LiteMove_PathMove;
class LiteMove_RotateFull;

class GameJumpy_ObGroup : public action::ClimbingObstacleGroup {
public:
    GameJumpy_Control* _CONTROL = nullptr;
    std::vector<LiteMove_PathMove*> _AllLiteMove;
    std::vector<LiteMove_RotateFull*> _AllLiteRotate;

    // New colour, not moving (its movers keep their state until game over), motions reversed.
    void RenewMe() override;
    // Every mover's and rotator's _ENABLE, and imMoving.
    void LetCallTheMove(bool toMove) override;
    // Every path reversed (each back on its new first point) and every turn reversed.
    void LetCallTheVarious();
    // Collects the group's obstacles and movers from its descendants.
    void SetMeUp();

protected:
    float StartDistance() const override { return 5; }
    action::ClimbingGame* Course() const override;
    void Visit(eng::Object& descendant) override;
};
