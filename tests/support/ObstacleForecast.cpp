#include "support/ObstacleForecast.h"

#include <algorithm>
#include <cmath>

#include "core/LiteMove_PathMove.h"
#include "core/LiteMove_RotateFull.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Object.h"

namespace test {

using namespace eng;

float PieceBox::DistanceTo(Vec2 p) const {
    const Vec2 local = Rotate(Vec2{p.x - centre.x, p.y - centre.y}, -degrees);
    const float dx = std::max(std::abs(local.x) - half.x, 0.0f);
    const float dy = std::max(std::abs(local.y) - half.y, 0.0f);
    return std::sqrt(dx * dx + dy * dy);
}

ObstacleForecast::ObstacleForecast(const std::vector<Object*>& roots, float frameTime)
    : dt_(frameTime) {
    std::vector<BoxCollider2D*> boxes;
    for (Object* root : roots)
        if (root && root->activeInHierarchy()) root->getAllInChildren(boxes, false);
    for (BoxCollider2D* box : boxes) {
        pieces_.push_back(&box->object());
        sizes_.push_back(box->size());
    }
}

Vec3 ObstacleForecast::LocalPositionAt(const Object& o, int frames) const {
    const auto* path = o.get<LiteMove_PathMove>();
    if (!path || !path->_ENABLE || path->_PathPoint.empty()) return o.localPosition;
    const auto& pts = path->_PathPoint;
    float left = path->_SPEED * dt_ * float(frames);
    Vec3 at = o.localPosition;
    size_t next = size_t(std::clamp(path->pCOUNT, 0, int(pts.size()) - 1));
    // Legs of the loop in turn until the distance is used up (a closed loop repeats).
    for (int guard = 0; guard < 64 && left > 0; ++guard) {
        const Vec3 d = pts[next] - at;
        const float len = std::sqrt(d.SqrLength());
        if (len >= left) return at + d * (left / len);
        left -= len;
        at = pts[next];
        next = (next + 1) % pts.size();
    }
    return at;
}

ObstacleForecast::Pose ObstacleForecast::WorldAt(const Object& o, int frames) const {
    const Vec3 lp = LocalPositionAt(o, frames);
    float local = o.localRotation;
    if (const auto* turn = o.get<LiteMove_RotateFull>(); turn && turn->_ENABLE)
        local += turn->rAngle * float(frames);
    if (!o.parent()) return {lp.xy(), local, o.localScale};
    const Pose p = WorldAt(*o.parent(), frames);
    const Vec2 d = Rotate(Vec2::Scale(lp.xy(), p.scale), p.degrees);
    return {{p.pos.x + d.x, p.pos.y + d.y}, p.degrees + local, Vec2::Scale(p.scale, o.localScale)};
}

void ObstacleForecast::At(int frames, std::vector<PieceBox>& out) const {
    out.clear();
    for (size_t k = 0; k < pieces_.size(); ++k) {
        const Pose p = WorldAt(*pieces_[k], frames);
        out.push_back(
            {p.pos,
             {sizes_[k].x * 0.5f * std::abs(p.scale.x), sizes_[k].y * 0.5f * std::abs(p.scale.y)},
             p.degrees});
    }
}

}  // namespace test
