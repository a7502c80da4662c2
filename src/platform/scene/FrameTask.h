#pragma once
// Frame tasks: C++20 coroutines that run across frames on the game thread.
//
//   FrameTask Blink(Object& o) {
//       for (;;) { o.SetActive(!o.activeSelf()); co_await Seconds(0.5f); }
//   }
//   component.StartTask(Blink(obj));
//
// A task runs at once until its first wait. Waits: NextFrame(), Seconds(s) of game clock
// (always at least one frame), Until(pred) (no wait when already true), any object with
// `bool IsDone() const` (an outside request, by reference or shared_ptr), and another
// FrameTask (runs nested, the caller resumes the moment it ends). Waiting tasks resume in
// the frame's task phase. A task started by a component stops when that component's
// object is destroyed.
//
// A coroutine keeps references, not copies: never start a capturing lambda temporary
// (`StartTask([&]() -> FrameTask {...}())` dangles). Use member functions or free functions
// taking what they need by value.
#include <concepts>
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace eng {

class Scheduler;

struct TaskState {
    bool cancelled = false;
    bool done = false;
};

class FrameTask {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        std::coroutine_handle<> continuation;
        TaskState* root = nullptr;  // state of the outermost task of this chain
        Scheduler* scheduler = nullptr;
        FrameTask get_return_object() { return FrameTask(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    FrameTask() = default;
    explicit FrameTask(Handle h) : h_(h) {}
    FrameTask(FrameTask&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    FrameTask& operator=(FrameTask&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = o.h_;
            o.h_ = {};
        }
        return *this;
    }
    FrameTask(const FrameTask&) = delete;
    FrameTask& operator=(const FrameTask&) = delete;
    ~FrameTask() { reset(); }

    bool valid() const { return bool(h_); }
    bool done() const { return !h_ || h_.done(); }
    Handle handle() const { return h_; }
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }

    // Nested: `co_await SubTask();`
    struct NestedAwaiter {
        Handle child;
        bool await_ready() noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept {
            auto& cp = child.promise();
            cp.continuation = parent;
            cp.root = parent.promise().root;
            cp.scheduler = parent.promise().scheduler;
            return child;
        }
        void await_resume() noexcept {}
    };
    NestedAwaiter operator co_await() && { return NestedAwaiter{h_}; }

private:
    Handle h_;
};

// Stops or asks about one started task.
class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(std::weak_ptr<TaskState> s, Scheduler* sch) : s_(std::move(s)), sch_(sch) {}
    bool IsRunning() const {
        auto s = s_.lock();
        return s && !s->done && !s->cancelled;
    }
    void Stop();

private:
    std::weak_ptr<TaskState> s_;
    Scheduler* sch_ = nullptr;
};

class Scheduler {
public:
    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs the task until its first wait. `owner` (may be null) lets StopOwnedBy end it.
    TaskHandle Start(FrameTask task, const void* owner = nullptr);
    void StopOwnedBy(const void* owner);
    void Stop(TaskState* state);
    void StopAll();

    // Frame start: the game clock and frame number that waits are measured against.
    void SetClock(double now, uint64_t frame) {
        now_ = now;
        frame_ = frame;
    }
    // The frame's task phase: resumes every task whose wait is over.
    void ResumeDue();

    double now() const { return now_; }
    uint64_t frame() const { return frame_; }
    size_t RunningCount() const;
    size_t WaitingCount() const { return waiting_.size(); }

    // Used by the awaiters.
    enum class Kind : uint8_t { Frame, Time, Poll };
    void Park(std::coroutine_handle<> h, TaskState* root, Kind kind, double wake,
              std::function<bool()> poll);

private:
    struct Root {
        FrameTask task;
        std::shared_ptr<TaskState> state;
        const void* owner;
    };
    struct Waiting {
        std::coroutine_handle<> h;
        TaskState* root;
        Kind kind;
        uint64_t parkedFrame;
        double wake;
        std::function<bool()> poll;
    };
    void Resume(std::coroutine_handle<> h, TaskState* root);
    void Sweep();

    std::vector<Root> roots_;
    std::vector<Waiting> waiting_, due_;
    TaskState* running_ = nullptr;
    bool needSweep_ = false;
    bool inPhase_ = false;
    double now_ = 0;
    uint64_t frame_ = 0;
};

// ---- awaitables ----

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(FrameTask::Handle h) const;
    void await_resume() const noexcept {}
};

struct Seconds {
    float seconds;
    explicit Seconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(FrameTask::Handle h) const;
    void await_resume() const noexcept {}
};

struct Until {
    std::function<bool()> pred;
    explicit Until(std::function<bool()> p) : pred(std::move(p)) {}
    bool await_ready() const { return pred(); }
    void await_suspend(FrameTask::Handle h);
    void await_resume() const noexcept {}
};

template <class T>
concept Pollable = requires(const T& t) {
    { t.IsDone() } -> std::convertible_to<bool>;
};

template <Pollable T>
Until operator co_await(T& request) {
    return Until([&request] { return request.IsDone(); });
}
template <Pollable T>
Until operator co_await(const std::shared_ptr<T>& request) {
    return Until([request] { return request->IsDone(); });
}

}  // namespace eng
