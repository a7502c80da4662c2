#include "content/GroupHomeIcons.h"

#include <array>
#include <cmath>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/gfx/SpriteFactory.h"

namespace grouphome {

namespace {

using eng::Color;
using eng::Painter;
using eng::PictureRef;
using eng::SpriteFactory;
using eng::Vec2;

struct KindLook {
    Color top, bottom;
};
constexpr std::array<KindLook, 4> kKinds = {{
    {Color::RGB(0xff78b4), Color::RGB(0xc8307a)},  // Action
    {Color::RGB(0xa57bff), Color::RGB(0x6034c4)},  // Art
    {Color::RGB(0xff9d7a), Color::RGB(0xd84f78)},  // Puzzle
    {Color::RGB(0x7f93ff), Color::RGB(0x4b36b8)},  // Multi
}};
const Color kGlyph = Color::White();

// Blends a sprite-factory picture (white shapes) onto the icon at (x, y), tinted.
void Stamp(Painter& p, const PictureRef& glyph, float x, float y, Color tint = kGlyph) {
    if (!glyph) return;
    const int ox = int(x + 0.5f), oy = int(y + 0.5f);
    for (int gy = 0; gy < glyph->height(); ++gy)
        for (int gx = 0; gx < glyph->width(); ++gx) {
            const Color c = glyph->GetPixel(gx, gy);
            if (c.a <= 0) continue;
            p.BlendPixel(ox + gx, oy + gy, {c.r * tint.r, c.g * tint.g, c.b * tint.b, tint.a}, c.a);
        }
}
// Same, centred on a point.
void StampAt(Painter& p, const PictureRef& glyph, Vec2 centre, Color tint = kGlyph) {
    if (glyph)
        Stamp(p, glyph, centre.x - glyph->width() / 2.0f, centre.y - glyph->height() / 2.0f, tint);
}

void DrawGlyph(Painter& p, int kind, int order, float s) {
    const Vec2 c{s / 2, s / 2};
    const float u = s / 100;  // glyphs are laid out on a 100-unit square
    const int g = int(s * 0.5f);
    const Color soft = kGlyph.WithAlpha(0.55f);
    auto at = [&](float x, float y) { return Vec2{x * u, y * u}; };
    if (kind == 0) {
        switch (order) {
            case 0:  // round game: a ball on its ring
                p.Ring(c, 27 * u, 6 * u, kGlyph);
                p.FillCircle(at(69, 31), 9 * u, kGlyph);
                return;
            case 1:  // duet: two partners
                p.FillCircle(at(38, 50), 16 * u, kGlyph);
                p.Ring(at(64, 50), 14 * u, 6 * u, kGlyph);
                return;
            case 2:  // cloud
                p.FillShape(
                    [&](Vec2 q) {
                        float d = eng::sdf::Circle(q, at(40, 54), 15 * u);
                        d = eng::sdf::Union(d, eng::sdf::Circle(q, at(58, 44), 19 * u));
                        d = eng::sdf::Union(d, eng::sdf::Circle(q, at(72, 58), 12 * u));
                        return eng::sdf::Union(d, eng::sdf::Box(q, at(55, 62), at(24, 8), 8 * u));
                    },
                    kGlyph);
                return;
            case 3:  // up-down
                StampAt(p, SpriteFactory::Arrow(int(g * 0.62f), eng::Direction::Up), at(50, 32));
                StampAt(p, SpriteFactory::Arrow(int(g * 0.62f), eng::Direction::Down), at(50, 68));
                return;
            case 4:  // heart pick
                StampAt(p, SpriteFactory::Heart(g), c);
                return;
            case 5: {  // zigzag
                const Vec2 pts[] = {at(24, 70), at(40, 36), at(56, 64), at(74, 30)};
                for (int i = 0; i + 1 < 4; ++i) p.Line(pts[i], pts[i + 1], 8 * u, kGlyph);
                p.FillCircle(at(74, 30), 8 * u, kGlyph);
                return;
            }
            case 6:  // planet with its ring
                p.FillCircle(c, 17 * u, kGlyph);
                p.FillShape(
                    [&](Vec2 q) {
                        float ring =
                            eng::sdf::Outline(eng::sdf::Ellipse(q, c, 33 * u, 11 * u), 5 * u);
                        // The ring passes behind the planet's upper half.
                        if (q.y < c.y)
                            ring = eng::sdf::Subtract(ring, eng::sdf::Circle(q, c, 20 * u));
                        return ring;
                    },
                    kGlyph);
                return;
            case 7:  // lane game: three lanes and a runner
                for (float x : {30.0f, 50.0f, 70.0f}) p.Line(at(x, 24), at(x, 76), 4 * u, soft);
                p.FillCircle(at(50, 60), 10 * u, kGlyph);
                StampAt(p, SpriteFactory::Arrow(int(g * 0.4f), eng::Direction::Up), at(50, 34));
                return;
            case 8:  // jumpy: a jump above a ledge
                p.FillRoundedRect(26 * u, 70 * u, 48 * u, 8 * u, 4 * u, kGlyph);
                p.FillCircle(at(50, 50), 11 * u, kGlyph);
                StampAt(p, SpriteFactory::Arrow(int(g * 0.4f), eng::Direction::Up), at(50, 26));
                return;
            default:
                break;
        }
    } else if (kind == 1) {
        switch (order) {
            case 0:  // music quiz
                StampAt(p, SpriteFactory::MakeIcon(eng::Icon::Music, g), c);
                return;
            case 1: {  // sequence path: stops joined in order
                const Vec2 pts[] = {at(26, 68), at(46, 38), at(62, 62), at(76, 30)};
                for (int i = 0; i + 1 < 4; ++i) p.Line(pts[i], pts[i + 1], 5 * u, soft);
                for (const Vec2& q : pts) p.FillCircle(q, 8 * u, kGlyph);
                return;
            }
            case 2:  // song wheel
                p.Ring(c, 28 * u, 6 * u, kGlyph);
                for (int i = 0; i < 4; ++i) {
                    const float a = i * 3.14159265f / 4;
                    const Vec2 d{std::cos(a) * 25 * u, std::sin(a) * 25 * u};
                    p.Line(c - d, c + d, 4 * u, kGlyph);
                }
                p.FillCircle(c, 7 * u, kGlyph);
                return;
            case 3:  // music challenge
                StampAt(p, SpriteFactory::MakeIcon(eng::Icon::Trophy, g), c);
                return;
            case 4: {  // cocktail glass
                const Vec2 bowl[] = {at(28, 28), at(72, 28), at(50, 54)};
                p.FillPolygon(bowl, kGlyph);
                p.Line(at(50, 52), at(50, 72), 5 * u, kGlyph);
                p.Line(at(38, 74), at(62, 74), 5 * u, kGlyph);
                p.FillCircle(at(66, 24), 6 * u, soft);
                return;
            }
            case 5:  // reversed song
                StampAt(p, SpriteFactory::MakeIcon(eng::Icon::Replay, g), c);
                return;
            default:
                break;
        }
    } else if (kind == 2 && order == 0) {  // MV scene puzzle
        StampAt(p, SpriteFactory::MakeIcon(eng::Icon::Photo, g), c);
        return;
    } else if (kind == 3 && order == 0) {  // two-player song duel
        StampAt(p, SpriteFactory::MakeIcon(eng::Icon::Music, int(g * 0.7f)), at(36, 44));
        StampAt(p, SpriteFactory::MakeIcon(eng::Icon::Music, int(g * 0.7f)), at(64, 58), soft);
        return;
    }
    StampAt(p, SpriteFactory::Star(g), c);
}

PictureRef Paint(int kind, int order, int size) {
    const KindLook& look = kKinds[size_t(kind < 0 || kind > 3 ? 0 : kind)];
    eng::PanelStyle tile;
    tile.radius = size * 0.22f;
    tile.fill = look.top;
    tile.fillBottom = look.bottom;
    tile.border = Color::White().WithAlpha(0.35f);
    tile.borderWidth = size * 0.02f;
    PictureRef base = SpriteFactory::Panel(size, size, tile);
    auto pic = std::make_shared<eng::Picture>(*base);  // the factory's pictures stay read-only
    pic->name = "game icon " + std::to_string(kind) + "/" + std::to_string(order);
    {
        Painter p(*pic);
        // A soft light in the upper half gives the tile some depth.
        StampAt(p, SpriteFactory::SoftCircle(int(size * 0.9f)), {size * 0.5f, size * 0.3f},
                Color::White().WithAlpha(0.18f));
        DrawGlyph(p, kind, order, float(size));
    }
    return pic;
}

}  // namespace

PictureRef GameIcon(int kind, int order, int size) {
    static std::mutex lock;
    static std::map<std::array<int, 3>, PictureRef> made;
    std::lock_guard<std::mutex> guard(lock);
    PictureRef& slot = made[{kind, order, size}];
    if (!slot) slot = Paint(kind, order, size);
    return slot;
}

}  // namespace grouphome
