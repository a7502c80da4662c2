/*
 * Finds the UI objects under a point and turns pointer events into press, click and drag calls on
 * their handlers. Each Input phase lays out the canvases, then walks the events: a press adds a
 * Touch, moves update it and a release removes it. The receiver is the nearest object, from the
 * topmost hit upwards, with an enabled handler. Handlers may destroy objects, so a Touch holds
 * ObjRefs, which are read again after handlers have run.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/scene/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ClipRect.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/RectTransform.h"

namespace eng {

UiSystem::UiSystem(Engine& engine) : engine_(engine) {
    hook_ = engine_.AddHook(Phase::Input, [this](float) { HandleEvents(); });
}

UiSystem::~UiSystem() {
    // The hook's lambda captures `this`, so it must not stay registered once the system is gone.
    engine_.RemoveHook(hook_);
}

void UiSystem::Register(Canvas& c) {
    // Registering twice keeps the first position, which matters because list order decides between
    // canvases of equal sort order.
    if (std::find(canvases_.begin(), canvases_.end(), &c) == canvases_.end())
        canvases_.push_back(&c);
}

void UiSystem::Unregister(Canvas& c) {
    std::erase(canvases_, &c);
}

std::vector<Canvas*> UiSystem::CanvasesTopFirst() const {
    std::vector<Canvas*> out;
    for (Canvas* c : canvases_)
        if (c->enabled && c->object().activeInHierarchy() && !c->object().destroyed())
            out.push_back(c);
    // Drawn in ascending order, later registered last among equals: reverse that.
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortOrder() < b->sortOrder(); });
    // The sort must be stable for the reversal to put later canvases first. A(0), B(5), C(0) sort
    // to A, C, B and reverse to B, C, A.
    std::reverse(out.begin(), out.end());
    return out;
}

// Only the object's active state counts here, so a canvas whose component is disabled is still
// laid out, though CanvasesTopFirst leaves it out.
void UiSystem::LayoutAll() {
    for (Canvas* c : canvases_)
        if (c->object().activeInHierarchy()) c->Layout();
}

namespace {

// Reverse drawing order: later children first, then the object itself.
void Collect(Object& o, const Canvas& canvas, Vec2 p, std::vector<Object*>& out) {
    if (!o.activeSelf() || o.destroyed()) return;
    // A nested canvas is walked from the registered list at its own sort order; entering it here
    // as well would list its objects twice.
    if (&o != &canvas.object() && o.get<Canvas>()) return;
    bool clipped = false;
    for (auto& c : o.components()) {
        if (!c->enabled) continue;
        // An enabled group that does not block raycasts takes its whole subtree out of the hit
        // test, itself included.
        if (auto* og = dynamic_cast<OpacityGroup*>(c.get()); og && !og->blocksRaycasts) return;
        if (dynamic_cast<ClipRect*>(c.get())) clipped = true;
    }
    if (clipped)
        if (auto* rt = o.get<RectTransform>()) {
            // Testing in local space makes the clip follow the object's rotation and scale. A
            // point outside drops the object and all its children, even those that reach beyond
            // the rect.
            Vec3 local = o.InverseTransformPoint(p);
            if (!rt->rect().Contains(local.xy())) return;
        }
    // The test comes before the decrement, so three children are visited as 2, 1, 0 and the
    // unsigned index is never used after wrapping.
    for (size_t i = o.childCount(); i-- > 0;) Collect(o.child(i), canvas, p, out);
    for (auto& c : o.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled && g->raycastTarget) {
            if (g->Contains(p)) {
                out.push_back(&o);
                // One hit is enough: an object with several graphics is listed once.
                break;
            }
        }
}

template <class H>
Object* HandlerFrom(Object* o) {
    for (; o; o = o->parent()) {
        for (auto& c : o->components())
            if (c->enabled && dynamic_cast<H*>(c.get())) return o;
        // The canvas object itself is still tested, but the search does not go on into whatever
        // holds the canvas.
        if (o->get<Canvas>()) break;
    }
    return nullptr;
}

template <class H, class F>
void Send(Object* o, F&& f) {
    if (!o) return;
    // The size and the element are read afresh on each pass, so a handler that adds components
    // does not leave a stale iterator. Every enabled H on the object is called, not just the
    // first.
    for (size_t i = 0; i < o->components().size(); ++i) {
        Component* c = o->components()[i].get();
        if (auto* h = dynamic_cast<H*>(c); h && c->enabled) f(*h);
    }
}

Canvas* CanvasOf(Object* o) {
    for (; o; o = o->parent())
        if (auto* c = o->get<Canvas>()) return c;
    return nullptr;
}

}  // namespace

std::vector<Object*> UiSystem::RaycastAll(Vec2 px) const {
    std::vector<Object*> out;
    for (Canvas* c : CanvasesTopFirst()) Collect(c->object(), *c, c->FromInputScreen(px), out);
    return out;
}

Object* UiSystem::RaycastTop(Vec2 px) const {
    auto all = RaycastAll(px);
    return all.empty() ? nullptr : all.front();
}

UiSystem::Touch* UiSystem::TouchOf(PointerId id) {
    for (Touch& t : touches_)
        if (t.id == id) return &t;
    return nullptr;
}

const UiSystem::Touch* UiSystem::TouchOf(PointerId id) const {
    for (const Touch& t : touches_)
        if (t.id == id) return &t;
    return nullptr;
}

bool UiSystem::dragging() const {
    return std::any_of(touches_.begin(), touches_.end(), [](const Touch& t) { return t.dragging; });
}

Object* UiSystem::pressTarget(PointerId id) const {
    const Touch* t = TouchOf(id);
    return t ? t->press.get() : nullptr;
}

Object* UiSystem::dragTarget(PointerId id) const {
    const Touch* t = TouchOf(id);
    return t ? t->drag.get() : nullptr;
}

// Positions are divided by the receiver's canvas scale, so pixel 300 at scale 2 becomes 150;
// screenPosition stays in pixels. The delta is measured from lastPx, so OnMove must update that
// only after its handlers have been called.
UiPointer UiSystem::MakePointer(const Touch& t, Object* receiver, Vec2 px) const {
    UiPointer p;
    p.id = t.id;
    p.screenPosition = px;
    Canvas* c = CanvasOf(receiver);
    float s = c ? c->scale() : 1.0f;
    p.position = px / s;
    p.delta = (px - t.lastPx) / s;
    p.pressPosition = t.pressPx / s;
    p.hit = RaycastTop(px);
    return p;
}

void UiSystem::HandleEvents() {
    // Every frame, so that layout groups and screen size changes apply without drawing too.
    LayoutAll();
    const auto& events = engine_.input().events();
    if (events.empty()) return;
    // Copy: a handler may feed input (scripted taps) while we walk.
    auto copy = events;
    for (const PointerEvent& e : copy) {
        switch (e.kind) {
            case PointerEvent::Kind::Press:
                OnPress(e.pointer, e.position);
                break;
            case PointerEvent::Kind::Move:
                if (Touch* t = TouchOf(e.pointer)) OnMove(*t, e.position);
                break;
            case PointerEvent::Kind::Release:
                OnRelease(e.pointer, e.position);
                break;
        }
    }
}

void UiSystem::OnPress(PointerId id, Vec2 px) {
    if (TouchOf(id)) OnRelease(id, TouchOf(id)->lastPx);  // a lost release: close it first
    Object* top = RaycastTop(px);
    // Press and drag are resolved separately from one hit, so a button inside a list can take the
    // press while the list takes the drag.
    Object* pressObj = HandlerFrom<PointerHandler>(top);
    Object* dragObj = HandlerFrom<DragHandler>(top);
    // One pointer drags a thing at a time: a second finger on a list already dragged does
    // not drag it twice as fast.
    for (const Touch& other : touches_)
        if (dragObj && other.drag.get() == dragObj) dragObj = nullptr;
    // The touch is stored before OnPointerDown is sent, so a handler that asks for pressTarget
    // already finds it.
    touches_.push_back({id, pressObj ? pressObj->ref() : ObjRef{},
                        dragObj ? dragObj->ref() : ObjRef{}, false, px, px});
    if (pressObj) {
        UiPointer p = MakePointer(touches_.back(), pressObj, px);
        Send<PointerHandler>(pressObj, [&](PointerHandler& h) { h.OnPointerDown(p); });
    }
}

void UiSystem::OnMove(Touch& t, Vec2 px) {
    Object* dragObj = t.drag.get();
    // Travel is measured from the press point, so slow movement adds up. With the default
    // threshold of 10, a press at (100, 100) becomes a drag at (106, 108), exactly 10 away.
    if (dragObj && !t.dragging && (px - t.pressPx).Length() >= dragThreshold) {
        t.dragging = true;
        UiPointer p = MakePointer(t, dragObj, px);
        Send<DragHandler>(dragObj, [&](DragHandler& h) { h.OnBeginDrag(p); });
        Object* pressObj = t.press.get();
        // A drag taken by another object ends the press: the pressed object gets OnPointerUp, and
        // clearing `press` prevents a click on release. When one object handles both, it keeps the
        // press.
        if (pressObj && pressObj != dragObj) {
            UiPointer up = MakePointer(t, pressObj, px);
            Send<PointerHandler>(pressObj, [&](PointerHandler& h) { h.OnPointerUp(up); });
            t.press = {};
        }
    }
    // The drag object is read again because OnBeginDrag may have destroyed it. The move that
    // begins a drag also delivers its first OnDrag.
    if (t.dragging && (dragObj = t.drag.get())) {
        UiPointer p = MakePointer(t, dragObj, px);
        Send<DragHandler>(dragObj, [&](DragHandler& h) { h.OnDrag(p); });
    }
    t.lastPx = px;
}

void UiSystem::OnRelease(PointerId id, Vec2 px) {
    Touch* found = TouchOf(id);
    if (!found) return;
    // A release at a new position counts as a move first, so the last stretch of travel reaches
    // the drag handler and can even begin a drag.
    if (px != found->lastPx) OnMove(*found, px);
    // Handlers below may press other pointers' widgets; work on a copy of this one.
    Touch t = *found;
    // The touch is removed before the handlers run, so pressTarget and dragging() no longer count
    // this pointer during them.
    std::erase_if(touches_, [id](const Touch& x) { return x.id == id; });
    Object* pressObj = t.press.get();
    if (pressObj) {
        UiPointer p = MakePointer(t, pressObj, px);
        // OnPointerUp is sent wherever the release lands and before any click. It may destroy the
        // object, so the click check reads `press` again.
        Send<PointerHandler>(pressObj, [&](PointerHandler& h) { h.OnPointerUp(p); });
        // The release must land on the same handler the press began on.
        if (t.press.get() && HandlerFrom<PointerHandler>(RaycastTop(px)) == pressObj)
            Send<PointerHandler>(pressObj, [&](PointerHandler& h) { h.OnPointerClick(p); });
    }
    // OnEndDrag comes last, after up and click, and does not depend on what lies under the
    // pointer.
    if (t.dragging)
        if (Object* dragObj = t.drag.get()) {
            UiPointer p = MakePointer(t, dragObj, px);
            Send<DragHandler>(dragObj, [&](DragHandler& h) { h.OnEndDrag(p); });
        }
}

}  // namespace eng
