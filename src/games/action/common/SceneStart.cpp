/*
 * Clears the screens and overlay behind the loading panel for one frame, and switches between sets
 * of screens.
 */
#include "games/action/common/SceneStart.h"

#include "games/action/common/ActionShared.h"

namespace action {

eng::FrameTask BeginSceneStart(std::vector<eng::ObjRef> screens, eng::ObjRef loading) {
    for (auto& s : screens)
        if (eng::Object* o = s.get()) o->SetActive(false);
    if (eng::Object* l = loading.get()) l->SetActive(false);
    ShowOverlayElements({});
    if (eng::Object* l = loading.get()) l->SetActive(true);
    co_await eng::NextFrame();
}

// Hides before it shows, so an object in both lists ends up active; null entries are skipped.
void ShowOnly(const std::vector<eng::Object*>& screens, const std::vector<eng::Object*>& show) {
    for (eng::Object* s : screens)
        if (s) s->SetActive(false);
    for (eng::Object* s : show)
        if (s) s->SetActive(true);
}

}  // namespace action
