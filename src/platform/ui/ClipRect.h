#pragma once
// Clips the drawing and the hit tests of its subtree to this object's rect (a scroll list's
// viewport). Clipping uses the rect's screen-aligned bounds.
#include "platform/scene/Component.h"

namespace eng {

class ClipRect : public Component {};

}  // namespace eng
