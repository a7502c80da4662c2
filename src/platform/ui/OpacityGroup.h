#pragma once
// Opacity and interaction for a whole subtree: an entry that is not playable is drawn at 0.3.
#include "platform/scene/Component.h"

namespace eng {

class Object;

class OpacityGroup : public Component {
public:
    float alpha = 1;
    // False: buttons below ignore taps (and show their disabled tint).
    bool interactable = true;
    // False: nothing below is hit, so taps go to whatever lies underneath.
    bool blocksRaycasts = true;
};

// Product of the enabled groups' alpha from `o` up to its root.
float GroupAlpha(const Object& o);
// False when an enabled group on `o` or above is not interactable.
bool GroupsInteractable(const Object& o);

}  // namespace eng
