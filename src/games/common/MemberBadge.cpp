/*
 * Builds a round member badge from stacked sprites, each scaled from the one diameter. The picture
 * sits on the avatar object itself and the shadow and ring on children, so they move with it. The
 * returned renderer has no picture yet; the caller sets the member's.
 */
#include "games/common/MemberBadge.h"

#include "platform/gfx/SpriteFactory.h"
#include "platform/physics/SpriteRenderer.h"
#include "platform/scene/Object.h"

namespace games {

using namespace eng;

SpriteRenderer& MakeMemberBadge(Object& avatar, const BadgeLook& look) {
    const float d = look.diameter;
    if (look.shadow) {
        Object& shadow = avatar.CreateChild("Shadow");
        shadow.localPosition = {0.06f * d, -0.09f * d, 0};
        auto& s = shadow.add<SpriteRenderer>(
            SpriteFactory::SoftCircle(128, 0.5f, Color::Black().WithAlpha(0.35f)));
        s.size = {d * 1.2f, d * 1.2f};
        // An order of 6 puts the shadow at 5 and the ring at 7, so keep both neighbours free.
        s.sortingOrder = look.sortingOrder - 1;
    }
    auto& picture = avatar.add<SpriteRenderer>();
    picture.size = {d, d};
    picture.sortingOrder = look.sortingOrder;

    Object& ring = avatar.CreateChild("Ring");
    // 180 px with a 14 px band: the ring covers the picture's square corners' soft edge.
    auto& r = ring.add<SpriteRenderer>(SpriteFactory::Ring(180, 14, Color::White()));
    r.size = {d * 1.12f, d * 1.12f};
    r.color = look.ring;
    r.sortingOrder = look.sortingOrder + 1;
    return picture;
}

}  // namespace games
