#pragma once
// The group home's game icons, drawn in code: a rounded tile in the colour of the game's kind
// with the white glyph of the game's roster row (core/GameRoster.h); a slot without a row or
// glyph gets its kind's plain tile with a star.
#include "platform/gfx/Picture.h"

namespace grouphome {

// A square icon `size` pixels wide for game `order` of `kind` (0 Action, 1 Art, 2 Puzzle,
// 3 Multi). Made once per process for each request and shared.
eng::PictureRef GameIcon(int kind, int order, int size = 220);

}  // namespace grouphome
