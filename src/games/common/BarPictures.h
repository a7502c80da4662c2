#pragma once
// Pictures of bars that games stretch over pieces of many sizes: one picture per size, drawn
// at a fixed pixel density so rounded ends stay round, made the first time a size is asked
// for and kept for the process.
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "platform/gfx/Picture.h"
#include "platform/gfx/SpriteFactory.h"
#include "platform/scene/Math.h"

namespace gamekit {

class BarPictures {
public:
    // `paint` draws a bar of w x h pixels whose centre is `half` (= w / 2, h / 2).
    using Paint = std::function<void(eng::Painter&, int w, int h, eng::Vec2 half)>;
    BarPictures(std::string name, float pixelsPerUnit, Paint paint)
        : name_(std::move(name)), pixelsPerUnit_(pixelsPerUnit), paint_(std::move(paint)) {}

    // The picture for a bar of `size` world units (at least 8 x 8 pixels).
    eng::PictureRef For(eng::Vec2 size);

private:
    std::string name_;
    float pixelsPerUnit_;
    Paint paint_;
    std::map<std::pair<int, int>, eng::PictureRef> made_;
};

}  // namespace gamekit
