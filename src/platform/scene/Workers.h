#pragma once
// The engine's worker threads, for work that would stall a frame: decoding songs and
// pictures, syncing a finished download to disk.
//
//   auto job = engine.service<Workers>().Run([bytes = std::move(bytes)] {
//       return DecodeClip(bytes.data(), bytes.size(), "song");
//   });
//   co_await job;                       // inside a frame task
//   player.SetClip(job->result());
//
// A job takes plain data (bytes, paths) by value and returns plain data (PCM, pixels, an
// error text); it never touches objects, components or services, which live on the game
// thread. Its result is handed to the game thread at a frame boundary (the input phase, so a
// task awaiting it resumes in the same frame), and only from then on is it IsDone().
//
// A caller that needs the result at once (the song a round starts with) calls Finish, which
// runs the job there when no worker has started it.
//
// Nobody waiting: a queued job whose last JobRef is gone is dropped without running; one
// already running finishes and its result is freed on the game thread. That is how a job of a
// scene that was left (its task stopped) ends without touching anything of it.
//
// The pool is small (UsableCpuCount() - 1, at most 3, at least 1) and its threads start with
// the first job. HeadlessApp drains it before every frame (see Drain), so tests see a job's
// result in the frame after it was started, whatever the machine's speed.
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <vector>

#include "platform/scene/Engine.h"

namespace eng {

class Workers;

namespace detail {
struct WorkerJob {
    virtual ~WorkerJob() = default;
    virtual void Run() noexcept = 0;  // on a worker
    // Game thread only: set at the hand-over, then onHandOver (if any) runs, in the input phase.
    bool handedOver = false;
    std::function<void()> onHandOver;
    bool ran = false;  // under the pool's lock: Run has returned on a worker
};
}  // namespace detail

template <class T>
class Job : public detail::WorkerJob {
public:
    static_assert(!std::is_void_v<T>, "a job returns its result");
    explicit Job(std::function<T()> fn) : fn_(std::move(fn)) {}

    // Game thread: the result has been handed over.
    bool IsDone() const { return handedOver; }
    // Once done. A job that threw hands the exception on here.
    T& result() {
        if (error_) std::rethrow_exception(error_);
        return *value_;
    }

    // A job whose result is there already (a cache hit): done at once, no thread involved.
    static std::shared_ptr<Job> Ready(T value) {
        auto job = std::make_shared<Job>(nullptr);
        job->value_.emplace(std::move(value));
        job->handedOver = true;
        return job;
    }

    void Run() noexcept override {
        try {
            value_.emplace(fn_());
        } catch (...) {
            error_ = std::current_exception();
        }
        fn_ = nullptr;  // what it captured (the bytes it read) goes now, not with the result
    }

private:
    std::function<T()> fn_;
    std::optional<T> value_;
    std::exception_ptr error_;
};
template <class T>
using JobRef = std::shared_ptr<Job<T>>;

class Workers : public Service {
public:
    explicit Workers(Engine& engine);
    ~Workers() override;  // drops queued jobs, waits for running ones

    template <class F>
    auto Run(F fn) -> JobRef<std::invoke_result_t<F&>> {
        using T = std::invoke_result_t<F&>;
        auto job = std::make_shared<Job<T>>(std::move(fn));
        Queue(job);
        return job;
    }

    // For a game-thread caller that cannot go on without the result (the song a round plays,
    // the catalogue the pool is made with): a job still queued runs here, on this thread (also
    // while held), one running is waited for, and either way it is handed over at once.
    template <class T>
    T& Finish(const JobRef<T>& job) {
        Complete(job);
        return job->result();
    }

    // Blocks until every queued job has run (while held: until the running ones have);
    // results are still handed over at the next frame boundary. HeadlessApp calls it before
    // each frame; the game itself never drains (it waits only in Finish, for one job).
    void Drain();
    // Tests: while held, no queued job starts (see tests/support/WorkerGate.h).
    void Hold();
    void Release();

    // Jobs started and not yet handed over.
    size_t outstanding() const;
    int threadCount() const { return threadCount_; }
    static int DefaultThreadCount();

    // Hands finished jobs over; the frame hook calls it.
    void Poll();

private:
    void Queue(std::shared_ptr<detail::WorkerJob> job);
    void Complete(const std::shared_ptr<detail::WorkerJob>& job);
    static void HandOver(detail::WorkerJob& job);
    void Loop();

    Engine& engine_;
    int hook_ = 0;
    const int threadCount_;
    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_, ran_;
    // Queued jobs are held weakly: one nobody waits for is dropped, not run.
    std::deque<std::weak_ptr<detail::WorkerJob>> queue_;
    std::vector<std::shared_ptr<detail::WorkerJob>> finished_;
    std::vector<std::thread> threads_;
    size_t running_ = 0;
    bool held_ = false;
    bool stop_ = false;
};

}  // namespace eng
