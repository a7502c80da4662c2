/*
 * Turns the caller's raw pointers into handles in a plain function, then passes them to a
 * coroutine that hides, shows and waits a frame.
 */
#include "games/common/SceneStart.h"

#include "games/common/GameServices.h"

namespace gamekit {

namespace {

// Parameters are taken by value so that they live in the coroutine's frame; a reference to the
// caller's local list would dangle after the first suspension.
eng::FrameTask RunSceneStart(std::vector<eng::ObjRef> screens, eng::ObjRef loading) {
    for (auto& s : screens)
        if (eng::Object* o = s.get()) o->SetActive(false);
    ShowOverlayElements({});
    if (eng::Object* l = loading.get()) l->SetActive(true);
    co_await eng::NextFrame();
}

}  // namespace

eng::FrameTask BeginSceneStart(const std::vector<eng::Object*>& screens, eng::Object* loading) {
    // Held by handle across the frame's wait: the scene may be left meanwhile.
    std::vector<eng::ObjRef> refs;
    for (eng::Object* s : screens)
        if (s) refs.push_back(s->ref());
    return RunSceneStart(std::move(refs), loading ? loading->ref() : eng::ObjRef());
}

// Hiding comes first, so a screen that is in both lists ends up shown.
void ShowOnly(const std::vector<eng::Object*>& screens, const std::vector<eng::Object*>& show) {
    for (eng::Object* s : screens)
        if (s) s->SetActive(false);
    for (eng::Object* s : show)
        if (s) s->SetActive(true);
}

}  // namespace gamekit
