#pragma once
// Tweens: values that change over time towards an end value, advanced once a frame in the
// engine's tween phase with the game clock's frame time.
//
//   MoveTo(avatar, {0, 2, 0}, 0.3f).SetEase(Ease::Linear).OnComplete([&] { Landed(); });
//   RotateTo(wheel, -780, 3.0f);                 // full angle: two turns and a bit
//   ShakePosition(camera, 0.4f, 0.4f);           // returns the camera to where it stood
//   engine.service<Tweens>().KillAll(true);      // every tween jumps to its end
//
// A tween may name a target object; it holds it by ObjRef, so a destroyed target ends the tween
// (without OnComplete) instead of touching freed memory. Start values are read when the delay
// is over, so chained or delayed tweens start from where the previous one left the value.
// A tween made during a frame starts counting from that frame's clock: it first advances in the
// next frame, so a 0.3 s tween and a `Seconds(0.3f)` wait started together end together.
//
// Other folders add their own shortcuts (sizes, fills, fades of widgets) on top of
// Tweens::To, or derive from TweenBase for values that are not a plain interpolation.
#include <functional>
#include <memory>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/Math.h"
#include "platform/scene/Object.h"
#include "platform/scene/Random.h"

namespace eng {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InOutSine };
// The ease used when none is set.
constexpr Ease kDefaultEase = Ease::OutQuad;
// Eased progress for linear progress t in [0, 1]; 0 -> 0 and 1 -> 1 for every ease.
float Evaluate(Ease e, float t);

enum class LoopType {
    Restart,  // every loop runs start -> end again
    Yoyo      // odd loops run back end -> start
};

// How a rotation reaches its angle.
enum class RotateMode {
    Full,     // turns the whole difference, whole turns included (0 -> 720 turns twice)
    Shortest  // at most half a turn, either way
};

class Tweens;

// One running tween. Derive from it for custom values; the Tweens service drives it.
class TweenBase {
public:
    virtual ~TweenBase() = default;

    // Called once, when the delay is over: read the start value.
    virtual void Begin() {}
    // Sets the value for eased progress `e` (0 = start, 1 = end; eases may overshoot).
    virtual void Apply(float e) = 0;

    ObjRef target;           // empty when the tween has no target object
    bool hasTarget = false;  // a target was given: the tween ends with it
    float duration = 0;
    float delay = 0;
    Ease ease = kDefaultEase;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    bool ignoreTimeScale = false;
    std::function<void()> onComplete;

private:
    friend class Tweens;
    friend class Tween;
    bool TargetGone() const { return hasTarget && !target.get(); }
    double elapsed_ = 0;  // time since the delay ended
    float waited_ = 0;    // time spent in the delay
    uint64_t madeInFrame_ = 0;
    int loopsDone_ = 0;
    bool begun_ = false;
    bool killed_ = false;
};

// A handle to a tween, for settings (chained) and control. It stays safe to use after the tween
// has ended: settings are ignored and IsActive() turns false.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<TweenBase> t, Tweens* owner) : t_(std::move(t)), owner_(owner) {}

    Tween& SetEase(Ease e);
    Tween& SetDelay(float seconds);
    // count -1 loops forever; the OnComplete callback runs after the last loop.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // Advance with the real frame time, paused or slowed game clock or not.
    Tween& SetIgnoreTimeScale(bool on = true);
    Tween& OnComplete(std::function<void()> fn);

    bool IsActive() const;
    // Ends the tween; with complete, the value jumps to its end and OnComplete runs.
    void Kill(bool complete = false);
    // Same as Kill(true).
    void Complete() { Kill(true); }
    TweenBase* get() const;

private:
    std::weak_ptr<TweenBase> t_;
    Tweens* owner_ = nullptr;
};

class Tweens : public Service {
public:
    explicit Tweens(Engine& engine);
    ~Tweens() override;

    // Tweens a value from its current value (read by `get` when the delay ends) to `end`.
    // With a target, the tween ends when the target is destroyed and Kill(target) finds it;
    // `get` and `set` are only called while the target lives.
    template <class T>
    Tween To(Object* target, std::function<T()> get, std::function<void(T)> set, T end,
             float duration);

    // Takes ownership of a custom tween and starts it.
    Tween Add(std::shared_ptr<TweenBase> t);

    // Ends every tween; with complete, each jumps to its end value first (OnComplete runs).
    void KillAll(bool complete = false);
    // Ends the tweens of one target. Returns how many.
    int Kill(const Object& target, bool complete = false);
    bool IsTweening(const Object& target) const;
    size_t ActiveCount() const;
    // Shakes draw from this generator, not the game's, so that effects never shift the game's
    // random sequence.
    Random& random() { return random_; }

