/*
 * Turns the words of a song title into a still: a prop, a place behind it and a set of colours.
 * SubjectOf looks the words up in fixed tables and yields indexes, PaletteFor turns the palette
 * index into colours, PaintSetting paints the background, and PaintProp and PaintSecondProp draw a
 * table entry. Table order thus links lookup to drawing. Props use fixed coordinates and a fixed
 * scatter, while backgrounds vary with a generator seeded by the call. Painting runs back to
 * front: later shapes cover earlier ones, so statement order is part of the picture.
 */
#include "content/pack/StillProps.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "content/pack/PackArt.h"
#include "content/pack/PackPaint.h"
#include "content/pack/SongSynth.h"

namespace contentpack {

using eng::Color;
using eng::Painter;
using eng::Vec2;
namespace sdf = eng::sdf;

namespace {

constexpr float kPi = 3.14159265f;

// Colours things have whatever the palette.
const Color kInk = Color::RGB(0x2B2230);
const Color kWhite = Color::RGB(0xFFFDF8);
const Color kCream = Color::RGB(0xF8EBD0);
const Color kBrown = Color::RGB(0x8A5A35);
const Color kDarkBrown = Color::RGB(0x5C3920);
const Color kGold = Color::RGB(0xF4C542);
const Color kGreen = Color::RGB(0x4FA84A);
const Color kDarkGreen = Color::RGB(0x2F7A3A);
const Color kRed = Color::RGB(0xE5383B);
const Color kOrange = Color::RGB(0xF7922F);
const Color kYellow = Color::RGB(0xFFD93B);
const Color kPink = Color::RGB(0xFF8FB8);
const Color kSkyBlue = Color::RGB(0x7CC8F2);
const Color kGrey = Color::RGB(0x9AA3AE);
const Color kSilver = Color::RGB(0xC9D1D9);
const Color kTeal = Color::RGB(0x2BB3A8);

// Drawing in a prop's own box: 100 units across, (0, 0) in the middle, y down.
struct Pen {
    // The painter is held by reference, so a Pen must not outlive it; the Pens here are
    // temporaries built for a single draw call.
    Painter& p;
    Vec2 c;
    // Pixels per box unit. The callers set it to size / 100, so a prop asked for at 300 pixels
    // gets 3 here.
    float u;

