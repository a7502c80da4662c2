#pragma once
// Small painting helpers shared by the content pack's pictures (PackArt, StillProps).
#include "platform/gfx/SpriteFactory.h"

namespace contentpack {

// Hue wraps round; saturation, value and alpha in [0, 1].
eng::Color Hsv(float h, float s, float v, float a = 1);

// Straight rows from `top` to `bottom` between rows y0 and y1 (-1: the picture's height),
// faster than a shape per pixel.
void VerticalGradient(eng::Picture& pic, eng::Color top, eng::Color bottom, int y0 = 0,
                      int y1 = -1);

// The box around an ellipse of radii rx, ry, with a pixel to spare for the soft edge.
eng::Painter::Bounds Around(eng::Vec2 c, float rx, float ry);

// A soft round glow fading out from its centre.
void Glow(eng::Painter& p, eng::Vec2 c, float r, eng::Color col);

void Ellipse(eng::Painter& p, eng::Vec2 c, float a, float b, eng::Color col);

}  // namespace contentpack
