/*
 * Walks from an object up through its parents, combining the enabled groups it meets.
 */
#include "platform/ui/OpacityGroup.h"

#include "platform/scene/Object.h"

namespace eng {

float GroupAlpha(const Object& o) {
    // Nested groups of 0.5 and 0.5 give 0.25; no group gives 1.
    float a = 1;
    for (const Object* p = &o; p; p = p->parent())
        for (auto& c : p->components())
            if (auto* g = dynamic_cast<const OpacityGroup*>(c.get()); g && g->enabled)
                a *= g->alpha;
    return a;
}

// One blocking ancestor is enough; an inner group cannot undo it.
bool GroupsInteractable(const Object& o) {
    for (const Object* p = &o; p; p = p->parent())
        for (auto& c : p->components())
            if (auto* g = dynamic_cast<const OpacityGroup*>(c.get());
                g && g->enabled && !g->interactable)
                return false;
    return true;
}

}  // namespace eng
