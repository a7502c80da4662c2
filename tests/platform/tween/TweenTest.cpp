/*
 * Checks the tween service by running a real Engine for a counted number of fixed-length frames
 * and looking at object values in between. A shortcut such as LocalMoveTo starts a tween and
 * returns a handle; options are chained onto it before the next frame, and the engine's frames
 * then move the value along. Because time passes only inside Frames, a duration in seconds turns
 * into an exact frame count, and the tests can look at the last frame before an end and at the end
 * itself.
 */
#include "platform/scene/Tween.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/scene/Engine.h"

using namespace eng;

namespace {

// Durations below are picked as multiples of this step: 0.3 s is 18 frames, 0.5 s is 30 and 1 s is
// 60.
constexpr float kDt = 1.0f / 60.0f;

// Gives each test its own engine with one object in it. The order of the members matters: tweens
// and obj are references obtained from engine, so engine must be declared, and thus built, before
// them.
class TweenTest : public ::testing::Test {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kDt);
    }
    Engine engine;
    Tweens& tweens = engine.service<Tweens>();
    Object& obj = engine.CreateObject("Obj");
};

TEST(Ease, ShapesAtAFewPoints) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // The values follow from the curves: OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375, and
    // InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, mirrored to 0.875 at 0.75.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},     {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},     {Ease::OutQuad, 0.25f, 0.4375f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.5f, 0.5f},
        {Ease::InOutQuad, 0.75f, 0.875f}, {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},   {Ease::InOutSine, 0.5f, 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << int(c.ease) << " at " << c.t;
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic,
                   Ease::OutCubic, Ease::InOutCubic, Ease::InOutSine}) {
        // Both ends have to map to themselves, or a tween would jump when it starts or miss its
        // target when it ends.
        EXPECT_FLOAT_EQ(Evaluate(e, 0), 0);
        EXPECT_FLOAT_EQ(Evaluate(e, 1), 1);
    }
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

// Each shortcut reaches its end value after exactly its duration, not a frame before.
TEST_F(TweenTest, ShortcutsReachTheirEndAfterTheirDuration) {
    struct Case {
        std::string name;
        int frames;
        std::function<Tween(Object&)> start;
        std::function<bool(const Object&)> atEnd;
    };
    const Case cases[] = {
        {"local move", 18,
         [](Object& o) {
             return LocalMoveTo(o, {3, -2, 1}, 0.3f);
         },
         [](const Object& o) { return o.localPosition == Vec3(3, -2, 1); }},
        {"world move", 60,
         [](Object& o) {
             return MoveTo(o, {5, 5, 0}, 1.0f);
         },
         [](const Object& o) { return o.position() == Vec3(5, 5, 0); }},
        {"scale", 12,
         [](Object& o) {
             return ScaleTo(o, {0.1f, 0.1f}, 0.2f);
         },
         [](const Object& o) { return o.localScale == Vec2(0.1f, 0.1f); }},
        {"rotate", 36, [](Object& o) { return LocalRotateTo(o, 90, 0.6f); },
         [](const Object& o) { return o.localRotation == 90; }},
        {"delayed", 30,
         [](Object& o) {
             // The delay adds to the duration: 0.25 s + 0.25 s is 30 frames.
             return LocalMoveTo(o, {1, 0, 0}, 0.25f).SetDelay(0.25f);
         },
         [](const Object& o) { return o.localPosition == Vec3(1, 0, 0); }},
    };
    for (const Case& c : cases) {
        Object& o = engine.CreateObject(c.name);
        o.SetParent(&obj);
        Tween t = c.start(o);
        // Stops one frame short, where the value must not be there yet and the handle must still
        // be active; the next frame has to change both. The atEnd checks compare with ==, so the
        // final step must set the end value itself and not a rounded sum.
        Frames(c.frames - 1);
        EXPECT_FALSE(c.atEnd(o)) << c.name;
        EXPECT_TRUE(t.IsActive()) << c.name;
        Frames(1);
        EXPECT_TRUE(c.atEnd(o)) << c.name;
        EXPECT_FALSE(t.IsActive()) << c.name;
    }
}

// A tween started during a frame counts from that frame's clock, like a wait started with it.
struct StartsTweenAndWait : Component {
    bool tweenDone = false, waitDone = false;
    uint64_t tweenFrame = 0, waitFrame = 0;
    // Starts both in the same call, so they share one starting time. Each records the engine's
    // frame number when it finishes, which makes a difference of a single frame visible.
    void OnStart() override {
        LocalMoveTo(object(), {1, 0, 0}, 0.5f).OnComplete([this] {
            tweenDone = true;
            tweenFrame = engine().frameCount();
        });
        StartTask(Wait());
    }
    FrameTask Wait() {
        co_await Seconds(0.5f);
        waitDone = true;
        waitFrame = engine().frameCount();
    }
};

