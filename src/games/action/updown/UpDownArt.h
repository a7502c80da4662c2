#pragma once
// The up-down game's pictures, drawn once per process. Canvas sizes live in the scene; these
// are pixels.
#include "core/GameGlyph.h"
#include "platform/gfx/Picture.h"

namespace updown {

inline constexpr int kMonsterVariants = 3;

// A round little monster facing right (+x), in one of the variants' colours.
eng::PictureRef MonsterPicture(int variant);
// A gold coin seen face on, with a star stamped in it.
eng::PictureRef CoinPicture();
// The lane the avatar runs in, `w` x `h` pixels: a soft rounded strip with dashes down its
// middle every `dash` pixels and a ring at each end, `padFromEnd` in, where the coin sits.
eng::PictureRef LanePicture(int w, int h, float dash, float padFromEnd, float padSize);
// The group home icon's glyph: an arrow up over an arrow down.
void Glyph(GlyphPen& g);

}  // namespace updown
