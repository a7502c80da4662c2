#pragma once
// The twelve sign pictures of the horoscope panel, drawn by code in the screens' colours: a
// violet disc edged in pink with the sign's glyph in white. Index in sign order (0 Aries ..
// 11 Pisces); the pictures are made once per size and shared.
#include "platform/gfx/Picture.h"

eng::PictureRef ZodiacSignPicture(int index, int size);
