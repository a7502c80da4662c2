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
    engine_.RemoveHook(hook_);
}

void UiSystem::Register(Canvas& c) {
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
    std::reverse(out.begin(), out.end());
    return out;
}

void UiSystem::LayoutAll() {
    for (Canvas* c : canvases_)
        if (c->object().activeInHierarchy()) c->Layout();
}

namespace {

// Reverse drawing order: later children first, then the object itself.
void Collect(Object& o, const Canvas& canvas, Vec2 p, std::vector<Object*>& out) {
    if (!o.activeSelf() || o.destroyed()) return;
    if (&o != &canvas.object() && o.get<Canvas>()) return;
    bool clipped = false;
    for (auto& c : o.components()) {
        if (!c->enabled) continue;
        if (auto* og = dynamic_cast<OpacityGroup*>(c.get()); og && !og->blocksRaycasts) return;
        if (dynamic_cast<ClipRect*>(c.get())) clipped = true;
    }
    if (clipped)
        if (auto* rt = o.get<RectTransform>()) {
            Vec3 local = o.InverseTransformPoint(p);
            if (!rt->rect().Contains(local.xy())) return;
        }
    for (size_t i = o.childCount(); i-- > 0;) Collect(o.child(i), canvas, p, out);
    for (auto& c : o.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled && g->raycastTarget) {
            if (g->Contains(p)) {
                out.push_back(&o);
                break;
            }
        }
}

template <class H>
Object* HandlerFrom(Object* o) {
    for (; o; o = o->parent()) {
        for (auto& c : o->components())
            if (c->enabled && dynamic_cast<H*>(c.get())) return o;
        if (o->get<Canvas>()) break;
    }
    return nullptr;
}

template <class H, class F>
void Send(Object* o, F&& f) {
    if (!o) return;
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

UiPointer UiSystem::MakePointer(Object* receiver, Vec2 px) const {
    UiPointer p;
    p.screenPosition = px;
    Canvas* c = CanvasOf(receiver);
    float s = c ? c->scale() : 1.0f;
    p.position = px / s;
    p.delta = (px - lastPx_) / s;
    p.pressPosition = pressPx_ / s;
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
                OnPress(e.position);
                break;
            case PointerEvent::Kind::Move:
                OnMove(e.position);
                break;
            case PointerEvent::Kind::Release:
                OnRelease(e.position);
                break;
        }
    }
}

void UiSystem::OnPress(Vec2 px) {
    if (held_) OnRelease(lastPx_);  // a lost release: close the old press first
    held_ = true;
    dragging_ = false;
    pressPx_ = lastPx_ = px;
    Object* top = RaycastTop(px);
    Object* pressObj = HandlerFrom<PointerHandler>(top);
    Object* dragObj = HandlerFrom<DragHandler>(top);
    press_ = pressObj ? pressObj->ref() : ObjRef{};
    drag_ = dragObj ? dragObj->ref() : ObjRef{};
    if (pressObj) {
        UiPointer p = MakePointer(pressObj, px);
        Send<PointerHandler>(pressObj, [&](PointerHandler& h) { h.OnPointerDown(p); });
    }
}

void UiSystem::OnMove(Vec2 px) {
    if (!held_) {
        lastPx_ = px;
        return;
    }
    Object* dragObj = drag_.get();
    if (dragObj && !dragging_ && (px - pressPx_).Length() >= dragThreshold) {
        dragging_ = true;
        UiPointer p = MakePointer(dragObj, px);
        Send<DragHandler>(dragObj, [&](DragHandler& h) { h.OnBeginDrag(p); });
        Object* pressObj = press_.get();
        if (pressObj && pressObj != dragObj) {
            UiPointer up = MakePointer(pressObj, px);
            Send<PointerHandler>(pressObj, [&](PointerHandler& h) { h.OnPointerUp(up); });
            press_ = {};
        }
    }
    if (dragging_ && (dragObj = drag_.get())) {
        UiPointer p = MakePointer(dragObj, px);
        Send<DragHandler>(dragObj, [&](DragHandler& h) { h.OnDrag(p); });
    }
    lastPx_ = px;
}

void UiSystem::OnRelease(Vec2 px) {
    if (!held_) return;
    if (px != lastPx_) OnMove(px);
    held_ = false;
    Object* pressObj = press_.get();
    if (pressObj) {
        UiPointer p = MakePointer(pressObj, px);
        Send<PointerHandler>(pressObj, [&](PointerHandler& h) { h.OnPointerUp(p); });
        // The release must land on the same handler the press began on.
        if (press_.get() && HandlerFrom<PointerHandler>(RaycastTop(px)) == pressObj)
            Send<PointerHandler>(pressObj, [&](PointerHandler& h) { h.OnPointerClick(p); });
    }
    if (dragging_)
        if (Object* dragObj = drag_.get()) {
            UiPointer p = MakePointer(dragObj, px);
            Send<DragHandler>(dragObj, [&](DragHandler& h) { h.OnEndDrag(p); });
        }
    dragging_ = false;
    press_ = {};
    drag_ = {};
    lastPx_ = px;
}

}  // namespace eng
