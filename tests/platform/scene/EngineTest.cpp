/*
 * Pins down the rules of the Engine's frame: the order of its phases, when components are created,
 * started and destroyed, how the fixed-step clock behaves, how coroutine tasks wait and stop, and
 * how scenes replace each other. The lifecycle tests attach Tracer components, which write each
 * callback to a shared trace, run some frames and compare the trace with the exact order expected.
 * The task tests keep local logs and counters instead. Two short tests at the end cover logging
 * from a second thread and the random number ranges.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"
#include "platform/scene/Notification.h"

using namespace eng;

namespace {

// Points at the running fixture's trace. It is global so that components built inside scene
// builders can reach it too, and while it is null Trace drops its text.
std::vector<std::string>* gTrace = nullptr;
void Trace(std::string s) {
    if (gTrace) gTrace->push_back(std::move(s));
}

struct Tracer : Component {
    std::string tag;
    explicit Tracer(std::string t) : tag(std::move(t)) {}
    void OnCreate() override { Trace(tag + ":create"); }
    void OnStart() override { Trace(tag + ":start"); }
    void OnUpdate() override { Trace(tag + ":update"); }
    void OnLateUpdate() override { Trace(tag + ":late"); }
    void OnDestroy() override { Trace(tag + ":destroy"); }
    void OnEnable() override { Trace(tag + ":enable"); }
    void OnDisable() override { Trace(tag + ":disable"); }
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { gTrace = &trace; }
    // Runs before the fixture's members are destroyed, so callbacks fired while the engine is torn
    // down find a null pointer and write nothing.
    void TearDown() override { gTrace = nullptr; }
    std::vector<std::string> trace;
    Engine engine;
};

TEST_F(EngineTest, FrameRunsPhasesInOrder) {
    Object& o = engine.CreateObject("A");
    auto& t = o.add<Tracer>("a");
    engine.AddHook(Phase::FixedStep, [](float) { Trace("fixed"); });
    engine.AddHook(Phase::Input, [](float) { Trace("input"); });
    engine.AddHook(Phase::Tweens, [](float) { Trace("tweens"); });
    engine.AddHook(Phase::Draw, [](float) { Trace("draw"); });
    auto body1 = []() -> FrameTask {
        for (;;) {
            co_await NextFrame();
            Trace("task");
        }
    };
    // The body runs to its first wait inside this call, before any frame, so "task" is traced only
    // once the frame resumes it, between update and late update.
    t.StartTask(body1());
    // Exactly one fixed step long, which is why "fixed" appears once in the list.
    engine.Frame(0.02f);
    EXPECT_EQ(trace, (std::vector<std::string>{"a:create", "fixed", "input", "a:start", "a:update",
                                               "task", "a:late", "tweens", "draw"}));
}

// Whatever way a component comes to life mid-frame, its first update waits for its start.
TEST_F(EngineTest, NoUpdateBeforeStart) {
    struct Adder : Component {
        // Adds a component to the very object being updated, and a new object to the scene, while
        // updates are being run. The flag limits this to one time.
        void OnUpdate() override {
            if (done) return;
            done = true;
            object().add<Tracer>("added");
            engine().CreateObject("Made").add<Tracer>("made");
        }
        bool done = false;
    };
    Object& o = engine.CreateObject("A");
    o.add<Adder>();
    Object& sleeper = engine.CreateObject("Sleeper");
    // Hidden before the Tracer is added, so that component must wait for the wake-up to be
    // started.
    sleeper.SetActive(false);
    sleeper.add<Tracer>("woken");
    auto& waker = engine.CreateObject("Waker").add<Component>();
    // The coroutine reads its captures through this closure, so it must be a named variable that
    // outlives the suspended task.
    auto wake = [&]() -> FrameTask {
        // Resuming after the wait puts the code below between update and late update, the spot
        // where a late update could slip in ahead of the start.
        co_await NextFrame();
        sleeper.SetActive(true);
        engine.Instantiate([](Engine& e, Object*) -> Object& {
            Object& m = e.CreateObject("Spawned");
            m.add<Tracer>("spawned");
            return m;
        });
    };
    waker.StartTask(wake());
    engine.Frame(0.016f);
    engine.Frame(0.016f);
    for (const char* tag : {"added", "made", "woken", "spawned"}) {
        auto at = [&](const std::string& what) {
            // An event that is not in the trace gets the position trace.size(), so a component
            // that was never started fails the comparisons below.
            return std::find(trace.begin(), trace.end(), std::string(tag) + ":" + what) -
                   trace.begin();
        };
        EXPECT_LT(at("start"), at("update")) << tag;
        EXPECT_LT(at("start"), at("late")) << tag;
        EXPECT_LT(at("create"), at("start")) << tag;
    }
}

TEST_F(EngineTest, FixedStepsFollowTheClock) {
    int steps = 0;
    engine.AddHook(Phase::FixedStep, [&](float dt) {
        EXPECT_FLOAT_EQ(dt, 0.02f);
        ++steps;
    });
    for (int i = 0; i < 60; ++i) engine.Frame(1.0f / 60);
    // 60 frames of 1/60 s make one second, which holds 50 steps of 0.02. The hook receives the
    // fixed length, whatever the frame's own.
    EXPECT_EQ(steps, 50);
    EXPECT_NEAR(engine.time(), 1.0, 1e-4);
    // At scale 0 the frame adds no game time, so the step count stays put as well.
    engine.timeScale = 0;
    engine.Frame(1.0f / 60);
    EXPECT_EQ(steps, 50);
    EXPECT_NEAR(engine.time(), 1.0, 1e-4);
}

// A hitch buys at most three physics steps; the game clock gives up the rest so that game
// time and physics stay together, and the next ordinary frame is ordinary again.
TEST_F(EngineTest, LongFrameSlowsTheClockInsteadOfPilingUpSteps) {
    // Repeats the engine's limit as a literal, so changing the limit there means changing it here
    // too.
    constexpr int kMaxFixedSteps = 3;
    int steps = 0;
    engine.AddHook(Phase::FixedStep, [&](float) { ++steps; });
    engine.Frame(0.01f);  // half a step waits in the accumulator
    EXPECT_EQ(steps, 0);
    // With the 0.01 left over there is 0.26 s to simulate, which would take 13 steps; only 3 run.
    engine.Frame(0.25f);
    EXPECT_EQ(steps, kMaxFixedSteps);
    // Game time stands at 3 * 0.02 = 0.06 and not 0.26: the clock drops what was not simulated,
    // while the unscaled clock below keeps all of it.
    EXPECT_NEAR(engine.time(), kMaxFixedSteps * Engine::kFixedStep, 1e-5);
    EXPECT_LT(engine.deltaTime(), 0.25f);
    EXPECT_FLOAT_EQ(engine.unscaledDeltaTime(), 0.25f);
    EXPECT_NEAR(engine.unscaledTime(), 0.26, 1e-5);

    for (int i = 0; i < 50; ++i) engine.Frame(0.02f);
    // One step per ordinary frame shows that no backlog was carried over from the long one.
    EXPECT_EQ(steps, kMaxFixedSteps + 50);
    EXPECT_NEAR(engine.time(), (kMaxFixedSteps + 50) * Engine::kFixedStep, 1e-4);
}

// With nothing stepped at a fixed rate there is nothing to fall behind: long frames count.
TEST_F(EngineTest, LongFrameWithoutFixedStepWorkKeepsTheClock) {
    // No FixedStep hook is registered here, and that alone sets this case apart from the capped
    // one above.
    engine.Frame(0.25f);
    EXPECT_FLOAT_EQ(engine.deltaTime(), 0.25f);
    EXPECT_NEAR(engine.time(), 0.25, 1e-6);
}

TEST_F(EngineTest, TaskWaits) {
    Object& o = engine.CreateObject("A");
    auto& c = o.add<Component>();
    std::vector<std::pair<std::string, uint64_t>> log;
    bool flag = false;
    // Any type with an IsDone method can be awaited. The task waits on this very object, so it has
    // to stay alive until the wait ends.
    struct Request {
        bool done = false;
        bool IsDone() const { return done; }
    } req;
    auto body2 = [&]() -> FrameTask {
        log.push_back({"begin", engine.frameCount()});
        co_await NextFrame();
        log.push_back({"frame", engine.frameCount()});
        co_await Seconds(0.5f);
        log.push_back({"seconds", engine.frameCount()});
        co_await Until([&] { return flag; });
        log.push_back({"until", engine.frameCount()});
        co_await req;
        log.push_back({"request", engine.frameCount()});
    };
    c.StartTask(body2());
    ASSERT_EQ(log.size(), 1u);  // ran to its first wait at once
    // No frame has run yet, so the count is still 0.
    EXPECT_EQ(log[0].second, 0u);
    engine.Frame(0.1f);  // frame 1
    ASSERT_EQ(log.size(), 2u);
    for (int i = 0; i < 4; ++i) engine.Frame(0.1f);  // 0.5 s after frame 1 is frame 6
    // Frames 2 to 5 bring the clock to 0.5 s, but the wait began at 0.1 s and ends at 0.6 s, in
    // frame 6.
    EXPECT_EQ(log.size(), 2u);
    engine.Frame(0.1f);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[2].second, 6u);
    engine.Frame(0.1f);
    // Frame 7 tests the condition and finds it false; the flag is set afterwards, so the task
    // moves on in frame 8.
    EXPECT_EQ(log.size(), 3u);
    flag = true;
    engine.Frame(0.1f);
    ASSERT_EQ(log.size(), 4u);
    req.done = true;
    engine.Frame(0.1f);
    ASSERT_EQ(log.size(), 5u);
    // A task that runs off its end leaves the scheduler without being stopped.
    EXPECT_EQ(engine.scheduler().RunningCount(), 0u);
}

TEST_F(EngineTest, ZeroSecondsAndTrueConditionWaits) {
    Object& o = engine.CreateObject("A");
    auto& c = o.add<Component>();
    int step = 0;
    auto body3 = [&]() -> FrameTask {
        co_await Until([] { return true; });  // no wait
        step = 1;
        co_await Seconds(0);  // always at least a frame
        step = 2;
    };
    c.StartTask(body3());
    // Already 1 when StartTask returns, as a condition that holds does not suspend the task.
    EXPECT_EQ(step, 1);
    engine.Frame(0.016f);
    EXPECT_EQ(step, 2);
}

// The log is taken by reference and used again after the wait, so the caller's vector must outlive
// the task.
FrameTask Inner(std::vector<std::string>& log) {
    log.push_back("inner begin");
    co_await NextFrame();
    log.push_back("inner end");
}

TEST_F(EngineTest, NestedTaskResumesCallerAtOnce) {
    std::vector<std::string> log;
    auto& c = engine.CreateObject("A").add<Component>();
    auto body4 = [&]() -> FrameTask {
        co_await Inner(log);
        log.push_back("outer after");
    };
    c.StartTask(body4());
    EXPECT_EQ(log, (std::vector<std::string>{"inner begin"}));
    // A single frame finishes the inner task and also the rest of the outer one; handing control
    // back costs no extra frame.
    engine.Frame(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"inner begin", "inner end", "outer after"}));
}

TEST_F(EngineTest, TasksStopWhenOwnerIsDestroyed) {
    // Lives in the coroutine's frame. The loops below never end by themselves, so its destructor
    // can run only when the suspended task is freed, and the counter shows how many were.
    struct Guard {
        int* n;
        ~Guard() { ++*n; }
    };
    int freed = 0, resumed = 0;
    bool open = false;
    Object& o = engine.CreateObject("A");
    auto& c = o.add<Component>();
    std::vector<std::string> innerLog;
    auto waitKind = [&](int kind) -> FrameTask {
        Guard g{&freed};
        for (;;) {
            switch (kind) {
                case 0:
                    co_await NextFrame();
                    break;
                case 1:
                    co_await Seconds(0.01f);
                    break;
                case 2:
                    co_await Until([&] { return open; });
                    break;
                default:
                    co_await Inner(innerLog);
                    break;
            }
            ++resumed;
        }
    };
    // One task for each way of waiting: next frame, time, condition and nested task, since each
    // may be held in a different place and must be released.
    for (int k = 0; k < 4; ++k) c.StartTask(waitKind(k));
    EXPECT_EQ(engine.scheduler().RunningCount(), 4u);
    engine.Destroy(o);
    engine.Frame(0.016f);  // destroyed at the end of this frame
    EXPECT_EQ(freed, 4);
    EXPECT_EQ(engine.scheduler().RunningCount(), 0u);
    EXPECT_EQ(engine.scheduler().WaitingCount(), 0u);
    // Taken after the destroying frame, because the tasks may still be resumed during it.
    int before = resumed;
    // Makes the condition true, so a wait left behind for the third kind would now wake and raise
    // the count.
    open = true;
    for (int i = 0; i < 3; ++i) engine.Frame(0.016f);
    EXPECT_EQ(resumed, before);
}

TEST_F(EngineTest, TaskStoppingItselfIsSafe) {
    auto& c = engine.CreateObject("A").add<Component>();
    int after = 0;
    auto body5 = [&]() -> FrameTask {
        co_await NextFrame();
        // Called from inside the task it stops, whose coroutine frame is still executing and
        // therefore cannot be freed on the spot.
        c.StopAllTasks();
        ++after;  // still runs to the next wait, then is freed
        co_await NextFrame();
        ++after;
    };
    TaskHandle h = c.StartTask(body5());
    engine.Frame(0.016f);
    engine.Frame(0.016f);
    EXPECT_EQ(after, 1);
    // The handle may be asked after the task has been freed and then reports that it is not
    // running.
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(EngineTest, CallsByName) {
    Object& o = engine.CreateObject("Receiver");
    auto& a = o.add<Component>();
    auto& b = o.add<Component>();
    int plain = 0;
    Object* got = nullptr;
    a.ops.on("MakeANewGame", [&] { ++plain; });
    // The same name on a second component of the object: one Call reaches both, so the counter
    // goes up by 2.
    b.ops.on("MakeANewGame", [&] { ++plain; });
    // std::get throws if the argument holds another type, so the caller must pass an Object
    // pointer.
    a.ops.on("Touched", [&](const OpArg& arg) { got = std::get<Object*>(arg); });
    EXPECT_TRUE(o.Call("MakeANewGame"));
    EXPECT_EQ(plain, 2);
    EXPECT_FALSE(o.Call("NoSuchOperation"));
    EXPECT_FALSE(o.Call("makeanewgame"));  // names are exact
    EXPECT_EQ(plain, 2);
    EXPECT_TRUE(o.Call("Touched", &o));
    EXPECT_EQ(got, &o);

    // An operation may declare more operations on its own receiver while it runs.
    int* counter = &plain;
    Ops& ops = a.ops;
    a.ops.on("DeclareMore", [&ops, counter] {
        for (int i = 0; i < 32; ++i) ops.on("Later" + std::to_string(i), [] {});
        // Reads a capture after the 32 additions, so it would break if growing the table had moved
        // or freed the operation that is still running.
        ++*counter;
    });
    EXPECT_TRUE(o.Call("DeclareMore"));
    EXPECT_EQ(plain, 3);
    EXPECT_TRUE(o.Call("Later31"));
    plain = 2;

    Notification n;
    n.AddCall(o, "MakeANewGame");
    n.Add([&] { plain += 10; });
    n.Invoke();
    // Starting from 2, the named call adds 1 for each of the two components and the plain function
    // adds 10, which makes 14.
    EXPECT_EQ(plain, 14);
}

// Hiding or showing tells exactly the components whose shown state changes; the tasks of a
// hidden component keep running.
TEST_F(EngineTest, ShowingAndHidingTellTheComponentsBelow) {
    Object& panel = engine.CreateObject("Panel");
    Object& row = panel.CreateChild("Row");
    Object& icon = row.CreateChild("Icon");
    Object& other = engine.CreateObject("Other");
    panel.add<Tracer>("panel");
    auto& r = row.add<Tracer>("row");
    icon.add<Tracer>("icon");
    engine.Frame(0.02f);  // made
    int ticks = 0;
    // This closure is a temporary and is gone after the statement, so it captures nothing. The
    // counter comes in as a parameter, which the coroutine keeps in its own frame.
    r.StartTask([](int& n) -> FrameTask {
        for (;;) {
            ++n;
            co_await NextFrame();
        }
    }(ticks));
    // The steps build on each other: each one begins with the state the previous one left, so they
    // cannot be reordered or dropped singly.
    struct Step {
        std::function<void()> act;
        std::vector<std::string> told;
    };
    const Step steps[] = {
        {[&] { panel.SetActive(false); }, {"panel:disable", "row:disable", "icon:disable"}},
        {[&] { icon.SetActive(false); }, {}},  // under a hidden parent: no change
        {[&] { panel.SetActive(true); }, {"panel:enable", "row:enable"}},
        {[&] { panel.SetActive(true); }, {}},
        {[&] {
             // Row moves from a shown parent to a hidden one, which counts as hiding it. Icon was
             // switched off two steps earlier and hears nothing.
             other.SetActive(false);
             row.SetParent(&other);
         },
         {"row:disable"}},
        {[&] {
             // Other becomes visible again, but the Tracer on Row is disabled itself, so its shown
             // state does not change.
             r.SetEnabled(false);
             other.SetActive(true);
         },
         {}},  // off itself: not shown
        {[&] { r.SetEnabled(true); }, {"row:enable"}},
        {[&] { icon.SetActive(true); }, {"icon:enable"}},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        trace.clear();
        steps[i].act();
        EXPECT_EQ(trace, steps[i].told) << "step " << i;
    }
    panel.SetActive(false);
    // Row now hangs under Other, so hiding Panel no longer reaches it; it has to be hidden itself
    // before the ticks are counted.
    row.SetActive(false);
    const int before = ticks;
    engine.Frame(0.02f);
    engine.Frame(0.02f);
    // One resume per frame, two frames, although the component that owns the task is hidden.
    EXPECT_EQ(ticks, before + 2);
}

TEST_F(EngineTest, DestroyIsDeferredToFrameEnd) {
    Object& o = engine.CreateObject("A");
    o.add<Tracer>("a");
    Object& child = o.CreateChild("B");
    child.add<Tracer>("b");
    engine.Frame(0.016f);
    ObjRef ref = o.ref();
    trace.clear();
    // Tweens is a late phase of the same frame, so "alive" shows that the object outlasts the
    // updates and goes only after this hook.
    engine.AddHook(Phase::Tweens, [&](float) { Trace(ref ? "alive" : "gone"); });
    engine.Destroy(o);
    EXPECT_TRUE(ref);
    engine.Frame(0.016f);
    EXPECT_FALSE(ref);
    // Queued for destruction: no more updates, destroy hooks at the end of the frame.
    EXPECT_EQ(trace, (std::vector<std::string>{"alive", "a:destroy", "b:destroy"}));
}

TEST_F(EngineTest, TransformsCompose) {
    Object& p = engine.CreateObject("P");
    p.localPosition = {10, 0};
    p.localRotation = 90;
    p.localScale = {2, 2};
    Object& c = p.CreateChild("C");
    c.localPosition = {1, 0};
    // The parent scales (1, 0) to (2, 0), turns it by 90 degrees to (0, 2) and then adds (10, 0),
    // giving (10, 2).
    Vec3 w = c.position();
    EXPECT_NEAR(w.x, 10, 1e-4);
    EXPECT_NEAR(w.y, 2, 1e-4);
    // Goes the other way: to stand at the world origin under this parent the child needs the local
    // position (0, 5).
    c.SetPosition({0, 0});
    EXPECT_NEAR(c.position().x, 0, 1e-4);
    EXPECT_NEAR(c.position().y, 0, 1e-4);
    // Leaving the parent keeps the world position and rotation, so the child takes over the 90
    // degrees as its own.
    c.SetParent(nullptr);
    EXPECT_NEAR(c.position().x, 0, 1e-4);
    EXPECT_FLOAT_EQ(c.rotation(), 90);
    EXPECT_EQ(engine.Find("C"), &c);
    c.SetActive(false);
    EXPECT_EQ(engine.Find("C"), nullptr);
    EXPECT_EQ(engine.FindIncludingInactive("C"), &c);
}

// Counts how often the TestHome builder has run, which tells a real rebuild from a scene left as
// it was.
int gBuilt = 0;
// Built during static initialisation, so the scene can be loaded by name once the tests run.
const SceneRegistration kTestHome{"TestHome", [](SceneBuilder& b) {
                                      ++gBuilt;
                                      b.root("HomeThing").add<Tracer>("home");
                                  }};
const SceneRegistration kTestOther{
    "TestOther", [](SceneBuilder& b) { b.root("OtherThing").add<Tracer>("other"); }};

TEST_F(EngineTest, SceneLoadAndReloadKeepPersistentObjects) {
    // Builds the scene inside the call, unlike LoadScene below, which only asks for it.
    engine.LoadSceneNow("TestHome");
    Object& keeper = engine.CreateObject("KEEPER");
    keeper.add<Tracer>("keeper");
    engine.KeepAcrossScenes(keeper);
    engine.Frame(0.016f);
    trace.clear();

    engine.LoadScene("TestOther");
    EXPECT_NE(engine.Find("HomeThing"), nullptr);  // loads at the end of the frame
    engine.Frame(0.016f);
    EXPECT_EQ(engine.sceneName(), "TestOther");
    EXPECT_EQ(engine.Find("HomeThing"), nullptr);
    EXPECT_NE(engine.Find("OtherThing"), nullptr);
    EXPECT_EQ(engine.Find("KEEPER"), &keeper);
    EXPECT_TRUE(std::find(trace.begin(), trace.end(), "home:destroy") != trace.end());
    EXPECT_TRUE(std::find(trace.begin(), trace.end(), "keeper:destroy") == trace.end());

    engine.LoadScene("TestHome");
    engine.Frame(0.016f);
    int built = gBuilt;
    Object* first = engine.Find("HomeThing");
    engine.ReloadScene();
    engine.Frame(0.016f);
    // Reloading the scene that is already loaded must still run its builder, and exactly once.
    EXPECT_EQ(gBuilt, built + 1);
    EXPECT_NE(engine.Find("HomeThing"), nullptr);
    EXPECT_EQ(engine.Find("KEEPER"), &keeper);
    (void)first;

    engine.LoadScene("NoSuchScene");  // ignored with a log line
    engine.Frame(0.016f);
    EXPECT_EQ(engine.sceneName(), "TestHome");
}

// Workers (bundle loading, downloads) log while the game thread changes what stderr shows.
TEST(LogTest, StderrSettingsChangeWhileAWorkerLogs) {
    log::SetStderrEnabled(false);
    std::thread worker([] {
        for (int i = 0; i < 500; ++i) log::Debug("test", "worker line");
    });
    // Writes the same false value again and again, so the two threads really overlap on the
    // setting while the output stays quiet. Nothing is asserted: the test passes by finishing, and
    // a thread sanitizer can watch the accesses.
    for (int i = 0; i < 500; ++i) {
        log::SetStderrLevel(i % 2 ? LogLevel::Error : LogLevel::Warn);
        log::SetStderrEnabled(false);
    }
    // The settings below are shared by the whole process, so they are restored only when the
    // worker can no longer print.
    worker.join();
    log::SetStderrLevel(LogLevel::Info);
    log::SetStderrEnabled(true);
}

TEST(RandomTest, BoundsFollowTheEngineRules) {
    Random r(7);
    bool sawTop = false;
    for (int i = 0; i < 20000; ++i) {
        // Whole-number ranges leave out the upper bound, so 2 is the largest value here, while the
        // fractional range below may return its upper bound.
        int v = r.Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        float f = r.Range(0.0f, 1.0f);
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
        sawTop |= v == 2;
    }
    EXPECT_TRUE(sawTop);
    // An empty range returns its bound, although the upper bound is otherwise left out.
    EXPECT_EQ(r.Range(5, 5), 5);
    // Two generators with the same seed must give the same sequence.
    Random a(42), b(42);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

}  // namespace
