#pragma once
// A scripted player of the planet game that reads the scene as a player reads the screen:
// standing on a planet, it follows the arrow with its eyes and taps the moment the line the
// avatar would fly along meets another planet that is no trap, before it meets a trap, taking
// the patrolling planets' movement into account.
#include <cmath>
#include <functional>

#include "core/LiteMove_PathMove.h"
#include "games/action/planet/GamePlanet_Control.h"
#include "games/action/planet/GamePlanet_Planet.h"
#include "platform/scene/Object.h"

namespace test {

class PlanetPlayer {
public:
    // `tap()` presses and releases the primary pointer once.
    PlanetPlayer(GamePlanet_Control& game, std::function<void()> tap)
        : game_(game), tap_(std::move(tap)) {}

    // Looks once this frame; taps when the jump lands on a safe planet higher up, or, told to
    // leave, when it meets no planet and goes up and out at a side (so the height it leaves at
    // is no lower than where it stands). True when it tapped.
    bool Step(bool leave = false) {
        GamePlanet_Planet* on = game_.planetUnderAvatar();
        if (!game_._ImPlaying || !game_._JumpAble || game_._Flying || !on) return false;
        const eng::Vec3 from = game_._CHA_Tran->position();
        const float turn = game_._CHA_Tran->rotation() * eng::kDeg2Rad;
        const eng::Vec2 dir{-std::sin(turn), std::cos(turn)};
        const GamePlanet_Planet* hit = FirstHit(*on, {from.x, from.y}, dir * 6.0f);
        const bool good = leave ? !hit && dir.y > 0.2f && std::abs(dir.x) > 0.4f
                                : hit && !hit->_IAmTheDead && hit->object().position().y > from.y;
        if (!good) return false;
        tap_();
        return true;
    }

private:
    // The first planet other than `on` that the flight from `p` at velocity `v` would touch
    // within the next three seconds, or null.
    const GamePlanet_Planet* FirstHit(const GamePlanet_Planet& on, eng::Vec2 p, eng::Vec2 v) {
        constexpr float kStep = 1.0f / 120;
        for (float t = 0; t < 3; t += kStep) {
            const eng::Vec2 me = p + v * t;
            for (const GamePlanet_Planet* planet : game_._PoolBlock) {
                if (planet == &on) continue;
                const eng::Vec2 at = Where(*planet, t);
                // Disc radius 4.25 and the avatar's reach 0.2, less a margin for a clean hit.
                const float reach = 4.25f * planet->object().localScale.x + 0.2f - 0.15f;
                if ((me - at).Length() < reach) return planet;
            }
        }
        return nullptr;
    }
    // Where a planet will be in `t` seconds: patrols run to their point at their speed.
    static eng::Vec2 Where(const GamePlanet_Planet& planet, float t) {
        const eng::Vec3 now = planet.object().position();
        const LiteMove_PathMove* patrol = planet._MyPatrolMovement;
        if (!patrol || !patrol->_ENABLE || patrol->_PathPoint.empty()) return {now.x, now.y};
        float x = now.x, left = patrol->_SPEED * t;
        size_t next = size_t(patrol->pCOUNT) % patrol->_PathPoint.size();
        for (int legs = 0; legs < 8 && left > 0; ++legs) {
            const float goal = patrol->_PathPoint[next].x;
            const float d = std::abs(goal - x);
            if (d >= left) {
                x += goal > x ? left : -left;
                left = 0;
            } else {
                x = goal;
                left -= d;
                next = (next + 1) % patrol->_PathPoint.size();
            }
        }
        return {x, now.y};
    }

    GamePlanet_Control& game_;
    std::function<void()> tap_;
};

}  // namespace test
