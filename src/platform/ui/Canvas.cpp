#include "platform/ui/Canvas.h"

#include <algorithm>
#include <optional>

#include "platform/gfx/Graphics.h"
#include "platform/scene/Engine.h"
#include "platform/ui/ClipRect.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace eng {

void Canvas::SetSortOrder(int order) {
    sortOrder_ = order;
    if (layerId_) engine().service<DrawLayers>().SetOrder(layerId_, layer::kCanvasBase + order);
}

Vec2 Canvas::screenSize() const {
    return engine().input().screenSize();
}

float Canvas::scale() const {
    float h = screenSize().y;
    return h > 0 ? h / kReference.y : 1.0f;
}

Vec2 Canvas::size() const {
    return {screenSize().x / scale(), kReference.y};
}

Vec2 Canvas::ToDrawScreen(Vec2 p) const {
    float s = scale();
    return {p.x * s, screenSize().y - p.y * s};
}

void Canvas::OnCreate() {
    engine().service<UiSystem>().Register(*this);
    registered_ = true;
    layerId_ = engine().service<DrawLayers>().Add(layer::kCanvasBase + sortOrder_,
                                                  [this](Graphics& g) { Draw(g); });
}

void Canvas::OnDestroy() {
    if (layerId_) {
        if (auto* dl = engine().findService<DrawLayers>()) dl->Remove(layerId_);
        layerId_ = 0;
    }
    if (registered_) {
        if (auto* ui = engine().findService<UiSystem>()) ui->Unregister(*this);
        registered_ = false;
    }
}

namespace {

bool IsNestedCanvas(const Object& o, const Canvas& root) {
    return &o != &root.object() && o.get<Canvas>();
}

void FitPass(Object& o, const Canvas& root) {
    if (IsNestedCanvas(o, root)) return;
    for (auto& c : o.children()) FitPass(*c, root);
    for (auto& c : o.components())
        if (auto* lg = dynamic_cast<LayoutGroup*>(c.get()); lg && lg->enabled) lg->Fit();
}

void ArrangePass(Object& o, const Canvas& root) {
    if (IsNestedCanvas(o, root)) return;
    for (auto& c : o.components())
        if (auto* lg = dynamic_cast<LayoutGroup*>(c.get()); lg && lg->enabled) lg->Arrange();
    for (auto& c : o.children()) ArrangePass(*c, root);
}

std::optional<Rect> Intersect(const std::optional<Rect>& a, Rect b) {
    if (!a) return b;
    float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    float x1 = std::min(a->x + a->w, b.x + b.w), y1 = std::min(a->y + a->h, b.y + b.h);
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

struct Drawer {
    Graphics& g;
    const Canvas& canvas;
    std::optional<Rect> clip;

    void Node(Object& o, float alpha) {
        if (!o.activeSelf() || IsNestedCanvas(o, canvas)) return;
        bool clips = false;
        for (auto& c : o.components()) {
            if (!c->enabled) continue;
            if (auto* og = dynamic_cast<OpacityGroup*>(c.get())) alpha *= og->alpha;
            if (dynamic_cast<ClipRect*>(c.get())) clips = true;
        }
        if (alpha <= 0) return;
        std::optional<Rect> saved = clip;
        if (clips)
            if (auto* rt = o.get<RectTransform>()) {
                Vec2 w[4];
                rt->GetWorldCorners(w);
                Vec2 lo = canvas.ToDrawScreen(w[0]), hi = lo;
                for (Vec2 p : w) {
                    Vec2 s = canvas.ToDrawScreen(p);
                    lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
                    hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
                }
                clip = Intersect(clip, Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
                g.SetClip(&*clip);
            }
        UiDrawState st{g, canvas, alpha};
        for (auto& c : o.components())
            if (auto* gr = dynamic_cast<Graphic*>(c.get()); gr && gr->enabled) gr->Draw(st);
        for (size_t i = 0; i < o.childCount(); ++i) Node(o.child(i), alpha);
        if (clips) {
            clip = saved;
            g.SetClip(clip ? &*clip : nullptr);
        }
    }
};

}  // namespace

void Canvas::Layout() {
    Object& o = object();
    // Canvas units are the world units of its UI objects.
    if (!o.parent()) {
        o.localPosition = {0, 0, o.localPosition.z};
        o.localRotation = 0;
        o.localScale = {1, 1};
    }
    FitPass(o, *this);
    ArrangePass(o, *this);
    for (auto& c : o.children()) RectTransform::RefreshTree(*c);
}

void Canvas::Draw(Graphics& g) {
    if (!enabled || !object().activeInHierarchy()) return;
    Layout();
    Drawer d{g, *this, std::nullopt};
    d.Node(object(), 1.0f);
}

}  // namespace eng
