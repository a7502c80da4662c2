#include "platform/audio/Mixer.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>

#include "platform/audio/AudioPlayer.h"
#include "platform/audio/SpscQueue.h"
#include "platform/scene/Log.h"

namespace eng {

// The device-thread side. Shared with the device's render function, which may outlive the
// Mixer: once detached it only writes silence.
struct Mixer::Core {
    static constexpr int kChunk = 64;
    static constexpr int kMaxChunks = 64;
    static constexpr size_t kQueueSize = 4096;

    // A clip being read: where, how fast, and whether it wraps.
    struct Read {
        const AudioClip* clip = nullptr;
        double pos = 0;  // clip frames
        float pitch = 1;
        bool loop = false;
    };
    // The end of a play that was cut (stop, pause, seek, clip change): it goes on from where
    // it was and fades out, while the voice's new play fades in.
    struct Tail {
        Read read;
        float gain = 0;
        int fade = 0;      // envelope in frames, 0 .. fadeFrames; done at 0
        uint64_t seq = 0;  // the voice's last applied command while this was its play
    };
    static constexpr int kTails = 2;

    struct Voice {
        // Device thread only.
        Read read;
        float volume = 1;
        float gain = 1;  // volume reached at the end of the last block (ramps avoid clicks)
        int fade = 0;    // envelope in frames, 0 .. fadeFrames
        State state = State::Stopped;
        bool touched = false;
        uint64_t lastApplied = 0;
        std::array<Tail, kTails> tails{};
        // What the voice sounded before this drain's first command reached it.
        uint64_t drainMark = 0;
        Tail before;
        bool audibleBefore = false;
        // Published for the game thread.
        std::atomic<double> pubTime{0};
        std::atomic<uint8_t> pubState{0};
        std::atomic<uint64_t> applied{0};
        std::atomic<uint64_t> clipSafe{0};  // no tail reads a clip replaced after this command
    };

    explicit Core(int rate)
        : outRate(rate),
          fadeFrames(std::max(1, int(std::lround(double(kFadeSeconds) * rate)))),
          invFade(1.0f / float(fadeFrames)) {
        release = 1.0f - std::exp(-1.0f / (0.08f * float(rate)));
    }

    Voice& voice(int i) { return chunks[i / kChunk].load(std::memory_order_acquire)[i % kChunk]; }

    // Game thread: makes room for another chunk of voices. False when all chunks are taken.
    bool Grow() {
        int n = capacity.load(std::memory_order_relaxed) / kChunk;
        if (n >= kMaxChunks) return false;
        owned.push_back(std::make_unique<Voice[]>(kChunk));
        chunks[n].store(owned.back().get(), std::memory_order_release);
        capacity.store((n + 1) * kChunk, std::memory_order_release);
        return true;
    }

    // Applies every queued command, then gives each voice whose sound jumped a tail of what
    // it played and a fresh fade-in. Comparing before and after the whole batch makes the
    // usual "new clip, new time, play" of one frame one cut, not three.
    void Drain() {
        ++drainNo;
        size_t count = 0;
        Command c;
        while (queue.Pop(c)) {
            Voice& v = voice(c.voice);
            if (v.drainMark != drainNo) {
                if (count == drained.size()) {
                    Settle(count);
                    ++drainNo;
                }
                v.drainMark = drainNo;
                v.audibleBefore = v.state == State::Playing && v.read.clip && v.fade > 0;
                v.before = {v.read, v.gain, v.fade, v.lastApplied};
                drained[count++] = c.voice;
            }
            Apply(c);
        }
        Settle(count);
    }

    void Settle(size_t& count) {
        for (size_t i = 0; i < count; ++i) {
            Voice& v = voice(drained[i]);
            const bool now = v.state == State::Playing && v.read.clip;
            const bool same = v.audibleBefore && now && v.read.clip == v.before.read.clip &&
                              v.read.pos == v.before.read.pos;
            if (same) continue;
            if (v.audibleBefore) AddTail(v, v.before);
            if (now) {
                v.fade = 0;
                v.gain = v.volume;
            }
        }
        count = 0;
    }

    static void AddTail(Voice& v, const Tail& t) {
        // Two cuts within one fade are rare; the third drops the quietest tail.
        Tail* slot = &v.tails[0];
        for (Tail& x : v.tails)
            if (x.fade < slot->fade) slot = &x;
        *slot = t;
    }