    // Maps box units to pixels. With the centre at (300, 400) and a scale of 2, the point (10,
    // -20) lands on (320, 360). Lengths such as radii and line widths need the scale alone,
    // without the centre.
    Vec2 P(float x, float y) const { return {c.x + x * u, c.y + y * u}; }
    void Circle(float x, float y, float r, Color k) const { p.FillCircle(P(x, y), r * u, k); }
    void Ring(float x, float y, float r, float t, Color k) const {
        p.Ring(P(x, y), r * u, t * u, k);
    }
    void Line(float x0, float y0, float x1, float y1, float t, Color k) const {
        p.Line(P(x0, y0), P(x1, y1), t * u, k);
    }
    void Rect(float x, float y, float w, float h, Color k) const {
        p.FillRect(c.x + x * u, c.y + y * u, w * u, h * u, k);
    }
    void RRect(float x, float y, float w, float h, float r, Color k) const {
        p.FillRoundedRect(c.x + x * u, c.y + y * u, w * u, h * u, r * u, k);
    }
    void Oval(float x, float y, float a, float b, Color k) const {
        Ellipse(p, P(x, y), a * u, b * u, k);
    }
    void Poly(std::initializer_list<Vec2> pts, Color k) const {
        // The points are converted into a fresh vector because the painter needs pixels, while the
        // tables list their corners in box units.
        std::vector<Vec2> v;
        for (Vec2 q : pts) v.push_back(P(q.x, q.y));
        p.FillPolygon(v, k);
    }
    // The upper (or lower) half of an ellipse: domes, bowls, hulls.
    void Half(float x, float y, float a, float b, bool upper, Color k) const {
        const Vec2 o = P(x, y);
        p.FillShape(
            [&](Vec2 q) {
                // The second term is a half-plane distance, negative on the side to keep. With y
                // growing downwards, q.y - o.y is negative above the centre, so that form keeps
                // the upper half and its opposite keeps the lower one. The cut is flat through (x,
                // y).
                return sdf::Intersect(sdf::Ellipse(q, o, a * u, b * u),
                                      upper ? q.y - o.y : o.y - q.y);
            },
            k, Around(o, a * u, b * u));
    }
    // A band along an ellipse, kept to the upper or lower half.
    void Arc(float x, float y, float a, float b, float t, bool upper, Color k) const {
        const Vec2 o = P(x, y);
        p.FillShape(
            [&](Vec2 q) {
                // The outline is taken first and cut in half afterwards; the other order would
                // also draw a band along the flat cut. The bounds below are widened by the band's
                // thickness, since the outline reaches outside the ellipse itself.
                return sdf::Intersect(sdf::Outline(sdf::Ellipse(q, o, a * u, b * u), t * u),
                                      upper ? q.y - o.y : o.y - q.y);
            },
            k, Around(o, a * u + t * u, b * u + t * u));
    }
    // A disc with a disc bitten out of it, offset by (dx, dy).
    void Crescent(float x, float y, float r, float dx, float dy, Color k) const {
        // The bite has 0.9 of the disc's radius. For r 26 and an offset of (12, -8), a disc of
        // 23.4 is taken out towards the upper right, which leaves the sickle on the lower left.
        const Vec2 o = P(x, y), bite = P(x + dx, y + dy);
        p.FillShape(
            [&](Vec2 q) {
                return sdf::Subtract(sdf::Circle(q, o, r * u), sdf::Circle(q, bite, r * u * 0.9f));
            },
            k, Around(o, r * u, r * u));
    }
    void Star(float x, float y, float r, Color k, int points = 5, float inner = 0.45f,
              float turn = 0) const {
        // The outline alternates between tips and notches, so a star has twice as many corners as
        // points. Even corners lie at r and odd ones at inner * r. With 5 points, r 48 and inner
        // 0.42, the corners are 36 degrees apart and the notches lie at 20.16.
        std::vector<Vec2> v;
        for (int i = 0; i < points * 2; ++i) {
            // Starting at -pi/2 puts the first tip straight up, as y grows downwards. A turn of pi
            // makes that tip point down instead.
            const float a = -kPi / 2 + turn + float(i) * kPi / float(points);
            const float rr = (i % 2 ? inner : 1.0f) * r;
            v.push_back(P(x + std::cos(a) * rr, y + std::sin(a) * rr));
        }
        p.FillPolygon(v, k);
    }
    // Tip at (x, y), lobes up, `s` about the heart's height.
    void Heart(float x, float y, float s, Color k) const {
        const Vec2 o = P(x, y);
        // Converts the wanted height to the scale of the unit heart. At s 26 and 2 pixels per
        // unit, it is 52 / 1.1, about 47.3 pixels.
        const float size = s * u / 1.1f;
        p.FillShape(
            [&](Vec2 q) {
                // The y axis is flipped here because the heart's shape grows upwards from its tip
                // while the picture's y grows downwards. The point is divided by the size to reach
                // the unit shape, and the result is multiplied by it again so that the distance is
                // back in pixels.
                return sdf::Heart(Vec2{q.x - o.x, o.y - q.y} / size) * size;
            },
            k, Painter::Bounds{o.x - size, o.y - size * 1.3f, o.x + size, o.y + 2});
    }
    void Shine(float x, float y, float r, Color k) const { Glow(p, P(x, y), r * u, k); }
    // Petals (or any discs) round a centre.
    void Round(float x, float y, int n, float dist, float r, Color k, float turn = 0) const {
        for (int i = 0; i < n; ++i) {
            // The discs are spread evenly over a full turn, beginning at the right when turn is 0.
            // Passing -pi/2 puts the first one at the top.
            const float a = turn + 2 * kPi * float(i) / float(n);
            Circle(x + std::cos(a) * dist, y + std::sin(a) * dist, r, k);
        }
    }
};

// A small fixed scatter, the same for every still: confetti, seeds, sprinkles.
float Scatter(int i, int salt) {
    // Hashes the index and the salt with unsigned arithmetic, which wraps on overflow by
    // definition; a negative index is converted the same way and is fine. Separate salts keep the
    // x, y and angle of one piece from following each other, so a new scatter needs salts of its
    // own.
    uint32_t h = uint32_t(i) * 2654435761u ^ uint32_t(salt) * 40503u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    // The remainder runs from 0 to 9999, so the result is at least 0 and stays below 1. An
    // expression such as -40 + 80 * Scatter(i, salt) therefore covers -40 up to, but not
    // including, 40.
    return float(h % 10000) / 10000.0f;
}

// Scales the three colour channels and leaves alpha alone, so a translucent colour stays as
// translucent as it was. The default takes off 30 percent.
Color Darker(Color k, float by = 0.7f) {
    return {k.r * by, k.g * by, k.b * by, k.a};
}

using Draw = void (*)(const Pen&, const StillPalette&);
// A table row pairs a title word with its drawing. The lambdas capture nothing, which is what lets
// them convert to the plain function pointer; a lambda with captures would not fit. A row's
// position is the index handed out by the name lookup, and the word must match the title's
// spelling and case exactly.
struct Named {
    const char* name;
    Draw draw;
};

// The head nouns' props, each drawn in its 100-unit box.
const Named kProps[] = {
    {"Ribbon",
     [](const Pen& d, const StillPalette& k) {
         // The tails come first so that the two loops and the knot hide their upper ends.
         d.Poly({{-3, 4}, {-24, 46}, {-12, 48}, {4, 8}}, Darker(k.accent));
         d.Poly({{3, 4}, {24, 46}, {12, 48}, {-4, 8}}, Darker(k.accent));
         d.Poly({{0, 0}, {-46, -28}, {-46, 26}}, k.accent);
         d.Poly({{0, 0}, {46, -28}, {46, 26}}, k.accent);
         d.Circle(0, 0, 10, Darker(k.accent, 0.8f));
     }},
    {"Parade",  // a marching drum and its sticks
     [](const Pen& d, const StillPalette& k) {
         d.Line(-24, -50, 4, -24, 5, kBrown);
         d.Line(30, -52, 8, -24, 5, kBrown);
         d.Circle(-24, -50, 5, kCream);
         d.Circle(30, -52, 5, kCream);
         d.RRect(-40, -22, 80, 52, 8, k.accent);
         for (int i = 0; i < 5; ++i)
             d.Line(-36 + 18 * float(i), -16, -27 + 18 * float(i), 24, 3, kWhite);
         // Painted after the body and the sticks: the skin reaches from y -32 to -12 and covers
         // the body's straight top edge, the tops of the cords and the ends of the sticks at -24.
         d.Oval(0, -22, 40, 10, kCream);
         d.Rect(-40, 26, 80, 6, kGold);
     }},
    {"Mochi",  // three on a skewer
     [](const Pen& d, const StillPalette&) {
         // The skewer lies under the balls. Their centres are about 31 apart and their radii add
         // up to 34, so neighbours overlap a little and no stick shows between them.
         d.Line(-44, 44, 44, -44, 4, kBrown);
         d.Circle(-22, 22, 17, Color::RGB(0x9BD08A));
         d.Circle(0, 0, 17, kWhite);
         d.Circle(22, -22, 17, kPink);
     }},
    {"Sparkler",
     [](const Pen& d, const StillPalette&) {
         d.Line(-34, 48, 12, -8, 4, kGrey);
         d.Shine(14, -12, 34, Color(1, 0.9f, 0.5f, 0.8f));
         for (int i = 0; i < 14; ++i) {
             // Fourteen rays at even angles, with lengths between 18 and 34 from the scatter. The
             // upper length equals the glow's radius, so a ray does not leave the glow; change the
             // two together.
             const float a = 2 * kPi * float(i) / 14;
             const float r = 18 + 16 * Scatter(i, 4);
             d.Line(14, -12, 14 + std::cos(a) * r, -12 + std::sin(a) * r, 2.5f, kYellow);
         }
         d.Circle(14, -12, 6, kWhite);
     }},
    {"Carousel",
     [](const Pen& d, const StillPalette& k) {
         // The poles and the mounts are laid down before the roof and the base, which then hide
         // both ends of the poles.
         for (float x : {-30.0f, 0.0f, 30.0f}) d.Line(x, -22, x, 32, 3, kGold);
         d.Oval(-30, 6, 13, 7, kWhite);
         d.Oval(0, 14, 13, 7, kWhite);
         d.Oval(30, 2, 13, 7, kWhite);
         d.Poly({{0, -50}, {-48, -20}, {48, -20}}, k.accent);
         d.Poly({{0, -50}, {-16, -20}, {16, -20}}, k.accent2);
         // Six discs of radius 8, 16 apart from x -40 to 40, touch each other and form the
         // scalloped edge along the roof's lower line.
         for (int i = 0; i < 6; ++i) d.Circle(-40 + 16 * float(i), -20, 8, k.accent);
         d.RRect(-48, 30, 96, 12, 5, k.accent2);
         d.Circle(0, -50, 5, kGold);
     }},
    {"Firefly",
     [](const Pen& d, const StillPalette&) {
         // The light goes under the wings and the body, as it would otherwise wash out the dark
         // shapes.
         d.Shine(0, 20, 40, Color(0.85f, 1, 0.4f, 0.8f));
         d.Oval(-14, -14, 16, 8, Color(1, 1, 1, 0.7f));
         d.Oval(14, -14, 16, 8, Color(1, 1, 1, 0.7f));
         d.Oval(0, 0, 9, 18, kInk);
         d.Circle(0, -18, 8, kInk);
         d.Circle(0, 20, 10, Color::RGB(0xD8FF5A));
         d.Line(-3, -24, -10, -34, 2, kInk);
         d.Line(3, -24, 10, -34, 2, kInk);
     }},
    {"Postcard",
     [](const Pen& d, const StillPalette& k) {
         d.RRect(-46, -32, 92, 64, 4, kCream);
         d.Rect(-40, -26, 36, 52, k.light);
         d.Circle(-28, -12, 7, kYellow);
         d.Half(-22, 26, 20, 16, true, kGreen);
         d.Line(2, -24, 2, 26, 2, kGrey);
         d.Rect(24, -26, 16, 20, k.accent);
         for (float y : {4.0f, 13.0f, 22.0f}) d.Line(10, y, 38, y, 2, kGrey);
     }},
    {"Balloon",
     [](const Pen& d, const StillPalette& k) {
         d.Line(0, 28, -6, 38, 2, kWhite);
         d.Line(-6, 38, 4, 50, 2, kWhite);
         d.Oval(0, -10, 28, 36, k.accent);
         d.Oval(-10, -24, 6, 11, Color(1, 1, 1, 0.5f));
         d.Poly({{0, 24}, {-6, 30}, {6, 30}}, Darker(k.accent));
     }},
    {"Rocket",
     [](const Pen& d, const StillPalette& k) {
         // Both flames start at y 32, inside the hull that is painted later and ends at y 36, so
         // no gap can open between the engine and the fire.
         d.Poly({{-9, 32}, {9, 32}, {0, 54}}, kOrange);
         d.Poly({{-5, 32}, {5, 32}, {0, 44}}, kYellow);
         d.Poly({{-14, 12}, {-30, 36}, {-12, 30}}, k.accent);
         d.Poly({{14, 12}, {30, 36}, {12, 30}}, k.accent);
         d.Oval(0, 0, 16, 36, kWhite);
         d.Poly({{-13, -22}, {13, -22}, {0, -50}}, k.accent);
         d.Circle(0, -6, 9, Darker(kSilver));
         d.Circle(0, -6, 6, kSkyBlue);
     }},
    {"Compass",
     [](const Pen& d, const StillPalette&) {
         d.Circle(0, 0, 45, kGold);
         d.Circle(0, 0, 38, kCream);
         for (int i = 0; i < 4; ++i)
             d.Circle(std::cos(float(i) * kPi / 2) * 32, std::sin(float(i) * kPi / 2) * 32, 3,
                      kInk);
         // The two needle halves share the base from (-8, 0) to (8, 0) and point in opposite
         // directions, the red one up. The pin painted last hides the middle of that seam.
         d.Poly({{0, -30}, {-8, 0}, {8, 0}}, kRed);
         d.Poly({{0, 30}, {-8, 0}, {8, 0}}, kInk);
         d.Circle(0, 0, 4, kGold);
     }},
    {"Petal",  // a blossom and its falling petals
     [](const Pen& d, const StillPalette&) {
         const Color petal = Color::RGB(0xFFB7CF);
         // Five discs of radius 14, 17 from the centre, lie about 20 apart, so they overlap into a
         // closed blossom. The angle of -pi/2 puts one petal at the top.
         d.Round(-8, -6, 5, 17, 14, petal, -kPi / 2);
         d.Circle(-8, -6, 8, kYellow);
         // The loose petals fall in a strip below the blossom, x from -40 to 40 and y from 20 to
         // 48. Salts 11 and 12 belong to x and y.
         for (int i = 0; i < 7; ++i)
             d.Oval(-40 + 80 * Scatter(i, 11), 20 + 28 * Scatter(i, 12), 6, 4, petal);
     }},
    {"Meteor",
     [](const Pen& d, const StillPalette&) {
         // Two translucent layers, a wide orange one and a narrower yellow one, make the trail
         // brighter towards its middle. The rock covers their blunt ends.
         d.Poly({{-48, -46}, {2, 2}, {28, 24}, {8, 30}}, Color(1, 0.55f, 0.2f, 0.55f));
         d.Poly({{-34, -40}, {6, 8}, {24, 18}, {12, 26}}, Color(1, 0.85f, 0.3f, 0.8f));
         d.Circle(16, 18, 18, Color::RGB(0x7A5A4A));
         d.Circle(10, 14, 5, Color::RGB(0x5E4336));
         d.Circle(22, 24, 4, Color::RGB(0x5E4336));
     }},
    {"Lantern",
     [](const Pen& d, const StillPalette&) {
         d.Shine(0, 0, 50, Color(1, 0.6f, 0.3f, 0.6f));
         d.Line(0, -52, 0, -38, 2, kInk);
         d.Oval(0, 0, 32, 36, kRed);
         // Translucent dark ovals of falling width stand for the ribs. They overlap, so the tint
         // is deepest in the middle strip.
         d.Oval(0, 0, 18, 36, Color(0.6f, 0, 0, 0.25f));
         d.Oval(0, 0, 5, 36, Color(0.6f, 0, 0, 0.3f));
         d.RRect(-15, -42, 30, 9, 2, kGold);
         d.RRect(-15, 33, 30, 9, 2, kGold);
         d.Line(0, 42, 0, 54, 3, kGold);
     }},
    {"Marmalade",
     [](const Pen& d, const StillPalette& k) {
         d.RRect(-28, -22, 56, 64, 10, Color::RGB(0xF28C28));
         d.RRect(-22, -16, 8, 48, 4, Color(1, 1, 1, 0.35f));
         d.RRect(-32, -36, 64, 16, 4, k.accent);
         d.Circle(2, 12, 17, kCream);
         d.Circle(2, 12, 13, kOrange);
         for (int i = 0; i < 4; ++i)
             d.Line(2, 12, 2 + std::cos(float(i) * kPi / 4) * 13,
                    12 + std::sin(float(i) * kPi / 4) * 13, 1.5f, kCream);
     }},
    {"Pudding",
     [](const Pen& d, const StillPalette&) {
         d.Oval(0, 36, 48, 10, kWhite);
         // The body narrows from 64 at the foot to 44 at the top, and the sauce oval has the same
         // half width of 22 as that upper edge. The two drips start on the oval's centre line so
         // that they run out of it without a seam.
         d.Poly({{-32, 34}, {32, 34}, {22, -14}, {-22, -14}}, Color::RGB(0xF9D86B));
         d.Oval(0, -14, 22, 7, Color::RGB(0x8B4A1E));
         d.RRect(-14, -14, 6, 14, 3, Color::RGB(0x8B4A1E));
         d.RRect(8, -14, 6, 10, 3, Color::RGB(0x8B4A1E));
         d.Circle(0, -24, 7, kRed);
     }},
    {"Starfish",
     [](const Pen& d, const StillPalette&) {
         d.Star(0, 2, 48, Color::RGB(0xF57E45), 5, 0.42f);
         d.Star(0, 2, 36, Color::RGB(0xFF9E66), 5, 0.42f);
         // The dots start at the same angle as the star's first tip and step by a fifth of a turn,
         // so one sits on each arm.
         for (int i = 0; i < 5; ++i) {
             const float a = -kPi / 2 + 2 * kPi * float(i) / 5;
             d.Circle(std::cos(a) * 22, 2 + std::sin(a) * 22, 3, kCream);
         }
     }},
    {"Pinwheel",
     [](const Pen& d, const StillPalette& k) {
         d.Line(0, 0, 0, 52, 4, kBrown);
         // The four blades are one triangle turned by quarter turns: (0, -42) goes to (42, 0),
         // then (0, 42), then (-42, 0). A change to one blade has to be turned likewise for the
         // other three.
         d.Poly({{0, 0}, {0, -42}, {-30, -30}}, k.accent);
         d.Poly({{0, 0}, {42, 0}, {30, -30}}, k.accent2);
         d.Poly({{0, 0}, {0, 42}, {30, 30}}, kYellow);
         d.Poly({{0, 0}, {-42, 0}, {-30, 30}}, kSkyBlue);
         d.Circle(0, 0, 5, kWhite);
     }},
    {"Teacup",
     [](const Pen& d, const StillPalette& k) {
         d.Line(-8, -30, -2, -46, 3, Color(1, 1, 1, 0.6f));
         d.Line(8, -30, 14, -46, 3, Color(1, 1, 1, 0.6f));
         d.Oval(0, 32, 46, 9, kWhite);
         // The handle is a full ring drawn before the cup, which hides its left part. Painted
         // later, it would show as a whole circle on the cup's side.
         d.Ring(34, 4, 11, 5, k.accent);
         d.Half(0, -16, 32, 46, false, k.accent);
         // The drink's oval has the cup's half width of 32 and lies on its flat upper cut, turning
         // that cut into a round rim.
         d.Oval(0, -16, 32, 8, Color::RGB(0xB5703A));
     }},
    {"Origami",  // a folded crane
     [](const Pen& d, const StillPalette& k) {
         d.Poly({{-42, 12}, {0, -4}, {42, 12}, {0, 22}}, k.light);
         d.Poly({{-2, -4}, {-16, -46}, {16, 6}}, k.accent);
         d.Poly({{2, 0}, {30, -34}, {14, 10}}, Darker(k.accent, 0.8f));
         d.Poly({{-42, 12}, {-50, -24}, {-34, 8}}, k.light);
         d.Poly({{-50, -24}, {-58, -18}, {-48, -18}}, k.accent);
         d.Poly({{42, 12}, {50, -20}, {34, 8}}, k.light);
     }},
    {"Skyline",
     [](const Pen& d, const StillPalette&) {
         const Color wall = Color::RGB(0x3A3550);
         const float xs[] = {-48, -28, -6, 14, 34}, ws[] = {18, 20, 18, 18, 14},
                     ts[] = {-6, -38, -22, -48, -2};
         for (int b = 0; b < 5; ++b) {
             // Towers share a foot at y 48, so the height follows from the top: the second one
             // starts at -38 and is 86 high.
             d.Rect(xs[b], ts[b], ws[b], 48 - ts[b], wall);
             // Windows keep 4 units from the tower's left side and 6 from its top. The bounds stop
             // a window of 4 by 5 from crossing the right side or the foot.
             for (float y = ts[b] + 6; y < 40; y += 10)
                 for (float x = xs[b] + 4; x < xs[b] + ws[b] - 4; x += 7)
                     if (Scatter(int(x * 7 + y), b) > 0.35f) d.Rect(x, y, 4, 5, kYellow);
         }
         d.Line(21, -48, 21, -58, 2, wall);
     }},
    {"Confetti",
     [](const Pen& d, const StillPalette& k) {
         const Color colours[] = {k.accent, k.accent2, kYellow, kSkyBlue, kPink, kGreen};
         for (int i = 0; i < 36; ++i) {
             const float x = -48 + 96 * Scatter(i, 21), y = -48 + 80 * Scatter(i, 22);
             // Pieces whose index divides by 3 are discs, the rest are flakes. With six colours
             // the discs hit entries 0 and 3 alone, so the length of the colour list also decides
             // which colours the discs get.
             if (i % 3)
                 d.Rect(x, y, 6, 4, colours[i % 6]);
             else
                 d.Circle(x, y, 3, colours[i % 6]);
         }
         // The popper is painted last so that pieces scattered over the lower left corner seem to
         // fly out from behind it.
         d.Poly({{-46, 46}, {-14, 4}, {-4, 14}}, kGold);
         d.Poly({{-46, 46}, {-22, 12}, {-12, 22}}, k.accent);
     }},
    {"Sunbeam",
     [](const Pen& d, const StillPalette&) {
         d.Shine(0, 0, 50, Color(1, 0.95f, 0.5f, 0.7f));
         for (int i = 0; i < 12; ++i) {
             // A ray is a thin triangle, 0.12 radians to either side at its base. The base lies at
             // radius 22, just inside the disc of 23 painted afterwards, which hides the joint.
             const float a = 2 * kPi * float(i) / 12, b = a + 0.12f, e = a - 0.12f;
             d.Poly({{std::cos(b) * 22, std::sin(b) * 22},
                     {std::cos(a) * 50, std::sin(a) * 50},
                     {std::cos(e) * 22, std::sin(e) * 22}},
                    kYellow);
         }
         d.Circle(0, 0, 23, Color::RGB(0xFFE45C));
     }},
    {"Jellybean",
     [](const Pen& d, const StillPalette& k) {
         const Color colours[] = {kRed, kGreen, kYellow, k.accent, kOrange, kPink, kSkyBlue};
         for (int i = 0; i < 11; ++i) {
             const float x = -36 + 72 * Scatter(i, 31), y = -20 + 56 * Scatter(i, 32);
             // The third salt gives the angle. A bean is a thick short stroke through its centre,
             // 8 units each way, so (x, y) stays its middle whatever the angle.
             const float a = 2 * kPi * Scatter(i, 33);
             d.Line(x - std::cos(a) * 8, y - std::sin(a) * 8, x + std::cos(a) * 8,
                    y + std::sin(a) * 8, 16, colours[i % 7]);
         }
     }},
    {"Pancake",
     [](const Pen& d, const StillPalette&) {
         d.Oval(0, 38, 48, 10, kWhite);
         // Stacked from the bottom up, at y 28, 15, 2 and -11. The later ones overlap the earlier
         // ones, which is what makes the pile look seen from slightly above.
         for (int i = 0; i < 4; ++i) {
             const float y = 28 - 13 * float(i);
             d.RRect(-38, y - 7, 76, 14, 7, Color::RGB(0xC98B47));
             d.Oval(0, y - 6, 36, 6, Color::RGB(0xE8B268));
         }
         d.Rect(-9, -34, 18, 9, Color::RGB(0xFFE98A));
         d.RRect(-30, -28, 7, 26, 3, Color::RGB(0x9A4F1A));
         d.RRect(20, -28, 7, 18, 3, Color::RGB(0x9A4F1A));
     }},
    {"Kitten",
     [](const Pen& d, const StillPalette&) {
         const Color fur = Color::RGB(0xF2A65A);
         // Ears, then their pink insides, then the head: the circle cuts off the straight lower
         // edges of both.
         d.Poly({{-32, -6}, {-28, -44}, {-6, -26}}, fur);
         d.Poly({{32, -6}, {28, -44}, {6, -26}}, fur);
         d.Poly({{-26, -14}, {-24, -34}, {-12, -24}}, kPink);
         d.Poly({{26, -14}, {24, -34}, {12, -24}}, kPink);
         d.Circle(0, 6, 32, fur);
         d.Circle(-12, 2, 4.5f, kInk);
         d.Circle(12, 2, 4.5f, kInk);
         d.Poly({{-4, 12}, {4, 12}, {0, 17}}, kPink);
         // The sign mirrors the whiskers, so both sides share one set of numbers.
         for (float s : {-1.0f, 1.0f}) {
             d.Line(s * 10, 16, s * 40, 10, 1.5f, kInk);
             d.Line(s * 10, 19, s * 40, 22, 1.5f, kInk);
         }
     }},
    {"Bunny",
     [](const Pen& d, const StillPalette&) {
         d.Oval(-13, -30, 9, 26, kWhite);
         d.Oval(13, -30, 9, 26, kWhite);
         d.Oval(-13, -28, 4, 18, kPink);
         d.Oval(13, -28, 4, 18, kPink);
         d.Circle(0, 14, 30, kWhite);
         d.Circle(-11, 10, 4, kInk);
         d.Circle(11, 10, 4, kInk);
         d.Circle(0, 20, 4, kPink);
         d.Circle(-18, 22, 5, Color(1, 0.5f, 0.6f, 0.35f));
         d.Circle(18, 22, 5, Color(1, 0.5f, 0.6f, 0.35f));
     }},
    {"Penguin",
     [](const Pen& d, const StillPalette&) {
         d.Oval(-10, 46, 10, 4, kOrange);
         d.Oval(10, 46, 10, 4, kOrange);
         d.Oval(-28, 8, 7, 20, kInk);
         d.Oval(28, 8, 7, 20, kInk);
         // The dark body is laid over the feet and flippers, and the white front over the body;
         // the front's smaller half axes leave a dark border at the sides.
         d.Oval(0, 6, 28, 42, kInk);
         d.Oval(0, 14, 19, 32, kWhite);
         d.Circle(-9, -20, 5, kWhite);
         d.Circle(9, -20, 5, kWhite);
         d.Circle(-8, -20, 2.5f, kInk);
         d.Circle(8, -20, 2.5f, kInk);
         d.Poly({{-6, -12}, {6, -12}, {0, -4}}, kOrange);
     }},
    {"Dolphin",
     [](const Pen& d, const StillPalette&) {
         const Color body = Color::RGB(0x5B8FC7);
         d.Arc(0, 40, 46, 14, 5, true, kWhite);
         d.Poly({{-4, -14}, {8, -32}, {14, -12}}, body);
         d.Poly({{34, -4}, {50, -20}, {50, 10}}, body);
         // The body oval hides the bases of the fin and the tail, which were painted first for
         // that reason.
         d.Oval(0, 0, 38, 15, body);
         d.Oval(-44, 5, 10, 5, body);
         d.Oval(-6, 7, 28, 6, Color::RGB(0xBFD9F2));
         d.Circle(-28, -2, 2.5f, kInk);
     }},
    {"Seashell",
     [](const Pen& d, const StillPalette&) {
         const Color shell = Color::RGB(0xF9C7B4);
         d.Poly({{-12, 24}, {12, 24}, {8, 38}, {-8, 38}}, shell);
         d.Half(0, 24, 46, 56, true, shell);
         for (int i = 0; i < 7; ++i) {
             // Seven ribs at steps of 22.5 degrees, from 202.5 to 337.5. Adding 1 to the index
             // leaves out the flat rim. Their ends lie on an ellipse of 44 by 54, just within the
             // shell's 46 by 56.
             const float a = kPi + kPi * (float(i) + 1) / 8;
             d.Line(0, 26, std::cos(a) * 44, 24 + std::sin(a) * 54, 2.5f,
                    Color::RGB(0xE39B86));
         }
     }},
    {"Sherbet",
     [](const Pen& d, const StillPalette&) {
         d.Oval(0, 44, 20, 5, Color(0.85f, 0.95f, 1, 0.9f));
         d.Rect(-4, 22, 8, 22, Color(0.85f, 0.95f, 1, 0.9f));
         d.Circle(-15, -4, 16, kPink);
         d.Circle(15, -4, 16, Color::RGB(0x9FE3C5));
         d.Circle(0, -20, 16, Color::RGB(0xFFF08A));
         // The glass bowl is translucent and painted after the scoops, so their lower parts
         // shimmer through it.
         d.Poly({{-36, 2}, {36, 2}, {14, 26}, {-14, 26}}, Color(0.85f, 0.95f, 1, 0.9f));
     }},
    {"Macaron",
     [](const Pen& d, const StillPalette& k) {
         d.Oval(0, 10, 40, 15, k.light);
         d.RRect(-36, -6, 72, 12, 6, kCream);
         d.Oval(0, -14, 40, 15, k.light);
         d.Oval(-10, -20, 12, 4, Color(1, 1, 1, 0.4f));
         d.Rect(-38, 4, 76, 3, Darker(k.light, 0.85f));
     }},
    {"Cupcake",
     [](const Pen& d, const StillPalette& k) {
         d.Poly({{-30, 6}, {30, 6}, {22, 46}, {-22, 46}}, k.accent2);
         // The pleats are 10 apart at the top and 8 apart at the foot, running from -20..20 to
         // -16..16, so they lean inwards with the case.
         for (int i = 0; i < 5; ++i)
             d.Line(-20 + 10 * float(i), 10, -16 + 8 * float(i), 44, 2, Darker(k.accent2));
         d.Circle(-18, 0, 16, kPink);
         d.Circle(18, 0, 16, kPink);
         d.Circle(0, -8, 20, kPink);
         d.Circle(0, -24, 13, kPink);
         d.Line(0, -38, 6, -50, 2, kDarkGreen);
         d.Circle(0, -38, 7, kRed);
         // The sprinkles stay in the icing's middle, x from -22 to 22 and y from -20 to 0, with
         // the two colours taking turns.
         for (int i = 0; i < 8; ++i)
             d.Rect(-22 + 44 * Scatter(i, 41), -20 + 20 * Scatter(i, 42), 4, 2,
                    i % 2 ? kYellow : kSkyBlue);
     }},
    {"Gumdrop",
     [](const Pen& d, const StillPalette& k) {
         d.Half(-24, 36, 20, 36, true, kGreen);
         d.Half(24, 36, 20, 32, true, kOrange);
         d.Half(0, 40, 22, 44, true, k.accent);
         for (int i = 0; i < 18; ++i)
             d.Circle(-40 + 80 * Scatter(i, 51), 36 - 34 * Scatter(i, 52), 1.6f,
                      Color(1, 1, 1, 0.8f));
     }},
    {"Snowglobe",
     [](const Pen& d, const StillPalette&) {
         d.RRect(-30, 26, 60, 20, 6, kBrown);
         // The tinted glass goes behind the tree and the flakes so that they keep their full
         // colour; the rim and the highlight come last and so lie in front of the scene.
         d.Circle(0, -6, 36, Color(0.75f, 0.9f, 1, 0.55f));
         d.Poly({{-14, 22}, {14, 22}, {0, -20}}, kDarkGreen);
         d.Half(0, 26, 30, 8, true, kWhite);
         for (int i = 0; i < 14; ++i)
             d.Circle(-26 + 52 * Scatter(i, 61), -36 + 52 * Scatter(i, 62), 2, kWhite);
         d.Ring(0, -6, 36, 3, Color(1, 1, 1, 0.75f));
         d.Oval(-16, -24, 6, 10, Color(1, 1, 1, 0.45f));
     }},
    {"Sailboat",
     [](const Pen& d, const StillPalette& k) {
         d.Line(0, 22, 0, -48, 3, kBrown);
         d.Poly({{3, -46}, {3, 14}, {38, 14}}, kWhite);
         d.Poly({{-3, -36}, {-3, 14}, {-32, 14}}, k.accent);
         d.Poly({{0, -48}, {14, -44}, {0, -40}}, kRed);
         d.Poly({{-42, 20}, {42, 20}, {30, 38}, {-30, 38}}, kBrown);
         d.Arc(-20, 48, 14, 6, 3, true, kWhite);
         d.Arc(14, 48, 14, 6, 3, true, kWhite);
     }},
    {"Glider",  // a sailplane seen from above
     [](const Pen& d, const StillPalette& k) {
         d.RRect(-50, -10, 100, 9, 4, kWhite);
         d.Rect(-50, -10, 8, 9, k.accent);
         d.Rect(42, -10, 8, 9, k.accent);
         d.Oval(0, 2, 6, 40, kWhite);
         d.RRect(-15, 34, 30, 6, 3, kWhite);
         d.Oval(0, -22, 4, 8, kSkyBlue);
     }},
    {"Kite",
     [](const Pen& d, const StillPalette& k) {
         d.Line(0, 30, -8, 40, 2, kWhite);
         d.Line(-8, 40, 6, 48, 2, kWhite);
         d.Poly({{-8, 40}, {-16, 36}, {-14, 44}}, k.accent2);
         d.Poly({{4, 47}, {12, 42}, {12, 52}}, k.accent2);
         d.Poly({{0, -48}, {30, -8}, {0, 30}, {-30, -8}}, k.accent);
         // The kite is one diamond with two opposite quarters painted over in the second colour.
         // They meet at (0, -8), where the two spars painted at the end cross and hide the seams.
         d.Poly({{0, -48}, {30, -8}, {0, -8}}, k.accent2);
         d.Poly({{0, 30}, {-30, -8}, {0, -8}}, k.accent2);
         d.Line(0, -48, 0, 30, 2, kDarkBrown);
         d.Line(-30, -8, 30, -8, 2, kDarkBrown);
     }},
    {"Orbit",
     [](const Pen& d, const StillPalette& k) {
         // The ring is split in two: its upper half is painted before the planet and its lower
         // half after it, so the ring seems to pass behind and then in front. Both calls need the
         // same centre, axes and thickness to join at the sides.
         d.Arc(0, 0, 48, 18, 2.5f, true, Color(1, 1, 1, 0.8f));
         d.Circle(0, 0, 22, k.accent);
         // The bite lies towards the upper left, so the faint dark sickle that stays is the shaded
         // lower right edge.
         d.Crescent(0, 0, 22, -8, -6, Color(0, 0, 0, 0.18f));
         d.Arc(0, 0, 48, 18, 2.5f, false, Color(1, 1, 1, 0.8f));
         d.Circle(40, 10, 7, kSilver);
         for (int i = 0; i < 6; ++i)
             d.Circle(-46 + 92 * Scatter(i, 71), -46 + 20 * Scatter(i, 72), 1.8f, kWhite);
     }},
    {"Nebula",
     [](const Pen& d, const StillPalette& k) {
         // Soft glows are laid over one another, the two palette colours first and the small white
         // core last, so that the core stays bright. The stars are 1 to 3 units in radius.
         d.Shine(-16, -4, 52, k.accent.WithAlpha(0.95f));
         d.Shine(18, 8, 48, k.accent2.WithAlpha(0.95f));
         d.Shine(2, -16, 36, Color(0.6f, 0.8f, 1, 0.9f));
         d.Shine(0, 0, 18, Color(1, 1, 1, 0.9f));
         for (int i = 0; i < 16; ++i)
             d.Circle(-44 + 88 * Scatter(i, 81), -44 + 88 * Scatter(i, 82),
                      1 + 2 * Scatter(i, 83), kWhite);
     }},
    {"Telescope",
     [](const Pen& d, const StillPalette& k) {
         d.Line(0, 10, -26, 48, 3, kDarkBrown);
         d.Line(0, 10, 26, 48, 3, kDarkBrown);
         d.Line(0, 10, 0, 48, 3, kDarkBrown);
         d.Line(-34, 18, 24, -20, 16, k.accent);
         d.Line(20, -18, 40, -30, 22, Darker(k.accent, 0.8f));
         d.Line(-34, 18, -42, 24, 8, kInk);
         d.Circle(0, 4, 5, kGold);
     }},
    {"Bicycle",
     [](const Pen& d, const StillPalette& k) {
         d.Ring(-27, 18, 19, 3.5f, kInk);
         d.Ring(27, 18, 19, 3.5f, kInk);
         d.Line(-27, 18, -4, 18, 3.5f, k.accent);
         d.Line(-4, 18, 16, -6, 3.5f, k.accent);
         d.Line(16, -6, -12, -6, 3.5f, k.accent);
         d.Line(-12, -6, -27, 18, 3.5f, k.accent);
         d.Line(-12, -6, -4, 18, 3.5f, k.accent);
         d.Line(16, -6, 27, 18, 3.5f, k.accent);
         d.Line(16, -6, 14, -16, 3, kInk);
         d.Line(10, -18, 22, -18, 3.5f, kInk);
         d.Line(-18, -12, -6, -12, 5, kInk);
         d.Circle(-4, 18, 4, kGrey);
     }},
    {"Trampoline",
     [](const Pen& d, const StillPalette& k) {
         // The legs spread slightly: a leg at x 38 stands at about 41 on the floor. The mat
         // painted next covers their upper ends.
         for (float x : {-38.0f, -13.0f, 13.0f, 38.0f}) d.Line(x, 6, x * 1.08f, 40, 4, kInk);
         d.Oval(0, 4, 46, 13, k.accent);
         d.Oval(0, 4, 38, 9, kInk);
         d.Circle(0, -30, 7, kPink);  // a ball mid-bounce
         d.Arc(0, -8, 8, 14, 1.5f, true, Color(1, 1, 1, 0.5f));
     }},
    {"Hammock",
     [](const Pen& d, const StillPalette& k) {
         d.Line(-44, -34, -44, 46, 5, kBrown);
         d.Line(44, -34, 44, 46, 5, kBrown);
         d.Line(-44, -20, -30, -4, 2, kCream);
         d.Line(44, -20, 30, -4, 2, kCream);
         // Three bowls with the same rim and depths of 26, 14 and 6. Painted from deep to shallow,
         // they leave curved stripes; the reverse order would show a single colour.
         d.Half(0, -6, 32, 26, false, k.accent);
         d.Half(0, -6, 32, 14, false, k.accent2);
         d.Half(0, -6, 32, 6, false, k.accent);
     }},
    {"Lighthouse",
     [](const Pen& d, const StillPalette&) {
         d.Poly({{-8, -32}, {-50, -50}, {-50, -18}}, Color(1, 0.95f, 0.6f, 0.3f));
         d.Poly({{8, -32}, {50, -50}, {50, -18}}, Color(1, 0.95f, 0.6f, 0.3f));
         d.Oval(0, 44, 30, 8, kGrey);
         d.Poly({{-16, 42}, {16, 42}, {10, -24}, {-10, -24}}, kWhite);
         // The stripe's corners follow the tower's taper. The tower is 16 wide to one side at y 42
         // and 10 at -24, which gives about 14.5 at 26 and 13.3 at 12. Moving a stripe means
         // working out its widths again.
         d.Poly({{-14.5f, 26}, {14.5f, 26}, {13.3f, 12}, {-13.3f, 12}}, kRed);
         d.Poly({{-12, 0}, {12, 0}, {11, -12}, {-11, -12}}, kRed);
         d.Rect(-12, -38, 24, 14, kYellow);
         d.Poly({{-15, -38}, {15, -38}, {0, -52}}, kRed);
     }},
    {"Picnic",
     [](const Pen& d, const StillPalette&) {
         // A cloth of 8 by 3 squares, from x -48 to 48. The parity of column plus row alternates
         // the colours.
         for (int i = 0; i < 8; ++i)
             for (int j = 0; j < 3; ++j)
                 d.Rect(-48 + 12 * float(i), 14 + 11 * float(j), 12, 11,
                        (i + j) % 2 ? kWhite : kRed);
         // The handle is a whole ring; the basket, which starts at the ring's centre line, hides
         // its lower half.
         d.Ring(0, -18, 16, 4, kBrown);
         d.RRect(-24, -18, 48, 30, 5, Color::RGB(0xB98A4E));
         for (float y : {-10.0f, -2.0f, 6.0f}) d.Line(-22, y, 22, y, 1.5f, kBrown);
     }},
    {"Festival",  // bunting over a tent
     [](const Pen& d, const StillPalette& k) {
         d.Poly({{-32, 44}, {32, 44}, {0, -2}}, k.accent);
         d.Poly({{-12, 44}, {12, 44}, {0, -2}}, kWhite);
         d.Line(0, -2, 0, -14, 2, kInk);
         d.Poly({{0, -14}, {10, -11}, {0, -8}}, kYellow);
         const Color flags[] = {kRed, kYellow, kSkyBlue, kGreen, k.accent};
         d.Line(-50, -36, 50, -44, 1.5f, kWhite);
         for (int i = 0; i < 7; ++i) {
             // Follows the string, which climbs from -36 at x -50 to -44 at x 50, a slope of
             // -0.08. The flag's top is half a unit above the line: at x -44 it is -36.98.
             const float x = -44 + 14 * float(i), y = -36.5f - 0.08f * (x + 50);
             d.Poly({{x - 5, y}, {x + 5, y}, {x, y + 12}}, flags[i % 5]);
         }
     }},
    {"Tambourine",
     [](const Pen& d, const StillPalette& k) {
         d.Ring(0, 0, 36, 11, Color::RGB(0xC58A4A));
         d.Circle(0, 0, 30, kCream);
         // The jingles sit at radius 36, the same as the frame's ring, so the two numbers belong
         // together.
         for (int i = 0; i < 6; ++i) {
             const float a = 2 * kPi * float(i) / 6;
             d.Circle(std::cos(a) * 36, std::sin(a) * 36, 6, kSilver);
         }
         d.Line(30, 24, 40, 44, 4, k.accent);
     }},
    {"Ukulele",
     [](const Pen& d, const StillPalette&) {
         const Color wood = Color::RGB(0xD08B4C);
         d.RRect(-5, -48, 10, 46, 3, kDarkBrown);
         d.RRect(-8, -56, 16, 12, 3, kDarkBrown);
         d.Circle(0, 2, 16, wood);
         d.Circle(0, 24, 21, wood);
         d.Circle(0, 10, 6, kDarkBrown);
         d.Rect(-9, 30, 18, 4, kDarkBrown);
         // Four thin strings, painted after the sound hole and the bridge so that they cross both.
         for (float x : {-3.0f, -1.0f, 1.0f, 3.0f}) d.Line(x, -50, x, 32, 0.8f, kCream);
     }},
    {"Jukebox",
     [](const Pen& d, const StillPalette& k) {
         // A disc and a rectangle of the same colour and width form the arched case, with the
         // joint at y -16. The window repeats the trick at radius 24, which leaves a border of 8
         // around it.
         d.Circle(0, -16, 32, k.accent);
         d.Rect(-32, -16, 64, 62, k.accent);
         d.Circle(0, -16, 24, k.light);
         d.Rect(-24, -16, 48, 20, k.light);
         const Color bars[] = {kYellow, kOrange, kRed, kSkyBlue};
         for (int i = 0; i < 4; ++i) d.RRect(-20 + 11 * float(i), -30, 7, 30, 3, bars[i]);
         for (float y : {14.0f, 22.0f, 30.0f, 38.0f}) d.Line(-22, y, 22, y, 3, Darker(k.accent));
     }},
    {"Cassette",
     [](const Pen& d, const StillPalette& k) {
         d.RRect(-48, -30, 96, 60, 5, Color::RGB(0x403A4A));
         d.RRect(-40, -24, 80, 30, 3, k.light);
         d.Rect(-40, -24, 80, 6, k.accent);
         d.RRect(-22, -14, 44, 14, 4, Color::RGB(0x2A2533));
         d.Ring(-13, -7, 5, 3, kWhite);
         d.Ring(13, -7, 5, 3, kWhite);
         d.Poly({{-26, 30}, {26, 30}, {20, 16}, {-20, 16}}, kGrey);
         d.Circle(-12, 23, 2.5f, Color::RGB(0x403A4A));
         d.Circle(12, 23, 2.5f, Color::RGB(0x403A4A));
     }},
    {"Diary",
     [](const Pen& d, const StillPalette& k) {
         // The pages go under the cover and stick out by 2 units at the right and at the bottom.
         d.Rect(-30, -38, 62, 80, kCream);
         d.RRect(-36, -44, 66, 84, 6, k.accent);
         d.Rect(-36, -44, 10, 84, Darker(k.accent));
         d.Heart(-3, 6, 26, kWhite);
         d.Rect(22, -6, 16, 12, kGold);
         d.Circle(30, 0, 3, kInk);
     }},
    {"Sweater",
     [](const Pen& d, const StillPalette& k) {
         d.Poly({{-26, -30}, {-48, 22}, {-38, 28}, {-24, 2}}, k.accent);
         d.Poly({{26, -30}, {48, 22}, {38, 28}, {24, 2}}, k.accent);
         d.RRect(-28, -32, 56, 74, 8, k.accent);
         d.Oval(0, -32, 14, 6, Darker(k.accent));
         d.Rect(-28, -2, 56, 7, k.accent2);
         d.Rect(-28, 12, 56, 7, k.accent2);
         for (int i = 0; i < 5; ++i) d.Star(-20 + 10 * float(i), -14, 4, kWhite);
     }},
    {"Sneakers",
     [](const Pen& d, const StillPalette& k) {
         d.Poly({{-44, 22}, {-44, -2}, {-18, -12}, {10, -24}, {30, -4}, {46, 8}, {46, 22}},
                k.accent);
         d.RRect(-48, 18, 96, 14, 7, kWhite);
         d.Oval(34, 12, 14, 8, kWhite);
         d.Line(-34, 8, 18, -4, 5, kWhite);
         // The laces step 8 to the right and 5 down each time, following the slope of the shoe's
         // front.
         for (int i = 0; i < 3; ++i)
             d.Line(-2 + 8 * float(i), -16 + 5 * float(i), 6 + 8 * float(i), -10 + 5 * float(i),
                    2.5f, kWhite);
     }},
    {"Bracelet",
     [](const Pen& d, const StillPalette& k) {
         for (int i = 0; i < 16; ++i) {
             // Sixteen beads on an ellipse of 38 by 26, which makes the ring look tilted. The
             // count has to stay even, or two beads of the same colour would meet where the loop
             // closes.
             const float a = 2 * kPi * float(i) / 16;
             d.Circle(std::cos(a) * 38, std::sin(a) * 26, 7, i % 2 ? k.accent : kWhite);
         }
         d.Line(0, 26, 0, 36, 2, kGold);
         d.Heart(0, 50, 16, kGold);
     }},
    {"Locket",
     [](const Pen& d, const StillPalette& k) {
         for (int i = 0; i <= 10; ++i) {
             // Runs from 0 to 1 down both sides at once. The chains start at (-40, -52) and (40,
             // -52) and meet at (0, -8), where the clasp covers the doubled last bead.
             const float t = float(i) / 10;
             d.Circle(-40 + 40 * t, -52 + 44 * t, 2.2f, kGold);
             d.Circle(40 - 40 * t, -52 + 44 * t, 2.2f, kGold);
         }
         d.Circle(0, -6, 5, kGold);
         // Two hearts, the inner one with its tip 10 higher and a smaller size, leave a gold
         // border. Positions name the tip, so moving the outer one means moving the inner one by
         // the same amount.
         d.Heart(0, 44, 46, kGold);
         d.Heart(0, 34, 28, k.accent);
     }},
    {"Tiara",
     [](const Pen& d, const StillPalette& k) {
         // The crown is mirrored left to right around the tip at (0, -40); a changed point needs
         // its partner changed as well. The darker band and the jewels are placed over it
         // afterwards.
         d.Poly({{-46, 24},
                 {-46, 2},
                 {-32, -8},
                 {-24, 6},
                 {-14, -24},
                 {-6, -4},
                 {0, -40},
                 {6, -4},
                 {14, -24},
                 {24, 6},
                 {32, -8},
                 {46, 2},
                 {46, 24}},
                kGold);
         d.Rect(-46, 18, 92, 8, Darker(kGold, 0.85f));
         d.Circle(0, -6, 7, k.accent);
         d.Circle(-20, 4, 5, kSkyBlue);
         d.Circle(20, 4, 5, kSkyBlue);
         d.Circle(0, -40, 4, kWhite);
     }},
    {"Clover",
     [](const Pen& d, const StillPalette&) {
         d.Line(4, 8, 18, 50, 4, kDarkGreen);
         for (int i = 0; i < 4; ++i) {
             const float a = kPi / 4 + kPi / 2 * float(i);
             // A leaf is two discs set side by side across its own direction, which gives the
             // notched edge. For the first leaf, at is about (12.7, 12.7) and side (-5.7, 5.7), so
             // the discs lie at (7.1, 18.4) and (18.4, 7.1).
             const Vec2 at{std::cos(a) * 18, std::sin(a) * 18};
             const Vec2 side{-std::sin(a) * 8, std::cos(a) * 8};
             d.Circle(at.x + side.x, at.y + side.y, 13, kGreen);
             d.Circle(at.x - side.x, at.y - side.y, 13, kGreen);
         }
         d.Circle(0, 0, 6, kDarkGreen);
     }},
    {"Daisy",
     [](const Pen& d, const StillPalette&) {
         d.Line(0, 10, 0, 52, 4, kDarkGreen);
         d.Oval(12, 36, 12, 5, kGreen);
         // Twelve petals of radius 10 at distance 24 are about 12 apart and overlap. The yellow
         // centre of radius 13 comes after them because it must hide their inner ends, which start
         // at 14 and come closer where neighbours cross.
         d.Round(0, -8, 12, 24, 10, kWhite);
         d.Circle(0, -8, 13, kYellow);
     }},
    {"Tulip",
     [](const Pen& d, const StillPalette& k) {
         d.Line(0, 0, 0, 52, 4, kDarkGreen);
         d.Poly({{0, 46}, {-26, 8}, {-4, 30}}, kGreen);
         d.Poly({{0, 50}, {24, 16}, {4, 34}}, kGreen);
         // The bowl is flat at y -16, and the three pointed petals stand on that same line, so
         // moving the bowl means moving them too.
         d.Half(0, -16, 20, 26, false, k.accent);
         d.Poly({{-20, -16}, {-14, -44}, {-4, -16}}, k.accent);
         d.Poly({{-8, -16}, {0, -48}, {8, -16}}, Darker(k.accent, 0.85f));
         d.Poly({{4, -16}, {14, -44}, {20, -16}}, k.accent);
     }},
    {"Sunflower",
     [](const Pen& d, const StillPalette&) {
         d.Line(0, 10, 0, 54, 5, kDarkGreen);
         d.Oval(-14, 36, 13, 6, kGreen);
         d.Oval(14, 30, 13, 6, kGreen);
         d.Round(0, -8, 16, 27, 10, kYellow);
         d.Circle(0, -8, 19, Color::RGB(0x6B4226));
         for (int i = 0; i < 10; ++i)
             d.Circle(-12 + 24 * Scatter(i, 91), -20 + 24 * Scatter(i, 92), 1.8f,
                      Color::RGB(0x3E2415));
     }},
    {"Maple",
     [](const Pen& d, const StillPalette&) {
         d.Line(0, 20, 4, 52, 3, Color::RGB(0x9A3412));
         // The leaf's outline is symmetric: the points on the right return in reverse order with
         // their x negated. Keep the pairs together when changing the shape.
         d.Poly({{0, -50},  {8, -28},  {24, -36}, {18, -14}, {46, -20}, {34, -2},
                 {44, 4},   {18, 14},  {20, 24},  {0, 18},   {-20, 24}, {-18, 14},
                 {-44, 4},  {-34, -2}, {-46, -20}, {-18, -14}, {-24, -36}, {-8, -28}},
                Color::RGB(0xE4572E));
     }},
    {"Willow",
     [](const Pen& d, const StillPalette&) {
         d.Poly({{-8, 50}, {8, 50}, {4, -10}, {-4, -10}}, kBrown);
         d.Oval(0, -22, 42, 22, kDarkGreen);
         for (int i = 0; i < 11; ++i) {
             // Eleven strands from x -40 to 40 hang out of the crown and spread by 12 percent
             // towards the ground. The scatter varies their lower ends between y 28 and 36, so the
             // fringe is uneven.
             const float x = -40 + 8 * float(i);
             d.Line(x, -16, x * 1.12f, 28 + 8 * Scatter(i, 101), 3, kGreen);
         }
     }},
    {"Meadow",
     [](const Pen& d, const StillPalette& k) {
         d.Half(0, 48, 54, 40, true, kGreen);
         for (int i = 0; i < 14; ++i) {
             const float x = -46 + 92 * Scatter(i, 111);
             // The height of the hill's edge at x, from the ellipse painted above with half axes
             // 54 and 40. At x 0 it is 8, at x -46 about 27. The blade starts 4 below it and ends
             // 6 above it. The max keeps the root real should x be widened past 54.
             const float base = 48 - 40 * std::sqrt(std::max(0.0f, 1 - x * x / (54 * 54)));
             d.Line(x, base + 4, x + 3, base - 6, 2, kDarkGreen);
         }
         const Color flowers[] = {kWhite, kYellow, k.accent, kPink};
         for (int i = 0; i < 8; ++i) {
             const float x = -36 + 72 * Scatter(i, 112), y = 22 + 20 * Scatter(i, 113);
             // A flower is a ring of five tiny discs with its centre painted on top; going one by
             // one lets later flowers overlap earlier ones cleanly.
             d.Round(x, y, 5, 4, 3, flowers[i % 4]);
             d.Circle(x, y, 2, kOrange);
         }
     }},
    {"Harbor",  // an anchor
     [](const Pen& d, const StillPalette&) {
         const Color iron = Color::RGB(0x3C4A5C);
         d.Ring(0, -40, 8, 4, iron);
         d.Line(0, -32, 0, 38, 7, iron);
         d.Line(-20, -22, 20, -22, 6, iron);
         // The curved arms are the lower half of an ellipse whose ends lie at (-34, 8) and (34,
         // 8). The two barbs below begin at exactly those points.
         d.Arc(0, 8, 34, 32, 6, false, iron);
         d.Poly({{-34, 8}, {-42, 20}, {-28, 18}}, iron);
         d.Poly({{34, 8}, {42, 20}, {28, 18}}, iron);
     }},
    {"Lagoon",  // a palm island in still water
     [](const Pen& d, const StillPalette&) {
         d.Oval(0, 32, 52, 16, Color::RGB(0x3CC6C4));
         d.Oval(0, 28, 22, 7, Color::RGB(0xF2D9A0));
         d.Line(0, 28, 6, 0, 5, kBrown);
         d.Line(6, 0, 4, -24, 5, kBrown);
         for (int i = 0; i < 5; ++i) {
             // Five fronds spread over the upper half turn, at 198, 234, 270, 306 and 342 degrees.
             // The extra 12 at the end of the line lowers their tips, so the outer ones droop
             // about 7 below the trunk's top while the middle one rises 4 above it.
             const float a = kPi + kPi * (float(i) + 0.5f) / 5;
             d.Line(4, -24, 4 + std::cos(a) * 30, -24 + std::sin(a) * 16 + 12, 7, kGreen);
         }
     }},
    {"Canyon",
     [](const Pen& d, const StillPalette&) {
         d.Poly({{-52, 46}, {-52, -6}, {-32, -16}, {-12, -6}, {-8, 46}},
                Color::RGB(0xC8553D));
         d.Poly({{4, 46}, {8, -26}, {30, -32}, {52, -22}, {52, 46}}, Color::RGB(0xA63D2C));
         // Three rock layers on each wall. The right wall's lines are shifted up by 8 so that the
         // two sides do not look like copies.
         for (float y : {6.0f, 20.0f, 34.0f}) {
             d.Line(-50, y, -10, y, 2, Color::RGB(0xE38B60));
             d.Line(8, y - 8, 50, y - 8, 2, Color::RGB(0xD06A48));
         }
         d.Poly({{-8, 46}, {4, 46}, {0, 30}}, kSkyBlue);
     }},
    {"Volcano",
     [](const Pen& d, const StillPalette&) {
         d.Circle(-6, -38, 10, Color(0.7f, 0.7f, 0.7f, 0.8f));
         d.Circle(6, -46, 12, Color(0.75f, 0.75f, 0.75f, 0.8f));
         d.Poly({{-50, 46}, {50, 46}, {14, -20}, {-14, -20}}, Color::RGB(0x6B4E3D));
         // The glowing crater is placed over the cut-off summit and has its width of 28, and the
         // streams start beneath its lower edge's level so that they seem to spill from it.
         d.Poly({{-14, -20}, {14, -20}, {8, -12}, {-8, -12}}, kOrange);
         d.Poly({{-4, -14}, {2, -14}, {-14, 30}, {-20, 30}}, Color::RGB(0xF2542D));
         d.Poly({{2, -14}, {8, -14}, {18, 20}, {12, 20}}, Color::RGB(0xF2542D));
         d.Circle(-10, -28, 3, kYellow);
         d.Circle(12, -30, 2.5f, kYellow);
     }},
    {"Breeze",  // wind curls carrying leaves
     [](const Pen& d, const StillPalette&) {
         const Color wind = Color(1, 1, 1, 0.85f);
         // A gust is a straight line whose end meets the start of a half ellipse: this arc begins
         // at x -10, where the line below ends. The other two pairs join the same way.
         d.Arc(10, -20, 20, 12, 4, true, wind);
         d.Line(-46, -20, -10, -20, 4, wind);
         d.Arc(16, 4, 16, 10, 4, false, wind);
         d.Line(-40, 4, 0, 4, 4, wind);
         d.Arc(4, 26, 14, 8, 4, true, wind);
         d.Line(-48, 26, -10, 26, 4, wind);
         d.Oval(36, -32, 8, 4, kGreen);
         d.Oval(40, 14, 7, 4, Color::RGB(0xE4572E));
         d.Oval(28, 40, 6, 3, kGreen);
     }},
    {"Moonbeam",
     [](const Pen& d, const StillPalette&) {
         d.Poly({{-10, -10}, {10, -10}, {40, 52}, {-40, 52}}, Color(1, 0.97f, 0.8f, 0.25f));
         d.Shine(0, -22, 36, Color(1, 1, 0.85f, 0.5f));
         d.Crescent(0, -22, 26, 12, -8, Color::RGB(0xFFF3B0));
         d.Star(-36, -40, 5, kWhite);
         d.Star(36, -30, 4, kWhite);
     }},
    {"Riddle",  // a puzzle piece
     [](const Pen& d, const StillPalette& k) {
         // Built as one combined shape rather than from Pen calls, because its sockets are real
         // holes that let the background through. Coordinates are therefore scaled by hand here.
         const Vec2 o = d.P(0, 4);
         const float u = d.u;
         d.p.FillShape(
             [&](Vec2 q) {
                 float s = sdf::Box(q, o, {30 * u, 30 * u}, 4 * u);
                 // Knobs are added at the top and the right, then sockets are cut at the left and
                 // the bottom. A knob's centre lies 34 out with radius 11 and so ends at 45,
                 // inside the 48 allowed by the bounds; a larger knob needs larger bounds.
                 s = sdf::Union(s, sdf::Circle(q, {o.x, o.y - 34 * u}, 11 * u));
                 s = sdf::Union(s, sdf::Circle(q, {o.x + 34 * u, o.y}, 11 * u));
                 s = sdf::Subtract(s, sdf::Circle(q, {o.x - 26 * u, o.y}, 11 * u));
                 return sdf::Subtract(s, sdf::Circle(q, {o.x, o.y + 26 * u}, 11 * u));
             },
             k.accent, Around(o, 48 * u, 48 * u));
     }},
    {"Treasure",
     [](const Pen& d, const StillPalette&) {
         const Color wood = Color::RGB(0x8B5A2B);
         for (int i = 0; i < 7; ++i)
             d.Circle(-24 + 48 * Scatter(i, 121), -10 - 10 * Scatter(i, 122), 7, kGold);
         d.RRect(-40, -4, 80, 44, 4, wood);
         d.Half(0, -4, 40, 22, true, Darker(wood, 0.85f));
         d.Rect(-28, -26, 7, 66, kGold);
         d.Rect(21, -26, 7, 66, kGold);
         d.Rect(-7, -8, 14, 16, kGold);
         d.Circle(0, 0, 3, kInk);
         d.Circle(40, 44, 7, kGold);
         d.Circle(-44, 42, 6, kGold);
     }},
    {"Voyage",  // a hot-air balloon
     [](const Pen& d, const StillPalette& k) {
         d.Line(-10, 22, -8, 32, 1.5f, kDarkBrown);
         d.Line(10, 22, 8, 32, 1.5f, kDarkBrown);
         d.Circle(0, -16, 34, k.accent);
         // The tapered piece continues the round top of the balloon down to the basket's ropes.
         // The coloured stripe is made of an oval and a taper in the same way, so both parts have
         // to move together.
         d.Poly({{-32, -6}, {32, -6}, {11, 24}, {-11, 24}}, k.accent);
         d.Oval(0, -16, 13, 34, k.accent2);
         d.Poly({{-12, -6}, {12, -6}, {5, 24}, {-5, 24}}, k.accent2);
         d.RRect(-10, 30, 20, 16, 3, kBrown);
     }},
    {"Robot",
     [](const Pen& d, const StillPalette& k) {
         d.Line(0, -36, 0, -48, 3, kGrey);
         d.Circle(0, -50, 5, kRed);
         d.Rect(-36, -22, 6, 14, kGrey);
         d.Rect(30, -22, 6, 14, kGrey);
         d.RRect(-30, -36, 60, 46, 8, kSilver);
         d.Circle(-12, -16, 7, Color::RGB(0x3ED8F0));
         d.Circle(12, -16, 7, Color::RGB(0x3ED8F0));
         d.RRect(-14, -2, 28, 6, 2, kInk);
         d.RRect(-24, 14, 48, 34, 6, Darker(kSilver, 0.85f));
         d.Circle(-10, 28, 4, k.accent);
         d.Circle(4, 28, 4, kYellow);
     }},
    {"Unicorn",
     [](const Pen& d, const StillPalette& k) {
         d.Poly({{-6, 12}, {14, 12}, {22, 50}, {-10, 50}}, kWhite);
         d.Oval(-2, 0, 20, 24, kWhite);
         d.Oval(-20, 16, 14, 11, kWhite);
         d.Poly({{6, -20}, {14, -38}, {16, -16}}, kWhite);
         d.Poly({{-6, -20}, {4, -22}, {-8, -54}}, kGold);
         d.Circle(16, -10, 10, k.accent);
         d.Circle(22, 6, 10, k.accent2);
         d.Circle(22, 22, 9, k.accent);
         d.Circle(-8, -4, 3, kInk);
         d.Circle(-28, 18, 2, Darker(kPink));
     }},
    {"Mermaid",  // a tail and its fin
     [](const Pen& d, const StillPalette&) {
         const Color tail = kTeal, light = Color::RGB(0x7FE0D2);
         d.Poly({{-16, -44}, {16, -44}, {12, -6}, {4, 22}, {-4, 22}, {-12, -6}}, tail);
         d.Poly({{2, 20}, {-30, 48}, {0, 38}, {30, 50}, {-2, 20}}, tail);
         for (int r = 0; r < 4; ++r)
             for (int c = 0; c < 3 - r / 2; ++c)
                 d.Arc(-8 + 8 * float(c) + 2 * float(r), -34 + 12 * float(r), 4, 3, 1.5f,
                       false, light);
     }},
    {"Wizard",
     [](const Pen& d, const StillPalette& k) {
         d.Poly({{-36, 30}, {36, 30}, {8, -50}}, k.accent);
         d.Oval(0, 30, 46, 9, Darker(k.accent));
         d.Star(-6, 0, 7, kYellow);
         d.Star(10, -22, 5, kYellow);
         d.Crescent(-12, 18, 6, 3, -2, kYellow);
         d.Line(30, 48, 48, 12, 3, kBrown);
         d.Star(48, 10, 7, kYellow);
     }},
    {"Pirate",  // a hat with crossed bones
     [](const Pen& d, const StillPalette&) {
         d.Half(0, 14, 48, 36, true, kInk);
         d.RRect(-50, 10, 100, 10, 5, kInk);
         d.Rect(-40, 6, 80, 4, kGold);
         d.Line(-14, -2, 14, -26, 4, kWhite);
         d.Line(14, -2, -14, -26, 4, kWhite);
         d.Circle(0, -16, 9, kWhite);
         d.Circle(-3, -17, 2, kInk);
         d.Circle(3, -17, 2, kInk);
     }},
    {"Dragonfly",
     [](const Pen& d, const StillPalette&) {
         const Color wing = Color(0.8f, 0.95f, 1, 0.55f);
         // The wings are translucent, so where the pairs overlap they look denser. The body
         // follows later and hides their inner ends.
         d.Oval(-22, -18, 24, 7, wing);
         d.Oval(22, -18, 24, 7, wing);
         d.Oval(-20, -4, 20, 6, wing);
         d.Oval(20, -4, 20, 6, wing);
         d.Line(0, -24, 0, 44, 6, kTeal);
         d.Circle(0, -28, 7, Darker(kTeal));
         d.Circle(-4, -30, 3, kInk);
         d.Circle(4, -30, 3, kInk);
     }},
    {"Hedgehog",
     [](const Pen& d, const StillPalette&) {
         const Color spines = Color::RGB(0x6B4A32);
         for (int i = 0; i < 9; ++i) {
             // Nine spikes over the upper half turn, from 190 to 350 degrees. Their bases lie at
             // radius 34 under the body painted next, and their tips at 48 stand out from it.
             const float a = kPi + kPi * (float(i) + 0.5f) / 9;
             d.Poly({{std::cos(a - 0.2f) * 34 + 6, 30 + std::sin(a - 0.2f) * 34},
                     {std::cos(a) * 48 + 6, 30 + std::sin(a) * 48},
                     {std::cos(a + 0.2f) * 34 + 6, 30 + std::sin(a + 0.2f) * 34}},
                    spines);
         }
         d.Half(6, 32, 40, 40, true, spines);
         d.Oval(-28, 20, 18, 14, Color::RGB(0xE6C79C));
         d.Circle(-44, 18, 4, kInk);
         d.Circle(-28, 14, 3, kInk);
         d.Oval(-14, 34, 6, 3, Color::RGB(0xE6C79C));
         d.Oval(22, 34, 6, 3, Color::RGB(0xE6C79C));
     }},
    {"Koala",
     [](const Pen& d, const StillPalette&) {
         const Color fur = Color::RGB(0x9EA3AB);
         d.Circle(-32, -18, 19, fur);
         d.Circle(32, -18, 19, fur);
         d.Circle(-32, -18, 10, Color::RGB(0xE9D6DC));
         d.Circle(32, -18, 10, Color::RGB(0xE9D6DC));
         d.Circle(0, 6, 32, fur);
         d.Oval(0, 12, 9, 13, Color::RGB(0x3D3A40));
         d.Circle(-14, -2, 4, kInk);
         d.Circle(14, -2, 4, kInk);
     }},
    {"Waffle",
     [](const Pen& d, const StillPalette&) {
         d.RRect(-42, -42, 84, 84, 12, Color::RGB(0xE0A24E));
         // Sixteen hollows, 14 wide at a step of 18, leave ridges of 4. They run from -34 to 34
         // and so keep 8 units from the waffle's edge on both sides.
         for (int i = 0; i < 4; ++i)
             for (int j = 0; j < 4; ++j)
                 d.RRect(-34 + 18 * float(i), -34 + 18 * float(j), 14, 14, 2,
                         Color::RGB(0xB8782F));
         d.RRect(-10, -12, 20, 14, 3, Color::RGB(0xFFE98A));
     }},
    {"Pretzel",
     [](const Pen& d, const StillPalette&) {
         const Color dough = Color::RGB(0x9C5A24);
         d.Ring(-15, -8, 18, 10, dough);
         d.Ring(15, -8, 18, 10, dough);
         d.Line(-28, 6, 12, 36, 10, dough);
         d.Line(28, 6, -12, 36, 10, dough);
         for (int i = 0; i < 12; ++i)
             d.Rect(-34 + 68 * Scatter(i, 131), -26 + 56 * Scatter(i, 132), 2.5f, 2.5f, kWhite);
     }},
    {"Lullaby",  // a cradle under a mobile of stars
     [](const Pen& d, const StillPalette& k) {
         d.Line(-34, -44, 34, -44, 2, kWhite);
         d.Line(0, -52, 0, -44, 2, kWhite);
         d.Line(-26, -44, -26, -32, 1.5f, kWhite);
         d.Line(0, -44, 0, -28, 1.5f, kWhite);
         d.Line(26, -44, 26, -32, 1.5f, kWhite);
         d.Star(-26, -28, 6, kYellow);
         d.Crescent(0, -22, 7, 3, -2, kYellow);
         d.Star(26, -28, 6, kYellow);
         d.Arc(0, 36, 40, 10, 4, false, kBrown);
         d.Half(0, 6, 36, 30, false, k.accent);
         d.Half(-20, 6, 16, 26, true, Darker(k.accent));
         d.RRect(-36, 2, 72, 6, 3, kWhite);
     }},
    {"Yo-Yo",
     [](const Pen& d, const StillPalette& k) {
         d.Line(0, 8, 0, -46, 2, kWhite);
         d.Ring(0, -50, 5, 2, kWhite);
         d.Circle(0, 10, 32, k.accent);
         d.Circle(0, 10, 23, k.accent2);
         d.Circle(0, 10, 7, kWhite);
     }},
};

// The modifiers' second props, drawn smaller beside the head noun's.
const Named kSecondProps[] = {
    {"Peach",
     [](const Pen& d, const StillPalette&) {
         d.Oval(12, -34, 14, 7, kGreen);
         // The fruit hides the inner end of the leaf, and the arc suggests the crease.
         d.Circle(0, 6, 38, Color::RGB(0xFFA987));
         d.Arc(-10, 6, 20, 34, 3, true, Color::RGB(0xF07F6A));
     }},
    {"Cherry",
     [](const Pen& d, const StillPalette&) {
         d.Line(-18, 16, 6, -40, 3, kDarkGreen);
         d.Line(20, 20, 6, -40, 3, kDarkGreen);
         d.Oval(16, -40, 12, 6, kGreen);
         d.Circle(-18, 20, 18, kRed);
         d.Circle(20, 24, 18, kRed);
         d.Circle(-24, 14, 5, Color(1, 1, 1, 0.5f));
     }},
    {"Mango",
     [](const Pen& d, const StillPalette&) {
         d.Oval(0, 4, 32, 42, Color::RGB(0xFFB52E));
         d.Oval(8, 14, 20, 26, Color::RGB(0xFFD24A));
         d.Oval(-6, -40, 12, 6, kGreen);
     }},
    {"Melon",  // a watermelon slice
     [](const Pen& d, const StillPalette&) {
         d.Half(0, -12, 48, 48, false, kDarkGreen);
         d.Half(0, -12, 42, 42, false, Color::RGB(0xF45B69));
         // Seeds step evenly in x from -24 to 26 and vary in y alone, between 4 and 14, which
         // keeps them apart from each other.
         for (int i = 0; i < 6; ++i)
             d.Oval(-24 + 10 * float(i), 4 + 10 * Scatter(i, 141), 2, 4, kInk);
     }},
    {"Berry",  // a strawberry
     [](const Pen& d, const StillPalette&) {
         // The heart's tip is at the bottom, so the shape tapers downwards like the berry. The
         // green star is turned by pi to point one of its tips down over the fruit.
         d.Heart(0, 44, 78, Color::RGB(0xE63946));
         for (int i = 0; i < 10; ++i)
             d.Oval(-22 + 44 * Scatter(i, 151), -12 + 40 * Scatter(i, 152), 2, 3, kYellow);
         d.Star(0, -30, 20, kGreen, 5, 0.4f, kPi);
     }},
    {"Cotton",  // cotton candy
     [](const Pen& d, const StillPalette&) {
         d.Line(0, 0, 0, 52, 4, kCream);
         d.Circle(-14, -18, 20, kPink);
         d.Circle(14, -18, 20, kPink);
         d.Circle(0, -32, 20, Color::RGB(0xFFB3D1));
         d.Circle(0, -8, 18, Color::RGB(0xFFB3D1));
     }},
    {"Cocoa",  // a steaming mug
     [](const Pen& d, const StillPalette& k) {
         d.Line(-8, -30, -2, -50, 3, Color(1, 1, 1, 0.6f));
         d.Line(8, -30, 14, -50, 3, Color(1, 1, 1, 0.6f));
         d.Ring(32, 8, 12, 6, k.accent2);
         d.RRect(-30, -26, 60, 66, 8, k.accent2);
         d.Oval(0, -24, 28, 6, Color::RGB(0x6B3A1F));
         d.Circle(-6, -26, 6, kWhite);
         d.Circle(6, -26, 5, kWhite);
     }},
    {"Caramel",  // a candy apple
     [](const Pen& d, const StillPalette&) {
         d.Line(0, -10, 0, -50, 4, kCream);
         d.Circle(0, 10, 34, kRed);
         d.Half(0, 0, 34, 18, true, Color::RGB(0xC6782B));
         d.Circle(-12, 8, 6, Color(1, 1, 1, 0.4f));
     }},
    {"Vanilla",  // an ice-cream cone
     [](const Pen& d, const StillPalette&) {
         d.Poly({{-22, 0}, {22, 0}, {0, 52}}, Color::RGB(0xD9A05B));
         d.Line(-14, 10, 8, 34, 2, Color::RGB(0xB27A3C));
         d.Line(14, 10, -8, 34, 2, Color::RGB(0xB27A3C));
         d.Circle(0, -14, 24, Color::RGB(0xFFF6DC));
         d.Circle(-12, 0, 10, Color::RGB(0xFFF6DC));
         d.Circle(12, 0, 10, Color::RGB(0xFFF6DC));
     }},
    {"Paper",  // a paper plane
     [](const Pen& d, const StillPalette&) {
         d.Poly({{-46, 4}, {46, -24}, {-10, 14}}, kWhite);
         d.Poly({{-10, 14}, {46, -24}, {-4, 34}}, Color::RGB(0xDCE3EA));
         d.Poly({{-10, 14}, {46, -24}, {-2, 22}}, Color::RGB(0xBFC9D3));
     }},
    {"Jelly",
     [](const Pen& d, const StillPalette& k) {
         d.Oval(0, 34, 44, 9, kWhite);
         d.Half(0, 32, 34, 56, true, k.accent.WithAlpha(0.85f));
         d.Rect(-34, 6, 68, 5, Color(1, 1, 1, 0.3f));
         d.Oval(-14, -6, 5, 12, Color(1, 1, 1, 0.4f));
         d.Circle(0, -28, 7, kRed);
     }},
    {"Honey",  // a honey pot
     [](const Pen& d, const StillPalette&) {
         d.Circle(0, 10, 34, Color::RGB(0xF2B33D));
         d.RRect(-22, -30, 44, 14, 5, Color::RGB(0xC98A1E));
         d.RRect(-30, -34, 60, 8, 4, Color::RGB(0xF9D56E));
         d.RRect(-6, -34, 8, 26, 4, Color::RGB(0xF9D56E));
         d.Line(20, -44, 30, -10, 3, kBrown);
         d.Circle(-10, 6, 6, Color(1, 1, 1, 0.35f));
     }},
    {"Marble",  // marbles with a swirl
     [](const Pen& d, const StillPalette& k) {
         const Color colours[] = {k.accent, kSkyBlue, kGreen};
         const float xs[] = {-22, 22, 0}, ys[] = {14, 18, -18};
         // Three overlapping glass balls. Alternating the half of the swirl keeps them from
         // looking alike, and the highlight sits at the same upper left spot on each.
         for (int i = 0; i < 3; ++i) {
             d.Circle(xs[i], ys[i], 20, colours[i].WithAlpha(0.85f));
             d.Arc(xs[i], ys[i], 12, 8, 3, i % 2 == 0, kWhite);
             d.Circle(xs[i] - 7, ys[i] - 7, 4, Color(1, 1, 1, 0.6f));
         }
     }},
    {"Lemonade",
     [](const Pen& d, const StillPalette&) {
         d.Line(8, -30, 22, -54, 4, kRed);
         // The straw is already painted, so it is seen through the translucent glass. The drink
         // comes next and starts 16 below the rim.
         d.Poly({{-26, -34}, {26, -34}, {20, 44}, {-20, 44}}, Color(0.85f, 0.95f, 1, 0.6f));
         d.Poly({{-24, -18}, {24, -18}, {20, 40}, {-20, 40}}, Color::RGB(0xFFF07A));
         d.Circle(-24, -32, 14, kYellow);
         d.Circle(-24, -32, 10, Color::RGB(0xFFF7B0));
         d.Rect(-12, 0, 8, 8, Color(1, 1, 1, 0.6f));
         d.Rect(6, 16, 8, 8, Color(1, 1, 1, 0.6f));
     }},
    {"Biscuit",
     [](const Pen& d, const StillPalette&) {
         d.Circle(0, 0, 40, Color::RGB(0xD9A15B));
         // The chips lie in a square of 48. Its corners are about 34 from the centre, and with the
         // radius of 5 a chip still ends inside the biscuit's 40.
         for (int i = 0; i < 7; ++i)
             d.Circle(-24 + 48 * Scatter(i, 161), -24 + 48 * Scatter(i, 162), 5,
                      Color::RGB(0x5A341B));
     }},
    {"Toffee",  // a wrapped sweet
     [](const Pen& d, const StillPalette& k) {
         d.Poly({{-24, 0}, {-50, -20}, {-50, 20}}, k.accent2);
         d.Poly({{24, 0}, {50, -20}, {50, 20}}, k.accent2);
         d.Oval(0, 0, 28, 20, k.accent);
         d.Line(-14, -14, 12, 16, 3, Color(1, 1, 1, 0.5f));
     }},
};

// A title adjective with its colours. Hue is a fraction of a full turn, and saturation and value
// run from 0 to 1. The night flag asks the settings that look at it for a dark sky. A row's
// position is the index stored in StillSubject::palette.
struct Palette {
    const char* name;
    float hue, sat, val;
    bool night;
};
// The adjectives' palettes.
const Palette kPalettes[] = {
    {"Neon", 0.86f, 1.0f, 1.0f, true},      {"Sugar", 0.94f, 0.35f, 1.0f, false},
    {"Cosmic", 0.72f, 0.8f, 0.55f, true},   {"Shiny", 0.13f, 0.8f, 1.0f, false},
    {"Tiny", 0.55f, 0.4f, 0.95f, false},    {"Sunny", 0.14f, 0.85f, 1.0f, false},
    {"Dreamy", 0.76f, 0.35f, 0.95f, false}, {"Fizzy", 0.25f, 0.8f, 0.95f, false},
    {"Silver", 0.6f, 0.08f, 0.85f, false},  {"Crystal", 0.53f, 0.35f, 1.0f, false},
    {"Twinkly", 0.66f, 0.6f, 0.45f, true},  {"Sweet", 0.95f, 0.45f, 1.0f, false},
    {"Dizzy", 0.8f, 0.7f, 0.9f, false},     {"Sparkly", 0.9f, 0.6f, 0.95f, false},
    {"Bouncy", 0.05f, 0.75f, 1.0f, false},  {"Lovely", 0.97f, 0.6f, 0.95f, false},
    {"Glitter", 0.85f, 0.5f, 0.6f, true},   {"Starry", 0.65f, 0.7f, 0.4f, true},
    {"Mellow", 0.08f, 0.45f, 0.85f, false}, {"Breezy", 0.5f, 0.45f, 0.95f, false},
    {"Rosy", 0.98f, 0.5f, 0.95f, false},    {"Minty", 0.42f, 0.45f, 0.95f, false},
    {"Frosty", 0.55f, 0.2f, 1.0f, false},   {"Bubbly", 0.88f, 0.45f, 1.0f, false},
    {"Sleepy", 0.7f, 0.4f, 0.45f, true},    {"Pastel", 0.8f, 0.25f, 1.0f, false},
    {"Lunar", 0.62f, 0.3f, 0.4f, true},     {"Misty", 0.58f, 0.15f, 0.8f, false},
    {"Peppy", 0.02f, 0.85f, 1.0f, false},   {"Jolly", 0.1f, 0.8f, 1.0f, false},
    {"Giddy", 0.3f, 0.7f, 1.0f, false},     {"Coral", 0.02f, 0.6f, 1.0f, false},
    {"Lilac", 0.78f, 0.35f, 0.95f, false},  {"Amber", 0.09f, 0.9f, 0.95f, false},
    {"Azure", 0.57f, 0.8f, 1.0f, false},    {"Velvety", 0.92f, 0.75f, 0.5f, true},
    {"Zippy", 0.18f, 0.9f, 1.0f, false},    {"Cheery", 0.12f, 0.7f, 1.0f, false},
    {"Plucky", 0.35f, 0.75f, 0.9f, false},  {"Snowy", 0.58f, 0.1f, 1.0f, false},
};

// Links a modifier to a background. Its words and those of the second props do not overlap, so one
// modifier yields either a place or an extra prop.
struct SettingName {
    const char* name;
    StillSetting setting;
};
// The modifiers that name a place or a sky.
const SettingName kSettings[] = {
    {"Ocean", StillSetting::Ocean},       {"River", StillSetting::River},
    {"Forest", StillSetting::Forest},     {"Cloud", StillSetting::Sky},
    {"Sunset", StillSetting::Sunset},     {"Summer", StillSetting::Beach},
    {"Winter", StillSetting::Snow},       {"Autumn", StillSetting::Autumn},
    {"Morning", StillSetting::Morning},   {"Moonlit", StillSetting::Night},
    {"Daylight", StillSetting::Daylight}, {"Firework", StillSetting::Fireworks},
    {"Planet", StillSetting::Space},      {"Comet", StillSetting::Comet},
    {"Pixel", StillSetting::Pixel},
};

// The array's size is deduced from the table itself, so a row added to a table appears in its name
// list without a count to keep in step.
template <size_t N>
std::vector<std::string> NamesOf(const Named (&table)[N]) {
    std::vector<std::string> v;
    for (const Named& n : table) v.push_back(n.name);
    return v;
}

// A plain linear search, exact in case. A word not in the list, such as the empty one of a title
// without that part, gives -1; with a repeated name the first row would win.
int IndexIn(const std::vector<std::string>& names, const std::string& word) {
    const auto it = std::find(names.begin(), names.end(), word);
    return it == names.end() ? -1 : int(it - names.begin());
}

}  // namespace

const std::vector<std::string>& PropNames() {
    // Built on the first call and kept for the rest of the run; the language makes that first
    // initialisation safe between threads. The names stay in table order, so a position in this
    // list is also the index PaintProp takes.
    static const std::vector<std::string> names = NamesOf(kProps);
    return names;
}

const std::vector<std::string>& SecondPropNames() {
    // Positions in this list belong to the second table and must go to PaintSecondProp; given to
    // PaintProp, the same number would draw an unrelated prop.
    static const std::vector<std::string> names = NamesOf(kSecondProps);
    return names;
}

const std::vector<std::string>& PaletteNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const Palette& p : kPalettes) v.push_back(p.name);
        return v;
    }();
    return names;
}

