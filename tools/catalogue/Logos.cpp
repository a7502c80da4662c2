/*
 * Paints a square badge for a group. PaintGroupLogo looks up the group's colour and glyph, lays
 * edge, fill, ring and dots over one another, and lets Emblem draw the glyph last. One ink, chosen
 * from the fill's brightness, serves ring, dots and glyph. Apart from a 2-pixel margin, lengths
 * are fractions of the side or of the emblem's radius, so the drawing scales with the size.
 */
#include "Logos.h"

#include <array>
#include <cmath>
#include <vector>

#include "content/CatalogueColours.h"
#include "platform/gfx/SpriteFactory.h"

using eng::Color;
using eng::Vec2;

namespace {

// Even points lie at radius r and odd ones at r * inner, each pi / n further clockwise from
// straight up when turn is 0. With n = 5 that makes 10 points, 36 degrees apart. The cosine is
// subtracted because y grows downwards.
std::vector<Vec2> StarPoints(Vec2 c, float r, int n, float inner, float turn) {
    std::vector<Vec2> pts;
    for (int i = 0; i < n * 2; ++i) {
        float a = turn + float(i) * eng::kPi / n;
        float rr = i % 2 ? r * inner : r;
        pts.push_back({c.x + rr * std::sin(a), c.y - rr * std::cos(a)});
    }
    return pts;
}

// Emblems are drawn in picture pixels (y down) around the centre c with radius r.
void Emblem(eng::Painter& p, int kind, Vec2 c, float r, Color ink) {
    namespace sdf = eng::sdf;
    // Kinds past the last glyph wrap round to the first ones.
    switch (kind % catalogue::kLogoGlyphs) {
        case 0: {  // star
            auto pts = StarPoints(c, r, 5, 0.45f, 0);
            p.FillPolygon(pts, ink);
            break;
        }
        case 1: {  // heart (the distance function has its tip at the origin, lobes up, y up)
            const float k = r * 1.5f;
            p.FillShape(
                [&](Vec2 q) {
                    // The pixel is brought into the heart's own scale, with y flipped, and the
                    // distance is multiplied by k to be in pixels again. The tip lands 0.55 * 1.5
                    // = 0.825 r below the centre.
                    return sdf::Heart(Vec2{(q.x - c.x) / k, (c.y + 0.55f * k - q.y) / k}) * k;
                },
                ink);
            break;
        }
        case 2: {  // crescent moon
            p.FillShape(
                [&](Vec2 q) {
                    // The disc taken away is shifted right and up, so the thick side of the
                    // crescent is at the lower left.
                    return sdf::Subtract(
                        sdf::Circle(q, c, r * 0.9f),
                        sdf::Circle(q, c + Vec2{r * 0.45f, -r * 0.25f}, r * 0.75f));
                },
                ink);
            break;
        }
        case 3: {  // crown
            std::vector<Vec2> pts{{c.x - r, c.y + r * 0.6f}, {c.x - r, c.y - r * 0.5f},
                                  {c.x - r * 0.5f, c.y},     {c.x, c.y - r * 0.8f},
                                  {c.x + r * 0.5f, c.y},     {c.x + r, c.y - r * 0.5f},
                                  {c.x + r, c.y + r * 0.6f}};
            p.FillPolygon(pts, ink);
            break;
        }
        case 4: {  // diamond
            std::vector<Vec2> pts{
                {c.x, c.y - r}, {c.x + r * 0.75f, c.y}, {c.x, c.y + r}, {c.x - r * 0.75f, c.y}};
            p.FillPolygon(pts, ink);
            break;
        }
        case 5: {  // lightning
            std::vector<Vec2> pts{
                {c.x + r * 0.2f, c.y - r},          {c.x - r * 0.6f, c.y + r * 0.15f},
                {c.x - r * 0.05f, c.y + r * 0.15f}, {c.x - r * 0.25f, c.y + r},
                {c.x + r * 0.6f, c.y - r * 0.2f},   {c.x + r * 0.05f, c.y - r * 0.2f}};
            p.FillPolygon(pts, ink);
            break;
        }
        case 6:  // flower: five petals around a heart
            for (int i = 0; i < 5; ++i) {
                float a = float(i) * 2 * eng::kPi / 5;
                p.FillCircle({c.x + r * 0.5f * std::sin(a), c.y - r * 0.5f * std::cos(a)},
                             r * 0.42f, ink);
            }
            p.FillCircle(c, r * 0.3f, ink.WithAlpha(0.6f));
            break;
        default: {  // music note
            p.FillShape(
                [&](Vec2 q) {
                    return sdf::Ellipse(q, c + Vec2{-r * 0.3f, r * 0.55f}, r * 0.38f, r * 0.28f);
                },
                ink);
            // The head's right edge is at -0.3 r + 0.38 r = 0.08 r, so a stem at 0.06 r overlaps
            // it without a gap.
            p.Line(c + Vec2{r * 0.06f, r * 0.55f}, c + Vec2{r * 0.06f, -r * 0.85f}, r * 0.14f, ink);
            p.Line(c + Vec2{r * 0.06f, -r * 0.85f}, c + Vec2{r * 0.6f, -r * 0.5f}, r * 0.16f, ink);
            break;
        }
    }
}

}  // namespace

