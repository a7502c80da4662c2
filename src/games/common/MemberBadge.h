#pragma once
// A member avatar as the action games show it in their world: the member's picture in a round
// badge with a coloured ring, over a soft shadow. Sizes are world units.
#include <string>

#include "platform/scene/Math.h"

namespace eng {
class Object;
class SpriteRenderer;
}  // namespace eng

namespace games {

struct BadgeLook {
    float diameter = 1;
    eng::Color ring = eng::Color::White();
    int sortingOrder = 0;  // the picture's; the shadow goes under it, the ring over it
    bool shadow = true;
};

// Adds the badge to `avatar` (the picture on the object itself, ring and shadow as children)
// and returns the picture's renderer, the one the games show a member on.
eng::SpriteRenderer& MakeMemberBadge(eng::Object& avatar, const BadgeLook& look);

}  // namespace games
