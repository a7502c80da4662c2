#pragma once
// An orthographic camera looking down at the world from its object's position (rotation is
// not used). orthographicSize is half the view height in world units; the width follows the
// screen's aspect.
//
// Screen points: "input" pixels have the origin at the bottom-left, y up (Input, taps);
// "draw" pixels have it at the top-left, y down (Graphics). Both use the screen size of
// engine.input().screenSize() unless a viewport is given.
//
// The main camera is the first active camera marked isMain, else the first active one.
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace eng {

class Engine;
class SpriteRenderer;

// A camera's view fixed for one drawing: world -> draw pixels.
struct CameraView {
    Vec2 centre;  // world point at the middle of the viewport
    float pixelsPerUnit;
    Vec2 viewport;  // pixels
    Vec2 ToDraw(Vec2 world) const {
        return {viewport.x * 0.5f + (world.x - centre.x) * pixelsPerUnit,
                viewport.y * 0.5f - (world.y - centre.y) * pixelsPerUnit};
    }
    Rect WorldRect() const {
        Vec2 half = viewport * (0.5f / pixelsPerUnit);
        return {centre.x - half.x, centre.y - half.y, half.x * 2, half.y * 2};
    }
};

class Camera : public Component {
public:
    float orthographicSize = 5;
    Color backgroundColor = Color::Black();
    bool isMain = false;

    // Null when no camera is active.
    static Camera* Main(Engine& engine);

    bool isActive() const;
    CameraView View() const;  // for the input screen size
    CameraView View(Vec2 viewport) const;
    // The world rectangle seen.
    Rect ViewRect() const { return View().WorldRect(); }
    Vec2 WorldToScreenPoint(Vec2 world) const;   // input pixels (bottom-left origin)
    Vec2 ScreenToWorldPoint(Vec2 pixels) const;  // from input pixels
    Vec2 WorldToDrawPoint(Vec2 world) const { return View().ToDraw(world); }

    void OnCreate() override;
    void OnDestroy() override;
    ~Camera() override;

private:
    bool registered_ = false;
};

// Whether any active camera sees the sprite's bounds now (an enabled sprite with a picture on
// an active object).
bool IsVisibleToAnyCamera(const SpriteRenderer& sprite);

}  // namespace eng
