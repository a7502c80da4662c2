/*
 * Runs jobs on a few threads and gives the results back on the game thread. Queue stores a job
 * weakly, Loop pops it and runs it with the lock released, and Poll, hooked to the input phase,
 * hands over what has finished. Complete bypasses that path for one job. mutex_ guards the queue,
 * the finished list, the running count and the flags.
 */
#include "platform/scene/Workers.h"

#include <algorithm>

#include "platform/system/Cpus.h"

namespace eng {

// Eight usable CPUs give 3 workers, three give 2, and one still gives 1.
int Workers::DefaultThreadCount() {
    // The game thread and the sound device's thread keep a CPU each where there are few.
    return std::clamp(UsableCpuCount() - 1, 1, 3);
}

Workers::Workers(Engine& engine) : engine_(engine), threadCount_(DefaultThreadCount()) {
    hook_ = engine_.AddHook(Phase::Input, [this](float) { Poll(); });
}

Workers::~Workers() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    // A worker inside Run still pushes its job to finished_ before it sees stop_, so the clear has
    // to follow the joins.
    for (auto& t : threads_) t.join();
    finished_.clear();  // results nobody picked up are freed here, on the game thread
    engine_.RemoveHook(hook_);
}

void Workers::Queue(std::shared_ptr<detail::WorkerJob> job) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(job);
    }
    if (threads_.empty())
        for (int i = 0; i < threadCount_; ++i) threads_.emplace_back([this] { Loop(); });
    wake_.notify_one();
}

void Workers::Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || (!held_ && !queue_.empty()); });
        if (stop_) return;
        // Owning the job from here keeps it alive through Run even if the last JobRef goes.
        std::shared_ptr<detail::WorkerJob> job = queue_.front().lock();
        queue_.pop_front();
        if (!job) {
            // Dropping an expired entry can empty the queue with no run to follow, so Drain must
            // be woken here too.
            if (queue_.empty() && running_ == 0) idle_.notify_all();
            continue;
        }
        ++running_;
        lock.unlock();
        job->Run();
        lock.lock();
        --running_;
        job->ran = true;
        // Moved, not copied: a reference left in this thread could free the result here.
        finished_.push_back(std::move(job));
        ran_.notify_all();
        if (running_ == 0 && (queue_.empty() || held_)) idle_.notify_all();
    }
}

void Workers::Complete(const std::shared_ptr<detail::WorkerJob>& job) {
    if (job->handedOver) return;
    std::unique_lock lock(mutex_);
    auto queued =
        std::find_if(queue_.begin(), queue_.end(), [&](const std::weak_ptr<detail::WorkerJob>& w) {
            // Same control block, compared without locking the weak pointer.
            return !w.owner_before(job) && !job.owner_before(w);
        });
    if (queued != queue_.end()) {
        // Once erased under the lock, no worker can pick the job up as well.
        queue_.erase(queued);
        if (queue_.empty() && running_ == 0) idle_.notify_all();
        lock.unlock();
        job->Run();
    } else {
        ran_.wait(lock, [&] { return job->ran; });
        std::erase(finished_, job);
        lock.unlock();
    }
    HandOver(*job);
}

void Workers::HandOver(detail::WorkerJob& job) {
    job.handedOver = true;
    std::function<void()> then;
    // Emptying the callback first makes a second hand-over harmless, as when a callback in Poll's
    // batch completes a later job of that batch.
    then.swap(job.onHandOver);
    if (then) then();
}

void Workers::Drain() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return running_ == 0 && (queue_.empty() || held_); });
}

void Workers::Hold() {
    std::lock_guard lock(mutex_);
    held_ = true;
}

void Workers::Release() {
    {
        std::lock_guard lock(mutex_);
        held_ = false;
    }
    wake_.notify_all();
}

size_t Workers::outstanding() const {
    std::lock_guard lock(mutex_);
    return queue_.size() + running_ + finished_.size();
}

void Workers::Poll() {
    std::vector<std::shared_ptr<detail::WorkerJob>> done;
    {
        std::lock_guard lock(mutex_);
        if (finished_.empty()) return;
        // Callbacks run after the lock is released, since they may queue jobs and take it again.
        done.swap(finished_);
    }
    for (auto& job : done) HandOver(*job);
    // Results nobody waits for any more are freed here, on the game thread.
}

}  // namespace eng
