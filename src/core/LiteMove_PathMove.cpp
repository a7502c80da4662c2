/*
 * Each late update steps the object's local position towards the point at pCOUNT and advances the
 * index on arrival. Reversing the list also jumps the object to the new first point.
 */
#include "core/LiteMove_PathMove.h"

#include <algorithm>

#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"

void LiteMove_PathMove::ReverseMyPoint() {
    _PathPoint = std::vector<eng::Vec3>(_PathPoint.rbegin(), _PathPoint.rend());
    ResetToFirstPoint();
}

void LiteMove_PathMove::ResetToFirstPoint() {
    pCOUNT = 0;
    if (!_PathPoint.empty()) object().localPosition = _PathPoint[0];
}

void LiteMove_PathMove::OnLateUpdate() {
    if (!_ENABLE || _PathPoint.empty()) return;
    // A path shortened by the game while we were heading further along starts over.
    if (pCOUNT < 0 || pCOUNT >= int(_PathPoint.size())) pCOUNT = 0;
    const eng::Vec3 target = _PathPoint[size_t(pCOUNT)];
    eng::Vec3& p = object().localPosition;
    if ((p - target).SqrLength() < 1e-10f) {
        // Wraps after the last point: with three points, index 2 gives 3 % 3 = 0.
        pCOUNT = (pCOUNT + 1) % int(_PathPoint.size());
        return;
    }
    p = eng::MoveTowards(p, target, _SPEED * engine().deltaTime());
}
