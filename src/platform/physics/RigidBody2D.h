#pragma once
// A 2D physics body on its object. Settings may be given before the object's OnCreate (the
// scene builder) or changed at any time; they reach Box2D at once when the body exists.
//
// Forces are continuous-mode and last ONE step: AddForce / AddTorque given during a frame are
// applied in the next fixed step and then cleared (a single-step force), so F on mass m gives
// a velocity change of F / m * 1/50 s. Kinematic and static bodies ignore them.
//
// On a UI object positions, velocities and forces are in canvas units (torques in canvas
// units squared); angles and angular velocities are degrees and degrees per second.
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

class b2Body;

namespace eng {

class PhysicsWorld;

enum class BodyType { Dynamic, Kinematic, Static };

class RigidBody2D : public Component {
public:
    explicit RigidBody2D(BodyType type = BodyType::Dynamic) : type_(type) {}
    ~RigidBody2D() override;

    BodyType bodyType() const { return type_; }
    void SetBodyType(BodyType t);
    bool isKinematic() const { return type_ == BodyType::Kinematic; }
    // true: kinematic, false: dynamic.
    void SetKinematic(bool on) { SetBodyType(on ? BodyType::Kinematic : BodyType::Dynamic); }

    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    float angularVelocity() const;  // degrees per second, counter-clockwise
    void SetAngularVelocity(float degreesPerSecond);

    void AddForce(Vec2 f) { force_ += f; }
    void AddTorque(float t) { torque_ += t; }
    Vec2 pendingForce() const { return force_; }

    float mass() const { return mass_; }
    void SetMass(float m);
    // Rotational inertia about the centre, in the body's units (canvas units squared times
    // mass on a UI object). 0, the default, takes it from the colliders' shapes; a set value
    // holds whatever the colliders are, so a body may turn without colliders of its own and
    // keep its feel while its object is scaled.
    float inertia() const { return inertia_; }
    void SetInertia(float i);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float s);
    float linearDrag() const { return linearDrag_; }
    void SetLinearDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d);
    bool fixedRotation() const { return fixedRotation_; }
    void SetFixedRotation(bool on);
    // Continuous collision against other moving bodies: only for the few fast ones.
    bool bullet() const { return bullet_; }
    void SetBullet(bool on);

    void OnCreate() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    void ApplySettings();
    void ApplyMass();
    float LinearScale() const;  // meters per object unit

    BodyType type_;
    Vec2 velocity_;
    float angularVelocity_ = 0;
    Vec2 force_;
    float torque_ = 0;
    float mass_ = 1, inertia_ = 0, gravityScale_ = 1, linearDrag_ = 0, angularDrag_ = 0.05f;
    bool fixedRotation_ = false, bullet_ = false;
    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    bool ui_ = false;
};

}  // namespace eng
