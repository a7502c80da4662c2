/*
 * Each late update steps the anchored position towards the point at pCOUNT, and arriving only
 * advances that index, so the next leg starts a frame later. ResetToFirstPoint rewinds the index
 * but leaves _ENABLE alone.
 */
#include "core/LiteMoveUI_Path.h"

#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/ui/RectTransform.h"

void LiteMoveUI_Path::OnCreate() {
    myRECT = object().get<eng::RectTransform>();
}

void LiteMoveUI_Path::ResetToFirstPoint() {
    pCOUNT = 0;
    if (!myRECT) myRECT = object().get<eng::RectTransform>();
    if (myRECT && !_PathPoint.empty()) myRECT->SetAnchoredPosition(_PathPoint[0]);
}

void LiteMoveUI_Path::OnLateUpdate() {
    if (!_ENABLE || !myRECT) return;
    const int n = int(_PathPoint.size());
    // Ended (or a path shortened under us): stay put until reset.
    if (pCOUNT < 0 || pCOUNT >= n) return;
    const eng::Vec2 p = myRECT->anchoredPosition();
    const eng::Vec2 target = _PathPoint[size_t(pCOUNT)];
    if ((p - target).SqrLength() < 1e-10f) {
        // Without looping, pCOUNT stays at n after the last point, so ChangeMyStatus(true) alone
        // moves nothing.
        if (++pCOUNT < n) return;
        if (_LoopMove) {
            pCOUNT = 0;
        } else {
            _ENABLE = false;
        }
        // Invoked after the state is settled, so a callback can reset and re-enable the path
        // without being overwritten.
        _EVEndPosition.Invoke();
        return;
    }
    myRECT->SetAnchoredPosition(eng::MoveTowards(p, target, _SPEED * engine().deltaTime()));
}