int PropOf(const std::string& noun) {
    // Passes on -1 for an unknown noun, so a caller can tell a missing drawing from the first one.
    // SubjectOf does not make that distinction.
    return IndexIn(PropNames(), noun);
}

StillSetting SettingOf(const std::string& modifier) {
    for (const SettingName& s : kSettings)
        if (modifier == s.name) return s.setting;
    // Reached for a title without a modifier and for modifiers that name a thing, such as "Peach":
    // the prop is then shown on a stage.
    return StillSetting::Stage;
}

StillSubject SubjectOf(const TitleWords& words) {
    StillSubject s;
    // An unknown noun falls back to row 0, since a still needs a main prop. The other two lookups
    // keep their -1, which later means no second prop and colours taken from the group. For
    // "Neon", "Cherry" and "Ribbon" the result is palette 0, second prop 1, prop 0 and the stage.
    s.prop = std::max(0, PropOf(words.noun));
    s.setting = SettingOf(words.modifier);
    s.secondProp = IndexIn(SecondPropNames(), words.modifier);
    s.palette = IndexIn(PaletteNames(), words.adjective);
    return s;
}

StillPalette PaletteFor(const StillSubject& subject, float groupHue, int index) {
    StillPalette pal;
    // With a known adjective the group's hue and the index play no part, so two stills with the
    // same adjective get the same colours. The range check also sends an index of -1 to the other
    // branch.
    if (subject.palette >= 0 && subject.palette < int(std::size(kPalettes))) {
        const Palette& p = kPalettes[size_t(subject.palette)];
        pal.hue = p.hue;
        pal.sat = p.sat;
        pal.val = p.val;
        pal.night = p.night;
    } else {
        // No adjective: the group's colours, turned by the golden angle from still to still.
        pal.hue = groupHue + float(index) * 0.618f;
        // Keeps the fraction alone, bringing the hue back to 0..1. A group hue of 0.2 and index 3
        // give 0.2 + 1.854 = 2.054, which becomes 0.054.
        pal.hue -= std::floor(pal.hue);
        pal.sat = 0.6f;
        pal.val = 0.95f;
        // One still in three is a night scene: indexes 2, 5, 8 and so on.
        pal.night = index % 3 == 2;
    }
    // The floors keep props readable with pale or dark palettes. "Silver" has a saturation of 0.08
    // but gets an accent of 0.55, and "Lunar" has a value of 0.4 but gets 0.8. The raw numbers
    // stay in the palette for the skies.
    pal.accent = Hsv(pal.hue, std::max(0.55f, pal.sat), std::max(0.8f, pal.val));
    // Nearly the opposite colour on the wheel. The hue is not wrapped here: "Neon" passes 0.86 +
    // 0.45 = 1.31 to Hsv.
    pal.accent2 = Hsv(pal.hue + 0.45f, std::max(0.5f, pal.sat * 0.9f), 0.95f);
    // The light tone caps the saturation where the accents raise it, and the dark one fixes the
    // value at 0.25, so the two stay apart in brightness whatever the palette.
    pal.light = Hsv(pal.hue, std::min(0.3f, pal.sat), 1);
    pal.dark = Hsv(pal.hue, std::max(0.5f, pal.sat), 0.25f);
    return pal;
}

