/*
 * Keeps a Box2D world in step with scene objects and reports their contacts to components. Each
 * object with a body or collider has one Entry, found through byObject_ and owned by entries_; the
 * Box2D body's user data points to that Entry, and a fixture's user data to its collider. Step
 * copies scene state in, simulates, copies poses out, works out trigger changes and only then
 * calls handlers, so the scene is not altered by them while bodies are being walked. Solid
 * contacts are counted by Listener as Box2D reports them, while trigger pairs are compared with
 * those of the previous step.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include "platform/physics/Collider2D.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/physics/ShapeList.h"
#include "platform/ui/RectTransform.h"

namespace eng {
namespace {

// Relies on BuildFixtures storing the collider in the fixture's user data. A fixture created
// directly through box2d() would have to carry one too, since the contact callbacks read it
// unchecked.
Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

// The smaller id goes into the high half, so both argument orders give one key: ids 5 and 2 give
// (2 << 32) | 5 = 8589934597, as do 2 and 5.
uint64_t PairKey(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return (uint64_t(a) << 32) | b;
}

// Box2D leaves resting bodies asleep when what they rest on moves or goes: wake them first.
void WakeTouching(b2Body* b) {
    if (b->GetType() == b2_dynamicBody) b->SetAwake(true);
    for (b2ContactEdge* ce = b->GetContactList(); ce; ce = ce->next) ce->other->SetAwake(true);
}

// Starts at the parent, so a RigidBody2D on the object itself does not count. Detach needs this,
// because the component being detached may still be on its object. The nearest ancestor wins.
const Object* BodyAbove(const Object& o) {
    for (const Object* p = o.parent(); p; p = p->parent())
        if (p->get<RigidBody2D>()) return p;
    return nullptr;
}

}  // namespace

// Pieces moved by one RigidBody2D (its own object and colliders on its children) never
// touch each other.
bool PhysicsWorld::SameOwner(b2Body* a, b2Body* b) {
    auto* ea = reinterpret_cast<const Entry*>(a->GetUserData().pointer);
    auto* eb = reinterpret_cast<const Entry*>(b->GetUserData().pointer);
    // Bodies with no owner are plain scenery; without the null test they would all count as one
    // owner.
    return ea->owner && ea->owner == eb->owner;
}

// Records solid contacts as they begin during the step; trigger pairs are read from the
// contact list afterwards (see GatherTriggerPairs), so nothing here reacts mid-step.
class PhysicsWorld::Listener : public b2ContactListener, public b2ContactFilter {
public:
    explicit Listener(PhysicsWorld& w) : w_(w) {}

    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        // A refusal here stops Box2D from making the contact at all, for sensors as well. The base
        // class still applies the fixtures' category, mask and group filter.
        return !SameOwner(fa->GetBody(), fb->GetBody()) && b2ContactFilter::ShouldCollide(fa, fb);
    }

    void BeginContact(b2Contact* c) override {
        b2Fixture* fa = c->GetFixtureA();
        b2Fixture* fb = c->GetFixtureB();
        if (fa->IsSensor() || fb->IsSensor()) return;
        Collider2D* a = ColliderOf(fa);
        Collider2D* b = ColliderOf(fb);
        // If a collider made of two triangles lands on a box, the count goes 1, 2 and one event is
        // queued. It must fall back to 0 in EndContact before the same pair can report again.
        if (++touching_[PairKey(a->id_, b->id_)] == 1)
            w_.collisions_.push_back({Event::Collide, a->object().ref(), b->object().ref()});
    }

    void EndContact(b2Contact* c) override {
        // Also called when a body is disabled or destroyed outside the step.
        auto it = touching_.find(
            PairKey(ColliderOf(c->GetFixtureA())->id_, ColliderOf(c->GetFixtureB())->id_));
        // Sensor contacts are not counted in BeginContact, so the key may be absent. Erasing at
        // zero keeps the map down to pairs that touch now.
        if (it != touching_.end() && --it->second <= 0) touching_.erase(it);
    }

private:
    PhysicsWorld& w_;
    // Touching fixture pairs per solid collider pair: a collision starts when the first
    // piece of one collider meets the other.
    std::unordered_map<uint64_t, int> touching_;
};

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(&engine),
      world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.8f))),
      listener_(std::make_unique<Listener>(*this)) {
    world_->SetContactListener(listener_.get());
    world_->SetContactFilter(listener_.get());
    hook_ = engine.AddHook(Phase::FixedStep, [this](float dt) { Step(dt); });
}

PhysicsWorld::~PhysicsWorld() {
    // The hook captures this, so it has to go before anything else is torn down.
    engine_->RemoveHook(hook_);
    // listener_ is declared after world_ and is therefore destroyed first; the world must not keep
    // pointers to it.
    world_->SetContactListener(nullptr);
    world_->SetContactFilter(nullptr);
    // Components normally leave first (objects go before services); cut any that did not.
    for (auto& e : entries_) {
        if (e->rb) {
            // With world_ null, the component's own destructor skips Detach and does not reach
            // into a world that is gone.
            e->rb->world_ = nullptr;
            e->rb->body_ = nullptr;
        }
        for (Collider2D* c : e->colliders) {
            c->world_ = nullptr;
            c->fixtures_.clear();
        }
    }
}

Vec2 PhysicsWorld::gravity() const {
    b2Vec2 g = world_->GetGravity();
    return {g.x, g.y};
}

// Box2D does not apply gravity to sleeping bodies, so resting ones would ignore the new value
// until something touched them.
void PhysicsWorld::SetGravity(Vec2 g) {
    world_->SetGravity({g.x, g.y});
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_dynamicBody) b->SetAwake(true);
}

float PhysicsWorld::UnitsToMeters(const Entry& e) const {
    return e.rect ? 1.0f / kCanvasUnitsPerMeter : 1.0f;
}

void PhysicsWorld::ReadPose(const Entry& e, Vec2& pos, float& rot) const {
    // UI objects: the pivot in canvas units; meters = canvas units / kCanvasUnitsPerMeter.
    pos = e.rect ? e.rect->WorldPosition() : e.obj->position().xy();
    rot = e.obj->rotation();
}

// Finds or creates the object's Entry and body. A new body starts static, or kinematic under a
// moving ancestor; a RigidBody2D of its own sets the real type later, in ApplyType. The reference
// stays valid while entries_ grows, because the vector holds pointers, but not after DropIfEmpty
// removes the Entry.
PhysicsWorld::Entry& PhysicsWorld::EntryFor(Object& o) {
    if (auto it = byObject_.find(&o); it != byObject_.end()) return *it->second;
    auto e = std::make_unique<Entry>();
    e->obj = &o;
    e->ref = o.ref();
    e->rect = o.get<RectTransform>();
    e->owner = o.get<RigidBody2D>() ? &o : BodyAbove(o);
    e->followsAncestor = e->owner && e->owner != &o;
    // Seeding the last pose keeps the first SyncIn from taking the starting position for a move by
    // code.
    ReadPose(*e, e->lastPos, e->lastRot);
    float k = UnitsToMeters(*e);
    b2BodyDef def;
    def.type = e->followsAncestor ? b2_kinematicBody : b2_staticBody;
    def.position = {e->lastPos.x * k, e->lastPos.y * k};
    def.angle = e->lastRot * kDeg2Rad;
    def.enabled = o.activeInHierarchy();
    def.userData.pointer = reinterpret_cast<uintptr_t>(e.get());
    e->body = world_->CreateBody(&def);
    Entry& ref = *e;
    byObject_[&o] = &ref;
    entries_.push_back(std::move(e));
    return ref;
}

// Call it last: when neither a RigidBody2D nor a collider is left, the Entry is freed and the
// caller's reference dangles.
void PhysicsWorld::DropIfEmpty(Entry& e) {
    if (e.rb || !e.colliders.empty()) return;
    // Must precede DestroyBody, which removes the contacts that lead to the neighbours.
    WakeTouching(e.body);
    world_->DestroyBody(e.body);
    byObject_.erase(e.obj);
    std::erase_if(entries_, [&](const std::unique_ptr<Entry>& p) { return p.get() == &e; });
}

// The object's own RigidBody2D decides the type; without one, followsAncestor does. Changing the
// type makes Box2D recompute mass from the fixtures, so settings and mass are applied after it.
void PhysicsWorld::ApplyType(Entry& e) {
    b2BodyType t = e.followsAncestor ? b2_kinematicBody : b2_staticBody;
    if (e.rb) {
        switch (e.rb->type_) {
            case BodyType::Dynamic:
                t = b2_dynamicBody;
                break;
            case BodyType::Kinematic:
                t = b2_kinematicBody;
                break;
            case BodyType::Static:
                t = b2_staticBody;
                break;
        }
    }
    if (e.body->GetType() != t) e.body->SetType(t);
    if (e.rb) {
        e.rb->ApplySettings();
        e.rb->ApplyMass();
    }
}

void PhysicsWorld::Attach(RigidBody2D& rb) {
    Entry& e = EntryFor(rb.object());
    if (e.rb) return;  // one body per object: a second RigidBody2D stays unattached
    e.rb = &rb;
    e.owner = &rb.object();
    e.followsAncestor = false;
    rb.world_ = this;
    rb.body_ = e.body;
    // Needed before any value is passed on, since LinearScale reads ui_ to convert velocities and
    // inertia.
    rb.ui_ = e.rect != nullptr;
    ApplyType(e);
    // Comes after ApplyType because Box2D ignores a velocity set on a static body, which is what a
    // new Entry may still have.
    rb.SetVelocity(rb.velocity_);
    rb.SetAngularVelocity(rb.angularVelocity_);
}

void PhysicsWorld::Detach(RigidBody2D& rb) {
    auto it = byObject_.find(&rb.object());
    rb.world_ = nullptr;
    rb.body_ = nullptr;
    if (it == byObject_.end() || it->second->rb != &rb) return;
    Entry& e = *it->second;
    e.rb = nullptr;
    // The colliders may outlive the RigidBody2D. Their body then joins the nearest ancestor that
    // has one and becomes kinematic, or static if there is none.
    e.owner = BodyAbove(*e.obj);
    e.followsAncestor = e.owner != nullptr;
    if (!e.colliders.empty()) ApplyType(e);
    DropIfEmpty(e);
}

void PhysicsWorld::Attach(Collider2D& c) {
    Entry& e = EntryFor(c.object());
    c.world_ = this;
    c.id_ = nextColliderId_++;
    e.colliders.push_back(&c);
    if (c.enabled) BuildFixtures(e, c);
    // Adding fixtures makes Box2D recompute the body's mass from density, so the mass set by the
    // scene is put back.
    if (e.rb) e.rb->ApplyMass();
}

void PhysicsWorld::Detach(Collider2D& c) {
    // Goes first, while the collider is still whole: destroying a touching fixture calls
    // EndContact, which reads id_ from it.
    DestroyFixtures(c);
    c.world_ = nullptr;
    auto it = byObject_.find(&c.object());
    if (it == byObject_.end()) return;
    Entry& e = *it->second;
    std::erase(e.colliders, &c);
    if (e.rb) e.rb->ApplyMass();
    DropIfEmpty(e);
}

void PhysicsWorld::BuildFixtures(Entry& e, Collider2D& c) {
    Vec2 scale = e.obj->lossyScale();
    float k = UnitsToMeters(e);
    Collider2D::Shapes shapes;
    // Shapes are built in meters: on a UI object k is 0.01, so 50 canvas units at scale 2 become 1
    // m.
    c.BuildShapes(scale * k, shapes);
    c.dirty_ = false;
    c.builtScale_ = scale;

    // Same pieces as before (a scale tween, a new size): change them in place, so touching
    // pairs stay touching instead of ending and beginning again.
    bool inPlace = c.built_ && c.fixtures_.size() == shapes.size();
    for (size_t i = 0; inPlace && i < shapes.size(); ++i)
        inPlace = c.fixtures_[i]->GetType() == shapes.at(i).GetType() &&
                  c.fixtures_[i]->IsSensor() == c.isTrigger_;
    if (inPlace) {
        for (size_t i = 0; i < shapes.size(); ++i) {
            b2Fixture* f = c.fixtures_[i];
            b2Shape* s = f->GetShape();
            switch (s->GetType()) {
                case b2Shape::e_polygon:
                    *static_cast<b2PolygonShape*>(s) =
                        static_cast<const b2PolygonShape&>(shapes.at(i));
                    break;
                case b2Shape::e_circle:
                    *static_cast<b2CircleShape*>(s) =
                        static_cast<const b2CircleShape&>(shapes.at(i));
                    break;
                // Shapes holds only polygons, circles and edges, so what remains here is an edge.
                default:
                    *static_cast<b2EdgeShape*>(s) = static_cast<const b2EdgeShape&>(shapes.at(i));
                    break;
            }
            f->SetFriction(c.friction_);
            f->SetRestitution(c.bounciness_);
        }
        // Refreshes the pieces' boxes in the broad phase.
        WakeTouching(e.body);
        e.body->SetTransform(e.body->GetPosition(), e.body->GetAngle());
        return;
    }

    DestroyFixtures(c);
    for (size_t i = 0; i < shapes.size(); ++i) {
        b2FixtureDef fd;
        fd.shape = &shapes.at(i);
        // The density only sets how mass spreads over the shapes; on a dynamic body ApplyMass
        // scales the total to the mass the scene gives.
        fd.density = 1;
        fd.friction = c.friction_;
        fd.restitution = c.bounciness_;
        fd.isSensor = c.isTrigger_;
        fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
        c.fixtures_.push_back(e.body->CreateFixture(&fd));
    }
    // Set even when the collider produced no shapes, so SyncIn does not try to build it again each
    // step.
    c.built_ = true;
}

void PhysicsWorld::DestroyFixtures(Collider2D& c) {
    // The fixtures of one collider share a body, so waking through the first covers them.
    if (!c.fixtures_.empty()) WakeTouching(c.fixtures_[0]->GetBody());
    for (b2Fixture* f : c.fixtures_) f->GetBody()->DestroyFixture(f);
    c.fixtures_.clear();
    c.built_ = false;
}

void PhysicsWorld::SyncIn() {
    for (auto& ep : entries_) {
        Entry& e = *ep;
        bool active = e.obj->activeInHierarchy();
        if (e.body->IsEnabled() != active) {
            // Has to happen while the contacts exist, as disabling the body destroys them.
            if (!active) WakeTouching(e.body);
            e.body->SetEnabled(active);
        }
        if (!active) {
            if (e.rb) {
                // Forces last one step, so those given while the object is inactive are dropped,
                // not saved up. The pose is not read here either; a move made meanwhile shows up
                // as a teleport once the object is active again.
                e.rb->force_ = {};
                e.rb->torque_ = 0;
            }
            continue;
        }

        bool massChanged = false;
        Vec2 scale = e.obj->lossyScale();
        for (Collider2D* c : e.colliders) {
            if (!c->enabled) {
                if (c->built_) {
                    DestroyFixtures(*c);
                    massChanged = true;
                }
            } else if (!c->built_ || c->dirty_ || !(scale == c->builtScale_)) {
                BuildFixtures(e, *c);
                massChanged = true;
            }
        }
        // Once after the loop is enough, however many colliders changed.
        if (massChanged && e.rb) e.rb->ApplyMass();

        Vec2 pos;
        float rot;
        ReadPose(e, pos, rot);
        // An exact comparison works because SyncOut stores the pose as read back from the object.
        // Bodies that follow an ancestor also catch up here: SyncOut skips them, and their object
        // has moved with its parent.
        if (!(pos == e.lastPos) || rot != e.lastRot) {
            // Moved by code: teleport, keeping the velocity.
            float k = UnitsToMeters(e);
            WakeTouching(e.body);
            e.body->SetTransform({pos.x * k, pos.y * k}, rot * kDeg2Rad);
            if (e.body->GetType() == b2_dynamicBody) e.body->SetAwake(true);
            e.lastPos = pos;
            e.lastRot = rot;
        }

        if (RigidBody2D* rb = e.rb) {
            if (e.body->GetType() == b2_dynamicBody) {
                float k = rb->LinearScale();
                if (!(rb->force_ == Vec2{}))
                    e.body->ApplyForceToCenter({rb->force_.x * k, rb->force_.y * k}, true);
                // Torque is force times distance, so the length scale applies twice: 10000 on a UI
                // object becomes 1.
                if (rb->torque_ != 0) e.body->ApplyTorque(rb->torque_ * k * k, true);
            }
            rb->force_ = {};
            rb->torque_ = 0;
        }
    }
}

void PhysicsWorld::SyncOut() {
    for (auto& ep : entries_) {
        Entry& e = *ep;
        b2Body* b = e.body;
        // Followers get their pose from the parent object, and static, disabled or sleeping bodies
        // have not been moved by the simulation.
        if (e.followsAncestor || b->GetType() == b2_staticBody || !b->IsEnabled() || !b->IsAwake())
            continue;
        float k = UnitsToMeters(e);
        b2Vec2 p = b->GetPosition();
        Vec2 pos{p.x / k, p.y / k};
        if (e.rect) {
            e.rect->SetWorldPosition(pos);
        } else {
            e.obj->SetPosition({pos.x, pos.y, e.obj->position().z});
        }
        e.obj->SetRotation(b->GetAngle() * kRad2Deg);
        // What the object reports now (after its parent's transform), so that only a real
        // move by code counts as a teleport next step.
        ReadPose(e, e.lastPos, e.lastRot);
    }
}

// Records a collider pair once per step, however many of its pieces overlap or whichever search
// finds it. The lower id becomes a, so the order of notification does not depend on fixture order.
void PhysicsWorld::AddTouch(b2Fixture* fa, b2Fixture* fb) {
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (a->id_ > b->id_) std::swap(a, b);
    uint64_t key = PairKey(a->id_, b->id_);
    if (nextIndex_.count(key)) return;
    nextIndex_[key] = nextPairs_.size();
    nextPairs_.push_back({key, a->object().ref(), b->object().ref()});
}

void PhysicsWorld::GatherTriggerPairs() {
    nextPairs_.clear();
    nextIndex_.clear();
    for (b2Contact* c = world_->GetContactList(); c; c = c->GetNext()) {
        b2Fixture* fa = c->GetFixtureA();
        b2Fixture* fb = c->GetFixtureB();
        // A contact exists as soon as the bounding boxes overlap; IsTouching tells whether the
        // shapes do.
        if ((fa->IsSensor() || fb->IsSensor()) && c->IsTouching()) AddTouch(fa, fb);
    }

    // Pairs without a dynamic body: Box2D makes no contact for them.
    struct Query : b2QueryCallback {
        PhysicsWorld* w;
        b2Fixture* f;
        int child;
        // Returning true continues the query, so each rejected fixture just moves it on. Pairs
        // with a dynamic body are left to the contact list, and ownership is tested again because
        // a query bypasses ShouldCollide.
        bool ReportFixture(b2Fixture* g) override {
            b2Body* bf = f->GetBody();
            b2Body* bg = g->GetBody();
            if (bg == bf || bg->GetType() == b2_dynamicBody) return true;
            if (bf->GetType() == b2_staticBody && bg->GetType() == b2_staticBody) return true;
            if (SameOwner(bf, bg)) return true;
            // Two sensors: the other one's query finds the pair.
            if (g->IsSensor() && std::less<b2Fixture*>()(g, f)) return true;
            // The query compares enlarged boxes, so the exact shapes still have to be tested.
            for (int j = 0; j < g->GetShape()->GetChildCount(); ++j)
                if (b2TestOverlap(f->GetShape(), child, g->GetShape(), j, bf->GetTransform(),
                                  bg->GetTransform())) {
                    w->AddTouch(f, g);
                    break;
                }
            return true;
        }
    };
    for (auto& ep : entries_) {
        b2Body* b = ep->body;
        if (b->GetType() == b2_dynamicBody || !b->IsEnabled()) continue;
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            if (!f->IsSensor()) continue;
            for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
                b2AABB box;
                f->GetShape()->ComputeAABB(&box, b->GetTransform(), i);
                Query q;
                q.w = this;
                q.f = f;
                q.child = i;
                world_->QueryAABB(&q, box);
            }
        }
    }

    // If pairs 1-2 and 1-3 touched before and 1-3 and 1-4 touch now, 1-2 exits, 1-4 enters and 1-3
    // stays silent.
    std::unordered_map<uint64_t, size_t> before;
    before.reserve(triggerPairs_.size());
    for (size_t i = 0; i < triggerPairs_.size(); ++i) before[triggerPairs_[i].key] = i;
    for (auto& p : triggerPairs_)
        if (!nextIndex_.count(p.key)) pending_.push_back({Event::Exit, p.a, p.b});
    for (auto& p : nextPairs_)
        if (!before.count(p.key)) pending_.push_back({Event::Enter, p.a, p.b});
    // This step's pairs become the baseline for the next one.
    std::swap(triggerPairs_, nextPairs_);
}

void PhysicsWorld::Send(Event::Kind kind, const ObjRef& to, const ObjRef& other) {
    // Index loop with re-checks: a handler may destroy, deactivate or add anything.
    for (size_t i = 0;; ++i) {
        Object* o = to.get();
        Object* x = other.get();
        if (!o || !x || !o->activeInHierarchy() || i >= o->components().size()) return;
        Component& c = *o->components()[i];
        if (!c.enabled) continue;
        switch (kind) {
            case Event::Exit:
                c.OnTriggerExit(*x);
                break;
            case Event::Enter:
                c.OnTriggerEnter(*x);
                break;
            case Event::Collide:
                c.OnCollisionStart(*x);
                break;
        }
    }
}

void PhysicsWorld::Deliver() {
    if (pending_.empty() && collisions_.empty()) return;
    // The lists are emptied before handlers run, so events queued by a handler wait for another
    // Deliver and do not disturb this loop.
    std::vector<Event> events = std::move(pending_);
    pending_.clear();
    events.insert(events.end(), collisions_.begin(), collisions_.end());
    collisions_.clear();
    for (const Event& ev : events) {
        if (!ev.a || !ev.b) continue;
        Send(ev.kind, ev.a, ev.b);
        Send(ev.kind, ev.b, ev.a);
    }
}

void PhysicsWorld::Step(float dt) {
    SyncIn();
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    SyncOut();
    GatherTriggerPairs();
    // Runs outside b2World::Step, where Box2D is locked, so handlers can create and destroy
    // bodies.
    Deliver();
}

}  // namespace eng
