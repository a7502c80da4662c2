#include "platform/ui/RectTransform.h"

#include "platform/scene/Object.h"
#include "platform/ui/Canvas.h"

namespace eng {

namespace {
Vec3 WithZ(Vec2 p, float z) {
    return {p.x, p.y, z};
}
}  // namespace

Vec2 RectTransform::pivot() const {
    // A canvas's rect starts at its origin: its children measure from the bottom-left.
    return object().get<Canvas>() ? Vec2{0, 0} : pivot_;
}

void RectTransform::SetAnchorMin(Vec2 a) {
    anchorMin_ = a;
    Refresh();
}
void RectTransform::SetAnchorMax(Vec2 a) {
    anchorMax_ = a;
    Refresh();
}
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
    Refresh();
}
void RectTransform::SetPivot(Vec2 p) {
    pivot_ = p;
    Refresh();
}
void RectTransform::SetAnchoredPosition(Vec2 p) {
    anchoredPosition_ = p;
    Refresh();
}
void RectTransform::SetSizeDelta(Vec2 d) {
    sizeDelta_ = d;
    Refresh();
}

void RectTransform::SetSize(Vec2 s) {
    Vec2 span = Vec2::Scale(ParentFrame().size, anchorMax_ - anchorMin_);
    SetSizeDelta(s - span);
}
void RectTransform::SetWidth(float w) {
    SetSize({w, size().y});
}
void RectTransform::SetHeight(float h) {
    SetSize({size().x, h});
}

RectTransform::Frame RectTransform::ParentFrame() const {
    Object* p = object().parent();
    if (!p) return {{0, 0}, {0, 0}};
    if (auto* rt = p->get<RectTransform>()) {
        Rect r = rt->rect();
        return {{r.x, r.y}, {r.w, r.h}};
    }
    if (auto* c = p->get<Canvas>()) return {{0, 0}, c->size()};
    return {{0, 0}, {0, 0}};
}

Vec2 RectTransform::size() const {
    if (auto* c = object().get<Canvas>()) return c->size();
    Vec2 span = Vec2::Scale(ParentFrame().size, anchorMax_ - anchorMin_);
    return span + sizeDelta_;
}

Rect RectTransform::rect() const {
    Vec2 s = size(), p = pivot();
    return {-p.x * s.x, -p.y * s.y, s.x, s.y};
}

Vec2 RectTransform::LocalPivotPosition() const {
    Frame f = ParentFrame();
    Vec2 ref = anchorMin_ + Vec2::Scale(anchorMax_ - anchorMin_, pivot_);
    return f.min + Vec2::Scale(f.size, ref) + anchoredPosition_;
}

void RectTransform::RefreshAncestors() const {
    // Outermost first, so each level sees its parent's fresh position.
    Object* chain[64];
    int n = 0;
    for (Object* o = object().parent(); o && n < 64; o = o->parent()) chain[n++] = o;
    for (int i = n - 1; i >= 0; --i)
        if (auto* rt = chain[i]->get<RectTransform>(); rt && !chain[i]->get<Canvas>())
            chain[i]->localPosition = WithZ(rt->LocalPivotPosition(), chain[i]->localPosition.z);
}

void RectTransform::RefreshTree(Object& o) {
    if (auto* rt = o.get<RectTransform>(); rt && !o.get<Canvas>())
        o.localPosition = WithZ(rt->LocalPivotPosition(), o.localPosition.z);
    for (auto& c : o.children()) RefreshTree(*c);
}

void RectTransform::Refresh() {
    RefreshTree(object());
}

void RectTransform::GetWorldCorners(Vec2 out[4]) const {
    RefreshAncestors();
    Rect r = rect();
    Vec2 local[4] = {{r.x, r.y}, {r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}, {r.x + r.w, r.y}};
    Object& o = object();
    if (!o.get<Canvas>()) o.localPosition = WithZ(LocalPivotPosition(), o.localPosition.z);
    for (int i = 0; i < 4; ++i) out[i] = o.TransformPoint(local[i]).xy();
}

Vec2 RectTransform::WorldPosition() const {
    RefreshAncestors();
    Object& o = object();
    if (o.get<Canvas>()) return {0, 0};
    Vec2 lp = LocalPivotPosition();
    o.localPosition = WithZ(lp, o.localPosition.z);
    Object* p = o.parent();
    return p ? p->TransformPoint(lp).xy() : lp;
}

void RectTransform::SetWorldPosition(Vec2 canvasPoint) {
    Object& o = object();
    if (o.get<Canvas>()) return;
    RefreshAncestors();
    Object* p = o.parent();
    Vec2 local = p ? p->InverseTransformPoint(canvasPoint).xy() : canvasPoint;
    Vec2 delta = local - LocalPivotPosition();
    SetAnchoredPosition(anchoredPosition_ + delta);
}

void RectTransform::Reparent(Object* newParent, bool keepWorldPosition) {
    Vec2 world = WorldPosition();
    object().SetParent(newParent, false);
    if (keepWorldPosition) {
        SetWorldPosition(world);
    } else {
        Refresh();
    }
}

Canvas* RectTransform::canvas() const {
    for (Object* o = &object(); o; o = o->parent())
        if (auto* c = o->get<Canvas>()) return c;
    return nullptr;
}

}  // namespace eng
