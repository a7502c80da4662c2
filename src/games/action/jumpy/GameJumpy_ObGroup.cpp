/*
 * Relays on, off and reverse calls from the group to the path movers and rotators listed for it.
 * The lists are filled through Visit, so SetMeUp has to run before the other calls can reach a
 * mover.
 */
#include "games/action/jumpy/GameJumpy_ObGroup.h"

#include "core/LiteMove_PathMove.h"
#include "core/LiteMove_RotateFull.h"
#include "games/action/jumpy/GameJumpy_Control.h"

void GameJumpy_ObGroup::RenewMe() {
    PaintOneColour();
    imMoving = false;
    LetCallTheVarious();
}

void GameJumpy_ObGroup::LetCallTheMove(bool toMove) {
    imMoving = toMove;
    for (LiteMove_PathMove* m : _AllLiteMove) m->ChangeMyStatus(toMove);
    for (LiteMove_RotateFull* r : _AllLiteRotate) r->ChangeMyStatus(toMove);
}

void GameJumpy_ObGroup::LetCallTheVarious() {
    for (LiteMove_PathMove* m : _AllLiteMove) m->ReverseMyPoint();
    for (LiteMove_RotateFull* r : _AllLiteRotate) r->ReverseMyAnge();
}

void GameJumpy_ObGroup::SetMeUp() {
    _AllLiteMove.clear();
    _AllLiteRotate.clear();
    // Without a control the literal name is used, so pieces can still be matched.
    CollectPieces(_CONTROL ? _CONTROL->_NForObstacle : "OBSTACLE");
}

void GameJumpy_ObGroup::Visit(eng::Object& descendant) {
    // An object that carries both components goes on both lists.
    if (auto* m = descendant.get<LiteMove_PathMove>()) _AllLiteMove.push_back(m);
    if (auto* r = descendant.get<LiteMove_RotateFull>()) _AllLiteRotate.push_back(r);
}

action::ClimbingGame* GameJumpy_ObGroup::Course() const {
    return _CONTROL;
}
