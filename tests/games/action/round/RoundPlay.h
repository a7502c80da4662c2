#pragma once
// Reading the round game's board as a player sees it, for the scripted players of the tests.
#include <cmath>

#include "games/action/round/GameRoundCharacter.h"
#include "games/action/round/GameRoundControl.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/scene/Object.h"
#include "platform/ui/RectTransform.h"

namespace round_test {

inline float AngleOf(const eng::Object& o, const eng::Object& centre) {
    const eng::Vec2 p = o.get<eng::RectTransform>()->WorldPosition();
    const eng::Vec2 c = centre.get<eng::RectTransform>()->WorldPosition();
    return std::atan2(p.y - c.y, p.x - c.x) * eng::kRad2Deg;
}

inline float Wrap(float deg) {
    while (deg > 180) deg -= 360;
    while (deg <= -180) deg += 360;
    return deg;
}

// The slot on the ring that shows the member asked for (null when none shows it).
inline const eng::Object* TargetSlot(const GameRoundControl& g) {
    for (size_t i = 0; i < g._Characters.size(); ++i) {
        const GameRoundCharacter* c = g.Slot(i);
        if (c && c->object().activeInHierarchy() && c->myMemID == g.currentMemOrder)
            return &c->object();
    }
    return nullptr;
}

// Degrees from the target's avatar to the hand's tip, as drawn now.
inline float GapToTarget(const GameRoundControl& g) {
    const eng::Object* slot = TargetSlot(g);
    const eng::Object* tip = g.Slot(0)->_CLOCKHAND;
    if (!slot || !tip) return 180;
    return Wrap(AngleOf(*tip, *g._MemGroup) - AngleOf(*slot, *g._MemGroup));
}

// A careful player waits for the ring to be whole again after members join, and taps only
// when the tip sits near the middle of the avatar now and did a physics step ago, so the
// board's last step cannot have carried it off the edge.
inline bool WorthATap(const GameRoundControl& g, float window = 12) {
    if (!(g._MemGroup->localScale == eng::Vec2{1, 1})) return false;
    const float gap = GapToTarget(g);
    const float rel = g._BodyClock->angularVelocity() - g._BodyMems->angularVelocity();
    return std::abs(gap) <= window && std::abs(gap - rel / 50) <= window;
}

}  // namespace round_test
