#pragma once
// The game without a window: a fixed frame time of 1/60 s, no sound card (the mixer follows the
// game clock), scripted input. Flow tests drive the real scenes through it:
//
//   HeadlessApp app;
//   app.Start("Group");
//   app.Seconds(1);
//   app.Tap("PlayButton");
//   EXPECT_EQ(app.Text("ScoreText"), "3");
//
// Screen points are Input pixels (origin bottom-left, y up) of a 1080 x 1920 screen unless
// another size is given. Every frame is drawn into a NullGraphics, so drawing code runs too.
//
// Before each frame the engine's workers are drained (Workers::Drain): a job started in one
// frame is handed over in the next, however fast the machine is. Benchmarks that measure the
// game thread alone turn that off (waitForWorkers).
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/headless/NullGraphics.h"
#include "platform/scene/Engine.h"

namespace eng {

class HeadlessApp {
public:
    static constexpr float kFrameTime = 1.0f / 60.0f;

    explicit HeadlessApp(Vec2 screenSize = {1080, 1920}, bool draw = true);
    ~HeadlessApp();
    HeadlessApp(const HeadlessApp&) = delete;
    HeadlessApp& operator=(const HeadlessApp&) = delete;

    Engine& engine() { return engine_; }

    // ---- scenes (built at once) ----
    bool Start(std::string_view sceneName);
    bool Start(int sceneNumber);
    void Start(std::string name, const SceneBuildFn& build);

    // ---- time ----
    void Frames(int n = 1);
    // Enough whole frames to cover `s` seconds of game clock.
    void Seconds(float s);
    // Runs frames until `done` holds (checked before each frame); false when `maxSeconds`
    // passed first.
    bool RunUntil(const std::function<bool()>& done, float maxSeconds = 10);
    int framesRun() const { return frames_; }

    // ---- input ----
    // The gestures run the frames they need, with pointer 0 (the primary finger):
    // Press in one frame, release in the next, at the same point.
    void Tap(Vec2 screenPoint);
    // Taps the centre of a widget found by object name (active ones only). False, with a log
    // line, when there is no such widget.
    bool Tap(std::string_view objectName);
    // Press at `from`, `steps` frames of moves towards `to`, release at `to` the frame after.
    void Drag(Vec2 from, Vec2 to, int steps = 10);
    bool Drag(std::string_view objectName, Vec2 by, int steps = 10);
    // Key down for one frame, up after it.
    void PressKey(Key k);
    void Back() { PressKey(Key::Back); }

    // The pieces, which run no frame: any number of pointers and keys change in the frame
    // that runs next, in the order given. Two fingers on two buttons:
    //   app.Press(0, a); app.Press(1, b); app.Frames(1);
    //   app.Release(0, a); app.Release(1, b); app.Frames(1);
    void Press(PointerId id, Vec2 p);
    void Move(PointerId id, Vec2 p);
    void Release(PointerId id, Vec2 p);
    void Press(Vec2 p) { Press(0, p); }
    void Move(Vec2 p) { Move(0, p); }
    void Release(Vec2 p) { Release(0, p); }
    void KeyDown(Key k);
    void KeyUp(Key k);

    // ---- reading what a player would see ----
    // Active or not; scene objects first, then the kept ones.
    Object* Find(std::string_view name) const;
    bool IsActive(std::string_view name) const;  // exists and shown with all its parents
    // Text of the label on the named object (or below it); nothing when there is none.
    std::optional<std::string> Text(std::string_view name) const;
    // Screen centre of a widget in Input pixels; nothing when it is not a shown widget.
    std::optional<Vec2> CentreOf(std::string_view name) const;

    NullGraphics& graphics() { return graphics_; }

    // Drain the workers before each frame (the default), or let them run beside the frames
    // as in the game (benchmarks).
    bool waitForWorkers = true;

private:
    Engine engine_;
    NullGraphics graphics_;
    int drawHook_ = 0;
    int frames_ = 0;
};

}  // namespace eng
