/*
 * Runs coroutine tasks on one thread of control, resuming them once a frame when their wait is
 * over. Start keeps the task in roots_ and runs it to its first wait; the awaiters at the end park
 * it in waiting_, and ResumeDue wakes it. Stopping only marks a task as cancelled: Sweep frees it,
 * and is held back while a task or the resume phase is running.
 */
#include "platform/scene/FrameTask.h"

#include <algorithm>

#include "platform/scene/Log.h"

namespace eng {

std::coroutine_handle<> FrameTask::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    // A task awaited by another hands control straight back to it. Only the outermost one marks
    // its root done, and then control returns to whoever called resume.
    if (p.continuation) return p.continuation;
    if (p.root) p.root->done = true;
    return std::noop_coroutine();
}

void FrameTask::promise_type::unhandled_exception() {
    // Returning from here lets the coroutine go on to its final suspend, so the exception does not
    // leave through resume().
    log::Error("task", "a frame task ended with an exception");
}

void TaskHandle::Stop() {
    if (auto s = s_.lock(); s && sch_) sch_->Stop(s.get());
}

Scheduler::~Scheduler() { StopAll(); }

TaskHandle Scheduler::Start(FrameTask task, const void* owner) {
    if (!task.valid()) return {};
    auto state = std::make_shared<TaskState>();
    auto& p = task.handle().promise();
    p.root = state.get();
    p.scheduler = this;
    auto h = task.handle();
    // Stored before the first resume, so code in the task that stops tasks by owner finds this one
    // too. The coroutine handle was taken before the move emptied `task`.
    roots_.push_back(Root{std::move(task), state, owner});
    Resume(h, state.get());
    return TaskHandle(state, this);
}

void Scheduler::Resume(std::coroutine_handle<> h, TaskState* root) {
    // Resumes nest when a task starts another, so the outer one is restored afterwards. Sweeping
    // waits for the outermost, as it could free a coroutine that is still executing.
    TaskState* outer = running_;
    running_ = root;
    h.resume();
    running_ = outer;
    if (root->done || root->cancelled) needSweep_ = true;
    if (!running_ && !inPhase_ && needSweep_) Sweep();
}

void Scheduler::Park(std::coroutine_handle<> h, TaskState* root, Kind kind, double wake,
                     std::function<bool()> poll) {
    waiting_.push_back(Waiting{h, root, kind, frame_, wake, std::move(poll)});
}

void Scheduler::Stop(TaskState* state) {
    if (!state || state->done || state->cancelled) return;
    state->cancelled = true;
    needSweep_ = true;
    // A task stopped from inside itself is freed once it returns control.
    if (!running_ && !inPhase_) Sweep();
}

void Scheduler::StopOwnedBy(const void* owner) {
    // A null owner would match every task that was started without one.
    if (!owner) return;
    for (auto& r : roots_)
        if (r.owner == owner && !r.state->done) {
            r.state->cancelled = true;
            needSweep_ = true;
        }
    if (!running_ && !inPhase_) Sweep();
}

void Scheduler::StopAll() {
    for (auto& r : roots_) r.state->cancelled = true;
    needSweep_ = true;
    if (!running_ && !inPhase_) Sweep();
}

void Scheduler::Sweep() {
    needSweep_ = false;
    // Parked entries hold raw pointers to the task states, so they go before the states are freed.
    std::erase_if(waiting_, [](const Waiting& w) { return w.root->cancelled; });
    // Destroying a frame can run destructors that start or stop tasks: take the dead ones out
    // first, then let them go.
    std::vector<Root> dead;
    for (auto it = roots_.begin(); it != roots_.end();) {
        if (it->state->done || it->state->cancelled) {
            dead.push_back(std::move(*it));
            it = roots_.erase(it);
        } else {
            ++it;
        }
    }
    dead.clear();
}

size_t Scheduler::RunningCount() const {
    return size_t(std::count_if(roots_.begin(), roots_.end(), [](const Root& r) {
        return !r.state->done && !r.state->cancelled;
    }));
}

void Scheduler::ResumeDue() {
    const uint64_t frame = frame_;
    const double now = now_;
    inPhase_ = true;
    // Tasks that wait again while being resumed land in waiting_ and wait for a later frame.
    due_.clear();
    due_.swap(waiting_);
    for (size_t i = 0; i < due_.size(); ++i) {
        Waiting& w = due_[i];
        if (w.root->cancelled) continue;
        bool ready = false;
        switch (w.kind) {
            // A wait begun in frame 10 ends in frame 11 at the earliest, even for zero seconds. A
            // poll has no such check and can succeed in the frame it was parked in.
            case Kind::Frame: ready = w.parkedFrame < frame; break;
            case Kind::Time: ready = w.parkedFrame < frame && now >= w.wake; break;
            case Kind::Poll: ready = w.poll(); break;
        }
        if (ready) {
            Resume(w.h, w.root);
        } else {
            waiting_.push_back(std::move(w));
        }
    }
    due_.clear();
    inPhase_ = false;
    if (needSweep_) Sweep();
}

void NextFrame::await_suspend(FrameTask::Handle h) const {
    auto& p = h.promise();
    p.scheduler->Park(h, p.root, Scheduler::Kind::Frame, 0, nullptr);
}

void Seconds::await_suspend(FrameTask::Handle h) const {
    auto& p = h.promise();
    // Counted from the clock at frame start: 0.1 s asked for at 2.0 ends in the first later frame
    // whose clock has reached 2.1.
    p.scheduler->Park(h, p.root, Scheduler::Kind::Time, p.scheduler->now() + double(seconds),
                      nullptr);
}

void Until::await_suspend(FrameTask::Handle h) {
    auto& p = h.promise();
    p.scheduler->Park(h, p.root, Scheduler::Kind::Poll, 0, std::move(pred));
}

}  // namespace eng
