/*
 * Runs small scenes through a real Engine and checks what the physics does to them: which objects
 * hear of a touch and in what order, how forces and teleports move a body, and how canvas units
 * become meters. The tests build objects through the fixture or directly, advance the engine in
 * frames of one fixed step, then compare the log or the body's state with values worked out by
 * hand. Recorder components append to that log, so its order is the order of delivery. Objects are
 * changed between frames and judged after a later one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

using namespace eng;

namespace {

// A frame of exactly this length runs one physics step, so N frames mean N steps and the expected
// speeds and distances can be multiples of kStep.
constexpr float kStep = Engine::kFixedStep;

// Writes every notification as "<self> <kind> <other>" and notes whether Box2D was mid-step.
struct Recorder : Component {
    std::vector<std::string>* log = nullptr;
    // Sticky: one notification delivered while the world is locked leaves it true for the rest of
    // the test.
    bool sawLockedWorld = false;
    explicit Recorder(std::vector<std::string>* l) : log(l) {}
    void Note(const char* kind, Object& other) {
        sawLockedWorld |= engine().service<PhysicsWorld>().box2d().IsLocked();
        log->push_back(object().name() + " " + kind + " " + other.name());
    }
    void OnTriggerEnter(Object& o) override { Note("enter", o); }
    void OnTriggerExit(Object& o) override { Note("exit", o); }
    void OnCollisionStart(Object& o) override { Note("collide", o); }
};

class PhysicsTest : public ::testing::Test {
protected:
    // The body is added without a collider, and the caller adds a shape afterwards. Objects made
    // directly with CreateObject and given only a collider act as static ones.
    Object& Body(const std::string& name, Vec2 pos, BodyType type = BodyType::Dynamic) {
        Object& o = engine.CreateObject(name);
        o.localPosition = pos;
        o.add<RigidBody2D>(type);
        return o;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kStep);
    }
    PhysicsWorld& world() { return engine.service<PhysicsWorld>(); }

    Engine engine;
    std::vector<std::string> log;
};

TEST_F(PhysicsTest, BodyFallingThroughStaticTriggerOntoFloor) {
    Object& gate = engine.CreateObject("Gate");
    gate.add<BoxCollider2D>(Vec2{4, 0.5f}).SetTrigger(true);
    auto& gateRec = gate.add<Recorder>(&log);
    Object& floor = engine.CreateObject("Floor");
    floor.localPosition = {0, -3};
    floor.add<BoxCollider2D>(Vec2{10, 1});
    floor.add<Recorder>(&log);
    Object& ball = Body("Ball", {0, 1.5f});
    ball.add<CircleCollider2D>(0.25f);
    auto& ballRec = ball.add<Recorder>(&log);

    // Notifications come after the step: by then the ball has been written back inside.
    float yAtEnter = 100;
    // Stops at the first frame that logs anything, so the height read below belongs to the very
    // step in which the touch was found; 150 frames is only a limit against hanging.
    for (int i = 0; i < 150 && log.empty(); ++i) engine.Frame(kStep);
    ASSERT_EQ(log, (std::vector<std::string>{"Gate enter Ball", "Ball enter Gate"}));
    yAtEnter = ball.position().y;
    // They touch when the centre is 0.5 above the gate: half the gate's height (0.25) plus the
    // ball's radius (0.25), with 0.01 of slack. A notification sent before the position was
    // written back would still show the higher, earlier value.
    EXPECT_LT(yAtEnter, 0.25f + 0.25f + 0.01f);

    Frames(150);
    EXPECT_EQ(log, (std::vector<std::string>{"Gate enter Ball", "Ball enter Gate", "Gate exit Ball",
                                             "Ball exit Gate", "Floor collide Ball",
                                             "Ball collide Floor"}));
    // The floor is centred at -3 with height 1, so its top is at -2.5 and the ball rests one
    // radius above it, at -2.25.
    EXPECT_NEAR(ball.position().y, -2.5f + 0.25f, 0.05f);
    EXPECT_FALSE(gateRec.sawLockedWorld || ballRec.sawLockedWorld);
}

TEST_F(PhysicsTest, SingleStepForceActsForOneStep) {
    world().SetGravity({0, 0});
    Object& o = Body("Box", {0, 0});
    o.add<BoxCollider2D>();
    auto& rb = *o.get<RigidBody2D>();
    rb.SetMass(2);
    // The later check wants the spin unchanged over three more steps, and any angular drag would
    // slow it.
    rb.SetAngularDrag(0);
    Frames(1);
    rb.AddForce({10, -4});
    rb.AddTorque(3);
    Frames(1);
    Vec2 v = rb.velocity();
    // Speed gained is force / mass * time: 10 / 2 * 0.02 = 0.1 across and -4 / 2 * 0.02 = -0.04
    // down.
    EXPECT_NEAR(v.x, 10.0f / 2 * kStep, 1e-5f);
    EXPECT_NEAR(v.y, -4.0f / 2 * kStep, 1e-5f);
    float w = rb.angularVelocity();
    EXPECT_GT(w, 0);
    // Three steps without a new force must leave both speeds as they are; a force that stayed in
    // place would add another 0.1 on each step.
    Frames(3);
    EXPECT_NEAR(rb.velocity().x, v.x, 1e-6f);
    EXPECT_NEAR(rb.velocity().y, v.y, 1e-6f);
    EXPECT_NEAR(rb.angularVelocity(), w, 1e-4f);
}

TEST_F(PhysicsTest, KinematicMovesByVelocityAndIgnoresForces) {
    Object& o = Body("K", {0, 0}, BodyType::Kinematic);
    o.add<BoxCollider2D>();
    auto& rb = *o.get<RigidBody2D>();
    rb.SetVelocity({1, 0});
    Frames(1);
    rb.AddForce({0, 500});
    Frames(9);
    // Ten steps at speed 1 cover 0.2, and y stays at 0 because neither gravity nor the upward
    // force acts on a kinematic body.
    EXPECT_NEAR(o.position().x, 10 * kStep, 1e-5f);
    EXPECT_NEAR(o.position().y, 0, 1e-6f);
    EXPECT_NEAR(rb.velocity().y, 0, 1e-6f);

    // Made dynamic, the same body falls and takes forces.
    rb.SetKinematic(false);
    rb.AddForce({0, 500});
    Frames(1);
    // A force of 500 over one step is an impulse of 10, far more than one step of ordinary gravity
    // takes away, so the speed is clearly upward.
    EXPECT_GT(rb.velocity().y, 1);
}

TEST_F(PhysicsTest, ObjectMovedByCodeTeleportsItsBody) {
    world().SetGravity({0, 0});
    Object& o = Body("Box", {0, 0});
    o.add<BoxCollider2D>();
    auto& rb = *o.get<RigidBody2D>();
    rb.SetVelocity({1, 0});
    Frames(1);
    o.SetPosition({5, 5, 0});
    o.SetRotation(90);
    Frames(1);
    // The step starts from the teleported position and adds one step of the old velocity: 5 +
    // 0.02. The velocity is in world axes, so turning the object by 90 does not turn its motion.
    EXPECT_NEAR(o.position().x, 5 + kStep, 1e-4f);
    EXPECT_NEAR(o.position().y, 5, 1e-4f);
    EXPECT_NEAR(o.rotation(), 90, 1e-3f);
    EXPECT_NEAR(rb.velocity().x, 1, 1e-5f);

    // A child collider follows its parent's body.
    Object& probe = engine.CreateObject("Probe");
    probe.add<CircleCollider2D>(0.1f).SetTrigger(true);
    probe.add<Recorder>(&log);
    probe.localPosition = {9, 5};
    Object& arm = o.CreateChild("Arm");
    arm.localPosition = {0, -4};  // parent turned by 90: world (9, 5)
    arm.add<BoxCollider2D>(Vec2{0.5f, 0.5f});
    // Pieces moved by the same body never touch each other.
    Object& aura = o.CreateChild("Aura");
    // With radius 4.5 around a body near x = 5 it covers both the probe at x = 9 and the arm, so
    // an Arm and Aura pair would appear in the log if pieces of one body could touch.
    aura.add<CircleCollider2D>(4.5f).SetTrigger(true);
    aura.add<Recorder>(&log);
    Frames(2);
    // Arm has no Recorder, so its pair leaves one line, while Probe and Aura, both triggers, each
    // report the other.
    EXPECT_EQ(
        log, (std::vector<std::string>{"Probe enter Arm", "Probe enter Aura", "Aura enter Probe"}));
}

TEST_F(PhysicsTest, KinematicThroughStaticTriggerAndDeactivation) {
    Object& sensor = engine.CreateObject("Sensor");
    sensor.add<BoxCollider2D>(Vec2{1, 1}).SetTrigger(true);
    sensor.add<Recorder>(&log);
    Object& car = Body("Car", {-2, 0}, BodyType::Kinematic);
    car.add<BoxCollider2D>(Vec2{0.5f, 0.5f});
    car.add<Recorder>(&log);
    // Two static colliders never report.
    Object& wall = engine.CreateObject("Wall");
    wall.add<BoxCollider2D>(Vec2{0.2f, 0.2f});

    // The first frame runs with Car still outside: its right edge is at -1.75 and the sensor
    // begins at -0.5. Wall already lies inside the sensor, so a report between static colliders
    // would show up in the log checked below.
    Frames(1);
    // A jump made by code, with no velocity, must still be noticed as an entry in the next step.
    car.SetPosition({0, 0, 0});
    Frames(1);
    ASSERT_EQ(log, (std::vector<std::string>{"Sensor enter Car", "Car enter Sensor"}));
    log.clear();

    // Deactivated inside: the sensor hears the exit, the hidden object does not.
    car.SetActive(false);
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"Sensor exit Car"}));
    log.clear();
    // The car still stands at the origin, so coming back counts as a new touch and both sides hear
    // an entry again.
    car.SetActive(true);
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"Sensor enter Car", "Car enter Sensor"}));
    log.clear();
    car.SetPosition({3, 0, 0});
    Frames(1);
    // Here the car is active as it leaves, so unlike after the deactivation it hears its own exit.
    EXPECT_EQ(log, (std::vector<std::string>{"Sensor exit Car", "Car exit Sensor"}));
}

TEST_F(PhysicsTest, RestingBodyFallsWhenItsFloorGoesOrMoves) {
    enum class Action { Deactivate, MoveDown, Destroy };
    for (Action action : {Action::Deactivate, Action::MoveDown, Action::Destroy}) {
        // Each action gets a fresh engine, so the box starts from the same settled state every
        // time.
        Engine e;
        Object& floor = e.CreateObject("Floor");
        floor.add<BoxCollider2D>(Vec2{4, 1});
        Object& box = e.CreateObject("Box");
        box.localPosition = {0, 1};
        box.add<BoxCollider2D>(Vec2{0.5f, 0.5f});
        box.add<RigidBody2D>();
        for (int i = 0; i < 150; ++i) e.Frame(kStep);  // long enough to fall asleep
        float rest = box.position().y;
        // The floor's top is at 0.5 and half the box is 0.25, which gives a resting centre of
        // 0.75.
        EXPECT_NEAR(rest, 0.75f, 0.02f);
        if (action == Action::Deactivate) floor.SetActive(false);
        if (action == Action::MoveDown) floor.SetPosition({0, -3, 0});
        if (action == Action::Destroy) e.Destroy(floor);
        // A sleeping body is not simulated, so the box would hang in the air unless losing its
        // support wakes it. 25 steps are half a second, about 1.2 m of free fall at 9.8 m/s2, just
        // enough for the 1 m asked for below.
        for (int i = 0; i < 25; ++i) e.Frame(kStep);
        EXPECT_LT(box.position().y, rest - 1) << int(action);
    }
}

// Destroys the object it touches, and itself, from inside the notification.
struct Destroyer : Component {
    void OnTriggerEnter(Object& other) override {
        engine().Destroy(other);
        // Three balls arrive in the same step, so the trap is queued again for each pair, and
        // Destroy has to accept an object that is already waiting.
        engine().Destroy(object());
    }
};

TEST_F(PhysicsTest, DestroyingInsideANotificationIsSafe) {
    Object& trap = engine.CreateObject("Trap");
    trap.add<BoxCollider2D>(Vec2{2, 2}).SetTrigger(true);
    trap.add<Destroyer>();
    trap.add<Recorder>(&log);
    for (int i = 0; i < 3; ++i) {
        // The centres are at -0.6, 0 and 0.6. All lie inside the trap, which spans -1 to 1, and
        // they are 0.6 apart with a diameter of 0.4, so no ball touches another and adds lines to
        // the log.
        Object& b = Body("Ball" + std::to_string(i), {float(i - 1) * 0.6f, 0});
        b.add<CircleCollider2D>(0.2f);
        b.add<Recorder>(&log);
    }
    Frames(3);
    // Destruction waits for the end of the frame: every pair of that step was still heard.
    EXPECT_EQ(log.size(), 6u);
    EXPECT_EQ(world().bodyCount(), 0u);
    EXPECT_EQ(engine.sceneRoots().size(), 0u);
}

TEST_F(PhysicsTest, UiObjectsMapCanvasUnitsToMeters) {
    world().SetGravity({0, 0});
    Object& canvas = engine.CreateObject("Canvas");
    canvas.add<Canvas>();
    Object& avatar = canvas.CreateChild("CHARACTER");
    auto& rt = avatar.add<RectTransform>();
    rt.SetAnchoredPosition({0, 0});
    avatar.add<CircleCollider2D>(40.0f);
    auto& rb = avatar.add<RigidBody2D>();
    Object& coin = canvas.CreateChild("Coin");
    coin.add<RectTransform>().SetAnchoredPosition({0, 300});
    coin.add<BoxCollider2D>(Vec2{60, 60}).SetTrigger(true);
    coin.add<Recorder>(&log);
    engine.Frame(kStep);

    Vec2 start = rt.WorldPosition();
    rb.SetVelocity({0, 500});  // canvas units per second
    engine.Frame(kStep);
    EXPECT_NEAR(rt.WorldPosition().y - start.y, 500 * kStep, 1e-2f);
    EXPECT_NEAR(rb.velocity().y, 500, 1e-2f);
    b2Body* body = world().box2d().GetBodyList();
    bool found = false;
    // The body list covers the whole world, so the dynamic one is picked out; the avatar has the
    // only dynamic body here.
    for (; body; body = body->GetNext())
        if (body->GetType() == b2_dynamicBody) {
            EXPECT_NEAR(body->GetPosition().y * PhysicsWorld::kCanvasUnitsPerMeter,
                        rt.WorldPosition().y, 1e-2f);
            found = true;
        }
    EXPECT_TRUE(found);
    // 300 - 30 - 40 canvas units away at 10 units a step.
    for (int i = 0; i < 40 && log.empty(); ++i) engine.Frame(kStep);
    EXPECT_EQ(log, (std::vector<std::string>{"Coin enter CHARACTER"}));
}

// A set inertia decides the turn on its own: no collider of the body's own, and a change of
// the object's scale or of its children's colliders leaves it as it was.
TEST_F(PhysicsTest, SetInertiaHoldsWithoutCollidersAndUnderScale) {
    world().SetGravity({0, 0});
    Object& canvas = engine.CreateObject("Canvas");
    canvas.add<Canvas>();
    Object& ring = canvas.CreateChild("Ring");
    ring.add<RectTransform>();
    auto& rb = ring.add<RigidBody2D>();
    rb.SetAngularDrag(0);
    // Slot's collider hangs 300 units off the centre and would dominate an inertia computed from
    // shapes, so a wrong source would be plain in the result.
    rb.SetInertia(0.5f);
    Object& slot = ring.CreateChild("Slot");
    slot.add<RectTransform>().SetAnchoredPosition({0, 300});
    slot.add<CircleCollider2D>(80.0f).SetTrigger(true);
    engine.Frame(kStep);
    for (float scale : {1.0f, 0.1f, 0.0f}) {
        ring.localScale = {scale, scale};
        // Each pass starts from rest, and the frame after it lets the new scale reach physics
        // before the torque is applied. The scale of 0 shrinks the child's collider to nothing,
        // the hardest case for a computed inertia.
        rb.SetAngularVelocity(0);
        engine.Frame(kStep);
        rb.AddTorque(90);  // canvas units squared, like the inertia
        engine.Frame(kStep);
        // Torque / inertia * time is 90 / 0.5 * 0.02 = 3.6 radians per second, and angularVelocity
        // reports degrees, so about 206.3 is expected at every scale.
        EXPECT_NEAR(rb.angularVelocity(), 90 / 0.5f * kStep * kRad2Deg, 0.01f) << scale;
    }
}

// Positions after `steps` steps of a small pile: boxes, circles and a polygon on a floor.
std::vector<float> RunPile(int steps) {
    Engine engine;
    Object& floor = engine.CreateObject("Floor");
    floor.add<EdgeCollider2D>(std::vector<Vec2>{{-5, 0}, {5, 0}});
    std::vector<Object*> bodies;
    for (int i = 0; i < 12; ++i) {
        Object& o = engine.CreateObject("B" + std::to_string(i));
        // Four columns and three rows: i = 5 lands at x = -0.4, y = 1.8. The top row starts at y =
        // 2.6.
        o.localPosition = {float(i % 4) * 0.6f - 1, 1.0f + float(i / 4) * 0.8f};
        o.localRotation = float(i) * 7;
        if (i % 3 == 0) {
            o.add<CircleCollider2D>(0.25f);
        } else if (i % 3 == 1) {
            o.add<BoxCollider2D>(Vec2{0.5f, 0.4f});
        } else {
            // The point (0, 0) dents the right side inwards. Box2D's polygon shapes are convex, so
            // this outline cannot become a single shape.
            o.add<PolygonCollider2D>(std::vector<Vec2>{
                {-0.3f, -0.2f}, {0.3f, -0.2f}, {0, 0}, {0.3f, 0.3f}, {-0.3f, 0.3f}});
        }
        o.add<RigidBody2D>().SetMass(1 + float(i % 2));
        bodies.push_back(&o);
    }
    for (int i = 0; i < steps; ++i) engine.Frame(kStep);
    std::vector<float> out;
    for (Object* o : bodies) {
        out.push_back(o->position().x);
        out.push_back(o->position().y);
        out.push_back(o->rotation());
    }
    return out;
}

TEST(PhysicsDeterminism, SamePileSamePositions) {
    std::vector<float> a = RunPile(200), b = RunPile(200);
    // Exact equality on purpose: both runs must agree to the last bit, with no tolerance.
    EXPECT_EQ(a, b);
    // The pile came to rest on the floor (the concave piece included).
    for (size_t i = 1; i < a.size(); i += 3) {
        EXPECT_GT(a[i], 0.1f);
        EXPECT_LT(a[i], 2.5f);
    }
}

}  // namespace
