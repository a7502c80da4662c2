#include "games/action/duet/GameDuet_OBGroup.h"

#include "games/action/duet/GameDuet_Control.h"

void GameDuet_OBGroup::RenewMe() {
    PaintOneColour();
    imMoving = false;
    LetCallTheVarious();
}

void GameDuet_OBGroup::SetMeUp() {
    CollectPieces(_CONTROL ? _CONTROL->_NForObstacle : "OBSTACLE");
}

void GameDuet_OBGroup::LetCallTheMove(bool toMove) {
    imMoving = toMove;
    (toMove ? _EVCallTheMoveOn : _EVCallTheMoveOff).Invoke();
}

action::ClimbingGame* GameDuet_OBGroup::Course() const {
    return _CONTROL;
}
