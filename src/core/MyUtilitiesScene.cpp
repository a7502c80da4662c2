// Scene changes of MyUtilities. Loads take effect at the end of the frame.
#include "core/MyUtilities.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"

namespace {
// Gives the scene helpers below the running engine, or logs an error and returns null so that they
// do nothing.
eng::Engine* CurrentEngine() {
    eng::Engine* e = eng::Engine::Current();
    if (!e) eng::log::Error("scene", "no engine is running; the scene change is dropped");
    return e;
}
}  // namespace

void MyUtilities::ToAScene(const std::string& scn) {
    if (eng::Engine* e = CurrentEngine()) e->LoadScene(scn);
}

void MyUtilities::ReplayCurrentScene() {
    if (eng::Engine* e = CurrentEngine()) {
        // A current scene without a name is not reloaded.
        if (!e->sceneName().empty()) e->LoadScene(e->sceneName());
    }
}

void MyUtilities::BackToHome() {
    if (eng::Engine* e = CurrentEngine()) {
        e->UnloadUnusedAssets();
        // Home is loaded by index 0, not by name.
        e->LoadScene(0);
    }
}
