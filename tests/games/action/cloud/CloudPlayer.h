#pragma once
// A scripted player of the cloud game that reads the scene as a player reads the screen:
// which cloud the avatar rolls on and where the next one stands. On a cloud it holds the
// finger on the side that leans the clouds so the avatar rolls toward the next cloud at an
// even pace, and lets go once the lean is right.
#include <algorithm>
#include <cmath>
#include <functional>

#include "games/action/cloud/GameCloud_Cloud.h"
#include "games/action/cloud/GameCloud_Control.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/scene/Object.h"

namespace test {

class CloudPlayer {
public:
    // `press(x)` presses the primary pointer at screen x (pixels of a 1080-wide screen);
    // `release()` lets go. Called at most once a frame each.
    CloudPlayer(GameCloud_Control& game, std::function<void(float)> press,
                std::function<void()> release)
        : game_(game), press_(std::move(press)), release_(std::move(release)) {}

    // Decides this frame's input.
    void Step() {
        const eng::Vec3 me = game_._CHA_Tran->position();
        const float vx = game_._CHA_Bodie->velocity().x;
        // In the air the cloud it falls to is the one after the last it rolled on: the lean
        // is set for that one before it lands, so it lands braking.
        const GameCloud_Cloud* on = Support(me);
        if (on) {
            last_ = on;
        } else if (last_) {
            on = Target(*last_);
        }
        const GameCloud_Cloud* next = on ? Target(*on) : nullptr;
        int side = 0;  // -1 left half, +1 right half
        if (next) {
            // Roll toward the target at a walking pace: lean the cloud the way the speed falls
            // short, clockwise (angle down) to speed up toward +x. A target straight below is
            // reached over the end that faces the middle column, slowly.
            const float x = on->object().position().x;
            float dx = next->object().position().x - x;
            float pace = kPace;
            if (std::abs(dx) < 0.1f) {
                dx = x > 0 ? -1 : 1;
                pace = kPace * 0.5f;
            }
            const float wanted =
                std::clamp(-kLean * ((dx > 0 ? pace : -pace) - vx), -kMaxTilt, kMaxTilt);
            const float angle = game_._CurrentAngle;
            if (angle > wanted + 0.5f) side = 1;
            if (angle < wanted - 0.5f) side = -1;
        }
        if (side != held_) {
            if (held_ != 0) release_();
            if (side != 0) press_(side > 0 ? 900.0f : 180.0f);
            held_ = side;
        }
    }

private:
    static constexpr float kPace = 0.9f;  // units per second along the cloud
    static constexpr float kLean = 10;    // degrees of tilt per unit/s short of the pace
    static constexpr float kMaxTilt = 20;

    // The cloud the avatar rests or rolls on: just below its middle, within a cloud's half
    // width and a bit; none in the air.
    const GameCloud_Cloud* Support(eng::Vec3 me) const {
        const GameCloud_Cloud* best = nullptr;
        float bestY = -1e9f;
        for (const GameCloud_Cloud* c : game_._PoolObs) {
            const eng::Vec3 p = c->object().position();
            if (p.y < me.y && me.y - p.y < 0.8f && p.y > bestY && std::abs(p.x - me.x) < 1.15f) {
                best = c;
                bestY = p.y;
            }
        }
        return best;
    }
    // The cloud placed right after `c`, 1.5 below it.
    const GameCloud_Cloud* Below(const GameCloud_Cloud& c, int rows = 1) const {
        const float y = c.object().position().y - game_.yDistanceForCloud * float(rows);
        for (const GameCloud_Cloud* o : game_._PoolObs)
            if (std::abs(o->object().position().y - y) < 0.01f) return o;
        return nullptr;
    }
    // Where to roll from `c`: the next cloud, unless it stands across the whole column; then
    // the avatar drops through the gap to the one after it.
    const GameCloud_Cloud* Target(const GameCloud_Cloud& c) const {
        const GameCloud_Cloud* next = Below(c);
        if (next && std::abs(next->object().position().x - c.object().position().x) > 2.5f)
            if (const GameCloud_Cloud* after = Below(c, 2)) return after;
        return next;
    }

    GameCloud_Control& game_;
    std::function<void(float)> press_;
    std::function<void()> release_;
    int held_ = 0;
    const GameCloud_Cloud* last_ = nullptr;
};

}  // namespace test
