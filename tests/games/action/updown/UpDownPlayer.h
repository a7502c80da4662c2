#pragma once
// A scripted player of the up-down game that reads the scene as a player reads the screen:
// it sees where each crossing monster is and how fast it goes, and where the avatar is and
// how fast it runs. Resting at an end, it sets off only when the whole run to the other end
// stays clear of every monster; on the way it turns back when going on would meet one and
// turning would not.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "core/LiteMoveUI_Path.h"
#include "games/action/updown/GameUpDown_Control.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/ui/RectTransform.h"

namespace test {

class UpDownPlayer {
public:
    // Where the stops hold the avatar, canvas units from the middle.
    static constexpr float kRestY = 540;
    // The avatar's collider and a monster's, with a margin for the frames a tap takes.
    static constexpr float kReach = 34 + 42 + 14;
    static constexpr float kDt = 1.0f / 60;
    static constexpr int kHorizon = 3 * 60;  // a whole run at the slowest pace, and some

    // `tap()` presses and releases the primary pointer once.
    UpDownPlayer(GameUpDown_Control& game, std::function<void()> tap)
        : game_(game), tap_(std::move(tap)) {}

    // Looks once this frame and taps when that is the better plan; told to `leave`, it runs
    // from end to end without looking. True when it tapped.
    bool Step(bool leave = false) {
        if (!game_._ImPlaying || !game_._CHA_Tran || !game_._CHA_Bodie) return false;
        const float y = game_._CHA_Tran->anchoredPosition().y;
        const float v = game_._CHA_Bodie->velocity().y;
        const bool resting = std::abs(v) < 1 && std::abs(y) > kRestY - 2;
        // A tap sends the avatar the other way than its last push, at the push's speed.
        const float speed = game_._FORCE_Current / game_._CHA_Bodie->mass() / 50;
        const float turned = game_._GoingUp ? -speed : speed;
        bool tap = false;
        if (leave) {
            tap = resting;
        } else {
            Look();
            if (resting) {
                tap = Survives(y, turned) >= kHorizon;
            } else {
                const int goOn = Survives(y, v);
                tap = goOn < kHorizon && Survives(y, turned) > goOn;
            }
        }
        if (tap) tap_();
        return tap;
    }

private:
    // A crossing monster as seen now: it runs to the end of its path and stops there.
    struct Seen {
        eng::Vec2 at, velocity;
        float runs;  // seconds until it reaches the end
        eng::Vec2 After(float t) const { return at + velocity * std::min(t, runs); }
    };

    void Look() {
        seen_.clear();
        for (eng::Object* m : game_._PoolObs) {
            if (!m->activeSelf()) continue;
            const eng::Vec2 now = m->get<eng::RectTransform>()->anchoredPosition();
            const auto* path = m->get<LiteMoveUI_Path>();
            Seen s{now, {0, 0}, 0};
            if (path && path->_ENABLE && path->pCOUNT < int(path->_PathPoint.size())) {
                const eng::Vec2 d = path->_PathPoint[size_t(path->pCOUNT)] - now;
                const float left = d.Length();
                if (left > 0) {
                    s.velocity = d * (path->_SPEED / left);
                    s.runs = left / path->_SPEED;
                }
            }
            seen_.push_back(s);
        }
    }
    // Frames the avatar from `y` at speed `v` stays clear of every monster, up to the horizon;
    // the stops hold it at the ends.
    int Survives(float y, float v) const {
        for (int f = 1; f <= kHorizon; ++f) {
            y = std::clamp(y + v * kDt, -kRestY, kRestY);
            for (const Seen& m : seen_) {
                const eng::Vec2 at = m.After(float(f) * kDt);
                if (std::hypot(at.x, at.y - y) < kReach) return f - 1;
            }
        }
        return kHorizon;
    }

    GameUpDown_Control& game_;
    std::function<void()> tap_;
    std::vector<Seen> seen_;
};

}  // namespace test
