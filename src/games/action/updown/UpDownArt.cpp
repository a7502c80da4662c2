/*
 * Paints the monsters, the coin and the lane in code, in pixels with y running down from the top.
 * Each picture function holds its result in a function-local static: the first request paints it
 * and later ones hand back the same picture. Monsters and the coin are painted by helpers in the
 * unnamed namespace, the lane in its own function. Later shapes cover earlier ones, so the order
 * of the calls inside a drawing matters.
 */
#include "games/action/updown/UpDownArt.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "games/common/DrawnPicture.h"
#include "platform/gfx/SpriteFactory.h"

namespace updown {

using namespace eng;

namespace {

struct MonsterColours {
    uint32_t body, belly, shade;
};
// One row for each variant: raising kMonsterVariants without adding a row leaves the new one
// zeroed, which paints a black monster.
constexpr std::array<MonsterColours, kMonsterVariants> kMonsterColours = {
    MonsterColours{0x8f5bff, 0xc6a8ff, 0x5a2fc0},  // violet
    MonsterColours{0x3fcf8e, 0x9df0c6, 0x1f8f5c},  // mint
    MonsterColours{0xff7a45, 0xffc29e, 0xc24a1c},  // orange
};

PictureRef DrawMonster(int variant) {
    constexpr int kW = 176, kH = 152;
    const MonsterColours& c = kMonsterColours[size_t(variant) % kMonsterColours.size()];
    return gamekit::DrawPicture(kW, kH, "monster " + std::to_string(variant), [&](Painter& p) {
        const Color body = Color::RGB(c.body), shade = Color::RGB(c.shade);
        const Color ink = Color::RGB(0x1d1020), white = Color::RGB(0xfdfbff);
        // Two horns, then the round body over them, lit from the upper left.
        for (float x : {58.0f, 112.0f}) {
            // The base of each horn, at y 44, lies inside the body, whose top reaches y 22, so the
            // body hides it and only the point shows.
            const std::array<Vec2, 3> horn = {Vec2{x - 14, 44}, {x + 14, 44}, {x + 6, 8}};
            p.FillPolygon(horn, Color::RGB(0xffe28a));
        }
        p.FillShapeWith(
            [&](Vec2 q) {
                return sdf::Ellipse(q, {86, 84}, 76, 62);
            },
            [&](Vec2 q, float d) {
                // t runs from 0 at y 30 to 1 at y 140; halfway, at y 85, it is 0.5 and the shade's
                // part is 0.35.
                const float t = std::clamp((q.y - 30) / 110, 0.0f, 1.0f);
                Color col = MixColors(body, shade, t * 0.7f);
                // d is the signed distance to the outline, negative inside, so this darkens a rim
                // 5 pixels wide.
                if (d > -5) col = MixColors(col, shade, 0.6f);
                return col;
            });
        p.FillShape(
            [&](Vec2 q) {
                return sdf::Ellipse(q, {92, 104}, 42, 30);
            },
            Color::RGB(c.belly, 0.8f));
        // Feet, and a little arm pointing the way it runs.
        p.FillRoundedRect(46, 132, 30, 18, 9, shade);
        p.FillRoundedRect(100, 132, 30, 18, 9, shade);
        p.FillRoundedRect(148, 88, 26, 16, 8, shade);
        // Big eyes looking ahead (+x), and a grin with two teeth.
        for (float x : {96.0f, 138.0f}) {
            p.FillCircle({x, 64}, 17, white);
            p.FillCircle({x + 6, 66}, 8, ink);
            p.FillCircle({x + 8, 62}, 2.5f, white);
        }
        p.FillShape([&](Vec2 q) { return sdf::Ellipse(q, {122, 100}, 26, 12); }, ink);
        p.FillRect(110, 90, 8, 9, white);
        p.FillRect(126, 90, 8, 9, white);
    });
}

PictureRef DrawCoin() {
    constexpr int kS = 160;
    constexpr float c = kS / 2.0f;
    return gamekit::DrawPicture(kS, kS, "coin", [&](Painter& p) {
        const Color rim = Color::RGB(0xd99a1e), face = Color::RGB(0xffd23f);
        p.FillCircle({c, c}, c - 2, rim);
        p.FillShapeWith(
            [&](Vec2 q) {
                return sdf::Circle(q, {c, c}, c - 14);
            },
            [&](Vec2 q, float) {
                const float t = std::clamp((q.y - 20) / 120, 0.0f, 1.0f);
                return MixColors(Color::RGB(0xfff0a0), face, t);
            });
        p.Ring({c, c}, c - 24, 4, Color::RGB(0xe8ad2a, 0.8f));
        // A five-pointed star in the middle.
        std::array<Vec2, 10> star{};
        for (int i = 0; i < 10; ++i) {
            // Ten corners, 36 degrees apart, alternate between radius 40 and 17. The first is at
            // -90 degrees, which points up as y runs down: it lands at (80, 42).
            const float a = kPi * float(i) / 5 - kPi / 2;
            const float r = i % 2 == 0 ? 40.0f : 17.0f;
            star[size_t(i)] = {c + r * std::cos(a), c + 2 + r * std::sin(a)};
        }
        p.FillPolygon(star, Color::RGB(0xe39b16));
        // The shine on the upper left.
        p.FillShape(
            [&](Vec2 q) {
                return sdf::Ellipse(q, {54, 46}, 22, 12);
            },
            Color::RGB(0xffffff, 0.55f));
    });
}

}  // namespace

// Only the first call's arguments shape the picture; later calls return it whatever they pass.
PictureRef LanePicture(int w, int h, float dash, float padFromEnd, float padSize) {
    static PictureRef pic;
    if (pic) return pic;
    const float fw = float(w), fh = float(h), mid = fw / 2;
    pic = gamekit::DrawPicture(w, h, "lane", [&](Painter& p) {
        p.FillRoundedRect(0, 0, fw, fh, mid, Color::RGB(0xc9b6e4, 0.12f));
        const float dashLength = dash * 0.45f;
        // The start is counted back from the middle, so that one dash is centred there. With h
        // 594, padFromEnd 57 and dash 40, floor(240 / 40) gives 6 steps: the first dash is at 297
        // - 240 = 57 and the seventh at 297.
        for (float y = fh / 2 - dash * std::floor((fh / 2 - padFromEnd) / dash);
             y < fh - padFromEnd; y += dash)
            p.FillRoundedRect(mid - 2.5f, y - dashLength / 2, 5, dashLength, 2.5f,
                              Color::RGB(0xc9b6e4, 0.25f));
        for (float y : {padFromEnd, fh - padFromEnd}) {
            p.FillShapeWith(
                [&](Vec2 q) {
                    return sdf::Circle(q, {mid, y}, padSize);
                },
                [&](Vec2 q, float) {
                    const float t = sdf::Length(q - Vec2{mid, y}) / padSize;
                    return Color::RGB(0xff4f9a, 0.22f * (1 - t));
                });
            p.Ring({mid, y}, padSize * 0.58f, 3, Color::RGB(0xff9ccb, 0.45f));
        }
    });
    return pic;
}

PictureRef MonsterPicture(int variant) {
    static std::array<PictureRef, kMonsterVariants> pics;
    // A reference into the static array, so the picture painted below stays in its slot. Variants
    // wrap: 4 shares slot 1.
    PictureRef& pic = pics[size_t(variant) % pics.size()];
    if (!pic) pic = DrawMonster(variant);
    return pic;
}

PictureRef CoinPicture() {
    static PictureRef pic;
    if (!pic) pic = DrawCoin();
    return pic;
}

void Glyph(GlyphPen& g) {
    g.StampAt(SpriteFactory::Arrow(int(float(g.g) * 0.62f), Direction::Up), g.at(50, 32));
    g.StampAt(SpriteFactory::Arrow(int(float(g.g) * 0.62f), Direction::Down), g.at(50, 68));
}

}  // namespace updown
