/*
 * Allocates and names a picture, then runs the caller's paint callback on it.
 */
#include "games/common/DrawnPicture.h"

namespace gamekit {

eng::PictureRef DrawPicture(int w, int h, const std::string& name,
                            const std::function<void(eng::Painter&)>& paint) {
    eng::PictureRef pic = eng::MakePicture(w, h);
    pic->name = name;
    {
        // Scoped so that the painter is gone before the picture is returned.
        eng::Painter p(*pic);
        paint(p);
    }
    return pic;
}

}  // namespace gamekit
