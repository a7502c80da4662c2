#pragma once
// The duet game's pictures, drawn once per process: glowing bars for the obstacle pieces
// (white, painted by their group), the spinner's hub and sparkles. World sizes live in the
// scene; these are pixels.
#include "platform/gfx/Picture.h"
#include "platform/scene/Math.h"

namespace duet {

// A bar of `size` world units: rounded, with a bright rim and a soft glow band inside.
eng::PictureRef BarPicture(eng::Vec2 size);
eng::PictureRef HubPicture();
eng::PictureRef SparklePicture();

}  // namespace duet
