/*
 * Lays out and draws one tree of UI objects on a draw layer of its own. OnCreate registers the
 * canvas and a draw callback; each Draw then runs Layout and walks the tree with DrawNode. Both
 * work on nodes_, a flat depth-first copy of the tree, and parts_, the components that matter to
 * them, which Layout rebuilds when the global tree version changes. DrawNode hands opacity and
 * transform down as arguments but keeps the current clip in clip_ and clipped_.
 */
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
    // Without a layer yet, the order is just stored, and OnCreate uses it when it adds the layer.
    if (layerId_) engine().service<DrawLayers>().SetOrder(layerId_, layer::kCanvasBase + order);
}

Vec2 Canvas::screenSize() const {
    return engine().input().screenSize();
}

float Canvas::scale() const {
    // Height alone sets the scale: a screen twice kReference.y high gives 2, and only the canvas
    // width varies with the screen's shape. The fallback of 1 keeps size() from dividing by zero.
    float h = screenSize().y;
    return h > 0 ? h / kReference.y : 1.0f;
}

Vec2 Canvas::size() const {
    return {screenSize().x / scale(), kReference.y};
}

Vec2 Canvas::ToDrawScreen(Vec2 p) const {
    float s = scale();
    // Flips y as well as scaling: at scale 2 on a screen 1000 high, (10, 20) becomes (20, 960).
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
        // The service is looked up with a null check, so teardown also works when it no longer
        // exists.
        if (auto* dl = engine().findService<DrawLayers>()) dl->Remove(layerId_);
        layerId_ = 0;
    }
    if (registered_) {
        if (auto* ui = engine().findService<UiSystem>()) ui->Unregister(*this);
        registered_ = false;
    }
}

