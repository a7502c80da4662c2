/*
 * Each late update adds rAngle to the object's rotation, then may flip its sign once the game
 * clock passes a randomly drawn time.
 */
#include "core/LiteMove_RotateFull.h"

#include <cmath>

#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"

namespace {
// Angles read back in [0, 360), so a piece turning for hours keeps its precision.
float Normalized(float deg) {
    // fmod keeps the sign, so -30 stays -30 here and becomes 330 below.
    float d = std::fmod(deg, 360.0f);
    return d < 0 ? d + 360.0f : d;
}
}  // namespace

void LiteMove_RotateFull::SetMyAngle(float _Ang) {
    object().SetRotation(Normalized(_Ang));
}

void LiteMove_RotateFull::OnLateUpdate() {
    if (!_ENABLE) return;
    object().SetRotation(Normalized(Normalized(object().rotation()) + rAngle));
    const double now = engine().time();
    // With the default time of 0, the first reversal comes as soon as the clock is above zero.
    if (_VariDirection && now > _TForChangeDirection) {
        rAngle = -rAngle;
        _TForChangeDirection =
            float(now) + engine().random().Range(_StepChangeDirectionMin, _StepChangeDirectionMax);
    }
}