    void Apply(const Command& c) {
        Voice& v = voice(c.voice);
        v.touched = true;
        v.lastApplied = c.seq;
        const int64_t n = v.read.clip ? v.read.clip->frames() : 0;
        switch (c.op) {
            case Op::SetClip:
                v.read.clip = c.clip;
                v.read.pos = 0;
                v.state = State::Stopped;
                break;
            case Op::SetTime:
                v.read.pos = v.read.clip
                                 ? std::clamp(c.value * v.read.clip->sampleRate(), 0.0, double(n))
                                 : 0;
                break;
            case Op::SetPitch:
                v.read.pitch = float(c.value);
                break;
            case Op::SetVolume:
                v.volume = float(c.value);
                break;
            case Op::SetLoop:
                v.read.loop = c.value != 0;
                break;
            case Op::Play:
                if (!v.read.clip) break;
                // Backwards from the very start means from the end.
                if (v.read.pitch < 0 && v.read.pos <= 0) v.read.pos = double(n);
                v.state = State::Playing;
                break;
            case Op::Pause:
                if (v.state == State::Playing) v.state = State::Paused;
                break;
            case Op::UnPause:
                if (v.state == State::Paused) v.state = State::Playing;
                break;
            case Op::Stop:
                v.state = State::Stopped;
                v.read.pos = 0;
                break;
        }
    }

    // A forward read sounds frames [0, n); a backward one reads the frame just before its
    // position, so it sounds (0, n]: backwards from 9 s plays the first nine seconds reversed.
    static bool InRange(double pos, double step, int64_t n) {
        return step >= 0 ? (pos >= 0 && pos < double(n)) : (pos > 0 && pos <= double(n));
    }

    // Brings a read that ran off its clip back in range: wraps when looping. False when it
    // ran out (the position is then 0).
    static bool Resolve(Read& r, double step) {
        const int64_t n = r.clip->frames();
        if (InRange(r.pos, step, n)) return true;
        const double len = double(n);
        if (step >= 0 && r.pos < 0) {
            r.pos = 0;
            return true;
        }
        if (step < 0 && r.pos > len) {
            r.pos = len;
            return true;
        }
        if (r.loop && n > 0) {
            r.pos = std::fmod(r.pos, len);
            if (step < 0 && r.pos <= 0) r.pos += len;
            if (step >= 0 && r.pos >= len) r.pos = 0;
            return true;
        }
        r.pos = 0;
        return false;
    }

    double Step(const Read& r) const { return double(r.pitch) * r.clip->sampleRate() / outRate; }

    // Adds up to `frames` frames of `r` into `out` at a gain going from g0 to g1 over the
    // block, times the fade envelope, which moves one frame per frame by `fadeDir` (+1 in,
    // -1 out). Stops early when a fade-out reaches silence or the clip runs out (returning
    // false for the latter).
    bool MixRead(Read& r, float* out, int frames, float g0, float g1, int& fade, int fadeDir) {
        const AudioClip& clip = *r.clip;
        const float* d = clip.data();
        const int64_t n = clip.frames();
        const bool stereo = clip.channels() == 2;
        const double step = Step(r);
        const double back = step < 0 ? step : 0;
        const float dg = (g1 - g0) / float(frames);
        double pos = r.pos;
        // Adds frame i at gain e; false when the clip ran out.
        auto add = [&](int i, float e) __attribute__((always_inline)) {
            if (!InRange(pos, step, n)) {
                r.pos = pos;
                if (!Resolve(r, step)) return false;
                pos = r.pos;
            }
            double at = std::max(0.0, pos + back);
            int64_t i0 = int64_t(at);
            float f = float(at - double(i0));
            if (i0 >= n) {
                i0 = n - 1;
                f = 0;
            }
            int64_t i1 = i0 + 1 < n ? i0 + 1 : (r.loop ? 0 : n - 1);
            if (stereo) {
                float l0 = d[2 * i0], r0 = d[2 * i0 + 1];
                out[2 * i] += (l0 + (d[2 * i1] - l0) * f) * e;
                out[2 * i + 1] += (r0 + (d[2 * i1 + 1] - r0) * f) * e;
            } else {
                float s0 = d[i0];
                float s = (s0 + (d[i1] - s0) * f) * e;
                out[2 * i] += s;
                out[2 * i + 1] += s;
            }
            pos += step;
            return true;
        };
        // The frames under the envelope first, then (fading in or done) the plain rest.
        const int enveloped =
            fadeDir < 0 ? std::min(frames, fade) : std::min(frames, fadeFrames - fade);
        int i = 0;
        float g = g0;
        for (; i < enveloped; ++i, g += dg) {
            fade += fadeDir;
            if (!add(i, g * (fade < fadeFrames ? float(fade) * invFade : 1.0f))) return false;
        }
        if (fadeDir < 0) {
            fade = std::max(fade, 0);
        } else {
            for (; i < frames; ++i, g += dg)
                if (!add(i, g)) return false;
        }
        r.pos = pos;
        return Resolve(r, step);  // a clip ending exactly at the block end is done now
    }

