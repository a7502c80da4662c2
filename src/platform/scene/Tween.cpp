/*
 * Builds tweens and runs them. A shortcut makes a tween and hands it to Add; from the next frame
 * on, Update turns elapsed time into eased progress and gives that to Apply. Ending a tween only
 * sets killed_, and the entry stays in the list until the end of an Update pass, so callbacks may
 * start or kill tweens while the list is being walked. Handles hold weak pointers and treat a
 * killed tween as gone.
 */
#include "platform/scene/Tween.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace eng {

float Evaluate(Ease e, float t) {
    t = Clamp01(t);
    switch (e) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            // Two parabolas that meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            float u = 1 - t;
            return 1 - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4 * t * t * t;
            float u = 1 - t;
            return 1 - 4 * u * u * u;
        }
        case Ease::InOutSine:
            return 0.5f - 0.5f * std::cos(t * kPi);
    }
    // Reached only by a value outside the enum, which then behaves as linear.
    return t;
}

// ---- handle ----

TweenBase* Tween::get() const {
    // The raw pointer outlives this lock because the service's list still owns the tween. Don't
    // keep it across an Update pass, which erases killed tweens.
    auto p = t_.lock();
    return p && !p->killed_ ? p.get() : nullptr;
}

Tween& Tween::SetEase(Ease e) {
    if (auto* t = get()) t->ease = e;
    return *this;
}

// Has an effect only until the tween begins, since Update doesn't read the delay after that.
Tween& Tween::SetDelay(float seconds) {
    if (auto* t = get()) t->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (auto* t = get()) {
        // Any negative count means forever and 0 becomes 1, so Update never sees a loop count of
        // zero.
        t->loops = count < 0 ? -1 : std::max(1, count);
        t->loopType = type;
    }
    return *this;
}

Tween& Tween::SetIgnoreTimeScale(bool on) {
    if (auto* t = get()) t->ignoreTimeScale = on;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (auto* t = get()) t->onComplete = std::move(fn);
    return *this;
}

// A destroyed target is checked here as well, because killed_ is not set for it until the next
// Update pass.
bool Tween::IsActive() const {
    auto* t = get();
    return t && !t->TargetGone();
}

void Tween::Kill(bool complete) {
    if (auto* t = get()) owner_->Finish(*t, complete);
}

// ---- service ----

Tweens::Tweens(Engine& engine) : engine_(engine) {
    hook_ = engine.AddHook(Phase::Tweens,
                           [this](float dt) { Update(dt, engine_.unscaledDeltaTime()); });
}

Tweens::~Tweens() {
    // The hook's callback holds this, so it must not outlive the service.
    engine_.RemoveHook(hook_);
}

Tween Tweens::Add(std::shared_ptr<TweenBase> t) {
    // This stamp also covers a tween added by a callback during the pass: the loop in Update
    // reaches the new entry, sees the current frame and skips it.
    t->madeInFrame_ = engine_.frameCount();
    std::weak_ptr<TweenBase> w = t;
    tweens_.push_back(std::move(t));
    return Tween(std::move(w), this);
}

namespace {
// Progress of the value when the tween is over: a yoyo that ends on a backward loop ends at
// its start.
float FinalProgress(const TweenBase& t) {
    // Two yoyo loops go out and back and end at 0, three end at 1. An endless yoyo completed by
    // hand ends at 1.
    if (t.loopType == LoopType::Yoyo && t.loops > 0 && t.loops % 2 == 0) return 0;
    return 1;
}
}  // namespace

void Tweens::Finish(TweenBase& t, bool complete) {
    if (t.killed_) return;
    // Marked before anything else runs, so a callback that kills the same tween again, for
    // instance through KillAll, returns at once and onComplete can't run twice.
    t.killed_ = true;
    if (!complete || t.TargetGone()) return;
    // A tween completed while still in its delay hasn't read its start value yet, and Apply may
    // need it.
    if (!t.begun_) {
        t.begun_ = true;
        t.Begin();
    }
    t.Apply(FinalProgress(t));
    if (t.onComplete) {
        // Moved out first, so the callback and its captures are released as soon as it returns.
        auto fn = std::move(t.onComplete);
        t.onComplete = nullptr;
        fn();
    }
}

void Tweens::KillAll(bool complete) {
    // Tweens started by OnComplete callbacks while we go are not part of "all".
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) Finish(*tweens_[i], complete);
}

int Tweens::Kill(const Object& target, bool complete) {
    int count = 0;
    // As in KillAll, the count is taken up front: a tween that an OnComplete callback starts on
    // the same target survives this call.
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        TweenBase& t = *tweens_[i];
        if (!t.killed_ && t.hasTarget && t.target.get() == &target) {
            Finish(t, complete);
            ++count;
        }
    }
    return count;
}

bool Tweens::IsTweening(const Object& target) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const auto& t) {
        return !t->killed_ && t->hasTarget && t->target.get() == &target;
    });
}

