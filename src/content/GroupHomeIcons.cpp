/*
 * Paints square game icons and keeps them for the life of the process. GameIcon looks up kind,
 * order and size in a locked table and calls Paint on a miss; Paint combines a tile in the kind's
 * colours with a glyph from the roster, in a picture whose drawing is handed to the sprite
 * factory.
 */
#include "content/GroupHomeIcons.h"

#include <array>
#include <cmath>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "core/GameRoster.h"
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

// Painted where the factory paints (on the workers during a scene's build).
PictureRef Paint(int kind, int order, int size) {
    // A kind outside 0 to 3, such as -1 or 7, takes the colours of kind 0 instead of reading past
    // the table.
    const KindLook& look = kKinds[size_t(kind < 0 || kind > 3 ? 0 : kind)];
    eng::PanelStyle tile;
    tile.radius = size * 0.22f;
    tile.fill = look.top;
    tile.fillBottom = look.bottom;
    tile.border = Color::White().WithAlpha(0.35f);
    tile.borderWidth = size * 0.02f;
    PictureRef base = SpriteFactory::Panel(size, size, tile);
    const GameRow* row = GameRoster::Row(kind, order);
    const GlyphDraw glyph = row ? row->glyph : nullptr;
    // Everything is captured by value because the drawing may run after this function has
    // returned, possibly on another thread.
    return SpriteFactory::Later(
        size, size, "game icon " + std::to_string(kind) + "/" + std::to_string(order),
        [base, glyph, size](eng::Picture& pic) {
            pic = *base;  // the factory's pictures stay read-only
            Painter p(pic);
            GlyphPen pen(p, float(size));
            // A soft light in the upper half gives the tile some depth.
            pen.StampAt(SpriteFactory::SoftCircle(int(size * 0.9f)), {size * 0.5f, size * 0.3f},
                        Color::White().WithAlpha(0.18f));
            if (glyph) {
                glyph(pen);
            } else {
                pen.StampAt(SpriteFactory::Star(pen.g), pen.c);
            }
        });
}

}  // namespace

PictureRef GameIcon(int kind, int order, int size) {
    static std::mutex lock;
    static std::map<std::array<int, 3>, PictureRef> made;
    std::lock_guard<std::mutex> guard(lock);
    // A new key gets a null entry, filled through the same reference. The lock is held throughout,
    // so two callers asking for the same icon cannot both create it.
    PictureRef& slot = made[{kind, order, size}];
    if (!slot) slot = Paint(kind, order, size);
    return slot;
}

}  // namespace grouphome
