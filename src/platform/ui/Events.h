#pragma once
// Pointer events delivered to UI components. A component takes part by also deriving from
// PointerHandler and/or DragHandler; the event system finds, from the topmost hit object
// upward, the first object with an enabled component of that kind.
//
// Sequence for one press: OnPointerDown on press; once the pointer has moved beyond the drag
// threshold, OnBeginDrag, then OnDrag per move; on release OnPointerUp, OnEndDrag (when a drag
// began) and OnPointerClick when the release lands on the same press handler. When the drag
// goes to a different object than the press (a button inside a scroll list), the press is
// cancelled: OnPointerUp at once and no click.
//
// Every pointer runs its own sequence: with two fingers down, one handler may see two presses
// before any release; UiPointer::id tells them apart.
#include "platform/scene/Input.h"

namespace eng {

class Object;

struct UiPointer {
    PointerId id = 0;       // the pointer (finger or mouse) of this sequence
    Vec2 position;          // canvas units of the receiver's canvas
    Vec2 delta;             // canvas units moved since the previous event of this press
    Vec2 pressPosition;     // where the press began, canvas units
    Vec2 screenPosition;    // Input pixels, origin bottom-left
    Object* hit = nullptr;  // topmost raycast target under the pointer (may be null)
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const UiPointer&) {}
    virtual void OnPointerUp(const UiPointer&) {}
    virtual void OnPointerClick(const UiPointer&) {}
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const UiPointer&) {}
    virtual void OnDrag(const UiPointer&) {}
    virtual void OnEndDrag(const UiPointer&) {}
};

}  // namespace eng
