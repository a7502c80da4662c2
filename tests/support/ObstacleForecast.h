#pragma once
// What a scripted player of a climbing game sees ahead: where the obstacle pieces will stand
// some frames from now, from their path movers and rotators (on the piece or any ancestor),
// as boxes to test a climber's circle against. Mover quirks of a frame (the pause on reaching
// a point, the random reversals) are left out: players keep a margin.
#include <vector>

#include "platform/scene/Math.h"

namespace eng {
class Object;
}

namespace test {

struct PieceBox {
    eng::Vec2 centre;
    eng::Vec2 half;  // world units
    float degrees = 0;
    // Distance from `p` to the box's outline, 0 inside.
    float DistanceTo(eng::Vec2 p) const;
};

class ObstacleForecast {
public:
    // Every piece (with a box collider) below `root` that is active.
    ObstacleForecast(const std::vector<eng::Object*>& roots, float frameTime);
    // The boxes `frames` frames from now.
    void At(int frames, std::vector<PieceBox>& out) const;
    size_t pieceCount() const { return pieces_.size(); }

private:
    struct Pose {
        eng::Vec2 pos;
        float degrees;
        eng::Vec2 scale;
    };
    Pose WorldAt(const eng::Object& o, int frames) const;
    eng::Vec3 LocalPositionAt(const eng::Object& o, int frames) const;

    std::vector<const eng::Object*> pieces_;
    std::vector<eng::Vec2> sizes_;
    float dt_;
};

}  // namespace test
