#pragma once
// The planet game's pictures, drawn once per process, white and grey so that the scene's
// colours tint them. World sizes live in the scene; these are pixels.
#include "core/GameGlyph.h"
#include "platform/gfx/Picture.h"

namespace planet {

// A round planet lit from the upper left, with a few craters.
eng::PictureRef PlanetPicture();
// The launch arrow: a chevron pointing up, away from the planet.
eng::PictureRef ArrowPicture();
// The trap's mark.
eng::PictureRef SkullPicture();
// The group home icon's glyph: a planet with its ring.
void Glyph(GlyphPen& g);

}  // namespace planet
