/*
 * Colour and shape helpers for drawing into a picture. The gradient writes pixel rows directly,
 * while the glow and the ellipse go through the painter, with a bounding box that limits the area
 * it has to visit.
 */
#include "content/pack/PackPaint.h"

#include <algorithm>
#include <cmath>

namespace contentpack {

using eng::Color;
using eng::Painter;
using eng::Vec2;
namespace sdf = eng::sdf;

Color Hsv(float h, float s, float v, float a) {
    // Keeps the fractional part, so 1.25 and 0.25 are the same hue and -0.25 becomes 0.75.
    h = h - std::floor(h);
    float i = std::floor(h * 6), f = h * 6 - i;
    float p = v * (1 - s), q = v * (1 - f * s), t = v * (1 - (1 - f) * s);
    // Each sixth of the circle has its own channel order. For h = 0.5, i is 3 and f is 0, so q
    // equals v and the result is {p, v, v}, a cyan. The modulo covers a hue that rounds up to
    // exactly 1.
    switch (int(i) % 6) {
        case 0:
            return {v, t, p, a};
        case 1:
            return {q, v, p, a};
        case 2:
            return {p, v, t, a};
        case 3:
            return {p, q, v, a};
        case 4:
            return {t, p, v, a};
        default:
            return {v, p, q, a};
    }
}

void VerticalGradient(eng::Picture& pic, Color top, Color bottom, int y0, int y1) {
    if (y1 < 0) y1 = pic.height();
    y0 = std::max(0, y0);
    y1 = std::min(pic.height(), y1);
    for (int y = y0; y < y1; ++y) {
        // Dividing by the row count less one makes the last row exactly `bottom`: three rows get
        // 0, 0.5 and 1. A single row gets `top`, with the max avoiding a division by zero.
        Color c = eng::Lerp(top, bottom, float(y - y0) / float(std::max(1, y1 - y0 - 1)));
        uint8_t px[4] = {uint8_t(eng::Clamp01(c.r) * 255 + 0.5f),
                         uint8_t(eng::Clamp01(c.g) * 255 + 0.5f),
                         uint8_t(eng::Clamp01(c.b) * 255 + 0.5f), 255};
        uint8_t* row = pic.data() + size_t(y) * pic.width() * 4;
        for (int x = 0; x < pic.width(); ++x) std::copy(px, px + 4, row + x * 4);
    }
}

Painter::Bounds Around(Vec2 c, float rx, float ry) {
    return {c.x - rx - 2, c.y - ry - 2, c.x + rx + 2, c.y + ry + 2};
}

void Glow(Painter& p, Vec2 c, float r, Color col) {
    p.FillShapeWith([&](Vec2 q) { return sdf::Circle(q, c, r); },
                    [&](Vec2 q, float) {
                        // The squared falloff leaves a quarter of the alpha at half the radius and
                        // none at the rim. The radius must be above zero, as it is the divisor.
                        float t = sdf::Length(q - c) / r;
                        return col.WithAlpha(col.a * (1 - t) * (1 - t));
                    },
                    Around(c, r, r));
}

void Ellipse(Painter& p, Vec2 c, float a, float b, Color col) {
    p.FillShape([&](Vec2 q) { return sdf::Ellipse(q, c, a, b); }, col, Around(c, a, b));
}

}  // namespace contentpack
