#pragma once
// A button: a tap (press and release both on it) invokes onClick while it is interactable and
// no opacity group above turns interaction off; with fireOnPress it fires as the finger goes
// down instead (a game that judges by touch-down), and the release adds nothing. Each pointer
// presses on its own: two fingers on two buttons are two clicks. Its target graphic (the Image
// on the same object unless set) is tinted while some pointer presses it and while disabled.
#include <vector>

#include "platform/scene/Notification.h"
#include "platform/scene/Object.h"
#include "platform/ui/Events.h"
#include "platform/ui/Graphic.h"

namespace eng {

class Button : public Component, public PointerHandler {
public:
    bool interactable = true;
    bool fireOnPress = false;
    Notification onClick;
    // The graphic to tint; unset: the first Graphic on this object.
    void SetTarget(Graphic& g);
    Color pressedTint{0.78f, 0.78f, 0.78f, 1};
    Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};

    // interactable, and every opacity group above allows interaction.
    bool IsInteractable() const;
    bool pressed() const { return !pressedBy_.empty(); }
    int clickCount() const { return clicks_; }

    void OnPointerDown(const UiPointer&) override;
    void OnPointerUp(const UiPointer&) override;
    void OnPointerClick(const UiPointer&) override;
    void OnLateUpdate() override { ApplyTint(); }

private:
    Graphic* Target() const;
    void ApplyTint();
    void Fire();

    ObjRef targetObject_;
    Graphic* target_ = nullptr;
    std::vector<PointerId> pressedBy_;  // pointers holding it down
    int clicks_ = 0;
};

}  // namespace eng
