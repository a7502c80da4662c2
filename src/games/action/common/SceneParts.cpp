/*
 * Assembles the camera, with or without a sky, and the contact sensor from engine components,
 * returning each for the scene to adjust.
 */
#include "games/action/common/SceneParts.h"

#include "core/MyTRIGGER2D.h"
#include "platform/physics/Camera.h"
#include "platform/physics/Collider2D.h"

namespace action {

using namespace eng;

Camera& MakeMainCamera(SceneBuilder& b, float halfHeight, Color background) {
    Object& o = b.root("Main Camera");
    o.localPosition = {0, 0, -50};
    auto& cam = o.add<Camera>();
    cam.orthographicSize = halfHeight;
    cam.backgroundColor = background;
    cam.isMain = true;
    return cam;
}

Camera& MakeSkyCamera(SceneBuilder& b, float halfHeight, Color background, games::SkyLook sky) {
    Camera& cam = MakeMainCamera(b, halfHeight, background);
    // A half height of 5 gives a sky 8 wide and 11 high, while a 3:4 view is 7.5 by 10, leaving a
    // margin on both axes.
    sky.size = {halfHeight * 2 * 0.8f, halfHeight * 2 + 1};
    games::MakeSkyBackdrop(cam.object(), sky);
    return cam;
}

MyTRIGGER2D& AddContactRelay(Object& avatar, float radius, std::function<void()> touched) {
    avatar.add<CircleCollider2D>(radius).SetTrigger(true);
    auto& relay = avatar.add<MyTRIGGER2D>();
    relay._EVEnter.Add(std::move(touched));
    return relay;
}

}  // namespace action
