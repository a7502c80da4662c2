#pragma once
// Plays a sequence of pictures on the image widget of its object, one picture every
// spritePerFrame frames (the first one on frame spritePerFrame after it starts).
#include <vector>

#include "platform/gfx/Picture.h"
#include "platform/scene/Component.h"

namespace eng {
class Image;
}

class UiImageAnimation : public eng::Component {
public:
    std::vector<eng::PictureRef> _AllSprites;
    int spritePerFrame = 6;
    bool _Loop = true;
    bool _ENABLE = true;  // off freezes the current picture; on continues from there
    bool destroyOnEnd = false;
    int index = 0;                // the next picture
    eng::Image* image = nullptr;  // found on the object when created
    int frame = 0;

    void OnCreate() override;
    void OnUpdate() override;
};
