#pragma once
// The cloud game's pictures, drawn once per process. World sizes live in the scene; these
// are pixels.
#include "core/GameGlyph.h"
#include "platform/gfx/Picture.h"

namespace cloud {

// A fluffy cloud, wider than tall, its flat-ish top where the avatar rolls.
eng::PictureRef CloudPicture();
// A little round monster that patrols the cloud's top.
eng::PictureRef PatrolKidPicture();
// A striped bar, the elevator.
eng::PictureRef ElevatorKidPicture();
// A bar with round ends and a hub, the turning kids; `variant` 1 is the one that turns back.
eng::PictureRef RotorKidPicture(int variant);
// The group home icon's glyph: a cloud.
void Glyph(GlyphPen& g);

}  // namespace cloud