    void Mix(Voice& v, float* out, int frames) {
        for (Tail& t : v.tails) {
            if (t.fade <= 0 || !t.read.clip) continue;
            if (!MixRead(t.read, out, frames, t.gain, t.gain, t.fade, -1)) t.fade = 0;
            if (t.fade <= 0) t.read.clip = nullptr;
            v.touched = true;
        }
        if (v.state != State::Playing || !v.read.clip) return;
        if (!MixRead(v.read, out, frames, v.gain, v.volume, v.fade, 1)) v.state = State::Stopped;
        v.gain = v.volume;
        v.touched = true;
    }

    // Turns the sum down when it would pass the ceiling: instant attack, slow release, so
    // quiet mixes pass untouched and a crowd of voices never clips.
    void Limit(float* out, int frames) {
        float g = limiterGain;
        for (int i = 0; i < frames; ++i) {
            float peak = std::max(std::fabs(out[2 * i]), std::fabs(out[2 * i + 1]));
            if (g >= 1.0f && peak <= kLimitCeiling) continue;
            float need = peak > kLimitCeiling ? kLimitCeiling / peak : 1.0f;
            g = std::min(need, g + (1.0f - g) * release);
            if (g > 0.9999f && need >= 1.0f) g = 1.0f;
            out[2 * i] *= g;
            out[2 * i + 1] *= g;
        }
        limiterGain = g;
    }

    void Publish() {
        const int cap = capacity.load(std::memory_order_acquire);
        for (int i = 0; i < cap; ++i) {
            Voice& v = voice(i);
            if (!v.touched) continue;
            uint64_t safe = v.lastApplied;
            bool tails = false;
            for (const Tail& t : v.tails)
                if (t.read.clip) {
                    safe = std::min(safe, t.seq);
                    tails = true;
                }
            v.touched = v.state == State::Playing || tails;
            v.pubTime.store(v.read.clip ? v.read.pos / v.read.clip->sampleRate() : 0,
                            std::memory_order_relaxed);
            v.pubState.store(uint8_t(v.state), std::memory_order_relaxed);
            v.clipSafe.store(safe, std::memory_order_release);
            v.applied.store(v.lastApplied, std::memory_order_release);
        }
    }

    void Render(float* out, int frames) {
        inRender.store(true);
        std::memset(out, 0, sizeof(float) * 2 * size_t(std::max(frames, 0)));
        if (detached.load()) {
            inRender.store(false);
            return;
        }
        Drain();
        if (frames > 0) {
            const int cap = capacity.load(std::memory_order_acquire);
            for (int i = 0; i < cap; ++i) {
                Voice& v = voice(i);
                if (v.touched) Mix(v, out, frames);
            }
            Limit(out, frames);
        }
        Publish();
        inRender.store(false);
    }

    // Headless: what Render would do to the voices over `seconds`, without the samples. Tails
    // age too, so that the clips they read are let go.
    void Advance(double seconds) {
        Drain();
        const int cap = capacity.load(std::memory_order_acquire);
        const double frames = std::max(0.0, seconds) * outRate;
        const int faded = int(std::min(frames, double(fadeFrames)));
        for (int i = 0; i < cap; ++i) {
            Voice& v = voice(i);
            for (Tail& t : v.tails) {
                if (!t.read.clip) continue;
                t.read.pos += Step(t.read) * frames;
                t.fade -= faded;
                if (t.fade <= 0 || !Resolve(t.read, Step(t.read))) t = {};
            }
            if (v.state != State::Playing || !v.read.clip || frames <= 0) continue;
            double step = Step(v.read);
            v.read.pos += step * frames;
            if (!Resolve(v.read, step)) v.state = State::Stopped;
            v.fade = std::min(fadeFrames, v.fade + faded);
            v.gain = v.volume;
            v.touched = true;
        }
        Publish();
    }

    // Game thread: waits out a render in flight; afterwards render only writes silence.
    void Detach() {
        detached.store(true);
        while (inRender.load()) std::this_thread::yield();
    }

