/*
 * Converts between world units and pixels for an orthographic camera and tests whether sprites are
 * in view. Each conversion builds a fresh CameraView from the object's current position and the
 * input screen size, so moving the object needs no update call. A camera is in WorldDrawing's list
 * from OnCreate until OnDestroy or its destructor, and the visibility test walks that list.
 */
#include "platform/physics/Camera.h"

#include "platform/physics/SpriteRenderer.h"
#include "platform/physics/WorldDrawing.h"
#include "platform/scene/Engine.h"

namespace eng {
namespace {
bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
}  // namespace

Camera* Camera::Main(Engine& engine) {
    auto* wd = engine.findService<WorldDrawing>();
    return wd ? wd->mainCamera() : nullptr;
}

bool Camera::isActive() const {
    return enabled && object().activeInHierarchy();
}

CameraView Camera::View() const {
    return View(engine().input().screenSize());
}

CameraView Camera::View(Vec2 viewport) const {
    // A size of zero or less becomes 0.001, which keeps the division finite. Size 5 in a viewport
    // 1000 pixels high gives 1000 / 10 = 100 pixels per unit.
    float size = orthographicSize > 0 ? orthographicSize : 1e-3f;
    float ppu = viewport.y > 0 ? viewport.y / (2 * size) : 1.0f;
    return {object().position().xy(), ppu, viewport};
}

Vec2 Camera::WorldToScreenPoint(Vec2 world) const {
    CameraView v = View();
    Vec2 d = v.ToDraw(world);
    return {d.x, v.viewport.y - d.y};
}

Vec2 Camera::ScreenToWorldPoint(Vec2 pixels) const {
    CameraView v = View();
    return v.centre + (pixels - v.viewport * 0.5f) / v.pixelsPerUnit;
}

void Camera::OnCreate() {
    engine().service<WorldDrawing>().Add(*this);
    registered_ = true;
}

void Camera::OnDestroy() {
    // The destructor calls this again, so the flag lets the removal run once.
    if (!registered_) return;
    registered_ = false;
    if (auto* wd = engine().findService<WorldDrawing>()) wd->Remove(*this);
}

Camera::~Camera() {
    OnDestroy();
}

bool IsVisibleToAnyCamera(const SpriteRenderer& sprite) {
    if (!sprite.enabled || !sprite.object().activeInHierarchy()) return false;
    Rect bounds;
    if (!sprite.WorldBounds(bounds)) return false;
    auto* wd = sprite.engine().findService<WorldDrawing>();
    if (!wd) return false;
    for (Camera* c : wd->cameras())
        if (c->isActive() && Overlaps(bounds, c->ViewRect())) return true;
    return false;
}

}  // namespace eng
