#pragma once
// The round game's drawn pictures: the clock face behind the ring and the clock hand.
#include "core/GameGlyph.h"
#include "platform/gfx/Picture.h"

namespace round_art {

// A violet disc with twelve tick marks near its edge, `d` pixels across.
eng::PictureRef ClockFace(int d);
// The game's mark on the group home: a ball on its ring.
void Glyph(GlyphPen& g);

// A tapered hand pointing up (its tip at the top edge), w x h pixels.
eng::PictureRef ClockHand(int w, int h);

}  // namespace round_art
