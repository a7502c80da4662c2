/*
 * Tests a touch relay and two movers. The relay decides whether a touching object is one of its
 * targets, fires its notification and then may call an operation by name on a receiver, passing
 * that object; a shared trace records the order. Most relay tests call its touch methods directly,
 * while the last one lets the physics world produce the touches. The movers are run through engine
 * frames of chosen length, so their positions and angles can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/LiteMove_PathMove.h"
#include "core/LiteMove_RotateFull.h"
#include "core/MyTRIGGER2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"

using namespace eng;

namespace {

// Answers the relay's by-name calls and records them with their argument.
struct Receiver : Component {
    std::vector<std::string>* trace;
    explicit Receiver(std::vector<std::string>* t) : trace(t) {
        // The argument may hold something other than an object, so its type is checked first;
        // "none" in the trace would mean that the touching object was not passed on.
        ops.on("TheCharacterLandedOnMe", [this](const OpArg& a) {
            Object* o = std::holds_alternative<Object*>(a) ? std::get<Object*>(a) : nullptr;
            trace->push_back("call:" + (o ? o->name() : std::string("none")));
        });
    }
};

class RelayTest : public ::testing::Test {
protected:
    void SetUp() override {
        relay._ENABLE = true;
        relay._MatchedNames = {"OBSTACLE"};
        relay._EVEnter.Add([this] { trace.push_back("enter"); });
        relay._EVExit.Add([this] { trace.push_back("exit"); });
        relay._EVCollide.Add([this] { trace.push_back("collide"); });
        receiverObj.add<Receiver>(&trace);
    }
    // Must stay the first member: the objects and the relay below are created from it, and members
    // are initialised in order of declaration.
    Engine engine;
    Object& sensor = engine.CreateObject("Sensor");
    MyTRIGGER2D& relay = sensor.add<MyTRIGGER2D>();
    Object& receiverObj = engine.CreateObject("Control");
    std::vector<std::string> trace;
};

// Names must match in full: another case, a trailing space or an empty name is refused. By
// identity, the name no longer counts and only the listed object does.
TEST_F(RelayTest, RecognisesByExactNameOrByIdentity) {
    Object& twin = engine.CreateObject("OBSTACLE");
    struct Case {
        std::string name;
        bool byName;
    } cases[] = {{"OBSTACLE", true}, {"obstacle", false}, {"OBSTACLE ", false}, {"", false}};
    for (const auto& c : cases) {
        Object& o = engine.CreateObject(c.name);
        EXPECT_EQ(relay.ItsMyTarget(o), c.byName) << "'" << c.name << "'";
    }
    relay._MyTargetCheckType = MyTRIGGER2D::CheckTargetType::ByGameobject;
    Object& avatar = engine.CreateObject("OBSTACLE");
    relay._MatchedObjects = {avatar.ref()};
    EXPECT_TRUE(relay.ItsMyTarget(avatar));
    EXPECT_FALSE(relay.ItsMyTarget(twin));  // same name, other object
    relay._MatchedObjects.clear();
    EXPECT_FALSE(relay.ItsMyTarget(avatar));
    // A mode value of 7 recognises nothing, although the avatar would pass both by its name and by
    // the object list.
    relay._MyTargetCheckType = MyTRIGGER2D::CheckTargetType(7);
    relay._MatchedObjects = {avatar.ref()};
    EXPECT_FALSE(relay.ItsMyTarget(avatar));
}

TEST_F(RelayTest, NotificationsThenByNameCallsWithTheTouchingObject) {
    Object& other = engine.CreateObject("OBSTACLE");
    Object& stranger = engine.CreateObject("Cloud");
    relay._ReicevedMSGObj = receiverObj.ref();
    relay._MSG_Enter = "TheCharacterLandedOnMe";

    // The stranger's name is not listed, so neither the notification nor the by-name call happens.
    relay.OnTriggerEnter(stranger);
    EXPECT_TRUE(trace.empty());
    relay.OnTriggerEnter(other);
    relay.OnTriggerExit(other);     // empty _MSG_Exit: notification only
    relay.OnCollisionStart(other);  // never a by-name call
    // One matching entry gives two records, the notification first and then the call with the
    // object's name.
    EXPECT_EQ(trace, (std::vector<std::string>{"enter", "call:OBSTACLE", "exit", "collide"}));

    trace.clear();
    relay._MSG_Exit = "TheCharacterLandedOnMe";
    relay._ReicevedMSGObj = {};
    relay.OnTriggerExit(other);  // no receiver: no call
    EXPECT_EQ(trace, std::vector<std::string>{"exit"});

    trace.clear();
    // The receiver and both messages are set at this point, so the silence can only come from the
    // switch.
    relay._ENABLE = false;
    relay._ReicevedMSGObj = receiverObj.ref();
    relay.OnTriggerEnter(other);
    relay.OnTriggerExit(other);
    relay.OnCollisionStart(other);
    EXPECT_TRUE(trace.empty());
}

TEST_F(RelayTest, MissingOperationOnTheReceiverIsLogged) {
    Object& other = engine.CreateObject("OBSTACLE");
    relay._ReicevedMSGObj = receiverObj.ref();
    relay._MSG_Enter = "NoSuchThing";
    std::vector<std::string> errors;
    // Collects errors only. The observer holds references to locals, so it is removed before the
    // assertions, where a fatal one would leave the test early.
    const int id = log::AddObserver([&](LogLevel lv, std::string_view, std::string_view text) {
        if (lv == LogLevel::Error) errors.emplace_back(text);
    });
    // Keeps the expected error out of the test output.
    log::SetStderrEnabled(false);
    relay.OnTriggerEnter(other);
    log::SetStderrEnabled(true);
    log::RemoveObserver(id);
    // The failed call does not undo or prevent the notification, which came first.
    EXPECT_EQ(trace, std::vector<std::string>{"enter"});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("NoSuchThing"), std::string::npos);
}

// Frames of a quarter second, so that speed x frame time is exact.
constexpr float kDt = 0.25f;

TEST(PathMove, RunsTheLoopAndReverses) {
    Engine engine;
    Object& o = engine.CreateObject("Mover");
    auto& m = o.add<LiteMove_PathMove>();
    m._SPEED = 2;  // 0.5 a frame
    m._PathPoint = {{0, 0}, {1, 0}, {1, 1}};
    // Puts the object on the first point, so the opening frame finds it there and only moves the
    // target on to point 1.
    m.ResetToFirstPoint();
    m._ENABLE = true;
    std::vector<Vec3> seen;
    std::vector<int> counts;
    // The third leg runs from (1, 1) to (0, 0), about 1.414 long. A step of 0.5 takes 0.354 off
    // each axis, giving 0.646 and then 0.293; the 0.414 left is shorter than a step, so the next
    // frame lands exactly on the point.
    for (int i = 0; i < 12; ++i) {
        engine.Frame(kDt);
        seen.push_back(o.localPosition);
        counts.push_back(m.pCOUNT);
    }
    // On a point: advance without moving; otherwise step towards it, landing exactly.
    const std::vector<Vec3> want = {{0, 0},
                                    {0.5f, 0},
                                    {1, 0},
                                    {1, 0},
                                    {1, 0.5f},
                                    {1, 1},
                                    {1, 1},
                                    {0.6464466f, 0.6464466f},
                                    {0.2928932f, 0.2928932f},
                                    {0, 0},
                                    {0, 0},
                                    {0.5f, 0}};
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(seen[i].x, want[i].x, 1e-5) << "frame " << i;
        EXPECT_NEAR(seen[i].y, want[i].y, 1e-5) << "frame " << i;
    }
    // The target index changes in frames 0, 3, 6 and 10, where the object already stands on its
    // point, and wraps from 2 to 0.
    EXPECT_EQ(counts, (std::vector<int>{1, 1, 1, 2, 2, 2, 0, 0, 0, 0, 1, 1}));

    // Reversed: C, B, A with the object put on C; the next frame heads for B without moving.
    m.ReverseMyPoint();
    EXPECT_EQ(m._PathPoint, (std::vector<Vec3>{{1, 1}, {1, 0}, {0, 0}}));
    EXPECT_EQ(o.localPosition, Vec3(1, 1));
    engine.Frame(kDt);
    EXPECT_EQ(m.pCOUNT, 1);
    EXPECT_EQ(o.localPosition, Vec3(1, 1));
    engine.Frame(kDt);
    EXPECT_EQ(o.localPosition, Vec3(1, 0.5f));

    // Switching off and on keeps heading for the same point.
    m.ChangeMyStatus(false);
    // A frame passes while the mover is off, to show that the position is held and no movement is
    // saved up for later.
    engine.Frame(kDt);
    EXPECT_EQ(o.localPosition, Vec3(1, 0.5f));
    m.ChangeMyStatus(true);
    engine.Frame(kDt);
    EXPECT_EQ(o.localPosition, Vec3(1, 0));

    // An enabled mover with no path stays put.
    m._PathPoint.clear();
    // The target index is still set from before, so this frame must cope with an index into an
    // empty path.
    engine.Frame(kDt);
    EXPECT_EQ(o.localPosition, Vec3(1, 0));
}

TEST(RotateFull, StepsPerFrameAndReversesAtRandomIntervals) {
    Engine engine;
    Object& o = engine.CreateObject("Planet");
    auto& r = o.add<LiteMove_RotateFull>();
    r._ENABLE = true;
    r.rAngle = 2;
    // Three frames of different lengths turn the object by 2 degrees each, 6 in all.
    for (float dt : {0.01f, 0.1f, 0.2f}) engine.Frame(dt);  // not scaled by frame time
    EXPECT_NEAR(o.rotation(), 6, 1e-4);
    r.ReverseMyAnge();
    // The step is now -2, so four frames lead from 6 to -2, which is reported as 358.
    for (int i = 0; i < 4; ++i) engine.Frame(0.02f);
    EXPECT_NEAR(o.rotation(), 358, 1e-3);
    r.SetMyAngle(45);
    EXPECT_NEAR(o.rotation(), 45, 1e-4);

    r.rAngle = 1;
    r._VariDirection = true;
    engine.Frame(0.05f);  // _TForChangeDirection starts at 0: reverses in the first frame
    EXPECT_EQ(r.rAngle, -1);
    double last = engine.time();
    // Each reversal draws the time of the next one, between 0.6 and 1.6 seconds ahead; the small
    // margin allows for rounding.
    EXPECT_GE(r._TForChangeDirection, last + 0.6 - 1e-4);
    EXPECT_LE(r._TForChangeDirection, last + 1.6 + 1e-4);
    int reversals = 0;
    // 400 frames of 0.05 make 20 seconds. A changed step marks a reversal, and the gap is measured
    // from the one before.
    for (int i = 0; i < 400; ++i) {
        const float before = r.rAngle;
        engine.Frame(0.05f);
        if (r.rAngle != before) {
            const double gap = engine.time() - last;
            EXPECT_GE(gap, 0.6 - 1e-4);
            EXPECT_LE(gap, 1.6 + 0.05 + 1e-4);  // noticed within one frame
            last = engine.time();
            ++reversals;
        }
    }
    // The longest draw of 1.6 gives 20 / 1.6 - 1 = 11.5, so at least 12 reversals. Being noticed
    // up to a frame late still fits: 20 / 1.65 is about 12.1.
    EXPECT_GE(reversals, 20 / 1.6 - 1);

    r._ENABLE = false;
    const float still = o.rotation();
    engine.Frame(0.05f);
    EXPECT_EQ(o.rotation(), still);
}

}  // namespace

namespace {

TEST(RelayWithPhysics, AFallingObjectEntersLeavesAndLands) {
    Engine engine;
    engine.service<PhysicsWorld>().SetGravity({0, -9.8f});
    std::vector<std::string> trace;

    Object& sensor = engine.CreateObject("Sensor");
    // As a trigger it reports the rock but lets it fall through to the solid ground below.
    sensor.add<BoxCollider2D>(Vec2{4, 0.5f}).SetTrigger(true);
    auto& relay = sensor.add<MyTRIGGER2D>();
    relay._ENABLE = true;
    relay._MatchedNames = {"OBSTACLE"};
    relay._EVEnter.Add([&] { trace.push_back("enter"); });
    relay._EVExit.Add([&] { trace.push_back("exit"); });

    Object& ground = engine.CreateObject("Ground");
    ground.localPosition = {0, -3};
    ground.add<BoxCollider2D>(Vec2{10, 1});
    auto& floor = ground.add<MyTRIGGER2D>();
    floor._ENABLE = true;
    floor._MatchedNames = {"OBSTACLE"};
    floor._EVCollide.Add([&] { trace.push_back("landed"); });

    Object& rock = engine.CreateObject("OBSTACLE");
    rock.localPosition = {0, 2};
    rock.add<RigidBody2D>();
    rock.add<CircleCollider2D>(0.25f);

    // Three seconds are ample: a free fall of 5 units, from the rock's start to the centre of the
    // ground, takes about one. The rest of the time shows that a rock lying on the ground is not
    // reported again.
    for (int i = 0; i < 180; ++i) engine.Frame(1 / 60.0f);
    EXPECT_EQ(trace, (std::vector<std::string>{"enter", "exit", "landed"}));
}

}  // namespace
