#pragma once
// Moved to the shared game kit (games/common/SceneStart.h): these names stay for the action
// games written before it, and go once they have moved.
#include <vector>

#include "games/common/SceneStart.h"

namespace action {
using gamekit::ShowOnly;
inline eng::FrameTask BeginSceneStart(std::vector<eng::ObjRef> screens, eng::ObjRef loading) {
    std::vector<eng::Object*> live;
    for (const eng::ObjRef& s : screens)
        if (eng::Object* o = s.get()) live.push_back(o);
    return gamekit::BeginSceneStart(live, loading.get());
}
}  // namespace action
