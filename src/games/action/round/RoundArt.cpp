/*
 * Paints the round game's icon, clock face and hand, with sizes scaled from the arguments so each
 * picture keeps its proportions.
 */
#include "games/action/round/RoundArt.h"

#include <array>
#include <cmath>

#include "platform/gfx/SpriteFactory.h"

namespace round_art {

using namespace eng;

void Glyph(GlyphPen& g) {
    g.p.Ring(g.c, 27 * g.u, 6 * g.u, g.ink);
    g.p.FillCircle(g.at(69, 31), 9 * g.u, g.ink);
}

PictureRef ClockFace(int d) {
    auto pic = MakePicture(d, d);
    pic->name = "clock face";
    Painter p(*pic);
    const float r = float(d) * 0.5f;
    const Vec2 c{r, r};
    p.FillCircle(c, r - 1, Color::RGB(0x2b1546, 0.92f));
    p.FillCircle(c, r * 0.86f, Color::RGB(0x3a1d5c, 0.9f));
    // Strokes in proportion to the size, so the face looks the same at any detail.
    const float px = float(d) / 560;
    p.Ring(c, r - 6 * px, 8 * px, Color::RGB(0xff9ccb, 0.75f));
    for (int i = 0; i < 12; ++i) {
        const float a = kPi * 2 * float(i) / 12;
        // Rows grow downward, so the minus sign puts tick 0 at the top and the rest run clockwise:
        // tick 3 gives (1, 0), the right-hand side.
        const Vec2 dir{std::sin(a), -std::cos(a)};
        // Every third tick is longer and thicker, starting at 0.8 of the radius instead of 0.85;
        // all end at 0.92.
        const float inner = i % 3 == 0 ? r * 0.8f : r * 0.85f;
        p.Line(c + dir * inner, c + dir * (r * 0.92f), (i % 3 == 0 ? 9.0f : 5.0f) * px,
               Color::RGB(0xeee4ff, 0.55f));
    }
    return pic;
}

PictureRef ClockHand(int w, int h) {
    auto pic = MakePicture(w, h);
    pic->name = "clock hand";
    Painter p(*pic);
    // At a width of 64 the head is 70.4 high and the shaft starts at 63.4, so the two overlap and
    // no gap shows.
    const float cx = float(w) * 0.5f, head = float(w) * 1.1f;
    // The shaft narrows toward the arrow head; rows grow downward.
    const std::array<Vec2, 4> shaft = {
        Vec2{cx - w * 0.16f, head * 0.9f}, Vec2{cx + w * 0.16f, head * 0.9f},
        Vec2{cx + w * 0.3f, float(h)}, Vec2{cx - w * 0.3f, float(h)}};
    p.FillPolygon(shaft, Color::White());
    const std::array<Vec2, 3> tip = {Vec2{cx, 0}, Vec2{float(w), head}, Vec2{0, head}};
    p.FillPolygon(tip, Color::White());
    return pic;
}

}  // namespace round_art
