/*
 * Steps through a list of pictures by counting updates, and at the end starts over, stays on the
 * last picture or destroys its own object.
 */
#include "core/UiImageAnimation.h"

#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/ui/Image.h"

void UiImageAnimation::OnCreate() {
    image = object().get<eng::Image>();
}

void UiImageAnimation::OnUpdate() {
    const int count = int(_AllSprites.size());
    if (!_ENABLE || count == 0) return;
    // A run without looping leaves index at count, which stops it here with the last picture
    // showing.
    if (!_Loop && index >= count) return;
    if (++frame < spritePerFrame) return;
    if (index < 0 || index >= count) index = 0;  // moved by hand past the sequence
    if (!image) image = object().get<eng::Image>();
    if (image) image->picture = _AllSprites[size_t(index)];
    frame = 0;
    ++index;
    if (index >= count) {
        if (_Loop) index = 0;
        if (destroyOnEnd) engine().Destroy(object());
    }
}
