#pragma once
// A scroll rect: a viewport that clips a content object, which a drag moves along the enabled
// axes, with inertia after release and clamped to the content's bounds (content smaller than
// the viewport sits at the top / left). Scroll positions are 0..1: vertical 1 = top,
// horizontal 0 = left. Content and viewport must not be rotated or scaled.
#include "platform/scene/Object.h"
#include "platform/ui/Events.h"

namespace eng {

class RectTransform;

class ScrollList : public Component, public DragHandler {
public:
    bool vertical = true;
    bool horizontal = false;
    bool inertia = true;
    // Fraction of the speed kept after one second of coasting.
    float decelerationRate = 0.135f;

    // The viewport (gets a ClipRect; unset: this object) and the content inside it.
    void SetViewport(Object& viewport);
    void SetContent(Object& content);
    Object* viewport() const;
    Object* content() const { return content_.get(); }

    float verticalPosition() const;
    float horizontalPosition() const;
    void SetVerticalPosition(float p);
    void SetHorizontalPosition(float p);
    Vec2 velocity() const { return velocity_; }
    bool dragging() const { return dragging_; }
    void StopMovement() { velocity_ = {}; }

    // Keeps the content inside its bounds (runs every late update and during drags).
    void Clamp();

    void OnCreate() override;
    void OnLateUpdate() override;
    void OnBeginDrag(const UiPointer& p) override;
    void OnDrag(const UiPointer& p) override;
    void OnEndDrag(const UiPointer& p) override;

private:
    struct Bounds {
        float vMin, vMax, cMin, cMax;  // viewport and content extent along one axis
    };
    bool GetBounds(int axis, Bounds& out) const;
    RectTransform* contentRect() const;
    // Where the content's anchoredPosition may be on `axis` given its current bounds.
    float ClampAxis(int axis, float anchored) const;
    // The normalised position on `axis`: 0 when the low end of the content is in view, 1 the
    // high end.
    float PositionOn(int axis, float whenAllShown) const;
    void SetPositionOn(int axis, float p);

    ObjRef viewport_, content_;
    Vec2 velocity_;
    bool dragging_ = false;
    Vec2 dragStartPointer_, dragStartContent_, prevContent_;
};

}  // namespace eng