size_t Tweens::ActiveCount() const {
    return size_t(std::count_if(tweens_.begin(), tweens_.end(),
                                [](const auto& t) { return !t->killed_ && !t->TargetGone(); }));
}

void Tweens::Update(float scaledDelta, float unscaledDelta) {
    // A callback that calls Update would otherwise erase entries under the loop of the outer pass.
    if (updating_) return;
    updating_ = true;
    const uint64_t frame = engine_.frameCount();
    // Indexes stay valid: callbacks may append tweens or kill them, but removal waits until the
    // pass is over.
    for (size_t i = 0; i < tweens_.size(); ++i) {
        // Points at the tween itself, not at its slot, so it stays valid when a callback appends
        // and the vector reallocates.
        TweenBase* t = tweens_[i].get();
        if (t->killed_ || t->madeInFrame_ == frame) continue;
        // Must come before Begin and Apply, which may touch the target.
        if (t->TargetGone()) {
            t->killed_ = true;
            continue;
        }
        double step = t->ignoreTimeScale ? unscaledDelta : scaledDelta;
        if (!t->begun_) {
            t->waited_ += float(step);
            if (t->waited_ < t->delay - 1e-6f) continue;
            // Time beyond the delay counts towards the tween. With a delay of 0.1 and steps of
            // 0.04, the wait reaches 0.12 on the third step and the tween starts 0.02 in.
            step = std::max(0.0f, t->waited_ - t->delay);
            t->begun_ = true;
            t->Begin();
        }
        // Shorter than the end tolerance below: a loop could never use up the elapsed time.
        if (t->duration <= 1e-6f) {
            // This holds for endless loops too: they end on the first step after the delay.
            Finish(*t, true);
            continue;
        }
        t->elapsed_ += step;
        const double d = t->duration;
        bool finished = false;
        // One long frame may cover several loops. With a duration of 0.5, three loops and 1.2
        // elapsed, two loops are used up and 0.2 remains, so progress is 0.4 in the third.
        while (t->elapsed_ >= d - 1e-6) {
            ++t->loopsDone_;
            if (t->loops >= 0 && t->loopsDone_ >= t->loops) {
                finished = true;
                break;
            }
            // The tolerance can let a loop end just short of its duration, which would leave a
            // tiny negative time.
            t->elapsed_ = std::max(0.0, t->elapsed_ - d);
        }
        if (finished) {
            Finish(*t, true);
            continue;
        }
        float p = float(t->elapsed_ / d);
        // Flipped before easing, so a backward loop retraces the forward one in reverse: a quarter
        // of the way back has the value of three quarters of the way out.
        if (t->loopType == LoopType::Yoyo && t->loopsDone_ % 2 == 1) p = 1 - p;
        t->Apply(Evaluate(t->ease, p));
    }
    updating_ = false;
    // The one place where tweens leave the list.
    std::erase_if(tweens_, [](const auto& t) { return t->killed_; });
}

// ---- shortcuts ----

namespace {

Tweens& TweensOf(Object& o) {
    return o.engine().service<Tweens>();
}

// fmod keeps the sign of its input, so -30 stays -30 and needs the added turn to become 330.
float Wrap360(float a) {
    a = std::fmod(a, 360.0f);
    return a < 0 ? a + 360.0f : a;
}
float Wrap180(float a) {
    a = Wrap360(a);
    return a > 180.0f ? a - 360.0f : a;
}

class RotateTween : public TweenBase {
public:
    RotateTween(Object& o, bool local, float end, RotateMode mode)
        : o_(o), local_(local), end_(end), mode_(mode) {}
    void Begin() override {
        float cur = local_ ? o_.localRotation : o_.rotation();
        // From 350 to 10, Full turns by -340, while Shortest turns by +20 and passes through 360.
        if (mode_ == RotateMode::Full) {
            start_ = Wrap360(cur);
            delta_ = end_ - start_;
        } else {
            start_ = cur;
            delta_ = Wrap180(end_ - cur);
        }
    }
    void Apply(float e) override {
        // Land exactly on the angle asked for (the shortest way may get there by +-360).
        float v = e == 1.0f ? end_ : start_ + delta_ * e;
        if (local_) {
            o_.localRotation = v;
        } else {
            o_.SetRotation(v);
        }
    }

private:
    Object& o_;
    bool local_;
    float end_, start_ = 0, delta_ = 0;
    RotateMode mode_;
};

class ShakeTween : public TweenBase {
public:
    ShakeTween(std::function<Vec2()> get, std::function<void(Vec2)> set, const ShakeSettings& s,
               Random& rng)
        : get_(std::move(get)), set_(std::move(set)), s_(s), rng_(rng) {}
    void Begin() override {
        start_ = get_();
        // One point per swing; the first and last are the start itself.
        int swings = std::max(1, int(std::lround(float(s_.vibrato) * duration)));
        points_.assign(size_t(swings) + 1, Vec2{});
        float angle = rng_.Range(0.0f, 360.0f);
        for (int i = 1; i < swings; ++i) {
            if (i > 1) angle += 180.0f + rng_.Range(-s_.randomness, s_.randomness);
            float reach = s_.strength * (s_.fadeOut ? 1.0f - float(i) / float(swings) : 1.0f);
            Vec2 p = Rotate({reach, 0}, angle);
            if (s_.snapping) p = {std::trunc(p.x), std::trunc(p.y)};  // never past the strength
            points_[size_t(i)] = p;
        }
    }
    void Apply(float e) override {
        // A shake with motion reduced keeps its length and callbacks but stays put.
        if (MotionReduced()) return set_(start_);
        float f = Clamp01(e) * float(points_.size() - 1);
        // At e = 1 the index would be the last point, which has no successor. Capping it gives the
        // last stretch with local = 1, which lands on the start value.
        size_t i = std::min(size_t(f), points_.size() - 2);
        float local = f - float(i);
        set_(start_ + TweenLerp(points_[i], points_[i + 1], local));
    }

private:
    std::function<Vec2()> get_;
    std::function<void(Vec2)> set_;
    ShakeSettings s_;
    Random& rng_;
    Vec2 start_;
    std::vector<Vec2> points_;
};

}  // namespace

