#pragma once
// A picture a game draws by code once: made at its size, named (the name shows in the
// renderer's logs), painted, and handed out as a shared picture.
#include <functional>
#include <string>

#include "platform/gfx/Picture.h"
#include "platform/gfx/SpriteFactory.h"

namespace gamekit {

eng::PictureRef DrawPicture(int w, int h, const std::string& name,
                            const std::function<void(eng::Painter&)>& paint);

}  // namespace gamekit
