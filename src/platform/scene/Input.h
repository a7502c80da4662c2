#pragma once
// Input of one frame: every pointer (each finger and the mouse), the keys and the screen size.
// Positions are screen pixels with the origin at the bottom-left (y up). The SDL backend and
// headless scripts feed the same calls.
//
// Pointers. Each pointer has its own id (a small number the backend hands out, the lowest
// free one, so two fingers are 0 and 1), its position, its press and its release. The primary
// pointer is the one pressed while no primary was held (the first finger down, or the mouse)
// and stays primary until it lifts; the pointerXxx() calls read it, for games that take one
// finger. UI widgets see every pointer (UiSystem).
//
// Keys. Each key has a name ("RightControl", "A", "Digit1", "Back"...): games may test keys
// by value or by the name their design binds.
#include <bitset>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/scene/Math.h"

namespace eng {

// Back is the back key: Escape on desktop, the back button on phones.
enum class Key : unsigned char {
    Back,
    Space,
    Return,
    Tab,
    Backspace,
    Delete,
    Left,
    Right,
    Up,
    Down,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};
// The key's name, as above ("RightControl", "A", "Digit7", "F12").
std::string_view KeyName(Key k);
// The key of a name (exact spelling, as KeyName gives it); nothing for an unknown name.
std::optional<Key> KeyFromName(std::string_view name);

using PointerId = int;

struct PointerEvent {
    enum class Kind { Press, Move, Release };
    Kind kind;
    Vec2 position;
    PointerId pointer = 0;
};

struct PointerState {
    PointerId id = 0;
    Vec2 position;
    Vec2 pressPosition;
    bool held = false;
    bool pressed = false;   // went down this frame
    bool released = false;  // went up this frame
};

class Input {
public:
    // ---- the primary pointer, read by the game ----
    bool pointerHeld() const { return held_; }
    bool pointerPressed() const { return pressed_; }    // went down this frame
    bool pointerReleased() const { return released_; }  // went up this frame
    Vec2 pointerPosition() const { return pos_; }
    // Id of the primary pointer while it is held; -1 otherwise.
    PointerId primaryPointer() const { return primary_; }

    // ---- every pointer: those held and those that went up this frame ----
    const std::vector<PointerState>& pointers() const { return pointers_; }
    const PointerState* pointer(PointerId id) const;

    // ---- keys ----
    bool backPressed() const { return keyDown(Key::Back); }
    bool keyDown(Key k) const { return k < Key::Count && keysDown_.test(size_t(k)); }
    bool keyHeld(Key k) const { return k < Key::Count && keysHeld_.test(size_t(k)); }
    // By name; false for a name that is no key.
    bool keyDown(std::string_view name) const;
    bool keyHeld(std::string_view name) const;

    Vec2 screenSize() const { return screen_; }
    // Whether the device has a touch screen, as the backend found it (headless: none, like a
    // desktop). Games show their key bindings where it has none.
    bool touchScreen() const { return touchScreen_; }
    // This frame's pointer events in the order they came.
    const std::vector<PointerEvent>& events() const { return events_; }

    // ---- fed by the backend ----
    // A press of a pointer already held counts as a move; a move or release of a pointer
    // that is not held is ignored.
    void Press(PointerId id, Vec2 p);
    void Move(PointerId id, Vec2 p);
    void Release(PointerId id, Vec2 p);
    // Pointer 0: the shorthands of a single finger.
    void Press(Vec2 p) { Press(0, p); }
    void Move(Vec2 p) { Move(0, p); }
    void Release(Vec2 p) { Release(0, p); }
    void KeyPress(Key k);
    void KeyRelease(Key k);
    void SetScreenSize(Vec2 s) { screen_ = s; }
    void SetTouchScreen(bool on) { touchScreen_ = on; }
    // Called by the engine once the frame is over: this frame's presses, releases and events
    // are forgotten, lifted pointers go.
    void EndFrame();

private:
    PointerState* find(PointerId id);

    bool held_ = false, pressed_ = false, released_ = false;
    PointerId primary_ = -1;
    Vec2 pos_;
    std::bitset<size_t(Key::Count)> keysDown_, keysHeld_;
    Vec2 screen_{1080, 1920};
    bool touchScreen_ = false;
    std::vector<PointerState> pointers_;
    std::vector<PointerEvent> events_;
};

}  // namespace eng
