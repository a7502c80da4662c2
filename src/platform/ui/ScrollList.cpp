/*
 * Scrolls by rewriting the content's anchoredPosition. GetBounds expresses viewport and content as
 * intervals in the viewport's local space, and the clamping and the 0..1 positions are computed
 * from those intervals. OnBeginDrag records the start, OnDrag places the content relative to it,
 * and OnLateUpdate samples a velocity from that movement and coasts on it after OnEndDrag. Axis 0
 * is x and axis 1 is y throughout.
 */
#include "platform/ui/ScrollList.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Engine.h"
#include "platform/ui/ClipRect.h"
#include "platform/ui/RectTransform.h"

namespace eng {
namespace {
float& Axis(Vec2& v, int a) {
    return a == 0 ? v.x : v.y;
}
float Axis(const Vec2& v, int a) {
    return a == 0 ? v.x : v.y;
}
}  // namespace

void ScrollList::SetViewport(Object& v) {
    viewport_ = v.ref();
    if (!v.get<ClipRect>()) v.add<ClipRect>();
}

void ScrollList::SetContent(Object& c) {
    content_ = c.ref();
}

Object* ScrollList::viewport() const {
    Object* v = viewport_.get();
    return v ? v : &object();
}

void ScrollList::OnCreate() {
    if (!viewport_.get()) SetViewport(object());
}

RectTransform* ScrollList::contentRect() const {
    Object* c = content_.get();
    return c ? c->get<RectTransform>() : nullptr;
}

// The content's corners go from canvas units into the viewport's local space, so the two rects
// need not share a parent. False when either rect is missing, and `out` is then left unset.
bool ScrollList::GetBounds(int axis, Bounds& out) const {
    Object* v = viewport();
    RectTransform* vrt = v->get<RectTransform>();
    RectTransform* crt = contentRect();
    if (!vrt || !crt) return false;
    Rect vr = vrt->rect();
    Vec2 w[4];
    crt->GetWorldCorners(w);
    float lo = 1e30f, hi = -1e30f;
    for (Vec2 p : w) {
        float x = Axis(v->InverseTransformPoint(p).xy(), axis);
        lo = std::min(lo, x);
        hi = std::max(hi, x);
    }
    out = axis == 0 ? Bounds{vr.x, vr.x + vr.w, lo, hi} : Bounds{vr.y, vr.y + vr.h, lo, hi};
    return true;
}

float ScrollList::ClampAxis(int axis, float anchored) const {
    RectTransform* crt = contentRect();
    Bounds b;
    if (!crt || !GetBounds(axis, b)) return anchored;
    // The bounds describe where the content is now, so they are shifted to where it would be at
    // `anchored`. With the viewport at 0..400, the content at -600..400 and anchoredPosition 0,
    // asking for -30 gives cMax 370, a delta of 30 and a result of 0.
    float shift = anchored - Axis(crt->anchoredPosition(), axis);
    float cMin = b.cMin + shift, cMax = b.cMax + shift;
    float delta = 0;
    if (cMax - cMin <= b.vMax - b.vMin) {
        // Smaller than the viewport: pinned to the top (vertical) or the left.
        delta = axis == 1 ? b.vMax - cMax : b.vMin - cMin;
    } else if (cMin > b.vMin) {
        delta = b.vMin - cMin;
    } else if (cMax < b.vMax) {
        delta = b.vMax - cMax;
    }
    return anchored + delta;
}

void ScrollList::Clamp() {
    RectTransform* crt = contentRect();
    if (!crt) return;
    Vec2 a = crt->anchoredPosition(), c = a;
    if (horizontal) c.x = ClampAxis(0, a.x);
    if (vertical) c.y = ClampAxis(1, a.y);
    if (c != a) crt->SetAnchoredPosition(c);
}

float ScrollList::PositionOn(int axis, float whenAllShown) const {
    Bounds b;
    if (!GetBounds(axis, b)) return whenAllShown;
    // The length that does not fit. A viewport of 0..400 over content at -450..550 hides 600, and
    // (0 + 450) / 600 gives position 0.75.
    float hidden = (b.cMax - b.cMin) - (b.vMax - b.vMin);
    return hidden > 0 ? Clamp01((b.vMin - b.cMin) / hidden) : whenAllShown;
}

void ScrollList::SetPositionOn(int axis, float p) {
    RectTransform* crt = contentRect();
    Bounds b;
    if (!crt || !GetBounds(axis, b)) return;
    float hidden = (b.cMax - b.cMin) - (b.vMax - b.vMin);
    if (hidden <= 0) return;
    Vec2 a = crt->anchoredPosition();
    // Inverse of PositionOn: the bracket is where the content's low end has to be, and subtracting
    // its present place leaves the distance to move.
    Axis(a, axis) += (b.vMin - Clamp01(p) * hidden) - b.cMin;
    crt->SetAnchoredPosition(a);
}

float ScrollList::verticalPosition() const {
    return PositionOn(1, 1.0f);
}

float ScrollList::horizontalPosition() const {
    return PositionOn(0, 0.0f);
}

void ScrollList::SetVerticalPosition(float p) {
    SetPositionOn(1, p);
}

void ScrollList::SetHorizontalPosition(float p) {
    SetPositionOn(0, p);
}

void ScrollList::OnBeginDrag(const UiPointer& p) {
    RectTransform* crt = contentRect();
    if (!crt) return;
    dragging_ = true;
    velocity_ = {};
    // From the press, so the content keeps pace with the finger from where it went down.
    dragStartPointer_ = p.pressPosition;
    // prevContent_ starts here too, so the first velocity sample does not include movement from
    // before the drag.
    dragStartContent_ = prevContent_ = crt->anchoredPosition();
}

void ScrollList::OnDrag(const UiPointer& p) {
    RectTransform* crt = contentRect();
    if (!dragging_ || !crt) return;
    Vec2 target = crt->anchoredPosition();
    // The whole offset since the press, not a step per event: a finger that overshoots the end
    // must come back by as much before the content follows.
    Vec2 moved = p.position - dragStartPointer_;
    if (horizontal) target.x = ClampAxis(0, dragStartContent_.x + moved.x);
    if (vertical) target.y = ClampAxis(1, dragStartContent_.y + moved.y);
    crt->SetAnchoredPosition(target);
}

void ScrollList::OnEndDrag(const UiPointer&) {
    dragging_ = false;
    if (!inertia) velocity_ = {};
}

void ScrollList::OnLateUpdate() {
    RectTransform* crt = contentRect();
    if (!crt) return;
    float dt = engine().unscaledDeltaTime();
    // The velocity sample below divides by dt.
    if (dt <= 0) return;
    Vec2 pos = crt->anchoredPosition();
    if (dragging_) {
        Vec2 v = (pos - prevContent_) / dt;
        // Smooths the velocity over about a tenth of a second: a 0.02 s frame takes 20% of the new
        // sample. Holding still before release therefore lets the speed die away.
        velocity_ = {Lerp(velocity_.x, v.x, std::min(1.0f, dt * 10)),
                     Lerp(velocity_.y, v.y, std::min(1.0f, dt * 10))};
        prevContent_ = pos;
        return;
    }
    if (!horizontal) velocity_.x = 0;
    if (!vertical) velocity_.y = 0;
    if (inertia && velocity_ != Vec2{}) {
        // The power makes the decay independent of frame rate: two steps of 0.5 s slow the content
        // as much as one of 1 s.
        velocity_ *= std::pow(decelerationRate, dt);
        if (std::fabs(velocity_.x) < 1) velocity_.x = 0;
        if (std::fabs(velocity_.y) < 1) velocity_.y = 0;
        pos += velocity_ * dt;
    }
    Vec2 clamped = pos;
    // Runs at rest as well, so a resized content or viewport is pulled back into bounds. Reaching
    // an end stops the coasting on that axis.
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        Axis(clamped, axis) = ClampAxis(axis, Axis(pos, axis));
        if (Axis(clamped, axis) != Axis(pos, axis)) Axis(velocity_, axis) = 0;
    }
    if (clamped != crt->anchoredPosition()) crt->SetAnchoredPosition(clamped);
}

}  // namespace eng
