#pragma once
// Scene-building pieces the action games' scene files share.
#include <functional>

#include "games/common/SkyBackdrop.h"
#include "platform/scene/Engine.h"

class MyTRIGGER2D;

namespace eng {
class Camera;
}

namespace action {

// The main camera, "Main Camera", at (0, 0, -50) looking at the world: `halfHeight` world
// units from its middle to the top of the view.
eng::Camera& MakeMainCamera(eng::SceneBuilder& b, float halfHeight, eng::Color background);

// The main camera, as above, with a sky hung behind it (games/common/SkyBackdrop.h) that is
// wider than any phone's view at this height (9:19.5 up to 3:4) and taller than a shake: the
// look's size is made so.
eng::Camera& MakeSkyCamera(eng::SceneBuilder& b, float halfHeight, eng::Color background,
                           games::SkyLook sky);

// A climber's contact sensor: a trigger circle of `radius` on the avatar and its relay, whose
// enter notification calls `touched` (the game's loss). The game sets what the relay matches.
MyTRIGGER2D& AddContactRelay(eng::Object& avatar, float radius, std::function<void()> touched);

}  // namespace action
