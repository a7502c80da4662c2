/*
 * Looks a bar up by its size in whole pixels and paints it only on a miss.
 */
#include "games/common/BarPictures.h"

#include <algorithm>

namespace gamekit {

eng::PictureRef BarPictures::For(eng::Vec2 size) {
    const int w = std::max(8, int(size.x * pixelsPerUnit_));
    const int h = std::max(8, int(size.y * pixelsPerUnit_));
    // A reference into the map, so assigning the new picture below also stores it.
    eng::PictureRef& pic = made_[{w, h}];
    if (pic) return pic;
    pic = eng::MakePicture(w, h);
    pic->name = name_;
    eng::Painter p(*pic);
    paint_(p, w, h, {float(w) * 0.5f, float(h) * 0.5f});
    return pic;
}

}  // namespace gamekit
