#pragma once
// The zigzag game's pictures, drawn once per process, white and grey so that the path's
// colours tint them. World sizes live in the scene; these are pixels.
#include "core/GameGlyph.h"
#include "platform/gfx/Picture.h"

namespace zigzag {

// Pixels per world unit of the block picture.
inline constexpr float kArtPixelsPerUnit = 200;

// A block seen from above and a little in front: a square top face standing on one corner
// (a diamond `diagonal` units across), with its two lower sides `depth` units deep below it.
eng::PictureRef BlockPicture(float diagonal, float depth);
// The group home icon's glyph: a zigzag line ending in a ball.
void Glyph(GlyphPen& g);

}  // namespace zigzag