namespace {

// What the setting painters share during one PaintSetting call. The picture serves the gradients
// and the painter the shapes. Apart from its measures it holds references to that call's locals
// and arguments, so it must not be kept. The generator is shared too: an extra draw in one step
// shifts the random values of the steps after it.
struct Scene {
    eng::Picture& pic;
    Painter& p;
    const StillPalette& pal;
    // Width and height in pixels, and the y of the ground line; larger y is nearer to the viewer.
    float W, H, ground;
    contentpack::PackRng& rng;
};

// A sky by the palette: deep at night, bright by day.
void Sky(Scene& s, bool night, float hueShift = 0) {
    const StillPalette& k = s.pal;
    // Night skies use fixed saturations, so even a pale palette gives a deep colour. By day the
    // palette's saturation counts: at 0.08 the top gets 0.55 * 0.08 + 0.15, about 0.19. The second
    // colour's hue is 0.08 further on in both cases.
    if (night)
        VerticalGradient(s.pic, Hsv(k.hue + hueShift, 0.75f, 0.16f),
                         Hsv(k.hue + hueShift + 0.08f, 0.6f, 0.45f));
    else
        VerticalGradient(s.pic, Hsv(k.hue + hueShift, 0.55f * k.sat + 0.15f, 0.85f),
                         Hsv(k.hue + hueShift + 0.08f, 0.3f * k.sat + 0.05f, 1));
}

void Stars(Scene& s, int n, float maxY) {
    for (int i = 0; i < n; ++i)
        s.p.FillCircle({s.rng.Real(0, s.W), s.rng.Real(0, maxY)}, s.rng.Real(1.2f, 3.2f),
                       Color(1, 1, 1, s.rng.Real(0.5f, 0.95f)));
}

void Cloud(Scene& s, Vec2 c, float r, Color k) {
    // Three puffs and a rounded bar that fills the gaps at their feet. For r 40 the bar is 128
    // wide and 34 high, and its lower edge is 38 below c, which names the centre of the middle
    // puff.
    s.p.FillCircle(c, r, k);
    s.p.FillCircle({c.x - r * 0.9f, c.y + r * 0.3f}, r * 0.7f, k);
    s.p.FillCircle({c.x + r * 0.9f, c.y + r * 0.25f}, r * 0.75f, k);
    s.p.FillRoundedRect(c.x - r * 1.6f, c.y + r * 0.1f, r * 3.2f, r * 0.85f, r * 0.4f, k);
}

// Suns and moons keep to the upper corners, clear of the prop in the middle.
Vec2 Corner(Scene& s, float y) {
    // Picks the left or the right side, then a distance of 80 to 170 pixels from that edge. The
    // height comes from the caller unchanged.
    return {s.rng.Int(0, 2) ? s.rng.Real(80, 170) : s.rng.Real(s.W - 170, s.W - 80), y};
}

void Sun(Scene& s, Vec2 c, float r, Color k) {
    // The halo reaches 2.4 times the radius and is painted first, so the disc on top keeps its
    // full colour and a clear edge.
    Glow(s.p, c, r * 2.4f, k.WithAlpha(0.5f));
    s.p.FillCircle(c, r, k);
}

void Hills(Scene& s, float top, Color k, int count) {
    // Centres lie 40 to 90 below the given line and the half heights are 80 to 140, so the crests
    // end up between 100 above and 10 below it. The round lower parts are meant to be covered,
    // which is why most callers paint the ground afterwards.
    for (int i = 0; i < count; ++i)
        Ellipse(s.p, {s.rng.Real(-60, s.W + 60), top + s.rng.Real(40, 90)}, s.rng.Real(200, 340),
                s.rng.Real(80, 140), k);
}

void Ground(Scene& s, Color top, Color bottom) {
    // Fills the rows from the ground line to the bottom, covering whatever was painted there.
    // Things that should stand on the ground therefore come after this call, and things that
    // should sink behind it come before.
    VerticalGradient(s.pic, top, bottom, int(s.ground), int(s.H));
}

void Tree(Scene& s, Vec2 foot, float h, Color leaves) {
    // The foot is the bottom of the trunk and h the whole height. For h 200 the trunk is 20 by 70,
    // and the crown starts 60 above the foot, so the two overlap by 10 and do not come apart.
    s.p.FillRect(foot.x - h * 0.05f, foot.y - h * 0.35f, h * 0.1f, h * 0.35f, kBrown);
    const std::array<Vec2, 3> t = {Vec2{foot.x - h * 0.28f, foot.y - h * 0.3f},
                                   Vec2{foot.x + h * 0.28f, foot.y - h * 0.3f},
                                   Vec2{foot.x, foot.y - h}};
    s.p.FillPolygon(t, leaves);
}

void PaintStage(Scene& s) {
    Sky(s, s.pal.night);
    // The same disc serves as sun and moon: at night its saturation drops to 0.05, which makes it
    // almost white.
    Sun(s, Corner(s, s.rng.Real(80, 140)), s.rng.Real(30, 45),
        Hsv(s.pal.hue + 0.12f, s.pal.night ? 0.05f : 0.35f, 1));
    const int beams = s.rng.Int(3, 6);
    for (int b = 0; b < beams; ++b) {
        // The beams stand in the middle of equal shares of the width: with four of them at 1/8,
        // 3/8, 5/8 and 7/8. They widen upwards to between 120 and 240 pixels at the top edge and
        // lean by up to 200 either way.
        const float x = s.W * (float(b) + 0.5f) / float(beams);
        const float spread = s.rng.Real(60, 120), tilt = s.rng.Real(-200, 200);
        const std::array<Vec2, 3> beam = {Vec2{x, s.ground}, Vec2{x + tilt - spread, 0},
                                          Vec2{x + tilt + spread, 0}};
        s.p.FillPolygon(beam, Hsv(s.pal.hue + float(b) * 0.2f, 0.4f, 1, 0.14f));
    }
    Ground(s, Hsv(s.pal.hue + 0.5f, 0.35f, 0.22f), Hsv(s.pal.hue + 0.5f, 0.3f, 0.1f));
    // A thin bright edge on the stage, painted after the floor because it lies on the floor's
    // first rows.
    s.p.FillRect(0, s.ground, s.W, 6, Hsv(s.pal.hue, 0.5f, 0.9f, 0.8f));
}

void PaintOcean(Scene& s) {
    Sky(s, s.pal.night);
    // The horizon is 150 above the ground line. The water runs to 60 below that line, exactly
    // where the sand begins, so the two limits have to be changed together.
    const float sea = s.ground - 150;
    Sun(s, Corner(s, 120), 45, Hsv(0.12f, 0.4f, 1));
    VerticalGradient(s.pic, Hsv(0.56f, 0.7f, s.pal.night ? 0.35f : 0.8f),
                     Hsv(0.6f, 0.8f, s.pal.night ? 0.2f : 0.5f), int(sea), int(s.ground + 60));
    // The members stand on the beach in front.
    VerticalGradient(s.pic, Hsv(0.12f, 0.35f, 0.98f), Hsv(0.1f, 0.45f, 0.85f), int(s.ground + 60),
                     int(s.H));
    // Small wave crests between 20 below the horizon and 20 above the sand's edge. The test on q.y
    // keeps the upper half of a flat ellipse, as y grows downwards.
    for (int i = 0; i < 18; ++i) {
        const Vec2 c{s.rng.Real(0, s.W), s.rng.Real(sea + 20, s.ground + 40)};
        const float a = s.rng.Real(18, 40);
        s.p.FillShape(
            [&](Vec2 q) {
                return sdf::Intersect(sdf::Outline(sdf::Ellipse(q, c, a, a * 0.4f), 4), q.y - c.y);
            },
            Color(1, 1, 1, 0.55f), Around(c, a + 4, a));
    }
}

void PaintRiver(Scene& s) {
    Sky(s, s.pal.night);
    const float bank = s.ground - 130;
    Cloud(s, Corner(s, 130), 40, Color(1, 1, 1, 0.85f));
    Ground(s, Hsv(0.3f, 0.55f, 0.7f), Hsv(0.32f, 0.6f, 0.45f));
    // The far meadow from the bank to the ground line. Its last colour is the first colour of the
    // near ground, which hides the seam between the two gradients.
    VerticalGradient(s.pic, Hsv(0.3f, 0.5f, 0.75f), Hsv(0.3f, 0.55f, 0.7f), int(bank),
                     int(s.ground));
    // The river winds from the far bank to the front.
    std::vector<Vec2> left, right;
    // Here t goes from 0 at the far bank to 1 at the picture's foot. Both the sway and the width
    // grow with it, which gives the depth: the river is 32 wide at the bank and 412 at the bottom.
    for (int i = 0; i <= 12; ++i) {
        const float t = float(i) / 12, y = bank + (s.H - bank) * t;
        const float x = s.W * 0.5f + std::sin(t * 5 + 1) * 120 * t;
        const float w = 16 + 190 * t;
        left.push_back({x - w, y});
        right.push_back({x + w, y});
    }
    std::vector<Vec2> band(left);
    // The right bank is added in reverse, so the outline runs down one side and back up the other.
    // In the same order as the left bank, it would cross itself.
    band.insert(band.end(), right.rbegin(), right.rend());
    s.p.FillPolygon(band, Hsv(0.56f, 0.6f, 0.95f));
    for (int i = 0; i < 10; ++i) {
        const float t = s.rng.Real(0.2f, 1), y = bank + (s.H - bank) * t;
        // The same middle line as in the loop that built the banks. The two formulas must stay
        // equal, or the ripples would leave the water. Ripples are 28 wide at t 0.2 and 60 at t 1.
        const float x = s.W * 0.5f + std::sin(t * 5 + 1) * 120 * t;
        s.p.Line({x - 20 * t - 10, y}, {x + 20 * t + 10, y}, 3, Color(1, 1, 1, 0.6f));
    }
}

void PaintForest(Scene& s) {
    Sky(s, s.pal.night);
    Ground(s, Hsv(0.3f, 0.6f, 0.45f), Hsv(0.32f, 0.6f, 0.25f));
    // Rows go from back to front: the feet lie 10, 50 and 90 below the ground line, the heights
    // are 150, 210 and 270 before variation, and the green gets lighter. The row's shift of 37 in
    // its start keeps the trees from lining up.
    for (int row = 0; row < 3; ++row) {
        const float foot = s.ground + 10 + float(row) * 40;
        const float h = 150 + float(row) * 60;
        for (float x = -30 + float(row) * 37; x < s.W + 40; x += s.rng.Real(70, 120))
            Tree(s, {x, foot}, h * s.rng.Real(0.85f, 1.15f),
                 Hsv(0.33f, 0.6f, 0.3f + 0.12f * float(row)));
    }
}

void PaintSkySetting(Scene& s) {
    // Day is passed whatever the palette says, so a night adjective changes the hue here but not
    // the brightness scheme.
    Sky(s, false, 0);
    Sun(s, Corner(s, 110), 40, Hsv(0.13f, 0.35f, 1));
    for (int i = 0; i < 6; ++i)
        Cloud(s, {s.rng.Real(40, s.W - 40), s.rng.Real(80, s.ground - 120)}, s.rng.Real(26, 48),
              Color(1, 1, 1, 0.9f));
    // A row of clouds takes the place of the ground. Puffs of radius 60 every 90 pixels overlap
    // into a closed bank whose tops are 10 below the ground line. The row begins and ends outside
    // the picture so that no gap shows at the sides.
    for (float x = -40; x < s.W + 60; x += 90) Cloud(s, {x, s.ground + 70}, 60, kWhite);
}

void PaintSunset(Scene& s) {
    // The palette moves the upper hue by a fifth of its own, from 0.72 to 0.92, so the sky stays
    // in the violets and pinks; the horizon is a fixed orange.
    VerticalGradient(s.pic, Hsv(s.pal.hue * 0.2f + 0.72f, 0.65f, 0.45f), Hsv(0.06f, 0.85f, 1), 0,
                     int(s.ground));
    // The centre is 20 above the ground line and the radius is 80, so the ground painted next cuts
    // the disc and the sun looks half set.
    Sun(s, {s.W * s.rng.Real(0.3f, 0.7f), s.ground - 20}, 80, Hsv(0.1f, 0.7f, 1));
    Ground(s, Hsv(0.78f, 0.5f, 0.2f), Hsv(0.8f, 0.4f, 0.1f));
    // Unlike in the other settings, the hills follow the ground here and stay whole; their colour
    // is close to the ground's upper one, so their lower edges hardly show.
    Hills(s, s.ground - 40, Hsv(0.8f, 0.5f, 0.22f), 3);
}

void PaintBeach(Scene& s) {
    VerticalGradient(s.pic, Hsv(0.56f, 0.6f, 0.95f), Hsv(s.pal.hue, 0.15f, 1), 0, int(s.ground));
    Sun(s, Corner(s, 120), 50, Hsv(0.14f, 0.6f, 1));
    // A strip of sea, 90 high, that ends at the ground line where the sand begins.
    VerticalGradient(s.pic, Hsv(0.5f, 0.6f, 0.9f), Hsv(0.53f, 0.7f, 0.75f), int(s.ground - 90),
                     int(s.ground));
    Ground(s, Hsv(0.12f, 0.35f, 0.98f), Hsv(0.1f, 0.45f, 0.85f));
    // The surf straddles the waterline, 4 pixels on either side. It has to follow the sand, which
    // would otherwise cover its lower half.
    s.p.FillRect(0, s.ground - 4, s.W, 8, Color(1, 1, 1, 0.7f));
}

void PaintSnow(Scene& s) {
    VerticalGradient(s.pic, Hsv(s.pal.hue, 0.25f, s.pal.night ? 0.4f : 0.92f), Hsv(0.58f, 0.1f, 1),
                     0, int(s.ground));
    Ground(s, Hsv(0.58f, 0.05f, 1), Hsv(0.6f, 0.12f, 0.9f));
    for (float x = 20; x < s.W; x += s.rng.Real(110, 170)) {
        // A tree of 170 with its foot 10 below the ground line ends 160 above it, which is where
        // the snow cap's tip is placed. The cap's numbers are fixed, so another height needs them
        // changed too. The cap is wider than the crown at its base and hangs over it.
        Tree(s, {x, s.ground + 10}, 170, Hsv(0.4f, 0.5f, 0.35f));
        const std::array<Vec2, 3> cap = {Vec2{x - 22, s.ground - 130}, Vec2{x + 22, s.ground - 130},
                                         Vec2{x, s.ground - 160}};
        s.p.FillPolygon(cap, kWhite);
    }
    // The flakes come last and cover the whole height, so some fall in front of the trees and the
    // ground.
    for (int i = 0; i < 50; ++i)
        s.p.FillCircle({s.rng.Real(0, s.W), s.rng.Real(0, s.H)}, s.rng.Real(2, 5),
                       Color(1, 1, 1, 0.85f));
}

void PaintAutumn(Scene& s) {
    VerticalGradient(s.pic, Hsv(s.pal.hue, 0.3f, 0.95f), Hsv(0.1f, 0.35f, 1), 0, int(s.ground));
    Ground(s, Hsv(0.08f, 0.55f, 0.6f), Hsv(0.06f, 0.6f, 0.4f));
    for (float x = 10; x < s.W + 40; x += s.rng.Real(120, 180)) {
        // The trunk ends 110 above the ground line, and the crown, centred at 140 with a radius of
        // at least 55, reaches down to 85 or lower. It therefore hides the trunk's square top for
        // any radius drawn here.
        s.p.FillRect(x - 8, s.ground - 110, 16, 120, kBrown);
        s.p.FillCircle({x, s.ground - 140}, s.rng.Real(55, 75),
                       Hsv(s.rng.Real(0.0f, 0.1f), 0.8f, 0.9f));
    }
    // Loose leaves over the whole picture, sky and ground alike, in the same red to yellow range
    // as the crowns.
    for (int i = 0; i < 24; ++i)
        Ellipse(s.p, {s.rng.Real(0, s.W), s.rng.Real(0, s.H)}, 8, 4,
                Hsv(s.rng.Real(0.0f, 0.12f), 0.85f, 0.95f));
}

void PaintMorning(Scene& s) {
    VerticalGradient(s.pic, Hsv(0.58f, 0.3f, 0.95f), Hsv(0.08f, 0.35f, 1), 0, int(s.ground));
    // The sun's lower edge touches the ground line, and the hills painted next rise in front of
    // it. This setting uses fixed colours throughout, so the palette does not change it.
    Sun(s, {s.W * s.rng.Real(0.25f, 0.75f), s.ground - 60}, 60, Hsv(0.12f, 0.45f, 1));
    Hills(s, s.ground - 60, Hsv(0.3f, 0.35f, 0.8f), 3);
    Ground(s, Hsv(0.3f, 0.45f, 0.75f), Hsv(0.3f, 0.5f, 0.55f));
}

void PaintNight(Scene& s) {
    Sky(s, true);
    Stars(s, 70, s.ground);
    const Vec2 moon = Corner(s, 130);
    Glow(s.p, moon, 150, Color(1, 1, 0.85f, 0.35f));
    // The crescent is a disc of 70 with one of 62 taken out, shifted 32 right and 18 up, so it
    // opens to the upper right. The glow was painted before it and shows through the opening.
    s.p.FillShape(
        [&](Vec2 q) {
            return sdf::Subtract(sdf::Circle(q, moon, 70),
                                 sdf::Circle(q, {moon.x + 32, moon.y - 18}, 62));
        },
        Color::RGB(0xFFF3B0), Around(moon, 70, 70));
    Hills(s, s.ground - 50, Hsv(s.pal.hue, 0.5f, 0.2f), 3);
    Ground(s, Hsv(s.pal.hue, 0.5f, 0.18f), Hsv(s.pal.hue, 0.5f, 0.1f));
}

void PaintDaylight(Scene& s) {
    Sky(s, false);
    Sun(s, Corner(s, 110), 45, Hsv(0.14f, 0.5f, 1));
    for (int i = 0; i < 3; ++i)
        Cloud(s, {s.rng.Real(60, s.W - 60), s.rng.Real(90, 300)}, 30, Color(1, 1, 1, 0.9f));
    // The order of sky, sun, clouds, hills and ground lets the hills hide low clouds, and the
    // ground hide the feet of the hills.
    Hills(s, s.ground - 70, Hsv(0.3f, 0.5f, 0.7f), 3);
    Ground(s, Hsv(0.3f, 0.6f, 0.7f), Hsv(0.32f, 0.6f, 0.5f));
}

void PaintFireworks(Scene& s) {
    Sky(s, true);
    Stars(s, 30, s.ground);
    const int bursts = s.rng.Int(4, 7);
    for (int b = 0; b < bursts; ++b) {
        // The limits fit the city below: a centre is at least 260 above the ground line and a
        // burst at most 90 in radius, so the sparks end no lower than 170, the greatest height of
        // a building.
        const Vec2 c{s.rng.Real(60, s.W - 60), s.rng.Real(70, s.ground - 260)};
        const float r = s.rng.Real(50, 90);
        const Color k = Hsv(s.pal.hue + s.rng.Real(-0.3f, 0.3f), 0.7f, 1);
        for (int i = 0; i < 16; ++i) {
            const float a = 2 * kPi * float(i) / 16;
            // The rays start at 0.3 of the radius, leaving a dark gap around the white core that
            // makes the burst look open.
            s.p.Line({c.x + std::cos(a) * r * 0.3f, c.y + std::sin(a) * r * 0.3f},
                     {c.x + std::cos(a) * r, c.y + std::sin(a) * r}, 3, k);
        }
        s.p.FillCircle(c, 6, kWhite);
    }
    // The loop has no step of its own: x moves on by the width just drawn plus a gap. That is at
    // least 52 pixels a time, so it ends. The 4 extra pixels of height reach under the ground,
    // whose upper colour is the same, and hide the joint.
    for (float x = -10; x < s.W;) {
        const float w = s.rng.Real(50, 100), h = s.rng.Real(60, 170);
        s.p.FillRect(x, s.ground - h, w, h + 4, Hsv(s.pal.hue + 0.5f, 0.3f, 0.14f));
        x += w + s.rng.Real(2, 10);
    }
    Ground(s, Hsv(s.pal.hue + 0.5f, 0.3f, 0.14f), Hsv(s.pal.hue + 0.5f, 0.3f, 0.08f));
}

void PaintSpace(Scene& s) {
    VerticalGradient(s.pic, Hsv(s.pal.hue, 0.7f, 0.1f), Hsv(s.pal.hue + 0.1f, 0.7f, 0.3f), 0,
                     int(s.ground));
    Stars(s, 90, s.ground);
    // The planet sits near the left or right edge, with its centre 90 pixels in, so part of the
    // ring, which reaches 125, runs out of the picture.
    const Vec2 planet{s.rng.Int(0, 2) ? 90.0f : s.W - 90, 120};
    const Color body = Hsv(s.pal.hue + 0.4f, 0.6f, 0.85f);
    s.p.FillCircle(planet, 70, body);
    // The whole ring is painted over the planet, translucent. Its outer half axes are at most 134
    // and 34 with the thickness added, which the bounds of 135 and 35 just contain.
    s.p.FillShape([&](Vec2 q) { return sdf::Outline(sdf::Ellipse(q, planet, 125, 25), 9); },
                  Color(1, 1, 1, 0.6f), Around(planet, 135, 35));
    Ground(s, Hsv(0.62f, 0.08f, 0.6f), Hsv(0.62f, 0.08f, 0.35f));
    // Flat dark ovals as craters. Their centres keep 20 pixels from the ground line and from the
    // lower edge, so the ground has to be more than 40 pixels deep.
    for (int i = 0; i < 6; ++i)
        Ellipse(s.p, {s.rng.Real(0, s.W), s.rng.Real(s.ground + 20, s.H - 20)}, s.rng.Real(20, 40),
                s.rng.Real(6, 12), Color(0, 0, 0, 0.18f));
}

void PaintComet(Scene& s) {
    Sky(s, true);
    Stars(s, 60, s.ground);
    const Vec2 head{s.rng.Real(s.W - 150, s.W - 60), s.rng.Real(60, 110)};
    // The tail is a triangle with its short side at the head and its point 420 to the left and 190
    // lower. The glow and the head follow and cover the short side.
    const std::array<Vec2, 3> tail = {Vec2{head.x - 6, head.y - 14}, Vec2{head.x + 6, head.y + 14},
                                      Vec2{head.x - 420, head.y + 190}};
    s.p.FillPolygon(tail, Color(0.7f, 0.9f, 1, 0.35f));
    Glow(s.p, head, 50, Color(0.8f, 0.95f, 1, 0.8f));
    s.p.FillCircle(head, 14, kWhite);
    Hills(s, s.ground - 50, Hsv(s.pal.hue, 0.45f, 0.22f), 3);
    Ground(s, Hsv(s.pal.hue, 0.45f, 0.2f), Hsv(s.pal.hue, 0.45f, 0.1f));
}

void PaintPixel(Scene& s) {
    // The sky in bands and the ground in blocks, as on an old game's screen.
    const float block = 45;
    // The bands lose saturation and gain brightness downwards: the sixth has 0.35 and 0.75. The
    // last one may reach past the ground line, which the blocks painted later cover.
    for (int band = 0; band * block < s.ground; ++band)
        s.p.FillRect(0, float(band) * block, s.W, block,
                     Hsv(s.pal.hue, 0.5f - 0.03f * float(band), 0.6f + 0.03f * float(band)));
    for (int c = 0; c < 3; ++c) {
        // Rounds down to a multiple of 15, so the clouds sit on a coarse grid: 200 becomes 195.
        // Their sizes of 135, 60 and 30 are multiples of 15 as well, which keeps every edge on it.
        const float x = std::floor(s.rng.Real(0, s.W - 135) / 15) * 15;
        const float y = std::floor(s.rng.Real(60, 300) / 15) * 15;
        s.p.FillRect(x, y, 135, 30, kWhite);
        s.p.FillRect(x + 30, y - 30, 60, 30, kWhite);
    }
    // The first row is grass and the rows below are earth. Comparing floats for equality works
    // because y starts out as a copy of the ground line and has not been added to yet. The parity
    // of the column, or of column plus row, alternates two shades.
    for (float x = 0; x < s.W; x += block)
        for (float y = s.ground; y < s.H; y += block)
            s.p.FillRect(
                x, y, block, block,
                y == s.ground
                    ? Hsv(0.3f, 0.7f, int(x / block) % 2 ? 0.75f : 0.65f)
                    : Hsv(0.08f, 0.55f, (int(x / block) + int(y / block)) % 2 ? 0.55f : 0.45f));
}

}  // namespace

