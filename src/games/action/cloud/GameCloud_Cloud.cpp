/*
 * Runs one cloud of the column: which of its kids is out, when that kid moves, and when the cloud
 * goes back to the control. RenewMe picks a kid but leaves it still; OnLateUpdate starts it once
 * the cloud is visible and hands the cloud over when it has left by the top.
 */
#include "games/action/cloud/GameCloud_Cloud.h"

#include "core/LiteMove_PathMove.h"
#include "core/LiteMove_RotateFull.h"
#include "games/action/cloud/GameCloud_Control.h"
#include "games/action/common/Scrolling.h"
#include "platform/physics/SpriteRenderer.h"
#include "platform/scene/Engine.h"

using namespace eng;

Object* GameCloud_Cloud::Kid(int status) const {
    switch (status) {
        case 0:
            return _KidPatrol;
        case 1:
            return _KidElevator;
        case 2:
            return _KidFullrotation;
        case 3:
            return _KidVariRotation;
        default:
            return nullptr;
    }
}

void GameCloud_Cloud::RenewMe(int difficultLevel) {
    myKIDstatus = 0;
    for (int k = 0; k < 4; ++k)
        if (Object* kid = Kid(k)) kid->SetActive(false);
    // myKIDstatus stays 0 on a bare cloud too, so _HaveKidActive is what tells a patrol from no
    // kid.
    _KidEnabled = false;
    _HaveKidActive = false;
    if (difficultLevel < 1) return;

    // Levels past the end of the table use its last entry.
    const int level = difficultLevel < int(difficultChancesAmount.size())
                          ? difficultLevel
                          : int(difficultChancesAmount.size()) - 1;
    const int r = engine().random().Range(0, difficultChancesAmount[size_t(level)]);
    // Only draws of 0 to 3 name a kid, so a larger table entry makes bare clouds more likely.
    if (r > 3) return;
    myKIDstatus = r;
    if (Object* kid = Kid(r)) kid->SetActive(true);
    _HaveKidActive = true;
}

void GameCloud_Cloud::LetCallTheMove(bool toMove) {
    _KidEnabled = toMove;
    Object* kid = Kid(myKIDstatus);
    if (!kid) return;
    if (auto* path = kid->get<LiteMove_PathMove>()) path->_ENABLE = toMove;
    if (auto* turn = kid->get<LiteMove_RotateFull>()) turn->_ENABLE = toMove;
}

void GameCloud_Cloud::OnLateUpdate() {
    if (!_CONTROL || !_CONTROL->_ImPlaying || !_MySprite || !_CONTROL->_CAM_Tran) return;
    if (action::ScrolledOut(*_MySprite, *_CONTROL->_CAM_Tran, action::ViewEdge::Top)) {
        // Stopped while myKIDstatus still names this kid; after RenewMe the call could reach
        // another one.
        if (_KidEnabled) LetCallTheMove(false);
        _CONTROL->ArrangeThisObstaclesGroup(*this, false);
    } else if (_HaveKidActive && !_KidEnabled && _MySprite->isVisible()) {
        LetCallTheMove(true);
    }
}
