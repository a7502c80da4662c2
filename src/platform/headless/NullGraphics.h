#pragma once
// Graphics that draws nothing and counts what it was asked to draw: headless runs still walk
// every drawing path, and tests can see that something was drawn.
#include "platform/gfx/Graphics.h"

namespace eng {

class NullGraphics : public Graphics {
public:
    explicit NullGraphics(Vec2 size) : size_(size) {}
    void SetSize(Vec2 s) { size_ = s; }
    Vec2 size() const override { return size_; }
    void DrawQuad(const Picture*, Rect, Vec2, Vec2, float, Color) override { ++quads; }
    void DrawTriangles(const Picture*, const Vertex*, int, const int*, int ni) override {
        ++triangleBatches;
        triangles += ni / 3;
    }
    void SetClip(const Rect* r) override { clipped = r != nullptr; }

    long quads = 0, triangleBatches = 0, triangles = 0;
    bool clipped = false;

private:
    Vec2 size_;
};

}  // namespace eng
