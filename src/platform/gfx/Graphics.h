#pragma once
// What drawing code may ask of the backend. Coordinates here are screen pixels of the game's
// viewport, origin at the top-left, y down (the backends' own); angles are degrees
// counter-clockwise as seen on screen. World and canvas code (y up) converts before calling.
#include <functional>
#include <vector>

#include "platform/gfx/Picture.h"
#include "platform/scene/Engine.h"

namespace eng {

struct Vertex {
    Vec2 pos;  // screen pixels
    Vec2 uv;   // 0..1 over the picture
    Color color;
};

class Graphics {
public:
    virtual ~Graphics() = default;
    virtual Vec2 size() const = 0;  // viewport size in pixels
    // `src` in picture pixels (w or h 0: the whole picture); null picture: a plain colour.
    virtual void DrawQuad(const Picture* pic, Rect src, Vec2 centre, Vec2 size, float degrees,
                          Color tint) = 0;
    virtual void DrawTriangles(const Picture* pic, const Vertex* v, int nv, const int* idx,
                               int ni) = 0;
    // Limits drawing to a screen rectangle (scroll lists); null clears.
    virtual void SetClip(const Rect* r) = 0;
};

// The frame's drawing, layer by layer: world sprites first, then canvases by sort order.
// Each piece registers a layer and removes it when it goes.
class DrawLayers : public Service {
public:
    explicit DrawLayers(Engine&) {}
    int Add(int order, std::function<void(Graphics&)> draw);
    void Remove(int id);
    void SetOrder(int id, int order);
    void DrawAll(Graphics& g);
    size_t size() const { return layers_.size(); }

private:
    struct Layer {
        int id, order;
        std::function<void(Graphics&)> draw;
    };
    std::vector<Layer> layers_;
    int next_ = 1;
    bool dirty_ = false;
};

// Layer orders used by the engine's pieces.
namespace layer {
constexpr int kWorld = -1000;     // sprites seen by the main camera
constexpr int kCanvasBase = 0;    // + the canvas sort order
constexpr int kDialogs = 100000;  // modal dialogs above everything
}  // namespace layer

}  // namespace eng