TEST_F(TweenTest, TweenStartedInAFrameEndsWithAWaitStartedWithIt) {
    auto& c = obj.add<StartsTweenAndWait>();
    // Ten frames more than the 30 that half a second needs; the test is about both ending
    // together, not about the frame on which they do.
    Frames(40);
    ASSERT_TRUE(c.tweenDone && c.waitDone);
    EXPECT_EQ(c.tweenFrame, c.waitFrame);
}

TEST_F(TweenTest, GenericTweensFollowTheirEase) {
    float f = 0;
    Color c = Color::Black();
    // A null target ties the tween to no object. The getter and setter refer to locals of the
    // test, which therefore have to outlive the frames that run the tween.
    tweens
        .To<float>(
            nullptr, [&] { return f; }, [&](float v) { f = v; }, 10.0f, 1.0f)
        .SetEase(Ease::Linear);
    tweens.To<Color>(
        nullptr, [&] { return c; }, [&](Color v) { c = v; }, Color::White(), 1.0f);
    Frames(30);
    EXPECT_NEAR(f, 5.0f, 1e-3f);
    EXPECT_NEAR(c.r, 0.75f, 1e-3f);  // default ease-out quad at half time
    Frames(30);
    EXPECT_FLOAT_EQ(f, 10.0f);
    EXPECT_EQ(c, Color::White());
}

TEST_F(TweenTest, StartsFromTheValueWhenTheDelayEnds) {
    float f = 0;
    tweens
        .To<float>(
            nullptr, [&] { return f; }, [&](float v) { f = v; }, 2.0f, 0.5f)
        .SetDelay(0.5f)
        .SetEase(Ease::Linear);
    Frames(10);
    f = 1;  // moved by someone else during the delay
    // 20 frames use up the rest of the delay and 15 are half of the duration. From the new start 1
    // towards 2 that gives 1.5; a start remembered from creation would give 1.0.
    Frames(20 + 15);
    EXPECT_NEAR(f, 1.5f, 1e-3f);
}

TEST_F(TweenTest, FullAngleRotationTurnsEveryWholeTurn) {
    obj.localRotation = 0;
    // The angle is not wrapped on the way: a quarter of 720 is 180, half is 360, and the end stays
    // at 720 instead of becoming 0.
    LocalRotateTo(obj, 720, 1.0f).SetEase(Ease::Linear);
    Frames(15);
    EXPECT_NEAR(obj.localRotation, 180, 1e-2f);
    Frames(15);
    EXPECT_NEAR(obj.localRotation, 360, 1e-2f);
    Frames(30);
    EXPECT_FLOAT_EQ(obj.localRotation, 720);

    // The start is taken as a transform reports it, in [0, 360): two turns back and a bit.
    obj.localRotation = 300;
    LocalRotateTo(obj, -780, 1.0f).SetEase(Ease::Linear);
    Frames(30);
    // From 300 to -780 is 1080 degrees backwards; half of that leads to 300 - 540 = -240.
    EXPECT_NEAR(obj.localRotation, (300 - 780) / 2.0f, 1e-2f);
    Frames(30);
    EXPECT_FLOAT_EQ(obj.localRotation, -780);
}

TEST_F(TweenTest, ShortestRotationTakesAtMostHalfATurn) {
    obj.localRotation = 350;
    // The short way from 350 to 10 is 20 degrees forward, so half time is at 360. The end is then
    // stored as the requested 10, not as 370.
    LocalRotateTo(obj, 10, 1.0f, RotateMode::Shortest).SetEase(Ease::Linear);
    Frames(30);
    EXPECT_NEAR(obj.localRotation, 360, 1e-2f);
    Frames(30);
    EXPECT_FLOAT_EQ(obj.localRotation, 10);
}

TEST_F(TweenTest, OnCompleteRunsOnceEvenWhenKilledAgain) {
    int calls = 0;
    // 0.1 s is 6 frames, so the tween has long ended after 20. Completing it again, by its handle
    // or through KillAll, must not run the callback a second time.
    Tween t = LocalMoveTo(obj, {1, 1, 0}, 0.1f).OnComplete([&] { ++calls; });
    Frames(20);
    t.Kill(true);
    tweens.KillAll(true);
    EXPECT_EQ(calls, 1);

    // Three loops take 18 frames. After 12 two loops are over, but calls is still 1 from the first
    // tween: OnComplete belongs to the whole run, not to each loop.
    Tween looped = LocalMoveTo(obj, {2, 0, 0}, 0.1f).SetLoops(3).OnComplete([&] { ++calls; });
    Frames(12);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(looped.IsActive());
    Frames(6);
    EXPECT_EQ(calls, 2);
}

