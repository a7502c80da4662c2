/*
 * Makes a picture's pixels on demand: Later() stores the paint function in shared state, and the
 * first thread to reach Settle() runs it outside the mutex while others sleep until `finished`.
 * `pending_` is cleared after the pixels are moved in, because a reader that sees it false goes
 * straight to `rgba_` without locking.
 */
#include "platform/gfx/Picture.h"

#include <condition_variable>
#include <exception>
#include <mutex>

#include "platform/scene/Log.h"

namespace eng {

struct Picture::Pending {
    std::mutex mutex;
    std::condition_variable done;
    bool started = false, finished = false;
    std::function<void(Picture&)> paint;
    std::shared_ptr<void> painter;
};

std::shared_ptr<Picture> Picture::Later(int w, int h, std::function<void(Picture&)> paint) {
    auto pic = std::make_shared<Picture>(0, 0);
    pic->width_ = w;
    pic->height_ = h;
    pic->later_ = std::make_shared<Pending>();
    pic->later_->paint = std::move(paint);
    pic->pending_.store(true, std::memory_order_release);
    return pic;
}

void Picture::HoldPainter(std::shared_ptr<void> job) {
    if (!later_) return;
    std::lock_guard lock(later_->mutex);
    // If the job has already painted, it is not stored: Settle() has done its one release of
    // `painter`.
    if (!later_->finished) later_->painter = std::move(job);
}

void Picture::Settle() {
    Pending& p = *later_;
    std::unique_lock lock(p.mutex);
    if (p.started) {
        p.done.wait(lock, [&p] { return p.finished; });
        return;
    }
    p.started = true;
    std::function<void(Picture&)> paint = std::move(p.paint);
    lock.unlock();
    // Painted aside and moved in whole: readers on other threads wait until then.
    Picture fresh(width_, height_);
    try {
        paint(fresh);
    } catch (const std::exception& e) {
        log::Error("picture", name + ": not painted: " + e.what());
    }
    // Frees what the function captured before the mutex is taken again.
    paint = nullptr;
    lock.lock();
    rgba_ = std::move(fresh.rgba_);
    p.finished = true;
    std::shared_ptr<void> painter = std::move(p.painter);
    pending_.store(false, std::memory_order_release);
    lock.unlock();
    p.done.notify_all();
}

}  // namespace eng
