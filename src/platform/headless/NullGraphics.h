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
    // A picture still being painted is waited for, as a real renderer's upload of its pixels
    // would.
    void DrawQuad(const Picture* pic, Rect, Vec2, Vec2, float, Color) override {
        if (pic) pic->WaitPainted();
        ++quads;
    }
    void DrawTriangles(const Picture* pic, const Vertex*, int, const int*, int ni) override {
        if (pic) pic->WaitPainted();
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
