#pragma once
// Small helpers for the scene references the foundation components hold: lists of objects set
// by the scene builder, where an entry may be missing or already gone.
#include <vector>

#include "platform/scene/Object.h"

namespace core_refs {

// Shows or hides entry `i`; a missing entry, or an index outside the list, is skipped.
inline void SetActiveAt(const std::vector<eng::ObjRef>& list, int i, bool on) {
    if (i < 0 || size_t(i) >= list.size()) return;
    if (eng::Object* o = list[size_t(i)].get()) o->SetActive(on);
}

template <class T>
T* At(const std::vector<T*>& list, int i) {
    return i >= 0 && size_t(i) < list.size() ? list[size_t(i)] : nullptr;
}

}  // namespace core_refs
