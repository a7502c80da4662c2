/*
 * Draws the world as one layer and keeps track of the cameras and of the objects that carry
 * renderers. A renderer counts its object in on creation and out on destruction. Draw picks a
 * camera, walks the tree for enabled renderers on active objects, sorts them and skips those whose
 * bounds miss the view.
 */
#include "platform/physics/WorldDrawing.h"

#include <algorithm>

#include "platform/gfx/Graphics.h"

namespace eng {
namespace {
// The comparisons are strict, so boxes that only share an edge do not overlap.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
}  // namespace

Renderer2D::~Renderer2D() {
    // Covers a renderer whose OnDestroy hook did not reach this class; registered_ makes a second
    // call do nothing.
    Renderer2D::OnDestroy();
}

void Renderer2D::OnCreate() {
    engine().service<WorldDrawing>().Add(*this);
    registered_ = true;
}

void Renderer2D::OnDestroy() {
    if (!registered_) return;
    registered_ = false;
    // findService does not create the service, so a late removal during shutdown cannot bring it
    // back.
    if (auto* wd = engine().findService<WorldDrawing>()) wd->Remove(*this);
}

WorldDrawing::WorldDrawing(Engine& engine) : engine_(&engine) {
    // Asking for DrawLayers here enters it in the engine's list before this service, so it is
    // destroyed later and the destructor can still remove the layer.
    layer_ = engine.service<DrawLayers>().Add(layer::kWorld, [this](Graphics& g) { Draw(g); });
}

WorldDrawing::~WorldDrawing() {
    if (auto* dl = engine_->findService<DrawLayers>()) dl->Remove(layer_);
}

void WorldDrawing::Add(Camera& c) {
    if (std::find(cameras_.begin(), cameras_.end(), &c) == cameras_.end()) cameras_.push_back(&c);
}

void WorldDrawing::Remove(Camera& c) {
    std::erase(cameras_, &c);
}

void WorldDrawing::Add(Renderer2D& r) {
    // Two renderers on one object count 2, and the entry stays until both are removed.
    ++renderObjects_[&r.object()];
}

void WorldDrawing::Remove(Renderer2D& r) {
    auto it = renderObjects_.find(&r.object());
    if (it != renderObjects_.end() && --it->second <= 0) renderObjects_.erase(it);
}

Camera* WorldDrawing::mainCamera() const {
    Camera* first = nullptr;
    for (Camera* c : cameras_) {
        if (!c->isActive()) continue;
        if (c->isMain) return c;
        if (!first) first = c;
    }
    return first;
}

void WorldDrawing::Collect(const Object& o, std::vector<Renderer2D*>& out) const {
    if (!o.activeSelf()) return;
    // The lookup spares objects without renderers the cast of every component.
    if (renderObjects_.count(&o))
        for (auto& c : o.components())
            if (auto* r = dynamic_cast<Renderer2D*>(c.get()); r && r->enabled) out.push_back(r);
    for (auto& ch : o.children()) Collect(*ch, out);
}

void WorldDrawing::CollectInOrder(std::vector<Renderer2D*>& out) const {
    out.clear();
    if (renderObjects_.empty()) return;
    engine_->ForEachRoot([&](const Object& root) { Collect(root, out); });
    // Stable, so renderers with equal sortingOrder keep the tree order Collect gave them.
    std::stable_sort(out.begin(), out.end(), [](const Renderer2D* a, const Renderer2D* b) {
        return a->sortingOrder < b->sortingOrder;
    });
}

void WorldDrawing::Draw(Graphics& g) {
    Camera* cam = mainCamera();
    if (!cam) return;
    CameraView view = cam->View(g.size());
    g.DrawQuad(nullptr, {}, view.viewport * 0.5f, view.viewport, 0, cam->backgroundColor);
    CollectInOrder(scratch_);
    Rect seen = view.WorldRect();
    for (Renderer2D* r : scratch_) {
        Rect b;
        if (r->WorldBounds(b) && Overlaps(b, seen)) r->Draw(g, view);
    }
}

}  // namespace eng
