#pragma once
// Questions tests and the headless harness ask about UI objects, in Input screen coordinates
// (pixels, origin bottom-left, y up), the same coordinates engine.input() is fed with.
#include <vector>

#include "platform/scene/Math.h"

namespace eng {
class Engine;
class Object;
}  // namespace eng

namespace eng::ui {

// The object's axis-aligned bounds on screen (rotation and scale applied). False when it has
// no RectTransform or no Canvas above it.
bool ScreenRectOf(const Object& o, Rect& out);
// Centre of ScreenRectOf; (-1, -1), off screen, when there is none.
Vec2 ScreenCentreOf(const Object& o);
// Every raycast-target UI object under a screen point, topmost first.
std::vector<Object*> ObjectsUnder(Engine& engine, Vec2 screenPixels);
// Active in the hierarchy, under an active canvas, and not faded out by opacity groups.
bool IsShown(const Object& o);

}  // namespace eng::ui
