#pragma once
// The jumpy game's pictures, drawn once per process: candy-striped bars for the obstacle
// pieces (in greys, painted by their group), a rivet for the rotors' hubs and soft clouds for
// the groups' background. World sizes live in the scene; these are pixels.
#include "platform/gfx/Picture.h"
#include "platform/scene/Math.h"

namespace jumpy {

eng::PictureRef StripedBar(eng::Vec2 size);
eng::PictureRef RivetPicture();
eng::PictureRef CloudPicture();

}  // namespace jumpy
