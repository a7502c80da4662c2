/*
 * Turns collider settings into Box2D shapes in meters and connects colliders to the PhysicsWorld.
 * Each BuildShapes adds the offset before scaling, appends to the caller's lists and leaves out
 * degenerate shapes. Polygon outlines go through AddPolygonPieces, which cleans them and then
 * emits either one convex piece or triangles. A collider attaches in OnCreate and detaches in
 * OnDestroy or its destructor, whichever finds world_ set.
 */
#include "platform/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/ShapeList.h"
#include "platform/scene/Object.h"

namespace eng {
namespace {

// Below this a piece would be welded away by Box2D (and replaced by a 2 x 2 box).
constexpr float kMinArea = b2_linearSlop * b2_linearSlop;

float Cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) {
    return b2Cross(a - o, b - o);
}

// Shoelace sum, positive for counter-clockwise outlines: the unit square gives (0 + 1 + 1 + 0) / 2
// = 1.
float SignedArea(const std::vector<b2Vec2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) a += b2Cross(p[i], p[(i + 1) % p.size()]);
    return a * 0.5f;
}

bool AddConvex(const b2Vec2* p, int n, std::vector<b2PolygonShape>& out) {
    std::vector<b2Vec2> v(p, p + n);
    if (std::abs(SignedArea(v)) < kMinArea) return false;
    b2PolygonShape s;
    s.Set(p, n);
    out.push_back(s);
    return true;
}

b2Vec2 Scaled(Vec2 p, Vec2 offset, Vec2 scale) {
    return {(p.x + offset.x) * scale.x, (p.y + offset.y) * scale.y};
}

}  // namespace

void AddPolygonPieces(std::vector<b2Vec2> pts, std::vector<b2PolygonShape>& out) {
    // Drop repeated points (closing point included) that Box2D would weld.
    std::vector<b2Vec2> p;
    for (b2Vec2 v : pts)
        if (p.empty() || b2DistanceSquared(p.back(), v) > 0.25f * b2_linearSlop * b2_linearSlop)
            p.push_back(v);
    while (p.size() > 1 &&
           b2DistanceSquared(p.front(), p.back()) <= 0.25f * b2_linearSlop * b2_linearSlop)
        p.pop_back();
    if (p.size() < 3) return;
    // The corner tests below read a positive cross product as convex, so the outline must run
    // counter-clockwise. A mirroring scale such as (-1, 1) reverses the order of the points.
    if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());

    bool convex = true;
    for (size_t i = 0; i < p.size() && convex; ++i)
        convex = Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) >= 0;
    // A convex outline with too many vertices for one Box2D polygon falls through to the clipping
    // below.
    if (convex && int(p.size()) <= b2_maxPolygonVertices) {
        AddConvex(p.data(), int(p.size()), out);
        return;
    }

    // Ear clipping: outlines here are a handful of points.
    std::vector<b2Vec2> rest = p;
    // Each pass cuts off one corner, so an outline of 6 points takes 3 passes plus the final
    // triangle.
    while (rest.size() > 3) {
        size_t n = rest.size();
        bool clipped = false;
        for (size_t i = 0; i < n; ++i) {
            b2Vec2 a = rest[(i + n - 1) % n], b = rest[i], c = rest[(i + 1) % n];
            if (Cross(a, b, c) <= 0) continue;  // reflex corner
            bool inside = false;
            for (size_t j = 0; j < n && !inside; ++j) {
                if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
                b2Vec2 q = rest[j];
                // Points on the triangle's border count as inside, so no ear is cut along a vertex
                // that touches it.
                inside = Cross(a, b, q) >= 0 && Cross(b, c, q) >= 0 && Cross(c, a, q) >= 0;
            }
            if (inside) continue;
            b2Vec2 tri[3] = {a, b, c};
            AddConvex(tri, 3, out);
            rest.erase(rest.begin() + long(i));
            clipped = true;
            break;
        }
        if (!clipped) return;  // not a simple outline: keep what was found
    }
    AddConvex(rest.data(), 3, out);
}

Collider2D::~Collider2D() {
    if (world_) world_->Detach(*this);
}

void Collider2D::OnCreate() {
    engine().service<PhysicsWorld>().Attach(*this);
}

void Collider2D::OnDestroy() {
    if (world_) world_->Detach(*this);
}

void BoxCollider2D::BuildShapes(Vec2 scale, Shapes& out) const {
    float hx = std::abs(size_.x * scale.x) * 0.5f, hy = std::abs(size_.y * scale.y) * 0.5f;
    // hx and hy are half extents, so 4 * hx * hy is the full area.
    if (4 * hx * hy < kMinArea) return;
    b2PolygonShape s;
    s.SetAsBox(hx, hy, Scaled({0, 0}, offset(), scale), 0);
    out.polygons.push_back(s);
}

void CircleCollider2D::BuildShapes(Vec2 scale, Shapes& out) const {
    // The shape stays a circle under uneven scale by following the larger axis: radius 0.5 at
    // scale (2, 3) becomes 1.5.
    float r = radius_ * std::max(std::abs(scale.x), std::abs(scale.y));
    if (r < b2_linearSlop) return;
    b2CircleShape s;
    s.m_radius = r;
    s.m_p = Scaled({0, 0}, offset(), scale);
    out.circles.push_back(s);
}

void PolygonCollider2D::BuildShapes(Vec2 scale, Shapes& out) const {
    std::vector<b2Vec2> pts;
    pts.reserve(points_.size());
    for (Vec2 p : points_) pts.push_back(Scaled(p, offset(), scale));
    AddPolygonPieces(std::move(pts), out.polygons);
}

void EdgeCollider2D::BuildShapes(Vec2 scale, Shapes& out) const {
    // Writing i + 1 < size() keeps an empty list from wrapping the unsigned size; n points give at
    // most n - 1 segments.
    for (size_t i = 0; i + 1 < points_.size(); ++i) {
        b2Vec2 a = Scaled(points_[i], offset(), scale), b = Scaled(points_[i + 1], offset(), scale);
        if (b2DistanceSquared(a, b) < b2_linearSlop * b2_linearSlop) continue;
        b2EdgeShape s;
        s.SetTwoSided(a, b);
        out.edges.push_back(s);
    }
}

}  // namespace eng
