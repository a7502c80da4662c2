// The rows of the game slots whose game is not in this build yet. They keep the group home's
// entries (shown at 0.3, "NOT AVAILABLE YET"), the missions' candidates and the stars as the
// design has them. A game registers its own row beside its scene, which replaces the one
// here; moving in, take the row (and its glyph) along into the game's own files.
#include <cmath>

#include "core/GameRoster.h"

namespace {

using eng::Icon;
using eng::SpriteFactory;

void ChallengeGlyph(GlyphPen& g) {
    g.StampAt(SpriteFactory::MakeIcon(Icon::Trophy, g.g), g.c);
}

void ReversedGlyph(GlyphPen& g) {
    g.StampAt(SpriteFactory::MakeIcon(Icon::Replay, g.g), g.c);
}

GameRowRegistration Coming(GameRow row) {
    return GameRowRegistration(std::move(row), true);
}

const GameRowRegistration kComing[] = {
    Coming({.kind = 1,
            .order = 3,
            .title = "Music Challenge",
            .glyph = ChallengeGlyph,
            .stars = {5, 100, 300},
            .songsRequired = 20}),
    Coming({.kind = 1,
            .order = 5,
            .title = "Reversed Song",
            .glyph = ReversedGlyph,
            .stars = {10, 500, 3000},
            .songsRequired = 10}),
};

}  // namespace