void PaintSetting(eng::Picture& pic, StillSetting setting, const StillPalette& pal, float groundY,
                  uint64_t seed) {
    // The generator, painter and scene live for this call alone, so nothing carries over from one
    // picture to the next. The seed decides the placement; setting, palette and ground line decide
    // the rest.
    PackRng rng(seed);
    Painter p(pic);
    Scene s{pic, p, pal, float(pic.width()), float(pic.height()), groundY, rng};
    // Each painter returns at once, and the stage is what remains at the end, also for a value
    // outside the list. Without a default label, compilers can warn when a new setting has no case
    // here.
    switch (setting) {
        case StillSetting::Ocean:
            return PaintOcean(s);
        case StillSetting::River:
            return PaintRiver(s);
        case StillSetting::Forest:
            return PaintForest(s);
        case StillSetting::Sky:
            return PaintSkySetting(s);
        case StillSetting::Sunset:
            return PaintSunset(s);
        case StillSetting::Beach:
            return PaintBeach(s);
        case StillSetting::Snow:
            return PaintSnow(s);
        case StillSetting::Autumn:
            return PaintAutumn(s);
        case StillSetting::Morning:
            return PaintMorning(s);
        case StillSetting::Night:
            return PaintNight(s);
        case StillSetting::Daylight:
            return PaintDaylight(s);
        case StillSetting::Fireworks:
            return PaintFireworks(s);
        case StillSetting::Space:
            return PaintSpace(s);
        case StillSetting::Comet:
            return PaintComet(s);
        case StillSetting::Pixel:
            return PaintPixel(s);
        case StillSetting::Stage:
            break;
    }
    PaintStage(s);
}

void PaintProp(Painter& p, int prop, Vec2 centre, float size, const StillPalette& pal) {
    // Indexes out of range, including the -1 for an unknown word, draw nothing, so callers may
    // pass a lookup's result straight on.
    if (prop < 0 || prop >= int(std::size(kProps))) return;
    // The size is the width of the 100-unit box in pixels, not of the drawing: some props stay
    // well inside it and a few reach slightly past it, such as the skyline's mast at y -58. Leave
    // a margin when placing one near an edge.
    kProps[size_t(prop)].draw(Pen{p, centre, size / 100}, pal);
}

void PaintSecondProp(Painter& p, int prop, Vec2 centre, float size, const StillPalette& pal) {
    // Checked against its own table, which is shorter than the main one. A title without a second
    // prop arrives here as -1 and leaves the picture as it is.
    if (prop < 0 || prop >= int(std::size(kSecondProps))) return;
    kSecondProps[size_t(prop)].draw(Pen{p, centre, size / 100}, pal);
}

}  // namespace contentpack