    const int outRate;
    const int fadeFrames;
    const float invFade;
    float release;
    float limiterGain = 1.0f;
    uint64_t drainNo = 0;
    std::array<int, kQueueSize> drained{};
    std::array<std::atomic<Voice*>, kMaxChunks> chunks{};
    std::vector<std::unique_ptr<Voice[]>> owned;  // game thread only
    std::atomic<int> capacity{0};
    SpscQueue<Command, kQueueSize> queue;
    std::atomic<bool> inRender{false}, detached{false};
};

Mixer::Mixer(Engine& engine)
    : engine_(engine),
      device_(engine.service<AudioDevice>()),
      realtime_(device_.realtime),
      sampleRate_(device_.sampleRate > 0 ? device_.sampleRate : AudioDevice::kDefaultSampleRate) {
    core_ = std::make_shared<Core>(sampleRate_);
    if (realtime_) {
        // The function holds the core, not the mixer: a late call after the mixer is gone is
        // harmless.
        device_.render = [core = core_](float* out, int frames) { core->Render(out, frames); };
    }
    hook_ = engine_.AddHook(Phase::Input, [this](float dt) { Tick(dt); });
}

Mixer::~Mixer() {
    engine_.RemoveHook(hook_);
    core_->Detach();
}

void Mixer::Render(float* out, int frames) {
    if (realtime_) {
        log::Warn("audio", "Mixer::Render is for headless use; the device renders here");
        std::memset(out, 0, sizeof(float) * 2 * size_t(std::max(frames, 0)));
        return;
    }
    Flush();
    core_->Render(out, frames);
    ReleaseRetired();
}

void Mixer::SetChannelGain(AudioChannel channel, float gain) {
    if (!std::isfinite(gain)) return;
    gain = std::clamp(gain, 0.0f, 1.0f);
    if (gains_[size_t(channel)] == gain) return;
    gains_[size_t(channel)] = gain;
    ResendVolumes();
}

void Mixer::SetMuted(bool muted) {
    if (muted_ == muted) return;
    muted_ = muted;
    ResendVolumes();
}

void Mixer::ResendVolumes() {
    for (AudioPlayer* p : owners_)
        if (p) p->SendVolume();
}

int Mixer::AcquireVoice(AudioPlayer& owner) {
    int v;
    if (free_.empty()) {
        if (voiceCount_ == core_->capacity.load(std::memory_order_relaxed) && !core_->Grow()) {
            log::Error("audio", "out of voices");
            return -1;
        }
        sent_.push_back(0);
        owners_.push_back(nullptr);
        v = voiceCount_++;
    } else {
        v = free_.back();
        free_.pop_back();
    }
    owners_[size_t(v)] = &owner;
    return v;
}

void Mixer::ReleaseVoice(int voice, ClipRef clip) {
    if (voice < 0) return;
    owners_[size_t(voice)] = nullptr;
    Send(voice, Op::Stop);
    uint64_t seq = Send(voice, Op::SetClip);
    if (clip) Retire(voice, seq, std::move(clip));
    free_.push_back(voice);
}

uint64_t Mixer::Send(int voice, Op op, double value, const AudioClip* clip) {
    uint64_t seq = ++sent_[size_t(voice)];
    Command c{op, voice, seq, clip, value};
    Flush();
    // The queue fills only when the device has stopped pulling; keep the order and retry.
    if (!overflow_.empty() || !core_->queue.Push(c)) overflow_.push_back(c);
    return seq;
}

void Mixer::Flush() {
    while (!overflow_.empty() && core_->queue.Push(overflow_.front())) overflow_.pop_front();
}

void Mixer::Retire(int voice, uint64_t seq, ClipRef clip) {
    retired_.push_back({voice, seq, std::move(clip)});
}

void Mixer::ReleaseRetired() {
    std::erase_if(retired_, [this](const RetiredClip& r) {
        return core_->voice(r.voice).clipSafe.load(std::memory_order_acquire) >= r.seq;
    });
}

Mixer::Published Mixer::Read(int voice) const {
    Core::Voice& v = core_->voice(voice);
    Published p;
    p.applied = v.applied.load(std::memory_order_acquire);
    p.time = v.pubTime.load(std::memory_order_relaxed);
    p.state = State(v.pubState.load(std::memory_order_relaxed));
    return p;
}

void Mixer::Tick(float dt) {
    // The window's focus is one more reason for each player to hold its sound, so that it
    // fades out and back in like any pause.
    const bool lost = device_.paused.load(std::memory_order_relaxed);
    if (lost != focusLost_) {
        focusLost_ = lost;
        for (AudioPlayer* p : owners_)
            if (p) p->SetPauseReason(AudioPlayer::kPausedByFocus, lost);
    }
    Flush();
    if (!realtime_) core_->Advance(dt);
    ReleaseRetired();
}

}  // namespace eng
