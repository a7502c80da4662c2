#pragma once
// The main camera of an action game's world, "Main Camera": orthographic, at (0, 0, -50) where
// the games put it when a game starts, seeing `halfHeight` world units above and below its
// middle (the width follows the screen), over a plain background colour.
#include "platform/scene/Engine.h"
#include "platform/scene/Math.h"

namespace eng {
class Camera;
}

namespace action {

eng::Camera& MakeWorldCamera(eng::SceneBuilder& b, float halfHeight, eng::Color background);

}  // namespace action
