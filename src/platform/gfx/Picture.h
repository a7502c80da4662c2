#pragma once
// A picture in memory: RGBA bytes (R, G, B, A in memory order, rows top to bottom). The SDL
// backend uploads it to a texture on first draw and again whenever `version` changes; headless
// runs never upload. Pictures are shared (PictureRef) and immutable once drawn unless the
// owner bumps the version.
//
// A picture made by Later() has its size at once and its pixels once painted: by a worker
// (see SpriteFactory::PaintAhead) or, at the latest, by the first thread that reads them,
// which paints them itself or waits for the thread painting them. Every pixel accessor
// waits, so a reader never sees a half-painted picture.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Math.h"

namespace eng {

class Picture {
public:
    Picture(int w, int h) : width_(w), height_(h), rgba_(size_t(w) * size_t(h) * 4, 0) {}
    // A copy is another picture: it gets its own serial.
    Picture(const Picture& o)
        : name(o.name), width_(o.width_), height_(o.height_), rgba_(o.bytes()) {}
    Picture& operator=(const Picture& o) {
        if (this != &o) {
            WaitPainted();
            name = o.name;
            width_ = o.width_;
            height_ = o.height_;
            rgba_ = o.bytes();
            ++version_;
        }
        return *this;
    }

    // A w x h picture whose pixels `paint` makes later, into a new transparent picture of
    // that size. Nothing is painted yet: see WaitPainted().
    static std::shared_ptr<Picture> Later(int w, int h, std::function<void(Picture&)> paint);
    // Paints a picture made by Later() on this thread, unless another thread is at it (then
    // waits for that one). Any thread; at once for every other picture.
    void WaitPainted() const {
        if (pending_.load(std::memory_order_acquire)) const_cast<Picture*>(this)->Settle();
    }
    bool painted() const { return !pending_.load(std::memory_order_acquire); }
    // Keeps `job` (the work that will paint it) alive until the picture is painted.
    void HoldPainter(std::shared_ptr<void> job);

    int width() const { return width_; }
    int height() const { return height_; }
    uint8_t* data() {
        WaitPainted();
        return rgba_.data();
    }
    const uint8_t* data() const {
        WaitPainted();
        return rgba_.data();
    }
    std::vector<uint8_t>& bytes() {
        WaitPainted();
        return rgba_;
    }
    const std::vector<uint8_t>& bytes() const {
        WaitPainted();
        return rgba_;
    }
    uint32_t version() const { return version_; }
    void Touch() { ++version_; }  // after changing pixels
    // Unique per picture made in this process. Backends key their texture caches on it: the
    // address of a freed picture is soon reused by a new one.
    uint64_t serial() const { return serial_; }
    void SetPixel(int x, int y, Color c) {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
        uint8_t* p = data() + (size_t(y) * width_ + x) * 4;
        p[0] = uint8_t(Clamp01(c.r) * 255 + 0.5f);
        p[1] = uint8_t(Clamp01(c.g) * 255 + 0.5f);
        p[2] = uint8_t(Clamp01(c.b) * 255 + 0.5f);
        p[3] = uint8_t(Clamp01(c.a) * 255 + 0.5f);
    }
    Color GetPixel(int x, int y) const {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
        const uint8_t* p = data() + (size_t(y) * width_ + x) * 4;
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
    }
    std::string name;  // for logs

private:
    struct Pending;
    void Settle();

    int width_, height_;
    std::vector<uint8_t> rgba_;  // empty until painted, for a picture made by Later()
    std::atomic<bool> pending_{false};
    std::shared_ptr<Pending> later_;  // set once, by Later()
    uint32_t version_ = 1;
    uint64_t serial_ = NextSerial();
    static uint64_t NextSerial() {
        static std::atomic<uint64_t> next{1};
        return next.fetch_add(1, std::memory_order_relaxed);
    }
};

// The largest side every renderer the game runs on takes as a texture (phones guarantee
// 4096). Decoded pictures and rendered text stay within it.
constexpr int kLargestTextureSide = 4096;

using PictureRef = std::shared_ptr<Picture>;
inline PictureRef MakePicture(int w, int h) {
    return std::make_shared<Picture>(w, h);
}

}  // namespace eng