Tween MoveTo(Object& o, Vec3 world, float duration) {
    Object* p = &o;
    return TweensOf(o).To<Vec3>(
        p, [p] { return p->position(); }, [p](Vec3 v) { p->SetPosition(v); }, world, duration);
}

Tween LocalMoveTo(Object& o, Vec3 local, float duration) {
    Object* p = &o;
    return TweensOf(o).To<Vec3>(
        p, [p] { return p->localPosition; }, [p](Vec3 v) { p->localPosition = v; }, local,
        duration);
}

namespace {
Tween AddRotate(Object& o, bool local, float degrees, float duration, RotateMode mode) {
    auto t = std::make_shared<RotateTween>(o, local, degrees, mode);
    t->target = o.ref();
    // Both fields are needed: without hasTarget the tween would go on after the object is
    // destroyed, and RotateTween's reference would dangle.
    t->hasTarget = true;
    t->duration = duration;
    return TweensOf(o).Add(std::move(t));
}
}  // namespace

Tween RotateTo(Object& o, float worldDegrees, float duration, RotateMode mode) {
    return AddRotate(o, false, worldDegrees, duration, mode);
}

Tween LocalRotateTo(Object& o, float degrees, float duration, RotateMode mode) {
    return AddRotate(o, true, degrees, duration, mode);
}

Tween ScaleTo(Object& o, Vec2 scale, float duration) {
    Object* p = &o;
    return TweensOf(o).To<Vec2>(
        p, [p] { return p->localScale; }, [p](Vec2 v) { p->localScale = v; }, scale, duration);
}

namespace {
// Relaxed order is enough for a lone flag that guards no other data. Running shakes read it at
// every step, so a change takes hold at once.
std::atomic<bool> gMotionReduced{false};
}  // namespace

void SetMotionReduced(bool reduced) {
    gMotionReduced.store(reduced, std::memory_order_relaxed);
}

bool MotionReduced() {
    return gMotionReduced.load(std::memory_order_relaxed);
}

Tween Shake(Object* target, Tweens& tweens, std::function<Vec2()> get,
            std::function<void(Vec2)> set, float duration, const ShakeSettings& s) {
    auto t = std::make_shared<ShakeTween>(std::move(get), std::move(set), s, tweens.random());
    // Without a target nothing ends the tween early, so get and set must stay callable for its
    // whole length.
    if (target) {
        t->target = target->ref();
        t->hasTarget = true;
    }
    t->duration = duration;
    t->ease = Ease::Linear;  // the swings carry their own shape
    return tweens.Add(std::move(t));
}

Tween ShakePosition(Object& o, float duration, float strength, int vibrato, float randomness,
                    bool snapping, bool fadeOut) {
    Object* p = &o;
    return Shake(
        p, TweensOf(o), [p] { return p->localPosition.xy(); },
        [p](Vec2 v) {
            // z is read at the time of writing, so other code may change it during the shake.
            p->localPosition = {v.x, v.y, p->localPosition.z};
        },
        duration, {strength, vibrato, randomness, snapping, fadeOut});
}

Tween ShakeScale(Object& o, float duration, float strength, int vibrato, float randomness,
                 bool fadeOut) {
    Object* p = &o;
    return Shake(
        p, TweensOf(o), [p] { return p->localScale; }, [p](Vec2 v) { p->localScale = v; }, duration,
        {strength, vibrato, randomness, false, fadeOut});
}

int KillTweens(Object& o, bool complete) {
    return TweensOf(o).Kill(o, complete);
}

}  // namespace eng
