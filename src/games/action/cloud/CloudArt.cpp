/*
 * Paints the cloud, its four kids and the menu glyph in code, from circles, boxes, polygons and
 * distance functions. Each picture getter keeps its result in a static slot, so the painting runs
 * on the first request and later calls share the same picture. Glyph keeps nothing: it draws
 * straight onto the caller's pen at the caller's scale.
 */
#include "games/action/cloud/CloudArt.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "games/common/DrawnPicture.h"
#include "platform/gfx/SpriteFactory.h"

namespace cloud {

using namespace eng;

namespace {

PictureRef DrawCloud() {
    return gamekit::DrawPicture(420, 180, "cloud", [&](Painter& p) {
        // Puffs along a flat base, highest in the middle and even on both sides, so a level cloud
        // looks level; the outline is their union, shaded from white on top to a cool blue-grey
        // underneath.
        struct Puff {
            float x, y, r;
        };
        // The centres mirror each other about x = 210, the middle of the picture: 72 pairs with
        // 348, and 140 with 280.
        const std::array<Puff, 5> puffs = {
            Puff{72, 100, 52}, {140, 78, 62}, {210, 70, 66}, {280, 78, 62}, {348, 100, 52}};
        // The distance to the nearest edge, negative inside. The base box spans x 20 to 400 and y
        // 98 to 170, and its bottom edge makes the flat underside.
        auto shape = [&](Vec2 q) {
            float d = sdf::Box(q, {210, 134}, {190, 36}, 36);
            for (const Puff& f : puffs) d = sdf::Union(d, sdf::Circle(q, {f.x, f.y}, f.r));
            return d;
        };
        // Sampling 6 pixels higher draws the same outline 6 pixels lower. It is painted first, so
        // only a soft strip shows below the cloud.
        p.FillShape([&](Vec2 q) { return shape({q.x, q.y - 6}); }, Color::RGB(0x5d7fb8, 0.3f));
        p.FillShapeWith(shape, [](Vec2 q, float d) {
            // The shade runs from 0 at y = 10 to 1 at y = 170, so y = 90 gets an even mix.
            const float t = std::clamp((q.y - 10) / 160.0f, 0.0f, 1.0f);
            Color c = MixColors(Color::RGB(0xffffff), Color::RGB(0xc9dcf5), t);
            // The outer 5 pixels are pulled toward a darker blue to form a rim.
            if (d > -5) c = MixColors(c, Color::RGB(0xa9c2e6), 0.6f);
            return c;
        });
        // Highlights on the upper puffs.
        p.FillCircle({128, 52}, 18, Color::White().WithAlpha(0.85f));
        p.FillCircle({200, 38}, 22, Color::White().WithAlpha(0.85f));
    });
}

PictureRef DrawPatrol() {
    return gamekit::DrawPicture(160, 160, "patrol kid", [&](Painter& p) {
        const Color body = Color::RGB(0xff5a5f), dark = Color::RGB(0xb8283a);
        // Spikes round a round body: it reads as something not to touch.
        for (int i = 0; i < 10; ++i) {
            // Ten spikes stand 36 degrees apart. Tips at radius 76 stay 4 pixels inside the
            // picture, and the bases at radius 50 lie under the dark disc of radius 56, so no gap
            // shows.
            const float a = kPi * 2 * float(i) / 10;
            const Vec2 tip{80 + 76 * std::cos(a), 80 + 76 * std::sin(a)};
            const Vec2 l{80 + 50 * std::cos(a - 0.3f), 80 + 50 * std::sin(a - 0.3f)};
            const Vec2 r{80 + 50 * std::cos(a + 0.3f), 80 + 50 * std::sin(a + 0.3f)};
            const std::array<Vec2, 3> tri = {tip, l, r};
            p.FillPolygon(tri, dark);
        }
        p.FillCircle({80, 80}, 56, dark);
        p.FillCircle({80, 80}, 50, body);
        const Color ink = Color::RGB(0x2a1f33);
        p.FillCircle({62, 72}, 13, Color::White());
        p.FillCircle({98, 72}, 13, Color::White());
        // The pupils sit 3 pixels inward and 3 down from the eye centres, which gives the stare.
        p.FillCircle({65, 75}, 6, ink);
        p.FillCircle({95, 75}, 6, ink);
        p.Line({58, 54}, {74, 60}, 6, ink);  // cross brows
        p.Line({102, 54}, {86, 60}, 6, ink);
        p.Line({64, 104}, {96, 104}, 6, ink);
    });
}

PictureRef DrawElevator() {
    return gamekit::DrawPicture(240, 60, "elevator kid", [&](Painter& p) {
        p.FillShapeWith(
            [](Vec2 q) {
                return sdf::Box(q, {120, 30}, {116, 26}, 14);
            },
            [](Vec2 q, float d) {
                if (d > -5) return Color::RGB(0x8a5a00);
                // Slanted stripes, 20 pixels of each colour. Adding 400, a multiple of 40, keeps
                // the value positive without shifting the pattern: x - y = -10 becomes 390,
                // remainder 30, dark. A negative remainder would count as yellow and widen that
                // stripe.
                const float band = std::fmod(q.x - q.y + 400.0f, 40.0f);
                return band < 20 ? Color::RGB(0xffc93c) : Color::RGB(0x2e2a33);
            });
    });
}

PictureRef DrawRotor(int variant) {
    constexpr int kW = 300, kH = 60;
    return gamekit::DrawPicture(kW, kH, "rotor kid " + std::to_string(variant), [&](Painter& p) {
        const Color bar = variant == 0 ? Color::RGB(0x9b6bff) : Color::RGB(0x3cc9a8);
        const Color edge = variant == 0 ? Color::RGB(0x5b35b8) : Color::RGB(0x1c7f6a);
        p.FillRoundedRect(2, 6, kW - 4, kH - 12, (kH - 12) / 2.0f, edge);
        p.FillRoundedRect(8, 12, kW - 16, kH - 24, (kH - 24) / 2.0f, bar);
        // The hub's radius of 26 is just over the bar's half height of 24, so it bulges slightly
        // past both edges.
        p.FillCircle({kW / 2.0f, kH / 2.0f}, 26, edge);
        p.FillCircle({kW / 2.0f, kH / 2.0f}, 14, Color::RGB(0xf4f1ea));
    });
}

// The slot must outlive the call, so each getter passes its own static.
PictureRef Once(PictureRef& slot, PictureRef (*draw)()) {
    if (!slot) slot = draw();
    return slot;
}

}  // namespace

PictureRef CloudPicture() {
    static PictureRef pic;
    return Once(pic, DrawCloud);
}

PictureRef PatrolKidPicture() {
    static PictureRef pic;
    return Once(pic, DrawPatrol);
}

PictureRef ElevatorKidPicture() {
    static PictureRef pic;
    return Once(pic, DrawElevator);
}

PictureRef RotorKidPicture(int variant) {
    static std::array<PictureRef, 2> made;
    // The lowest bit picks the slot, so any variant stays inside the array: 2 shares the picture
    // of 0, and 3 that of 1.
    PictureRef& pic = made[size_t(variant & 1)];
    if (!pic) pic = DrawRotor(variant & 1);
    return pic;
}

void Glyph(GlyphPen& g) {
    // Radii are multiplied by g.u so that they scale along with the positions from g.at.
    g.p.FillShape(
        [&](Vec2 q) {
            float d = sdf::Circle(q, g.at(40, 54), 15 * g.u);
            d = sdf::Union(d, sdf::Circle(q, g.at(58, 44), 19 * g.u));
            d = sdf::Union(d, sdf::Circle(q, g.at(72, 58), 12 * g.u));
            return sdf::Union(d, sdf::Box(q, g.at(55, 62), g.at(24, 8), 8 * g.u));
        },
        g.ink);
}

}  // namespace cloud
