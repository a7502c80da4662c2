#pragma once
// The per-engine UI service: the list of canvases, the layout refresh before input, hit tests
// and the pointer event dispatch. It reads engine.input().events() in Phase::Input (Input
// pixels, origin bottom-left, y up) and delivers them as described in Events.h. Every pointer
// is followed on its own: two fingers press two buttons at once, and each drag follows the
// pointer that began it.
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/ui/Events.h"

namespace eng {

class Canvas;

class UiSystem : public Service {
public:
    explicit UiSystem(Engine& engine);
    ~UiSystem() override;

    void Register(Canvas& c);
    void Unregister(Canvas& c);
    // Active canvases, topmost first (highest sort order; later made first among equals).
    std::vector<Canvas*> CanvasesTopFirst() const;

    // Every raycast-target UI object under a screen point (Input pixels), topmost first.
    std::vector<Object*> RaycastAll(Vec2 screenPixels) const;
    Object* RaycastTop(Vec2 screenPixels) const;

    // Refreshes the layout of every canvas (done at each input phase and each draw).
    void LayoutAll();

    // Pointer travel, in screen pixels, before a press becomes a drag.
    float dragThreshold = 10;

    // Some pointer is dragging.
    bool dragging() const;
    // What a held pointer pressed and what it drags (null when nothing or not held).
    Object* pressTarget(PointerId id) const;
    Object* dragTarget(PointerId id) const;

private:
    // One held pointer.
    struct Touch {
        PointerId id;
        ObjRef press, drag;
        bool dragging = false;
        Vec2 pressPx, lastPx;
    };
    void HandleEvents();
    void OnPress(PointerId id, Vec2 px);
    void OnMove(Touch& t, Vec2 px);
    void OnRelease(PointerId id, Vec2 px);
    Touch* TouchOf(PointerId id);
    const Touch* TouchOf(PointerId id) const;
    UiPointer MakePointer(const Touch& t, Object* receiver, Vec2 px) const;

    Engine& engine_;
    int hook_ = 0;
    std::vector<Canvas*> canvases_;
    std::vector<Touch> touches_;
};

}  // namespace eng
