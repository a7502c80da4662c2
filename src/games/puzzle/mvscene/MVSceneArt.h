#pragma once
// The MV scene puzzle's drawn pieces.
#include "platform/gfx/Picture.h"

namespace mvscene {

// A block: a square tile, opaque to its edges so the still never shows between blocks, with a
// darker rim and a lighter face that the tint colours. White shades, made once.
eng::PictureRef BlockPicture();

}  // namespace mvscene
