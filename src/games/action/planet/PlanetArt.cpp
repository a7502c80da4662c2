/*
 * Draws the planet disc and the skull from simple shapes, and composes the game's icon glyph.
 * Planet and skull are painted on first request and then shared through a static reference, while
 * the arrow comes from the sprite factory on each call.
 */
#include "games/action/planet/PlanetArt.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "games/common/DrawnPicture.h"
#include "platform/gfx/SpriteFactory.h"

namespace planet {

using namespace eng;

namespace {

PictureRef DrawPlanet() {
    constexpr int kS = 256;
    // The radius is 125, which leaves a margin of 3 pixels for the disc's edge.
    constexpr float c = kS / 2.0f, r = c - 3;
    return gamekit::DrawPicture(kS, kS, "planet", [&](Painter& p) {
        // Light from the upper left: bright there, a shadowed crescent low on the right.
        p.FillShapeWith(
            [&](Vec2 q) {
                return sdf::Circle(q, {c, c}, r);
            },
            [&](Vec2 q, float d) {
                const Vec2 lit{c - 0.45f * r, c - 0.45f * r};
                // t grows with the distance from the lit point at about (72, 72) and reaches 1
                // after 200 pixels. The disc's middle is about 80 away, so t is 0.4 there; the far
                // rim at the lower right is clamped to 1.
                const float t = std::clamp(sdf::Length(q - lit) / (1.6f * r), 0.0f, 1.0f);
                Color col = MixColors(Color::RGB(0xffffff), Color::RGB(0x9a9aa8), t);
                if (d > -6) col = MixColors(col, Color::RGB(0x6e6e80), 0.5f);
                return col;
            });
        struct Crater {
            float x, y, r;
        };
        const std::array<Crater, 4> craters = {
            Crater{150, 92, 22}, {88, 160, 16}, {170, 170, 28}, {112, 70, 10}};
        for (const Crater& k : craters) {
            p.FillCircle({k.x, k.y}, k.r, Color::RGB(0x55556a, 0.35f));
            // The lighter disc is smaller and shifted to the upper left by a fifth of the radius,
            // so a dark crescent remains at the lower right. For a radius of 22 the shift is 4.4.
            p.FillCircle({k.x - k.r * 0.2f, k.y - k.r * 0.2f}, k.r * 0.7f,
                         Color::RGB(0xffffff, 0.18f));
        }
    });
}

PictureRef DrawSkull() {
    return gamekit::DrawPicture(160, 160, "skull", [&](Painter& p) {
        const Color bone = Color::RGB(0xf4f1ea), ink = Color::RGB(0x1d1020);
        p.FillCircle({80, 66}, 52, bone);
        p.FillRoundedRect(48, 92, 64, 44, 14, bone);
        p.FillCircle({60, 70}, 15, ink);
        p.FillCircle({100, 70}, 15, ink);
        const std::array<Vec2, 3> nose = {Vec2{80, 88}, {72, 102}, {88, 102}};
        p.FillPolygon(nose, ink);
        // The tooth gaps end at 136, exactly the jaw's lower edge.
        for (float x : {62.0f, 80.0f, 98.0f}) p.FillRect(x - 3, 114, 6, 22, ink);
    });
}

}  // namespace

PictureRef PlanetPicture() {
    static PictureRef pic;
    if (!pic) pic = DrawPlanet();
    return pic;
}

PictureRef ArrowPicture() {
    return SpriteFactory::Arrow(128, Direction::Up, Color::White());
}

PictureRef SkullPicture() {
    static PictureRef pic;
    if (!pic) pic = DrawSkull();
    return pic;
}

void Glyph(GlyphPen& g) {
    g.p.FillCircle(g.c, 17 * g.u, g.ink);
    g.p.FillShape(
        [&](Vec2 q) {
            float ring = sdf::Outline(sdf::Ellipse(q, g.c, 33 * g.u, 11 * g.u), 5 * g.u);
            // The ring passes behind the planet's upper half.
            if (q.y < g.c.y) ring = sdf::Subtract(ring, sdf::Circle(q, g.c, 20 * g.u));
            return ring;
        },
        g.ink);
}

}  // namespace planet
