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
    if (target_) return targetObject_.get() ? target_ : nullptr;
    return object().get<Graphic>();
}

void Button::ApplyTint() {
    Graphic* g = Target();
    if (!g) return;
    if (!IsInteractable()) {
        g->stateTint = disabledTint;
    } else if (pressed_) {
        g->stateTint = pressedTint;
    } else {
        g->stateTint = Color::White();
    }
}

void Button::OnPointerDown(const UiPointer&) {
    pressed_ = IsInteractable();
    ApplyTint();
}

void Button::OnPointerUp(const UiPointer&) {
    pressed_ = false;
    ApplyTint();
}

void Button::OnPointerClick(const UiPointer&) {
    if (!IsInteractable()) return;
    ++clicks_;
    onClick.Invoke();
}

}  // namespace eng