TEST_F(TweenTest, YoyoLoopsEndBackAtTheStart) {
    // The second loop runs backwards: x is 4 after 30 frames, 2 after 45 and 0 after 60.
    LocalMoveTo(obj, {4, 0, 0}, 0.5f).SetLoops(2, LoopType::Yoyo).SetEase(Ease::Linear);
    Frames(30);
    EXPECT_NEAR(obj.localPosition.x, 4, 1e-3f);
    Frames(15);
    EXPECT_NEAR(obj.localPosition.x, 2, 1e-3f);
    Frames(15);
    EXPECT_EQ(obj.localPosition, Vec3(0, 0, 0));
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

// Endless loops of no length (or too short for the clock to tell) complete at once
// instead of looping within one frame for ever.
TEST_F(TweenTest, EndlessLoopsOfNoLengthComplete) {
    // At 1e-7 s a single frame would hold about 166,000 loops. The tween is expected to finish in
    // one frame at its end value, with its callback run, although the loop count asks for no end.
    for (float duration : {0.0f, 1e-7f}) {
        obj.localPosition = {};
        bool completed = false;
        LocalMoveTo(obj, {1, 0, 0}, duration).SetLoops(-1).OnComplete([&] { completed = true; });
        Frames(1);
        EXPECT_TRUE(completed) << duration;
        EXPECT_EQ(obj.localPosition, Vec3(1, 0, 0)) << duration;
    }
}

TEST_F(TweenTest, KillAllCompletesOrFreezes) {
    Object& other = engine.CreateObject("Other");
    int completed = 0;
    LocalMoveTo(obj, {10, 0, 0}, 1.0f).OnComplete([&] { ++completed; });
    ScaleTo(other, 0.0f, 1.0f).OnComplete([&] { ++completed; });
    Frames(10);
    // With true, the tweens jump to their end values and run their callbacks; with false, further
    // down, the value stays where it was and completed remains 2.
    tweens.KillAll(true);
    EXPECT_EQ(obj.localPosition, Vec3(10, 0, 0));
    EXPECT_EQ(other.localScale, Vec2(0, 0));
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(tweens.ActiveCount(), 0u);

    LocalMoveTo(obj, {0, 0, 0}, 1.0f).OnComplete([&] { ++completed; });
    Frames(10);
    Vec3 frozen = obj.localPosition;
    tweens.KillAll(false);
    Frames(10);
    EXPECT_EQ(obj.localPosition, frozen);
    EXPECT_EQ(completed, 2);
}

TEST_F(TweenTest, KillByTargetLeavesOthersRunning) {
    Object& other = engine.CreateObject("Other");
    LocalMoveTo(obj, {1, 0, 0}, 1.0f);
    ScaleTo(obj, 2.0f, 1.0f);
    Tween keep = LocalMoveTo(other, {1, 0, 0}, 1.0f);
    // The count covers both tweens of obj, the move and the scale. No frame has run yet and
    // completion was not asked for, so obj is still at its start later on.
    EXPECT_EQ(KillTweens(obj), 2);
    EXPECT_FALSE(tweens.IsTweening(obj));
    EXPECT_TRUE(keep.IsActive());
    Frames(60);
    EXPECT_EQ(obj.localPosition, Vec3(0, 0, 0));
    EXPECT_EQ(other.localPosition, Vec3(1, 0, 0));
}

TEST_F(TweenTest, DestroyedTargetEndsTheTweenWithoutCompleting) {
    Object& doomed = engine.CreateObject("Doomed");
    bool completed = false;
    Tween t = LocalMoveTo(doomed, {1, 0, 0}, 0.5f).OnComplete([&] { completed = true; });
    Frames(5);
    // Destroyed in mid-tween. The following frames must drop the tween without writing to the
    // object that is gone and without reporting completion.
    engine.Destroy(doomed);
    Frames(60);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    t.Kill(true);  // a handle to an ended tween is harmless
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, ShakeStaysWithinStrengthAndReturnsToStart) {
    for (bool fade : {true, false}) {
        obj.localPosition = {2, 3, -5};
        ShakePosition(obj, 0.4f, 0.4f, 10, 90, false, fade);
        bool moved = false;
        // 0.4 s is 24 frames. The first 23 must stay within the strength, and the 24th, run after
        // the loop, must restore the position exactly.
        for (int i = 0; i < 23; ++i) {
            Frames(1);
            Vec2 off = obj.localPosition.xy() - Vec2{2, 3};
            EXPECT_LE(off.Length(), 0.4f + 1e-5f);
            EXPECT_EQ(obj.localPosition.z, -5);
            // Without this flag, a shake that never moved the object would pass the distance
            // check.
            moved = moved || off.Length() > 0.05f;
        }
        EXPECT_TRUE(moved);
        Frames(1);
        EXPECT_EQ(obj.localPosition, Vec3(2, 3, -5));
    }
    ShakeScale(obj, 0.3f, 1.0f);
    Frames(5);
    EXPECT_NE(obj.localScale, Vec2(1, 1));
    // Completing a shake early brings back the value it started from, since a shake has no other
    // end value.
    KillTweens(obj, true);
    EXPECT_EQ(obj.localScale, Vec2(1, 1));
}

}  // namespace
