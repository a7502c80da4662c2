#include "shell/ZodiacArt.h"

#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "platform/gfx/SpriteFactory.h"
#include "platform/ui/Palette.h"

using eng::Color;
using eng::Vec2;

namespace {

constexpr float kPi = 3.14159265f;

// Strokes on a 100-unit square, in pixels of the picture.
struct Pen {
    eng::Painter& p;
    float u;      // pixels per unit
    float off;    // where unit 0 lies, in pixels
    float width;  // stroke width in pixels
    Color ink;

    Vec2 at(float x, float y) const { return {off + x * u, off + y * u}; }
    void Line(float x0, float y0, float x1, float y1) {
        p.Line(at(x0, y0), at(x1, y1), width, ink);
    }
    void Poly(std::initializer_list<Vec2> pts) {
        const Vec2* prev = nullptr;
        for (const Vec2& q : pts) {
            if (prev) Line(prev->x, prev->y, q.x, q.y);
            prev = &q;
        }
    }
    // An arc of the circle (cx, cy, r) from angle a0 to a1, degrees, 0 pointing right and
    // 90 pointing down (the picture's y grows downwards).
    void Arc(float cx, float cy, float r, float a0, float a1) {
        const int steps = std::max(6, int(std::abs(a1 - a0) / 8));
        Vec2 prev{};
        for (int i = 0; i <= steps; ++i) {
            const float a = (a0 + (a1 - a0) * float(i) / float(steps)) * kPi / 180;
            const Vec2 q{cx + r * std::cos(a), cy + r * std::sin(a)};
            if (i > 0) Line(prev.x, prev.y, q.x, q.y);
            prev = q;
        }
    }
    void Circle(float cx, float cy, float r) { p.Ring(at(cx, cy), r * u, width, ink); }
};

void DrawGlyph(Pen& g, int index) {
    switch (index) {
        case 0:  // Aries: two horns curling out of one stem
            g.Arc(36, 40, 14, 0, -200);
            g.Arc(64, 40, 14, 180, 380);
            g.Line(50, 40, 50, 80);
            break;
        case 1:  // Taurus: a round head under its horns
            g.Circle(50, 62, 18);
            g.Arc(50, 22, 24, 20, 160);
            break;
        case 2:  // Gemini: the twins' pillars between two bows
            g.Arc(50, -30, 62, 62, 118);
            g.Arc(50, 130, 62, -62, -118);
            g.Line(39, 27, 39, 73);
            g.Line(61, 27, 61, 73);
            break;
        case 3:  // Cancer: two claws turning round each other
            g.Circle(33, 40, 9);
            g.Circle(67, 60, 9);
            g.Arc(55, 40, 22, 180, 330);
            g.Arc(45, 60, 22, 0, 150);
            break;
        case 4:  // Leo: the mane's loop and its tail
            g.Circle(34, 60, 11);
            g.Arc(54, 40, 18, 170, 360);
            g.Line(72, 40, 64, 72);
            g.Arc(72, 72, 8, 180, 60);
            break;
        case 5:  // Virgo: an m with a loop
        case 7:  // Scorpio: an m with an arrow
            g.Line(24, 34, 24, 72);
            g.Arc(32.5f, 34, 8.5f, 180, 360);
            g.Line(41, 34, 41, 72);
            g.Arc(49.5f, 34, 8.5f, 180, 360);
            g.Line(58, 34, 58, 68);
            if (index == 5) {
                g.Arc(66, 58, 9, 180, 450);
                g.Line(66, 67, 54, 80);
            } else {
                g.Arc(66, 68, 8, 180, 90);
                g.Line(66, 76, 78, 76);
                g.Poly({{72, 70}, {79, 76}, {72, 82}});
            }
            break;
        case 6:  // Libra: the scales over their beam
            g.Line(20, 74, 80, 74);
            g.Line(20, 60, 36, 60);
            g.Line(64, 60, 80, 60);
            g.Arc(50, 50, 15, 140, 400);
            break;
        case 8:  // Sagittarius: the archer's arrow
            g.Line(26, 76, 74, 28);
            g.Poly({{52, 28}, {74, 28}, {74, 50}});
            g.Line(36, 50, 52, 66);
            break;
        case 9:  // Capricorn: a horned head and its fish tail
            g.Poly({{20, 30}, {32, 70}, {44, 32}});
            g.Line(44, 32, 52, 66);
            g.Circle(62, 64, 10);
            g.Arc(52, 76, 10, 0, 140);
            break;
        case 10:  // Aquarius: two waves
            for (float y : {44.0f, 64.0f})
                g.Poly(
                    {{18, y + 5}, {30, y - 6}, {42, y + 5}, {54, y - 6}, {66, y + 5}, {78, y - 6}});
            break;
        case 11:  // Pisces: two fish tied by a cord
            g.Arc(8, 50, 32, -55, 55);
            g.Arc(92, 50, 32, 125, 235);
            g.Line(28, 50, 72, 50);
            break;
        default:
            break;
    }
}

}  // namespace

eng::PictureRef ZodiacSignPicture(int index, int size) {
    static std::map<std::pair<int, int>, eng::PictureRef> made;
    eng::PictureRef& pic = made[{index, size}];
    if (pic) return pic;
    pic = eng::MakePicture(size, size);
    {
        eng::Painter p(*pic);
        const float s = float(size);
        const Vec2 c{s / 2, s / 2};
        p.FillShapeWith([&](Vec2 q) { return eng::sdf::Length(q - c) - s * 0.48f; },
                        [&](Vec2 q, float) {
                            return eng::MixColors(eng::palette::kSecondaryTop,
                                                  eng::palette::kSecondaryBottom, q.y / s);
                        });
        p.Ring(c, s * 0.455f, s * 0.035f, eng::palette::kPink);
        // The glyph keeps to the middle 78 % of the disc.
        Pen pen{p, s / 100 * 0.78f, s * 0.11f, s * 0.055f, Color::White()};
        DrawGlyph(pen, index);
    }
    return pic;
}
