#include "platform/headless/HeadlessApp.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioDevice.h"
#include "platform/gfx/Graphics.h"
#include "platform/scene/Log.h"
#include "platform/scene/Workers.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiQuery.h"

namespace eng {

HeadlessApp::HeadlessApp(Vec2 screenSize, bool draw) : graphics_(screenSize) {
    // No device thread: the mixer advances its players with the game clock.
    engine_.service<AudioDevice>().realtime = false;
    engine_.input().SetScreenSize(screenSize);
    if (draw)
        drawHook_ = engine_.AddHook(Phase::Draw, [this](float) {
            engine_.service<DrawLayers>().DrawAll(graphics_);
            graphics_.SetClip(nullptr);
        });
}

HeadlessApp::~HeadlessApp() {
    // The hook captures this and draws into graphics_, which is destroyed before engine_, so it
    // has to go while both are alive. Zero means that no hook was installed.
    if (drawHook_) engine_.RemoveHook(drawHook_);
}

bool HeadlessApp::Start(std::string_view sceneName) {
    if (!FindScene(sceneName)) {
        log::Error("headless", "no scene named '" + std::string(sceneName) + "'");
        return false;
    }
    engine_.LoadSceneNow(sceneName);
    return true;
}

bool HeadlessApp::Start(int sceneNumber) {
    const SceneInfo* s = FindScene(sceneNumber);
    if (!s) {
        log::Error("headless", "no scene number " + std::to_string(sceneNumber));
        return false;
    }
    engine_.LoadSceneNow(s->name);
    return true;
}

void HeadlessApp::Start(std::string name, const SceneBuildFn& build) {
    engine_.LoadSceneNow(std::move(name), build);
}

void HeadlessApp::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        if (waitForWorkers)
            if (Workers* w = engine_.findService<Workers>()) w->Drain();
        engine_.Frame(kFrameTime);
        ++frames_;
    }
}

// A part frame counts as a whole one: 0.51 s is 30.6 frame times, so 31 frames run. Zero or
// negative time runs none.
void HeadlessApp::Seconds(float s) {
    // The small allowance keeps 0.5 s at 30 frames despite float rounding.
    Frames(std::max(0, int(std::ceil(s / kFrameTime - 1e-3f))));
}

bool HeadlessApp::RunUntil(const std::function<bool()>& done, float maxSeconds) {
    const int limit = int(std::ceil(maxSeconds / kFrameTime));
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        Frames(1);
    }
    // The last look catches a condition met by the final frame. With maxSeconds at 0 no frame runs
    // and this check alone decides.
    return done();
}

void HeadlessApp::Press(PointerId id, Vec2 p) {
    engine_.input().Press(id, p);
}
void HeadlessApp::Move(PointerId id, Vec2 p) {
    engine_.input().Move(id, p);
}
void HeadlessApp::Release(PointerId id, Vec2 p) {
    engine_.input().Release(id, p);
}
void HeadlessApp::KeyDown(Key k) {
    engine_.input().KeyPress(k);
}
void HeadlessApp::KeyUp(Key k) {
    engine_.input().KeyRelease(k);
}

// Press and release need a frame each, or both would fall into the same one. The second frame lets
// the release take effect before the caller looks.
void HeadlessApp::Tap(Vec2 p) {
    Press(p);
    Frames(1);
    Release(p);
    Frames(1);
}

void HeadlessApp::Drag(Vec2 from, Vec2 to, int steps) {
    // At least one move is made, so the pointer reaches `to` before the release.
    steps = std::max(1, steps);
    Press(from);
    Frames(1);
    for (int i = 1; i <= steps; ++i) {
        // Each point is measured from `from`, so rounding does not add up. Dragging x from 0 to
        // 100 in 10 steps moves to 10, 20 and so on up to 100, and takes 12 frames with the press
        // and release.
        Move(from + (to - from) * (float(i) / float(steps)));
        Frames(1);
    }
    Release(to);
    Frames(1);
}

std::optional<Vec2> HeadlessApp::CentreOf(std::string_view name) const {
    Object* o = engine_.Find(name);
    if (!o || !ui::IsShown(*o)) return std::nullopt;
    Rect r;
    if (!ui::ScreenRectOf(*o, r)) return std::nullopt;
    return r.Center();
}

bool HeadlessApp::Tap(std::string_view name) {
    // The centre is read once, before the press; a widget that moves during the drag is not
    // followed.
    auto c = CentreOf(name);
    if (!c) {
        log::Error("headless", "cannot tap '" + std::string(name) + "': no such widget shown");
        return false;
    }
    Tap(*c);
    return true;
}

bool HeadlessApp::Drag(std::string_view name, Vec2 by, int steps) {
    auto c = CentreOf(name);
    if (!c) {
        log::Error("headless", "cannot drag '" + std::string(name) + "': no such widget shown");
        return false;
    }
    Drag(*c, *c + by, steps);
    return true;
}

void HeadlessApp::PressKey(Key k) {
    engine_.input().KeyPress(k);
    Frames(1);
    // No frame runs after the release, unlike in Tap, so the key goes up for the frame the caller
    // runs next.
    engine_.input().KeyRelease(k);
}

Object* HeadlessApp::Find(std::string_view name) const {
    return engine_.FindIncludingInactive(name);
}

bool HeadlessApp::IsActive(std::string_view name) const {
    // Engine::Find walks shown objects only, so a hit is active with all its parents.
    return engine_.Find(name) != nullptr;
}

std::optional<std::string> HeadlessApp::Text(std::string_view name) const {
    Object* o = engine_.Find(name);
    // A shown object wins over a hidden one of the same name; the hidden one is read only when
    // none is shown.
    if (!o) o = Find(name);
    if (!o) return std::nullopt;
    auto* label = o->get<TextLabel>();
    if (!label) label = o->getInChildren<TextLabel>(true);
    if (!label) return std::nullopt;
    return label->text;
}

}  // namespace eng
