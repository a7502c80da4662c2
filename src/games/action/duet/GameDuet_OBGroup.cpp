/*
 * Starts, stops and varies an obstacle group by firing notifications that its template has wired
 * to movers, so nothing here depends on which pieces move. imMoving records the last state asked
 * for.
 */
#include "games/action/duet/GameDuet_OBGroup.h"

#include "core/MyUtilities.h"
#include "games/action/duet/GameDuet_Control.h"
#include "platform/scene/Engine.h"

void GameDuet_OBGroup::RenewMe() {
    PaintOneColour();
    imMoving = false;
    LetCallTheVarious();
}

// Set _CONTROL before this call, or the pieces are collected under the fallback name instead of
// the control's.
void GameDuet_OBGroup::SetMeUp() {
    CollectPieces(_CONTROL ? _CONTROL->_NForObstacle : "OBSTACLE");
}

void GameDuet_OBGroup::LetCallTheMove(bool toMove) {
    imMoving = toMove;
    (toMove ? _EVCallTheMoveOn : _EVCallTheMoveOff).Invoke();
}

void GameDuet_OBGroup::OnLateUpdate() {
    action::ClimbingObstacleGroup::OnLateUpdate();
    if (!_CONTROL || !_CONTROL->_ImPlaying || !MyUtilities::RunningOnWindowsEditor()) return;
    if (!engine().input().keyDown(eng::Key::RightControl)) return;
    if (imMoving) {
        LetCallTheVarious();
    } else {
        LetCallTheMove(true);
    }
}

action::ClimbingGame* GameDuet_OBGroup::Course() const {
    return _CONTROL;
}
