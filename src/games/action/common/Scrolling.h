#pragma once
// The two habits of a game whose world scrolls past a camera that looks straight down the
// column (x = 0): a camera that only moves one way, and pooled pieces that are put back at
// the far end once they have scrolled out of view.
#include "platform/scene/Object.h"

namespace eng {
class SpriteRenderer;
}

namespace action {

// Keeps the camera's middle `lead` units above `targetY` whenever it has fallen short of
// that, so it follows a climb and never comes down when the target drops.
void RaiseCamera(eng::Object& camera, float targetY, float lead);

enum class ViewEdge { Top, Bottom };

// A pooled piece has scrolled out past `edge` when no camera draws its sprite and its world
// y lies beyond the camera's middle on that side. The second half keeps a piece that has not
// come into view yet (ahead of the camera) from being taken for one left behind.
bool ScrolledOut(const eng::SpriteRenderer& sprite, const eng::Object& camera, ViewEdge edge);

}  // namespace action
