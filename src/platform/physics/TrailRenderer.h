#pragma once
// A fading ribbon behind a moving object: it drops a point whenever the object has moved
// minVertexDistance since the last one (in the late update, after everything moved) and
// forgets points older than `time` seconds of game clock. Width and colour go from the
// start values at the object to the end values at the tail. Widths are world units and do
// not follow the object's scale.
#include <vector>

#include "platform/gfx/Graphics.h"
#include "platform/physics/WorldDrawing.h"

namespace eng {

class TrailRenderer : public Renderer2D {
public:
    float time = 0.4f;
    float startWidth = 0.2f, endWidth = 0.0f;
    Color startColor = Color::White(), endColor = Color::White().WithAlpha(0);
    float minVertexDistance = 0.05f;
    bool emitting = true;

    // Forgets every point (after a teleport, so no ribbon joins the old place to the new).
    void Clear() { points_.clear(); }
    size_t pointCount() const { return points_.size(); }

    void OnLateUpdate() override;
    void Draw(Graphics& g, const CameraView& view) override;
    bool WorldBounds(Rect& out) const override;

private:
    struct Point {
        Vec2 pos;
        double time;
    };
    void Expire(double now);
    // The points to draw, oldest first, ending at the object.
    void Ribbon(std::vector<Point>& out) const;

    std::vector<Point> points_;          // oldest first
    mutable std::vector<Point> ribbon_;  // scratch
    std::vector<Vertex> verts_;
    std::vector<int> idx_;
};

}  // namespace eng
