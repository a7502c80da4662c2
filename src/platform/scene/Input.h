#pragma once
// Input of one frame: the primary pointer (mouse or first finger), the back key, a few keys
// and the screen size. Positions are screen pixels with the origin at the bottom-left (y up).
// The SDL backend and headless scripts feed the same calls.
#include <vector>

#include "platform/scene/Math.h"

namespace eng {

enum class Key { Back, Space, Return, Left, Right, Up, Down };

struct PointerEvent {
    enum class Kind { Press, Move, Release };
    Kind kind;
    Vec2 position;
};

class Input {
public:
    // ---- read by the game ----
    bool pointerHeld() const { return held_; }
    bool pointerPressed() const { return pressed_; }    // went down this frame
    bool pointerReleased() const { return released_; }  // went up this frame
    Vec2 pointerPosition() const { return pos_; }
    bool backPressed() const { return keyDown(Key::Back); }
    bool keyDown(Key k) const { return keysDown_ & bit(k); }  // went down this frame
    bool keyHeld(Key k) const { return keysHeld_ & bit(k); }
    Vec2 screenSize() const { return screen_; }
    const std::vector<PointerEvent>& events() const { return events_; }

    // ---- fed by the backend ----
    void Press(Vec2 p) {
        held_ = true;
        pressed_ = true;
        pos_ = p;
        events_.push_back({PointerEvent::Kind::Press, p});
    }
    void Move(Vec2 p) {
        pos_ = p;
        events_.push_back({PointerEvent::Kind::Move, p});
    }
    void Release(Vec2 p) {
        held_ = false;
        released_ = true;
        pos_ = p;
        events_.push_back({PointerEvent::Kind::Release, p});
    }
    void KeyPress(Key k) {
        keysDown_ |= bit(k);
        keysHeld_ |= bit(k);
    }
    void KeyRelease(Key k) { keysHeld_ &= ~bit(k); }
    void SetScreenSize(Vec2 s) { screen_ = s; }
    // Called by the engine once the frame is over.
    void EndFrame() {
        pressed_ = released_ = false;
        keysDown_ = 0;
        events_.clear();
    }

private:
    static unsigned bit(Key k) { return 1u << unsigned(k); }
    bool held_ = false, pressed_ = false, released_ = false;
    unsigned keysDown_ = 0, keysHeld_ = 0;
    Vec2 pos_;
    Vec2 screen_{1080, 1920};
    std::vector<PointerEvent> events_;
};

}  // namespace eng
