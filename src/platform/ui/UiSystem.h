#pragma once
// The per-engine UI service: the list of canvases, the layout refresh before input, hit tests
// and the pointer event dispatch. It reads engine.input().events() in Phase::Input (Input
// pixels, origin bottom-left, y up) and delivers them as described in Events.h.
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

    bool dragging() const { return dragging_; }
    Object* pressTarget() const { return press_.get(); }
    Object* dragTarget() const { return drag_.get(); }

private:
    void HandleEvents();
    void OnPress(Vec2 px);
    void OnMove(Vec2 px);
    void OnRelease(Vec2 px);
    UiPointer MakePointer(Object* receiver, Vec2 px) const;

    Engine& engine_;
    int hook_ = 0;
    std::vector<Canvas*> canvases_;
    ObjRef press_, drag_;
    bool held_ = false, dragging_ = false;
    Vec2 pressPx_, lastPx_;
};

}  // namespace eng
