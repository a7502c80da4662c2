/*
 * Turns pointer events into clicks and keeps the target graphic's tint in step with the button's
 * state. Both click paths end in Fire, which checks interactability again, so a button disabled
 * between press and release does not fire.
 */
#include "platform/ui/Button.h"

#include "platform/scene/Object.h"
#include "platform/ui/OpacityGroup.h"

namespace eng {

bool Button::IsInteractable() const {
    return interactable && GroupsInteractable(object());
}

void Button::SetTarget(Graphic& g) {
    target_ = &g;
    targetObject_ = g.object().ref();
}

Graphic* Button::Target() const {
    // Once a set target's object is gone the result is null, with no fallback to this object's own
    // graphic.
    if (target_) return targetObject_.get() ? target_ : nullptr;
    return object().get<Graphic>();
}

void Button::ApplyTint() {
    Graphic* g = Target();
    if (!g) return;
    if (!IsInteractable()) {
        g->stateTint = disabledTint;
    } else if (pressed()) {
        g->stateTint = pressedTint;
    } else {
        g->stateTint = Color::White();
    }
}

void Button::OnPointerDown(const UiPointer& p) {
    if (IsInteractable()) pressedBy_.push_back(p.id);
    ApplyTint();
    if (fireOnPress) Fire();
}

void Button::OnPointerUp(const UiPointer& p) {
    // Erased even while disabled, so that a press cannot stay stuck.
    std::erase(pressedBy_, p.id);
    ApplyTint();
}

void Button::OnPointerClick(const UiPointer&) {
    if (!fireOnPress) Fire();
}

void Button::Fire() {
    if (!IsInteractable()) return;
    ++clicks_;
    onClick.Invoke();
}

}  // namespace eng
