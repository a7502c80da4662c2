#pragma once
// Nine-way alignment of text inside its rect and of children inside a layout.
#include "platform/scene/Math.h"

namespace eng {

enum class Align {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// Horizontal fraction (0 left, 0.5 centre, 1 right) and vertical fraction measured downward
// from the top (0 upper, 0.5 middle, 1 lower).
inline Vec2 AlignFractions(Align a) {
    int i = int(a);
    return {(i % 3) * 0.5f, (i / 3) * 0.5f};
}

}  // namespace eng