eng::PictureRef PaintGroupLogo(int groupNumber, const std::string& groupName, int size) {
    auto pic = eng::MakePicture(size, size);
    pic->name = "logo " + groupName;
    const float s = float(size);
    // The badge is the group's official colour itself; the glyph tells like colours apart.
    const catalogue::LogoLook& look = catalogue::LogoLookOf(groupNumber);
    // A colour name that is not found gives a white badge, which then takes the dark ink.
    const Color main = catalogue::ColourByName(look.colour).value_or(Color::White());
    const float luma = 0.299f * main.r + 0.587f * main.g + 0.114f * main.b;
    // Light colours take a dark ink, so the glyph stays plain on ivory as on navy.
    const Color ink = luma > 0.62f ? Color::RGB(0x2B1A3D) : Color::White();
    const Color edge = eng::MixColors(main, Color::Black(), 0.25f);
    {
        eng::Painter p(*pic);
        p.Clear(Color::Clear());
        const float radius = s * 0.22f;
        p.FillShape(
            [&](Vec2 q) {
                return eng::sdf::Box(q, {s / 2, s / 2}, {s / 2 - 2, s / 2 - 2}, radius);
            },
            edge);
        const float rim = s * 0.03f;
        p.FillShape(
            [&](Vec2 q) {
                // Size and corner radius both shrink by the rim, so the band of edge colour is
                // equally wide round the corners. At size 256 the rim is 7.68 pixels.
                return eng::sdf::Box(q, {s / 2, s / 2}, {s / 2 - 2 - rim, s / 2 - 2 - rim},
                                     radius - rim);
            },
            main);
        // A ring and a pattern of dots whose count varies by group as well.
        p.Ring({s / 2, s / 2}, s * 0.36f, s * 0.025f, ink.WithAlpha(0.55f));
        // Group 4 has 7 dots and group 5 has 3 again. Adding the group number to the angle, in
        // radians, turns the pattern, so groups 0 and 5 still differ.
        const int dots = 3 + groupNumber % 5;
        for (int i = 0; i < dots; ++i) {
            float a = float(i) * 2 * eng::kPi / dots + groupNumber;
            // The dots reach 0.452 s from the centre: 115.7 pixels at size 256, inside the fill's
            // edge at 118.3.
            p.FillCircle({s / 2 + s * 0.43f * std::cos(a), s / 2 + s * 0.43f * std::sin(a)},
                         s * 0.022f, ink.WithAlpha(0.8f));
        }
        Emblem(p, look.glyph, {s / 2, s / 2}, s * 0.24f, ink);
    }
    return pic;
}
