/*
 * Works out a rect's size and position from its parent's frame and writes the position to the
 * object's localPosition. The resolved cache brings parents up to date by recursion; the global
 * layout version, the tree version and the screen size tell when it is stale. Setters that can
 * change a size bump that layout version and place the whole subtree again. World-space methods
 * first place the ancestors, because the transforms they read may lag behind.
 */
#include "platform/ui/RectTransform.h"

#include <atomic>

#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/ui/Canvas.h"

namespace eng {

namespace {
Vec3 WithZ(Vec2 p, float z) {
    return {p.x, p.y, z};
}
}  // namespace

// Every change that can resize a rect anywhere; a rect's cache is good while it holds.
std::atomic<uint64_t> gLayoutVersion{1};

uint64_t RectTransform::layoutVersion() {
    return gLayoutVersion.load(std::memory_order_relaxed);
}

const RectTransform::Resolved& RectTransform::resolved() const {
    Resolved& r = resolved_;
    const uint64_t tree = Object::treeVersion(), layout = layoutVersion();
    const Vec2 screen = engine().input().screenSize();
    // The screen belongs to the key because canvas sizes follow it without any setter being
    // called.
    if (r.layout == layout && r.tree == tree && r.screen == screen) return r;
    Object& o = object();
    if (r.tree != tree) {
        r.canvas = o.get<Canvas>();
        Object* p = o.parent();
        r.parentRect = p ? p->get<RectTransform>() : nullptr;
        r.parentCanvas = p && !r.parentRect ? p->get<Canvas>() : nullptr;
    }
    if (r.parentRect) {
        Rect pr = r.parentRect->rect();
        // The frame is in the parent's local space: a 200 x 100 parent with a centred pivot starts
        // at (-100, -50).
        r.frame = {{pr.x, pr.y}, {pr.w, pr.h}};
    } else if (r.parentCanvas) {
        r.frame = {{0, 0}, r.parentCanvas->size()};
    } else {
        // With nothing to measure from, a plain rect's size is sizeDelta and its position is
        // anchoredPosition.
        r.frame = {{0, 0}, {0, 0}};
    }
    // A canvas's rect starts at its origin: its children measure from the bottom-left.
    r.size = r.canvas ? r.canvas->size()
                      : Vec2::Scale(r.frame.size, anchorMax_ - anchorMin_) + sizeDelta_;
    r.pivot = r.canvas ? Vec2{0, 0} : pivot_;
    r.tree = tree;
    r.layout = layout;
    r.screen = screen;
    return r;
}

Vec2 RectTransform::pivot() const {
    return resolved().pivot;
}

void RectTransform::Resized() {
    // Must come before the refresh, which would otherwise place children from cached sizes.
    gLayoutVersion.fetch_add(1, std::memory_order_relaxed);
    RefreshTree(object());
}

void RectTransform::SetAnchorMin(Vec2 a) {
    anchorMin_ = a;
    Resized();
}
void RectTransform::SetAnchorMax(Vec2 a) {
    anchorMax_ = a;
    Resized();
}
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
    Resized();
}
void RectTransform::SetPivot(Vec2 p) {
    pivot_ = p;
    Resized();
}
void RectTransform::SetAnchoredPosition(Vec2 p) {
    // The rect keeps its size, so what is inside it keeps its place in it.
    anchoredPosition_ = p;
    PlaceSelf();
}
void RectTransform::SetSizeDelta(Vec2 d) {
    sizeDelta_ = d;
    Resized();
}

void RectTransform::SetSize(Vec2 s) {
    // Anchors 0.25 to 0.75 in a 400 wide parent span 200, so a width of 150 stores a sizeDelta of
    // -50.
    Vec2 span = Vec2::Scale(ParentFrame().size, anchorMax_ - anchorMin_);
    SetSizeDelta(s - span);
}
void RectTransform::SetWidth(float w) {
    SetSize({w, size().y});
}
void RectTransform::SetHeight(float h) {
    SetSize({size().x, h});
}

Vec2 RectTransform::size() const {
    return resolved().size;
}

Rect RectTransform::rect() const {
    const Resolved& r = resolved();
    return {-r.pivot.x * r.size.x, -r.pivot.y * r.size.y, r.size.x, r.size.y};
}

// The pivot also picks the reference point between the anchors: with anchors 0 and 1, a centred
// pivot measures from the middle of the frame.
Vec2 RectTransform::LocalPivotPosition() const {
    Frame f = ParentFrame();
    Vec2 ref = anchorMin_ + Vec2::Scale(anchorMax_ - anchorMin_, pivot_);
    return f.min + Vec2::Scale(f.size, ref) + anchoredPosition_;
}

void RectTransform::PlaceSelf() const {
    // A canvas keeps its own transform; other objects keep their z, which no rect decides.
    if (resolved().canvas) return;
    Object& o = object();
    o.localPosition = WithZ(LocalPivotPosition(), o.localPosition.z);
}

void RectTransform::RefreshAncestors() const {
    // Outermost first, so each level sees its parent's fresh position. The rects above come
    // from the cache; a plain object between them (rare) is looked through.
    const RectTransform* chain[64];
    int n = 0;
    // chain fills from the nearest rect outward, hence the reverse loop below; it stops at the
    // topmost rect or after 64.
    for (const RectTransform* cur = this; n < 64; cur = chain[n++]) {
        const RectTransform* up = cur->resolved().parentRect;
        for (Object* o = cur->object().parent(); o && !up; o = o->parent())
            up = o->get<RectTransform>();
        if (!up) break;
        chain[n] = up;
    }
    for (int i = n - 1; i >= 0; --i) chain[i]->PlaceSelf();
}

void RectTransform::RefreshTree(Object& o) {
    if (auto* rt = o.get<RectTransform>()) rt->PlaceSelf();
    for (auto& c : o.children()) RefreshTree(*c);
}

void RectTransform::Refresh() {
    RefreshTree(object());
}

void RectTransform::GetWorldCorners(Vec2 out[4]) const {
    // A screen resize changes rects without touching localPosition, so ancestors and this object
    // are placed before transforming.
    RefreshAncestors();
    Rect r = rect();
    // Bottom-left, top-left, top-right, bottom-right.
    Vec2 local[4] = {{r.x, r.y}, {r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}, {r.x + r.w, r.y}};
    Object& o = object();
    PlaceSelf();
    for (int i = 0; i < 4; ++i) out[i] = o.TransformPoint(local[i]).xy();
}

Vec2 RectTransform::WorldPosition() const {
    RefreshAncestors();
    Object& o = object();
    if (resolved().canvas) return {0, 0};
    Vec2 lp = LocalPivotPosition();
    o.localPosition = WithZ(lp, o.localPosition.z);
    Object* p = o.parent();
    // The pivot is the object's origin, so its own rotation and scale play no part.
    return p ? p->TransformPoint(lp).xy() : lp;
}

void RectTransform::SetWorldPosition(Vec2 canvasPoint) {
    Object& o = object();
    if (resolved().canvas) return;
    RefreshAncestors();
    Object* p = o.parent();
    Vec2 local = p ? p->InverseTransformPoint(canvasPoint).xy() : canvasPoint;
    // Only anchoredPosition takes up the difference; anchors, pivot and size stay.
    Vec2 delta = local - LocalPivotPosition();
    SetAnchoredPosition(anchoredPosition_ + delta);
}

void RectTransform::Reparent(Object* newParent, bool keepWorldPosition) {
    // Read before SetParent, while the old parent still defines it.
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
