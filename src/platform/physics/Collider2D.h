#pragma once
// Colliders: shapes on an object's body, in the object's local units (meters for world
// objects, canvas units for UI objects), scaled by the object's scale. A trigger is a sensor:
// it reports enters and exits and never pushes.
//
// Setters may be used at any time; a change (or a change of the object's scale) rebuilds the
// shape before the next step.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

class b2Fixture;
class b2Shape;

namespace eng {

class PhysicsWorld;

class Collider2D : public Component {
public:
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool on) {
        isTrigger_ = on;
        Changed();
    }
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 o) {
        offset_ = o;
        Changed();
    }
    float friction() const { return friction_; }
    void SetFriction(float f) {
        friction_ = f;
        Changed();
    }
    float bounciness() const { return bounciness_; }
    void SetBounciness(float b) {
        bounciness_ = b;
        Changed();
    }

    void OnCreate() override;
    void OnDestroy() override;

    // Shapes in meters for this scale (object scale times meters per unit); none when
    // degenerate. Box2D shapes are small value types, so they are returned whole.
    struct Shapes;
    virtual void BuildShapes(Vec2 scale, Shapes& out) const = 0;

protected:
    void Changed() { dirty_ = true; }

private:
    friend class PhysicsWorld;
    bool isTrigger_ = false;
    Vec2 offset_;
    float friction_ = 0.4f, bounciness_ = 0;
    PhysicsWorld* world_ = nullptr;
    std::vector<b2Fixture*> fixtures_;
    uint32_t id_ = 0;
    bool dirty_ = false;
    bool built_ = false;
    Vec2 builtScale_;
};

class BoxCollider2D : public Collider2D {
public:
    explicit BoxCollider2D(Vec2 size = {1, 1}) : size_(size) {}
    Vec2 size() const { return size_; }
    void SetSize(Vec2 s) {
        size_ = s;
        Changed();
    }
    void BuildShapes(Vec2 scale, Shapes& out) const override;

private:
    Vec2 size_;
};

class CircleCollider2D : public Collider2D {
public:
    explicit CircleCollider2D(float radius = 0.5f) : radius_(radius) {}
    float radius() const { return radius_; }
    void SetRadius(float r) {
        radius_ = r;
        Changed();
    }
    void BuildShapes(Vec2 scale, Shapes& out) const override;

private:
    float radius_;
};

// The colliders made from a list of points, in the object's local units.
class PointsCollider2D : public Collider2D {
public:
    PointsCollider2D() = default;
    explicit PointsCollider2D(std::vector<Vec2> points) : points_(std::move(points)) {}
    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> p) {
        points_ = std::move(p);
        Changed();
    }

protected:
    std::vector<Vec2> points_;
};

// A closed polygon, any simple outline (concave ones are split into triangles).
class PolygonCollider2D : public PointsCollider2D {
public:
    using PointsCollider2D::PointsCollider2D;
    void BuildShapes(Vec2 scale, Shapes& out) const override;
};

// An open line through the points (two-sided segments).
class EdgeCollider2D : public PointsCollider2D {
public:
    using PointsCollider2D::PointsCollider2D;
    void BuildShapes(Vec2 scale, Shapes& out) const override;
};

}  // namespace eng
