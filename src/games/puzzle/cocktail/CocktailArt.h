#pragma once
// The cocktail's pictures: the glass the three songs are mixed in, drawn once per size.
#include "platform/gfx/Picture.h"

namespace cocktail {

// A cocktail glass, `w` x `h` pixels: a wide bowl on a stem and foot, white on clear so a
// widget can tint it; the bowl's inside is left clear for the drink drawn behind it.
eng::PictureRef GlassPicture(int w, int h);
// The drink: the bowl's inside only, white, to be tinted.
eng::PictureRef DrinkPicture(int w, int h);

}  // namespace cocktail
