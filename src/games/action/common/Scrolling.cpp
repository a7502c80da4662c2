/*
 * Compares world heights with the camera's, to lift it or to spot pieces left behind.
 */
#include "games/action/common/Scrolling.h"

#include "platform/physics/SpriteRenderer.h"

namespace action {

void RaiseCamera(eng::Object& camera, float targetY, float lead) {
    const eng::Vec3 at = camera.position();
    // With a lead of 3 and a target at 10, a camera at 12 rises to 13.
    if (at.y - targetY < lead) camera.SetPosition({at.x, targetY + lead, at.z});
}

bool ScrolledOut(const eng::SpriteRenderer& sprite, const eng::Object& camera, ViewEdge edge) {
    const float y = sprite.object().position().y, camY = camera.position().y;
    const bool beyond = edge == ViewEdge::Top ? y > camY : y < camY;
    return beyond && !sprite.isVisible();
}

}  // namespace action
