/*
 * Paints the path's block and the game's icon glyph in code. The block picture is built on the
 * first call and then shared, while the glyph draws straight into the pen it is handed.
 */
#include "games/action/zigzag/ZigzagArt.h"

#include <array>

#include "games/common/DrawnPicture.h"
#include "platform/gfx/SpriteFactory.h"

namespace zigzag {

using namespace eng;

PictureRef BlockPicture(float diagonal, float depth) {
    // The first call's sizes fix the picture; later calls get it back whatever they pass.
    static PictureRef pic;
    if (pic) return pic;
    // A diagonal of 1.17 and a depth of 0.3 give a face about 234 pixels wide and tall, with 60
    // more below it for the sides.
    const float w = diagonal * kArtPixelsPerUnit, t = depth * kArtPixelsPerUnit;
    const float h = w / 2;
    pic = gamekit::DrawPicture(int(w), int(w + t), "zigzag block", [&](Painter& p) {
        // The sides first: the left one lit, the right one in shade.
        const std::array<Vec2, 4> left = {Vec2{0, h}, {h, w}, {h, w + t}, {0, h + t}};
        const std::array<Vec2, 4> right = {Vec2{h, w}, {w, h}, {w, h + t}, {h, w + t}};
        p.FillPolygon(left, Color::RGB(0xb8b8c4));
        p.FillPolygon(right, Color::RGB(0x8a8a9a));
        // The top face, brighter toward its upper corner, with a thin light rim a little in.
        const std::array<Vec2, 4> top = {Vec2{h, 0}, {w, h}, {h, w}, {0, h}};
        p.FillShapeWith([&](Vec2 q) { return sdf::Polygon(q, top); },
                        [&](Vec2 q, float) {
                            return MixColors(Color::White(), Color::RGB(0xe4e4ee), q.y / w);
                        });
        const float in = 10;
        // Moving each corner 10 pixels toward the centre puts the rim about 7 pixels inside the
        // slanted edges.
        const std::array<Vec2, 4> rim = {Vec2{h, in}, {w - in, h}, {h, w - in}, {in, h}};
        p.FillShape([&](Vec2 q) { return sdf::Outline(sdf::Polygon(q, rim), 3); },
                    Color::RGB(0xffffff, 0.7f));
    });
    return pic;
}

void Glyph(GlyphPen& g) {
    const Vec2 pts[] = {g.at(24, 70), g.at(40, 36), g.at(56, 64), g.at(74, 30)};
    for (int i = 0; i + 1 < 4; ++i) g.p.Line(pts[i], pts[i + 1], 8 * g.u, g.ink);
    // The ball is centred on the line's last point, so move both together.
    g.p.FillCircle(g.at(74, 30), 8 * g.u, g.ink);
}

}  // namespace zigzag
