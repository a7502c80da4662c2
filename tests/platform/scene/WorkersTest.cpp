#include "platform/scene/Workers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "platform/headless/HeadlessApp.h"
#include "support/WorkerGate.h"

using namespace eng;

namespace {

// A result that says on which thread it was freed.
struct Pixels {
    std::shared_ptr<std::thread::id> freedOn;
    ~Pixels() {
        if (freedOn) *freedOn = std::this_thread::get_id();
    }
    Pixels(std::shared_ptr<std::thread::id> f) : freedOn(std::move(f)) {}
    Pixels(Pixels&& o) noexcept : freedOn(std::move(o.freedOn)) {}
};

struct Decoder : Component {
    std::thread::id ranOn;
    int got = 0;
    uint64_t resumedFrame = 0;
    FrameTask Decode(int value) {
        auto job = engine().service<Workers>().Run(
            [value] { return std::make_pair(value * 2, std::this_thread::get_id()); });
        co_await job;
        got = job->result().first;
        ranOn = job->result().second;
        resumedFrame = engine().frameCount();
    }
};

TEST(Workers, AnAwaitedJobRunsOffTheGameThreadAndResumesTheTaskTheNextFrame) {
    HeadlessApp app;
    app.Start("Empty", [](SceneBuilder&) {});
    Object& o = app.engine().CreateObject("Decoder");
    auto& d = o.add<Decoder>();
    const uint64_t started = app.engine().frameCount();
    d.StartTask(d.Decode(21));
    app.Frames(1);
    EXPECT_EQ(d.got, 42);
    EXPECT_EQ(d.resumedFrame, started + 1);
    EXPECT_NE(d.ranOn, std::this_thread::get_id());
    EXPECT_EQ(app.engine().service<Workers>().outstanding(), 0u);

    // A job that throws hands its exception to whoever reads the result.
    auto bad = app.engine().service<Workers>().Run([]() -> int { throw std::runtime_error("x"); });
    app.Frames(1);
    ASSERT_TRUE(bad->IsDone());
    EXPECT_THROW(bad->result(), std::runtime_error);
}

struct Loader : Component {
    std::shared_ptr<std::atomic<bool>> ran = std::make_shared<std::atomic<bool>>(false);
    std::shared_future<void> go;
    std::shared_ptr<std::thread::id> freedOn = std::make_shared<std::thread::id>();
    bool resumed = false;
    FrameTask Load() {
        auto job = engine().service<Workers>().Run([ran = ran, go = go, f = freedOn] {
            ran->store(true);
            if (go.valid()) go.wait();
            return Pixels(f);
        });
        co_await job;
        resumed = true;
    }
};

TEST(Workers, AJobOfAnObjectThatIsGoneIsDroppedOrItsResultFreedOnTheGameThread) {
    HeadlessApp app;
    app.Start("Empty", [](SceneBuilder&) {});
    Engine& e = app.engine();

    // Still queued when its object goes: it never runs.
    {
        test::WorkerGate gate(e);
        Object& o = e.CreateObject("Queued");
        auto& l = o.add<Loader>();
        auto ran = l.ran;
        l.StartTask(l.Load());
        app.Frames(1);
        EXPECT_EQ(gate.waiting(), 1u);
        e.Destroy(o);
        app.Frames(1);
        gate.Open();
        app.Frames(2);
        EXPECT_FALSE(ran->load());
        EXPECT_EQ(gate.waiting(), 0u);
    }

    // Running when its object goes: it finishes, the task does not resume, and its result is
    // freed on the game thread.
    std::promise<void> go;
    Object& o = e.CreateObject("Running");
    auto& l = o.add<Loader>();
    l.go = go.get_future().share();
    auto ran = l.ran;
    auto freedOn = l.freedOn;
    l.StartTask(l.Load());
    while (!ran->load()) std::this_thread::yield();
    e.Destroy(o);
    app.waitForWorkers = false;
    app.Frames(1);
    go.set_value();
    app.waitForWorkers = true;
    app.Frames(2);
    EXPECT_EQ(*freedOn, std::this_thread::get_id());
    EXPECT_EQ(e.service<Workers>().outstanding(), 0u);
}

TEST(Workers, FinishGivesTheResultNowWhetherTheJobIsQueuedRunningOrDone) {
    HeadlessApp app;
    app.Start("Empty", [](SceneBuilder&) {});
    Workers& workers = app.engine().service<Workers>();
    const auto game = std::this_thread::get_id();

    // Queued behind a hold (a test's gate, or busy workers): it runs here, and is handed
    // over at once, hand-over callback included.
    {
        test::WorkerGate gate(app.engine());
        auto queued = workers.Run([] { return std::this_thread::get_id(); });
        bool handed = false;
        queued->onHandOver = [&handed] { handed = true; };
        EXPECT_EQ(workers.Finish(queued), game);
        EXPECT_TRUE(queued->IsDone());
        EXPECT_TRUE(handed);
        EXPECT_EQ(gate.waiting(), 0u);
    }

    // Running: waited for, not run a second time.
    std::promise<void> go;
    auto started = std::make_shared<std::atomic<int>>(0);
    auto running = workers.Run([started, g = go.get_future().share()] {
        started->fetch_add(1);
        g.wait();
        return std::this_thread::get_id();
    });
    while (started->load() == 0) std::this_thread::yield();
    std::thread later([&go] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        go.set_value();
    });
    EXPECT_NE(workers.Finish(running), game);
    later.join();
    EXPECT_EQ(started->load(), 1);
    app.Frames(1);  // the frame's hand-over has nothing left of it
    EXPECT_EQ(workers.outstanding(), 0u);

    // Done already, or ready at once: no waiting.
    EXPECT_NE(workers.Finish(running), game);
    EXPECT_EQ(workers.Finish(Job<int>::Ready(7)), 7);
}

}  // namespace
