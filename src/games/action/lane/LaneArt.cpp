/*
 * Paints the lane game's road blocks and obstacles pixel by pixel and hands them out as shared
 * pictures. The two public picture getters that take a variant draw on the first request and keep
 * the result in a static array, so later calls return the same picture. Inside each drawing
 * function the order of calls is the layering: whatever is painted later covers what is already
 * there.
 */
#include "games/action/lane/LaneArt.h"

#include <array>
#include <cmath>

#include "platform/gfx/SpriteFactory.h"

namespace lane {

using namespace eng;

namespace {

constexpr Color kAsphalt = Color::RGB(0x3b3f4e);
constexpr Color kAsphaltEdge = Color::RGB(0x2d303c);
constexpr Color kLine = Color::RGB(0xf4f1ea);
constexpr Color kMedian = Color::RGB(0xffc93c);

PictureRef DrawRoadBlock(int variant) {
    // World units become pixels here: 5.6 by 2.55 units at 200 pixels per unit give 1120 by 510.
    const int w = int(kRoadBlockWidth * kArtPixelsPerUnit);
    const int h = int(kRoadBlockLength * kArtPixelsPerUnit);
    const float ppu = kArtPixelsPerUnit;
    auto pic = MakePicture(w, h);
    pic->name = "road block " + std::to_string(variant);
    Painter p(*pic);
    const Color grass = Color::RGB(variant == 0 ? 0x5fbf5a : 0x54b050);
    p.Clear(grass);
    // Grass tufts: a few darker flecks at fixed spots, so the side strips read as ground.
    const std::array<Vec2, 6> tufts = {Vec2{0.08f, 0.2f}, {0.03f, 0.65f}, {0.06f, 0.9f},
                                       {0.95f, 0.35f},    {0.97f, 0.8f},  {0.92f, 0.05f}};
    // The fractions keep each fleck clear of the asphalt and of the block's ends, so none is cut
    // at a seam.
    for (Vec2 t : tufts)
        p.FillCircle({t.x * float(w), t.y * float(h)}, 9, Color::RGB(0x3f9a43, 0.8f));

    // World x = 0 is the picture's middle column: the right road's middle, 1.15, lands on 560 +
    // 230 = 790, and its asphalt runs from 580 to 1000.
    auto toPx = [&](float worldX) { return float(w) * 0.5f + worldX * ppu; };
    for (int side = -1; side <= 1; side += 2) {
        const float mid = toPx(float(side) * kRoadMiddle);
        const float half = kRoadHalfWidth * ppu;
        p.FillRect(mid - half - 6, 0, 2 * half + 12, float(h), kAsphaltEdge);
        p.FillRect(mid - half, 0, 2 * half, float(h), kAsphalt);
        // Solid edge lines.
        p.FillRect(mid - half + 10, 0, 10, float(h), kLine);
        p.FillRect(mid + half - 20, 0, 10, float(h), kLine);
        // The dashed line between the two lanes: one dash per block, so blocks tile.
        const float dash = 0.42f * float(h);
        // The dash is centred, leaving 29% of the block's length free at either end; two blocks in
        // a row therefore show an even gap of 58%.
        p.FillRoundedRect(mid - 7, (float(h) - dash) * 0.5f, 14, dash, 6, kLine);
    }
    // The double yellow line between the two roads.
    p.FillRect(toPx(0) - 14, 0, 9, float(h), kMedian);
    p.FillRect(toPx(0) + 5, 0, 9, float(h), kMedian);
    return pic;
}

PictureRef DrawBarrier() {
    constexpr int kW = 180, kH = 120;
    auto pic = MakePicture(kW, kH);
    pic->name = "barrier";
    Painter p(*pic);
    const Color red = Color::RGB(0xe8463c), white = Color::RGB(0xfaf7f2);
    // Shadow, legs, then the striped board.
    p.FillRoundedRect(12, 84, 156, 30, 14, Color::RGB(0x000000, 0.28f));
    p.FillRect(30, 60, 14, 50, Color::RGB(0x6b6f7c));
    p.FillRect(136, 60, 14, 50, Color::RGB(0x6b6f7c));
    p.FillShapeWith(
        [](Vec2 q) {
            return sdf::Box(q, {90, 48}, {84, 34}, 12);
        },
        [&](Vec2 q, float d) {
            if (d > -5) return Color::RGB(0x7a1a16);
            // x + y is constant along a diagonal, so the bands slant: at (90, 48) the remainder is
            // 10, red; 22 pixels to the right it is 32, white.
            const float band = std::fmod(q.x + q.y + 400.0f, 44.0f);
            return band < 22 ? red : white;
        });
    return pic;
}

PictureRef DrawCone() {
    constexpr int kS = 140;
    auto pic = MakePicture(kS, kS);
    pic->name = "cone";
    Painter p(*pic);
    p.FillShape(
        [](Vec2 q) {
            return sdf::Ellipse(q, {70, 118}, 62, 16);
        },
        Color::RGB(0x000000, 0.28f));
    p.FillRoundedRect(14, 104, 112, 18, 6, Color::RGB(0xd8501e));
    const std::array<Vec2, 4> body = {Vec2{58, 10}, {82, 10}, {110, 108}, {30, 108}};
    p.FillShapeWith([&](Vec2 q) { return sdf::Polygon(q, body); },
                    [](Vec2 q, float d) {
                        // Distances are negative inside the shape, so this paints a 4 pixel
                        // outline within the edge.
                        if (d > -4) return Color::RGB(0xb33d12);
                        const bool stripe = (q.y > 42 && q.y < 58) || (q.y > 76 && q.y < 92);
                        return stripe ? Color::RGB(0xfaf7f2) : Color::RGB(0xff7a2e);
                    });
    return pic;
}

}  // namespace

PictureRef RoadBlockPicture(int variant) {
    static std::array<PictureRef, 2> made;
    // The lowest bit picks the look, so callers may pass an ever-growing counter: 5 gives entry 1,
    // and the index cannot leave the array.
    PictureRef& pic = made[size_t(variant & 1)];
    if (!pic) pic = DrawRoadBlock(variant & 1);
    return pic;
}

PictureRef ObstaclePicture(int variant) {
    static std::array<PictureRef, 2> made;
    PictureRef& pic = made[size_t(variant & 1)];
    if (!pic) pic = (variant & 1) ? DrawCone() : DrawBarrier();
    return pic;
}

PictureRef AvatarRing() {
    return SpriteFactory::Ring(180, 14, Color::White());
}

void Glyph(GlyphPen& g) {
    // The lane lines go first, so the runner and the arrow lie over the middle one.
    for (float x : {30.0f, 50.0f, 70.0f}) g.p.Line(g.at(x, 24), g.at(x, 76), 4 * g.u, g.soft);
    g.p.FillCircle(g.at(50, 60), 10 * g.u, g.ink);
    g.StampAt(SpriteFactory::Arrow(int(g.g * 0.4f), Direction::Up), g.at(50, 34));
}

}  // namespace lane
