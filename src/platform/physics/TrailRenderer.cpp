/*
 * Records where the object has been and turns that into a band of triangles. OnLateUpdate drops
 * the expired points and adds new ones to points_; WorldBounds and Draw then both have Ribbon
 * rebuild the shared scratch list ribbon_, so neither relies on the other having run first.
 */
#include "platform/physics/TrailRenderer.h"

#include <algorithm>

#include "platform/gfx/Graphics.h"
#include "platform/scene/Engine.h"

namespace eng {

void TrailRenderer::Expire(double now) {
    // Points are appended in clock order, so the first one still young enough ends the expired
    // run; if there is none, the whole list is erased.
    auto alive = std::find_if(points_.begin(), points_.end(),
                              [&](const Point& p) { return now - p.time <= time; });
    points_.erase(points_.begin(), alive);
}

void TrailRenderer::OnLateUpdate() {
    double now = engine().time();
    Expire(now);
    if (!emitting) return;
    Vec2 pos = object().position().xy();
    if (points_.empty() || (pos - points_.back().pos).Length() >= minVertexDistance)
        points_.push_back({pos, now});
}

void TrailRenderer::Ribbon(std::vector<Point>& out) const {
    out.assign(points_.begin(), points_.end());
    if (!emitting) return;
    Vec2 head = object().position().xy();
    // The last stored point can lag behind the object by up to minVertexDistance, so the live
    // position closes the gap. An equal position is skipped to avoid a zero-length last piece.
    if (out.empty() || !(out.back().pos == head)) out.push_back({head, engine().time()});
}

bool TrailRenderer::WorldBounds(Rect& out) const {
    Ribbon(ribbon_);
    if (ribbon_.size() < 2) return false;
    float pad = std::max(startWidth, endWidth) * 0.5f;
    float x0 = ribbon_[0].pos.x, x1 = x0, y0 = ribbon_[0].pos.y, y1 = y0;
    for (const Point& p : ribbon_) {
        x0 = std::min(x0, p.pos.x);
        x1 = std::max(x1, p.pos.x);
        y0 = std::min(y0, p.pos.y);
        y1 = std::max(y1, p.pos.y);
    }
    out = {x0 - pad, y0 - pad, x1 - x0 + 2 * pad, y1 - y0 + 2 * pad};
    return true;
}

void TrailRenderer::Draw(Graphics& g, const CameraView& view) {
    Ribbon(ribbon_);
    size_t n = ribbon_.size();
    if (n < 2 || time <= 0) return;
    double now = engine().time();
    verts_.clear();
    idx_.clear();
    for (size_t i = 0; i < n; ++i) {
        Vec2 s = view.ToDraw(ribbon_[i].pos);
        // The direction at a point runs from its previous to its next neighbour; an end point
        // stands in for its own missing neighbour.
        Vec2 d = view.ToDraw(ribbon_[std::min(i + 1, n - 1)].pos) -
                 view.ToDraw(ribbon_[i > 0 ? i - 1 : 0].pos);
        float len = d.Length();
        // Coinciding neighbours give length 0, and the fixed normal avoids dividing by it.
        Vec2 normal = len > 0 ? Vec2{-d.y / len, d.x / len} : Vec2{0, 1};
        // With time 0.4, a point 0.1 s old gets age 0.25; widths 0.2 to 0 then give 0.15 there.
        float age = Clamp01(float((now - ribbon_[i].time) / time));
        float half = Lerp(startWidth, endWidth, age) * 0.5f * view.pixelsPerUnit;
        Color c = Lerp(startColor, endColor, age);
        verts_.push_back({s + normal * half, {0, 0}, c});
        verts_.push_back({s - normal * half, {0, 1}, c});
        if (i + 1 < n) {
            // Point i owns vertices 2i and 2i + 1, so i = 1 gives triangles 2,3,4 and 3,5,4.
            int k = int(i) * 2;
            idx_.insert(idx_.end(), {k, k + 1, k + 2, k + 1, k + 3, k + 2});
        }
    }
    g.DrawTriangles(nullptr, verts_.data(), int(verts_.size()), idx_.data(), int(idx_.size()));
}

}  // namespace eng
