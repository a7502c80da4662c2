#pragma once
// A scripted player of the zigzag game that reads the path as a player reads the screen: it
// looks at the block under the avatar and, when no block stands straight ahead in the
// avatar's heading, taps as the avatar reaches that block's middle, so it turns with the
// path. Told to leave, it stops tapping and runs off at the next turn.
#include <cmath>
#include <functional>

#include "games/action/zigzag/GameZicZag_Control.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/scene/Object.h"

namespace test {

class ZigzagPlayer {
public:
    // `tap()` presses and releases the primary pointer once.
    ZigzagPlayer(GameZicZag_Control& game, std::function<void()> tap)
        : game_(game), tap_(std::move(tap)) {}

    // Looks once this frame; true when it tapped.
    bool Step(bool leave = false) {
        if (leave || !game_._ImPlaying || !game_._CHA_Tran || !game_._CHA_Bodie) return false;
        const eng::Vec3 me = game_._CHA_Tran->position();
        const eng::Object* under = Nearest({me.x, me.y});
        if (!under) return false;
        const eng::Vec3 c = under->position();
        const float d = game_._DistanceForBlock;
        const float heading = game_._ToTheRightDirection ? 1.0f : -1.0f;
        if (BlockAt({c.x + heading * d, c.y + d})) return false;  // the path runs straight on
        // The turn takes effect at the next physics step, a fiftieth of a second on.
        const float lead = game_._CHA_Bodie->velocity().y / 50;
        if (me.y < c.y - lead) return false;
        tap_();
        return true;
    }

private:
    const eng::Object* Nearest(eng::Vec2 p) const {
        const eng::Object* best = nullptr;
        float bestDistance = 1e9f;
        for (const eng::Object* b : game_._PoolBlock) {
            if (!b->activeSelf()) continue;
            const eng::Vec3 at = b->position();
            const float dist = std::hypot(at.x - p.x, at.y - p.y);
            if (dist < bestDistance) {
                bestDistance = dist;
                best = b;
            }
        }
        return best;
    }
    bool BlockAt(eng::Vec2 p) const {
        const eng::Object* b = Nearest(p);
        if (!b) return false;
        const eng::Vec3 at = b->position();
        return std::hypot(at.x - p.x, at.y - p.y) < 0.05f;
    }

    GameZicZag_Control& game_;
    std::function<void()> tap_;
};

}  // namespace test