    // The tween phase (registered as the engine's Phase::Tweens hook).
    void Update(float scaledDelta, float unscaledDelta);

private:
    friend class Tween;
    void Finish(TweenBase& t, bool complete);
    Engine& engine_;
    int hook_ = 0;
    std::vector<std::shared_ptr<TweenBase>> tweens_;
    Random random_{0x5eedu};
    bool updating_ = false;
};

// ---- interpolation of the value types ----
// Written as a * (1 - t) + b * t so that t = 1 lands exactly on b.
inline float TweenLerp(float a, float b, float t) {
    return a * (1 - t) + b * t;
}
inline Vec2 TweenLerp(Vec2 a, Vec2 b, float t) {
    return {TweenLerp(a.x, b.x, t), TweenLerp(a.y, b.y, t)};
}
inline Vec3 TweenLerp(Vec3 a, Vec3 b, float t) {
    return {TweenLerp(a.x, b.x, t), TweenLerp(a.y, b.y, t), TweenLerp(a.z, b.z, t)};
}
inline Color TweenLerp(Color a, Color b, float t) {
    return {TweenLerp(a.r, b.r, t), TweenLerp(a.g, b.g, t), TweenLerp(a.b, b.b, t),
            TweenLerp(a.a, b.a, t)};
}

template <class T>
class ValueTween : public TweenBase {
public:
    ValueTween(std::function<T()> get, std::function<void(T)> set, T end)
        : get_(std::move(get)), set_(std::move(set)), end_(end) {}
    void Begin() override { start_ = get_(); }
    void Apply(float e) override { set_(TweenLerp(start_, end_, e)); }

private:
    std::function<T()> get_;
    std::function<void(T)> set_;
    T start_{}, end_;
};

template <class T>
Tween Tweens::To(Object* target, std::function<T()> get, std::function<void(T)> set, T end,
                 float duration) {
    auto t = std::make_shared<ValueTween<T>>(std::move(get), std::move(set), end);
    if (target) {
        t->target = target->ref();
        t->hasTarget = true;
    }
    t->duration = duration;
    return Add(std::move(t));
}

// ---- shortcuts on objects (all use the object's engine's Tweens) ----
Tween MoveTo(Object& o, Vec3 world, float duration);
Tween LocalMoveTo(Object& o, Vec3 local, float duration);
// The full mode starts from the current angle taken into [0, 360), as a transform reports it,
// so `RotateTo(wheel, -(60 * a + 360 * b), ...)` always spins b whole turns and a bit.
Tween RotateTo(Object& o, float worldDegrees, float duration, RotateMode mode = RotateMode::Full);
Tween LocalRotateTo(Object& o, float degrees, float duration, RotateMode mode = RotateMode::Full);
Tween ScaleTo(Object& o, Vec2 scale, float duration);
inline Tween ScaleTo(Object& o, float scale, float duration) {
    return ScaleTo(o, Vec2{scale, scale}, duration);
}

// Shakes: `vibrato` moves per second, each heading roughly opposite the last one (off by up to
// `randomness` degrees), at most `strength` from the start; with fadeOut the swings shrink to
// nothing. The value is back at its start when the shake ends or is completed.
struct ShakeSettings {
    float strength = 1;
    int vibrato = 10;
    float randomness = 90;
    bool snapping = false;  // round offsets to whole units
    bool fadeOut = true;
};
// The player's "reduce motion" setting, for the whole process: every shake then holds its
// value still (it keeps its length and callbacks), and a screen flash is left out by the code
// that draws it (check MotionReduced() before starting one).
void SetMotionReduced(bool reduced);
bool MotionReduced();

// Shakes the local position in x and y.
Tween ShakePosition(Object& o, float duration, float strength = 1, int vibrato = 10,
                    float randomness = 90, bool snapping = false, bool fadeOut = true);
// Shakes the local scale.
Tween ShakeScale(Object& o, float duration, float strength = 1, int vibrato = 10,
                 float randomness = 90, bool fadeOut = true);
// A shake of any Vec2 value, for other folders' shortcuts.
Tween Shake(Object* target, Tweens& tweens, std::function<Vec2()> get,
            std::function<void(Vec2)> set, float duration, const ShakeSettings& s);

// Ends the tweens of `o`; with complete, each jumps to its end first.
int KillTweens(Object& o, bool complete = false);

}  // namespace eng
