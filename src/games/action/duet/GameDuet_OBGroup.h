#pragma once
// One group of obstacles of the duet game. Its three notifications are wired in its template
// to the movers of its pieces: which pieces move, turn or change on renewal is template
// content.
#include "games/action/common/ClimbingCourse.h"
#include "platform/scene/Notification.h"

class GameDuet_Control;

class GameDuet_OBGroup : public action::ClimbingObstacleGroup {
public:
    GameDuet_Control* _CONTROL = nullptr;  // set when the pool is made
    eng::Notification _EVCallTheMoveOn;
    eng::Notification _EVCallTheMoveOff;
    eng::Notification _EVVarious;  // a variation, on every renewal

    // New colour, still, and a variation.
    void RenewMe() override;
    // Collects the group's pieces from its own children.
    void SetMeUp();
    void LetCallTheMove(bool toMove) override;
    void LetCallTheVarious() { _EVVarious.Invoke(); }

    // On the development host the right Control key also varies a moving group and starts a
    // still one, to try the templates' motions out.
    void OnLateUpdate() override;

protected:
    float StartDistance() const override { return 4; }
    action::ClimbingGame* Course() const override;
};
