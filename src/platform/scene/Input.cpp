/*
 * Turns the backend's raw press, move, release and key calls into state that the frame's code can
 * poll. Each accepted pointer call updates that pointer's record, appends an event and, for the
 * primary pointer, mirrors the change into separate fields. Held state lasts across frames, while
 * the pressed, released and key-down flags gather until EndFrame wipes them. EndFrame must
 * therefore run after the frame's readers and before the next frame's input is fed.
 */
#include "platform/scene/Input.h"

#include <algorithm>
#include <array>
#include <string>

namespace eng {

namespace {

// Spelled out once, in the order of the enum.
constexpr std::array<std::string_view, size_t(Key::Count)> kKeyNames = {
    "Back",    "Space",    "Return", "Tab",       "Backspace",  "Delete",      "Left",
    "Right",   "Up",       "Down",   "LeftShift", "RightShift", "LeftControl", "RightControl",
    "LeftAlt", "RightAlt", "A",      "B",         "C",          "D",           "E",
    "F",       "G",        "H",      "I",         "J",          "K",           "L",
    "M",       "N",        "O",      "P",         "Q",          "R",           "S",
    "T",       "U",        "V",      "W",         "X",          "Y",           "Z",
    "Digit0",  "Digit1",   "Digit2", "Digit3",    "Digit4",     "Digit5",      "Digit6",
    "Digit7",  "Digit8",   "Digit9", "F1",        "F2",         "F3",          "F4",
    "F5",      "F6",       "F7",     "F8",        "F9",         "F10",         "F11",
    "F12",
};

}  // namespace

std::string_view KeyName(Key k) {
    return k < Key::Count ? kKeyNames[size_t(k)] : std::string_view{};
}

// The matching index is cast straight to the enum, so the table must keep the enum's order:
// "Space" matches at index 1, which is Key::Space.
std::optional<Key> KeyFromName(std::string_view name) {
    for (size_t i = 0; i < kKeyNames.size(); ++i)
        if (kKeyNames[i] == name) return Key(i);
    return std::nullopt;
}

bool Input::keyDown(std::string_view name) const {
    auto k = KeyFromName(name);
    return k && keyDown(*k);
}

bool Input::keyHeld(std::string_view name) const {
    auto k = KeyFromName(name);
    return k && keyHeld(*k);
}

// The result points into pointers_, so a Press that adds a record, or EndFrame, can invalidate it.
const PointerState* Input::pointer(PointerId id) const {
    for (const PointerState& s : pointers_)
        if (s.id == id) return &s;
    return nullptr;
}

PointerState* Input::find(PointerId id) {
    for (PointerState& s : pointers_)
        if (s.id == id) return &s;
    return nullptr;
}

void Input::Press(PointerId id, Vec2 p) {
    PointerState* s = find(id);
    if (s && s->held) {
        Move(id, p);
        return;
    }
    if (!s) {
        pointers_.push_back({});
        s = &pointers_.back();
        s->id = id;
    }
    // A pointer lifted and pressed again within one frame keeps both flags.
    s->held = s->pressed = true;
    s->position = s->pressPosition = p;
    events_.push_back({PointerEvent::Kind::Press, p, id});
    if (primary_ < 0) {
        primary_ = id;
        held_ = pressed_ = true;
        pos_ = p;
    }
}

void Input::Move(PointerId id, Vec2 p) {
    PointerState* s = find(id);
    if (!s || !s->held) return;
    s->position = p;
    events_.push_back({PointerEvent::Kind::Move, p, id});
    if (id == primary_) pos_ = p;
}

void Input::Release(PointerId id, Vec2 p) {
    PointerState* s = find(id);
    if (!s || !s->held) return;
    s->held = false;
    s->released = true;
    s->position = p;
    events_.push_back({PointerEvent::Kind::Release, p, id});
    if (id == primary_) {
        // With fingers 0 and 1 down, lifting 0 leaves no primary: finger 1 is not promoted, and
        // the next new press takes the role.
        primary_ = -1;
        held_ = false;
        released_ = true;
        pos_ = p;
    }
}

void Input::KeyPress(Key k) {
    if (k >= Key::Count) return;
    keysDown_.set(size_t(k));
    keysHeld_.set(size_t(k));
}

void Input::KeyRelease(Key k) {
    // The down bit stays set until EndFrame, so a key tapped within one frame is still seen by
    // keyDown.
    if (k < Key::Count) keysHeld_.reset(size_t(k));
}

void Input::EndFrame() {
    pressed_ = released_ = false;
    keysDown_.reset();
    events_.clear();
    std::erase_if(pointers_, [](const PointerState& s) { return !s.held; });
    for (PointerState& s : pointers_) s.pressed = s.released = false;
}

}  // namespace eng
