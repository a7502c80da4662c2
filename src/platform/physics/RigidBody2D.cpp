/*
 * Keeps a body's settings in object units and hands them to Box2D, with lengths converted by
 * LinearScale, once PhysicsWorld has attached the component. Setters store the value first, so one
 * given without a body is applied on Attach. Box2D recomputes mass by itself after some changes,
 * and ApplyMass has to follow those.
 */
#include "platform/physics/RigidBody2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Object.h"

namespace eng {

RigidBody2D::~RigidBody2D() {
    // Detach clears world_, so after OnDestroy this does nothing.
    if (world_) world_->Detach(*this);
}

void RigidBody2D::OnCreate() {
    engine().service<PhysicsWorld>().Attach(*this);
}

void RigidBody2D::OnDestroy() {
    if (world_) world_->Detach(*this);
}

float RigidBody2D::LinearScale() const {
    return ui_ ? 1.0f / PhysicsWorld::kCanvasUnitsPerMeter : 1.0f;
}

void RigidBody2D::SetBodyType(BodyType t) {
    if (t == type_) return;
    type_ = t;
    if (world_ && body_)
        world_->ApplyType(*reinterpret_cast<PhysicsWorld::Entry*>(body_->GetUserData().pointer));
}

// With a body, the live Box2D value is returned. velocity_ holds only the last value set, which is
// what callers get before Attach and after Detach.
Vec2 RigidBody2D::velocity() const {
    if (!body_) return velocity_;
    b2Vec2 v = body_->GetLinearVelocity();
    float k = LinearScale();
    return {v.x / k, v.y / k};
}

void RigidBody2D::SetVelocity(Vec2 v) {
    velocity_ = v;
    float k = LinearScale();
    if (body_) body_->SetLinearVelocity({v.x * k, v.y * k});
}

float RigidBody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRad2Deg : angularVelocity_;
}

void RigidBody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

void RigidBody2D::SetMass(float m) {
    mass_ = std::max(m, 1e-4f);
    ApplyMass();
}

void RigidBody2D::SetInertia(float i) {
    inertia_ = std::max(i, 0.0f);
    ApplyMass();
}

void RigidBody2D::SetGravityScale(float s) {
    gravityScale_ = s;
    ApplySettings();
}

void RigidBody2D::SetLinearDrag(float d) {
    linearDrag_ = std::max(d, 0.0f);
    ApplySettings();
}

void RigidBody2D::SetAngularDrag(float d) {
    angularDrag_ = std::max(d, 0.0f);
    ApplySettings();
}

void RigidBody2D::SetFixedRotation(bool on) {
    fixedRotation_ = on;
    ApplySettings();
    // Box2D recomputes mass from fixture density when this flag changes, so the scene's mass is
    // put back.
    ApplyMass();
}

void RigidBody2D::SetBullet(bool on) {
    bullet_ = on;
    ApplySettings();
}

void RigidBody2D::ApplySettings() {
    if (!body_) return;
    body_->SetGravityScale(gravityScale_);
    body_->SetLinearDamping(linearDrag_);
    body_->SetAngularDamping(angularDrag_);
    if (body_->IsFixedRotation() != fixedRotation_) body_->SetFixedRotation(fixedRotation_);
    body_->SetBullet(bullet_);
}

void RigidBody2D::ApplyMass() {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    // Mass is what the scene says, whatever the colliders' area; their shape still sets
    // how the mass spreads, so inertia is scaled by the same factor.
    body_->ResetMassData();
    b2MassData md;
    body_->GetMassData(&md);
    // A 2 by 1 m box at density 1 weighs 2; with mass_ 6 the factor is 3 and the inertia triples.
    float factor = md.mass > 0 ? mass_ / md.mass : 1.0f;
    md.mass = mass_;
    md.I *= factor;
    if (inertia_ > 0) {
        // Box2D's I is about the body origin: the set inertia about the centre, moved there.
        const float k = LinearScale();
        // On a UI object, inertia_ 20000 becomes 2; mass 1 with its centre 0.5 m from the origin
        // adds 0.25, giving 2.25.
        md.I = inertia_ * k * k + mass_ * b2Dot(md.center, md.center);
    }
    body_->SetMassData(&md);
}

}  // namespace eng
