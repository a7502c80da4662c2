// The rows of the game slots whose game is not in this build yet. They keep the group home's
// entries (shown at 0.3, "NOT AVAILABLE YET"), the missions' candidates and the stars as the
// design has them. A game registers its own row beside its scene, which replaces the one
// here; moving in, take the row (and its glyph) along into the game's own files.
#include <cmath>

#include "core/GameRoster.h"

namespace {

using eng::SpriteFactory;
using eng::Vec2;

void SequenceGlyph(GlyphPen& g) {  // stops joined in order
    const Vec2 pts[] = {g.at(26, 68), g.at(46, 38), g.at(62, 62), g.at(76, 30)};
    for (int i = 0; i + 1 < 4; ++i) g.p.Line(pts[i], pts[i + 1], 5 * g.u, g.soft);
    for (const Vec2& q : pts) g.p.FillCircle(q, 8 * g.u, g.ink);
}

GameRowRegistration Coming(GameRow row) {
    return GameRowRegistration(std::move(row), true);
}

const GameRowRegistration kComing[] = {
    Coming({.kind = 1,
            .order = 1,
            .title = "Sequence Path",
            .glyph = SequenceGlyph,
            .stars = {10, 80, 200},
            .songsRequired = 23}),
};

}  // namespace
