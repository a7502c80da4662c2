/*
 * Draws a picture as a rotated rectangle centred on its object, sized explicitly or from the
 * picture's pixels, then scaled. Corners turns that into four world points, which WorldBounds
 * encloses in an upright box and Draw uses for mirrored sprites. Unmirrored ones go out as a
 * single quad.
 */
#include "platform/physics/SpriteRenderer.h"

#include <algorithm>

#include "platform/gfx/Graphics.h"
#include "platform/scene/Object.h"

namespace eng {

Vec2 SpriteRenderer::drawSize() const {
    // One nonzero component is enough to override the picture, so {2, 0} is returned as it is.
    // Otherwise a 200 by 100 picture at 100 pixels per unit gives 2 by 1.
    if (size.x != 0 || size.y != 0) return size;
    if (!picture || pixelsPerUnit <= 0) return {0, 0};
    return Vec2{float(picture->width()), float(picture->height())} / pixelsPerUnit;
}

void SpriteRenderer::Corners(Vec2 out[4]) const {
    const Object& o = object();
    Vec2 half = Vec2::Scale(drawSize(), o.lossyScale()) * 0.5f;
    Vec2 c = o.position().xy();
    float deg = o.rotation();
    const Vec2 local[4] = {
        {-half.x, half.y}, {half.x, half.y}, {half.x, -half.y}, {-half.x, -half.y}};
    for (int i = 0; i < 4; ++i) out[i] = c + Rotate(local[i], deg);
}

bool SpriteRenderer::WorldBounds(Rect& out) const {
    if (!picture) return false;
    Vec2 c[4];
    Corners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    out = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

void SpriteRenderer::Draw(Graphics& g, const CameraView& view) {
    if (!picture || color.a <= 0) return;
    const Object& o = object();
    Vec2 scale = o.lossyScale();
    if (!flipX && !flipY && scale.x > 0 && scale.y > 0) {
        Vec2 s = Vec2::Scale(drawSize(), scale) * view.pixelsPerUnit;
        g.DrawQuad(picture.get(), {}, view.ToDraw(o.position().xy()), s, o.rotation(), color);
        return;
    }
    // Mirrored: corners carry their picture corners (a negative scale mirrors them already).
    Vec2 c[4];
    Corners(c);
    // Same order as Corners: top left, top right, bottom right, bottom left. flipX together with a
    // negative x scale cancels out.
    const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        Vec2 t = uv[i];
        if (flipX) t.x = 1 - t.x;
        if (flipY) t.y = 1 - t.y;
        v[i] = {view.ToDraw(c[i]), t, color};
    }
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    g.DrawTriangles(picture.get(), v, 4, idx, 6);
}

}  // namespace eng
