#pragma once
// A backdrop that hangs behind a world scene and moves with its camera: a vertical two-colour
// gradient filling the view, with optional twinkles (stars) sprinkled over it.
#include "platform/scene/Math.h"

namespace eng {
class Object;
}

namespace games {

struct SkyLook {
    eng::Color top, bottom;
    int twinkles = 0;        // small stars drawn into the sky, at fixed places
    eng::Vec2 size{12, 20};  // world units, more than the view so a shake shows no edge
    int sortingOrder = -100;
};

// Adds the backdrop as a child of the camera's object, at the camera's middle.
eng::Object& MakeSkyBackdrop(eng::Object& camera, const SkyLook& look);

}  // namespace games
