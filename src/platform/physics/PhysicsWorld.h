#pragma once
// The 2D physics world: one Box2D world per engine (engine.service<PhysicsWorld>()), stepped
// in Phase::FixedStep (1/50 s, 8 velocity and 3 position iterations).
//
// Units. World objects are in meters (Object::position()), angles in degrees on our side and
// radians inside Box2D. UI objects (those with a RectTransform) live in the same Box2D world;
// their canvas units map to meters by kCanvasUnitsPerMeter, and everything a RigidBody2D or a
// collider of a UI object takes or gives (sizes, positions, velocities, forces) is in canvas
// units. Gravity stays in m/s^2, so it pulls UI bodies at 100 times its value in canvas units
// (games with UI bodies set it to zero).
//
// One step:
//  1. bodies are brought up to date with their objects: bodies of inactive objects are
//     disabled; a body whose object code moved or rotated is teleported there; colliders whose
//     settings or object scale changed are rebuilt; pending single-step forces are applied;
//  2. b2World::Step;
//  3. dynamic and kinematic bodies write their position and rotation back to their objects;
//  4. contact notifications gathered during 1-3 are delivered, after the step: trigger exits,
//     then trigger enters, then collision starts, each list in the order found, first to the
//     components of one object and then of the other, naming the other.
//
// Which pairs report:
//  - OnTriggerEnter / OnTriggerExit when at least one of the two colliders is a trigger, once
//    per collider pair (a polygon split into several pieces still reports once).
//    OnCollisionStart when two solid colliders begin touching.
//  - At least one body must be dynamic or kinematic: two static colliders never report.
//    Box2D itself makes contacts only when a dynamic body is involved, so trigger pairs of a
//    kinematic body with a static or another kinematic one (an avatar moved by code through a
//    sensor) are found by an overlap test after each step.
//  - When a pair stops touching because one object was deactivated or its collider disabled,
//    the exit is reported (the deactivated side does not hear it, see below). When one object
//    was destroyed nothing is reported: there is no object left to name.
//  - A component hears notifications while it is enabled and its object is alive and active
//    in the hierarchy.
//
// Objects without a RigidBody2D get a static body, or a kinematic one that follows its
// object when an ancestor has a RigidBody2D (colliders on a moving body's children); pieces
// moved by the same RigidBody2D never touch each other.
#include <box2d/box2d.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/scene/Engine.h"

namespace eng {

class Collider2D;
class RigidBody2D;
class RectTransform;

class PhysicsWorld : public Service {
public:
    // A UI object at canvas point p sits in the Box2D world at p / kCanvasUnitsPerMeter meters.
    static constexpr float kCanvasUnitsPerMeter = 100.0f;
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    Vec2 gravity() const;
    void SetGravity(Vec2 g);

    // One fixed step of `dt` seconds with its notifications (the FixedStep hook calls it).
    void Step(float dt);

    size_t bodyCount() const { return entries_.size(); }
    b2World& box2d() { return *world_; }
    Engine& engine() const { return *engine_; }

private:
    friend class Collider2D;
    friend class RigidBody2D;

    struct Entry {
        Object* obj = nullptr;
        ObjRef ref;
        RectTransform* rect = nullptr;  // UI object: canvas units
        b2Body* body = nullptr;
        RigidBody2D* rb = nullptr;
        const Object* owner = nullptr;  // the object whose RigidBody2D moves this body
        bool followsAncestor = false;   // no own RigidBody2D, but an ancestor has one
        std::vector<Collider2D*> colliders;
        Vec2 lastPos;  // object's pose as read after the last sync, in its own units
        float lastRot = 0;
    };
    struct Pair {
        uint64_t key;
        ObjRef a, b;
    };
    class Listener;

    // ---- used by the components ----
    void Attach(RigidBody2D& rb);
    void Detach(RigidBody2D& rb);
    void Attach(Collider2D& c);
    void Detach(Collider2D& c);
    static bool SameOwner(b2Body* a, b2Body* b);

    Entry& EntryFor(Object& o);
    void DropIfEmpty(Entry& e);
    void ApplyType(Entry& e);
    void BuildFixtures(Entry& e, Collider2D& c);
    void DestroyFixtures(Collider2D& c);
    float UnitsToMeters(const Entry& e) const;
    void ReadPose(const Entry& e, Vec2& pos, float& rot) const;
    void SyncIn();
    void SyncOut();
    void GatherTriggerPairs();
    void AddTouch(b2Fixture* fa, b2Fixture* fb);
    void Deliver();

    Engine* engine_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<Listener> listener_;
    int hook_ = 0;
    std::vector<std::unique_ptr<Entry>> entries_;  // creation order: steps are repeatable
    std::unordered_map<Object*, Entry*> byObject_;
    uint32_t nextColliderId_ = 1;

    // Trigger pairs touching after the last step, and this step's (built in GatherTriggerPairs).
    std::vector<Pair> triggerPairs_, nextPairs_;
    std::unordered_map<uint64_t, size_t> nextIndex_;
    struct Event {
        enum Kind { Exit, Enter, Collide } kind;
        ObjRef a, b;
    };
    std::vector<Event> collisions_, pending_;
    static void Send(Event::Kind kind, const ObjRef& to, const ObjRef& other);
};

}  // namespace eng