namespace {

std::optional<Rect> Intersect(const std::optional<Rect>& a, Rect b) {
    if (!a) return b;
    float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    float x1 = std::min(a->x + a->w, b.x + b.w), y1 = std::min(a->y + a->h, b.y + b.h);
    // Rects that do not meet get a zero side instead of a negative one: x from 0 to 10 against 20
    // to 25 gives x 20 and width 0.
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

void Canvas::BuildNodes() {
    nodes_.clear();
    parts_.clear();
    anyGroups_ = false;
    // Stores parents before children, with end one past the last node of the subtree. For a root
    // with children A and C, where A has a child B, the order is root, A, B, C, and A's end is 3,
    // the index of C.
    auto visit = [&](auto& self, Object& o) -> void {
        if (&o != &object() && o.get<Canvas>()) return;  // nested canvases draw themselves
        const uint32_t index = uint32_t(nodes_.size());
        Node n{&o, o.get<RectTransform>(), 0, uint32_t(parts_.size()), 0, false};
        for (auto& c : o.components()) {
            Component* p = c.get();
            if (dynamic_cast<Graphic*>(p)) {
                parts_.push_back({Part::kGraphic, p});
            } else if (dynamic_cast<OpacityGroup*>(p)) {
                parts_.push_back({Part::kOpacity, p});
            } else if (dynamic_cast<ClipRect*>(p)) {
                parts_.push_back({Part::kClip, p});
            } else if (dynamic_cast<LayoutGroup*>(p)) {
                parts_.push_back({Part::kGroup, p});
                n.hasGroups = anyGroups_ = true;
            }
        }
        n.partsEnd = uint32_t(parts_.size());
        nodes_.push_back(n);
        for (auto& c : o.children()) self(self, *c);
        // Indexed afresh, since the recursive calls may have moved the vector's storage.
        nodes_[index].end = uint32_t(nodes_.size());
    };
    visit(visit, object());
    nodesVersion_ = Object::treeVersion();
}

void Canvas::Layout() {
    Object& o = object();
    // Canvas units are the world units of its UI objects.
    if (!o.parent()) {
        o.localPosition = {0, 0, o.localPosition.z};
        o.localRotation = 0;
        o.localScale = {1, 1};
    }
    if (nodesVersion_ != Object::treeVersion()) BuildNodes();
    if (anyGroups_) {
        auto run = [&](const Node& n, bool fit) {
            for (uint32_t p = n.partsBegin; p < n.partsEnd; ++p)
                if (parts_[p].kind == Part::kGroup && parts_[p].component->enabled) {
                    auto* lg = static_cast<LayoutGroup*>(parts_[p].component);
                    if (fit) {
                        lg->Fit();
                    } else {
                        lg->Arrange();
                    }
                }
        };
        // Sizes from the inside out (every subtree before its root), then places outside in.
        for (size_t i = nodes_.size(); i-- > 0;)
            if (nodes_[i].hasGroups) run(nodes_[i], true);
        for (const Node& n : nodes_)
            if (n.hasGroups) run(n, false);
    }
    // Top-down: each rect's parent is resolved before it, so every size is worked out once.
    for (size_t i = 1; i < nodes_.size(); ++i)
        if (RectTransform* rt = nodes_[i].rect) rt->PlaceSelf();
}

void Canvas::DrawNode(Graphics& g, uint32_t i, float alpha, const UiTransform& parent) {
    const Node& n = nodes_[i];
    Object& o = *n.object;
    if (!o.activeSelf()) return;
    bool clips = false;
    // Opacity and clipping are gathered before anything is drawn, so their place among the
    // object's components does not matter. The cache also holds disabled components, hence the
    // test of enabled on every draw.
    for (uint32_t p = n.partsBegin; p < n.partsEnd; ++p) {
        const Part& part = parts_[p];
        if (!part.component->enabled) continue;
        if (part.kind == Part::kOpacity) alpha *= static_cast<OpacityGroup*>(part.component)->alpha;
        if (part.kind == Part::kClip) clips = true;
    }
    // Children multiply into this value, so at zero the whole subtree can be skipped.
    if (alpha <= 0) return;
    const UiTransform t =
        i == 0 ? UiTransform::Of(o.position(), o.rotation(), o.lossyScale()) : parent.Child(o);
    const bool hadClip = clipped_;
    const Rect savedClip = clip_;
    if (clips && n.rect) {
        Rect r = n.rect->rect();
        Vec2 local[4] = {{r.x, r.y}, {r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}, {r.x + r.w, r.y}};
        // The clip is the upright box around the four transformed corners, so a rotated rect clips
        // to its larger bounds.
        Vec2 lo = ToDrawScreen(t.Apply(local[0])), hi = lo;
        for (Vec2 q : local) {
            Vec2 s = ToDrawScreen(t.Apply(q));
            lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
            hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
        }
        std::optional<Rect> now = Intersect(clipped_ ? std::optional<Rect>(clip_) : std::nullopt,
                                            Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
        clip_ = *now;
        clipped_ = true;
        g.SetClip(&clip_);
    }
    UiDrawState st{g, *this, alpha, &t};
    for (uint32_t p = n.partsBegin; p < n.partsEnd; ++p)
        if (parts_[p].kind == Part::kGraphic && parts_[p].component->enabled)
            static_cast<Graphic*>(parts_[p].component)->Draw(st);
    // Stepping to end hops over a child's subtree to its next sibling. Children draw after this
    // object's own graphics and so appear over them.
    for (uint32_t c = i + 1; c < n.end; c = nodes_[c].end) DrawNode(g, c, alpha, t);
    if (clips && n.rect) {
        // Siblings drawn next must see the outer clip again, or none if there was none.
        clipped_ = hadClip;
        clip_ = savedClip;
        g.SetClip(clipped_ ? &clip_ : nullptr);
    }
}

void Canvas::Draw(Graphics& g) {
    if (!enabled || !object().activeInHierarchy()) return;
    Layout();
    clipped_ = false;
    DrawNode(g, 0, 1.0f, UiTransform{});
}

}  // namespace eng
