#pragma once
// The song wheel's pictures, drawn once per size and kept: the outer wheel with its rim of
// lights, one 60-degree segment, and the pointer.
#include "platform/gfx/Picture.h"
#include "platform/scene/Math.h"

namespace songwheel {

// The colour and label colour of segment i (six, in order round the wheel).
eng::Color SegmentColour(int i);
eng::Color SegmentLabelColour(int i);

// The outer wheel, `d` pixels across: a gold rim set with lights around a dark face.
eng::PictureRef WheelPicture(int d);
// A segment of `degrees` for radius `r`: its tip at the bottom middle of an r x r picture,
// opening upwards, lighter towards the rim, with thin light edges so neighbours read apart.
eng::PictureRef SegmentPicture(int r, float degrees, eng::Color colour);
// The pointer: a gold drop pointing down, `w` x `h` pixels.
eng::PictureRef PointerPicture(int w, int h);

}  // namespace songwheel
