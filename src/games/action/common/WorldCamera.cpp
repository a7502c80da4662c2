/*
 * Creates the scene's main camera as a root object; a `halfHeight` of 5 shows 10 world units from
 * bottom to top.
 */
#include "games/action/common/WorldCamera.h"

#include "platform/physics/Camera.h"

namespace action {

eng::Camera& MakeWorldCamera(eng::SceneBuilder& b, float halfHeight, eng::Color background) {
    eng::Object& o = b.root("Main Camera");
    o.localPosition = {0, 0, -50};
    auto& cam = o.add<eng::Camera>();
    cam.orthographicSize = halfHeight;
    cam.backgroundColor = background;
    cam.isMain = true;
    return cam;
}

}  // namespace action
