#include "platform/audio/Mixer.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>

#include "platform/audio/SpscQueue.h"
#include "platform/scene/Log.h"

namespace eng {

// The device-thread side. Shared with the device's render function, which may outlive the
// Mixer: once detached it only writes silence.
struct Mixer::Core {
    static constexpr int kChunk = 64;
    static constexpr int kMaxChunks = 64;

    struct Voice {
        // Device thread only.
        const AudioClip* clip = nullptr;
        double pos = 0;  // clip frames
        float pitch = 1, volume = 1;
        float gain = 1;  // volume reached at the end of the last block (ramps avoid clicks)
        bool loop = false;
        State state = State::Stopped;
        bool touched = false;
        uint64_t lastApplied = 0;
        // Published for the game thread.
        std::atomic<double> pubTime{0};
        std::atomic<uint8_t> pubState{0};
        std::atomic<uint64_t> applied{0};
    };

    Core(int rate, const std::atomic<bool>* pausedFlag) : outRate(rate), paused(pausedFlag) {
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

    void Drain() {
        Command c;
        while (queue.Pop(c)) Apply(c);
    }

    void Apply(const Command& c) {
        Voice& v = voice(c.voice);
        v.touched = true;
        v.lastApplied = c.seq;
        const int64_t n = v.clip ? v.clip->frames() : 0;
        switch (c.op) {
            case Op::SetClip:
                v.clip = c.clip;
                v.pos = 0;
                v.state = State::Stopped;
                break;
            case Op::SetTime:
                v.pos = v.clip ? std::clamp(c.value * v.clip->sampleRate(), 0.0, double(n)) : 0;
                break;
            case Op::SetPitch:
                v.pitch = float(c.value);
                break;
            case Op::SetVolume:
                v.volume = float(c.value);
                break;
            case Op::SetLoop:
                v.loop = c.value != 0;
                break;
            case Op::Play:
                if (!v.clip) break;
                // Backwards from the very start means from the end.
                if (v.pitch < 0 && v.pos <= 0) v.pos = double(n);
                v.state = State::Playing;
                v.gain = v.volume;
                break;
            case Op::Pause:
                if (v.state == State::Playing) v.state = State::Paused;
                break;
            case Op::UnPause:
                if (v.state == State::Paused) v.state = State::Playing;
                break;
            case Op::Stop:
                v.state = State::Stopped;
                v.pos = 0;
                break;
        }
    }

    // A forward voice sounds frames [0, n); a backward one reads the frame just before its
    // position, so it sounds (0, n]: backwards from 9 s plays the first nine seconds reversed.
    static bool InRange(double pos, double step, int64_t n) {
        return step >= 0 ? (pos >= 0 && pos < double(n)) : (pos > 0 && pos <= double(n));
    }

    // Brings a voice that ran off its clip back in range: wraps when looping, otherwise stops
    // it at position 0. False when it stopped.
    static bool Resolve(Voice& v, double step) {
        const int64_t n = v.clip->frames();
        if (InRange(v.pos, step, n)) return true;
        const double len = double(n);
        if (step >= 0 && v.pos < 0) {
            v.pos = 0;
            return true;
        }
        if (step < 0 && v.pos > len) {
            v.pos = len;
            return true;
        }
        if (v.loop && n > 0) {
            v.pos = std::fmod(v.pos, len);
            if (step < 0 && v.pos <= 0) v.pos += len;
            if (step >= 0 && v.pos >= len) v.pos = 0;
            return true;
        }
        v.state = State::Stopped;
        v.pos = 0;
        return false;
    }

    double Step(const Voice& v) const { return double(v.pitch) * v.clip->sampleRate() / outRate; }

    void Mix(Voice& v, float* out, int frames) {
        const AudioClip& clip = *v.clip;
        const float* d = clip.data();
        const int64_t n = clip.frames();
        const bool stereo = clip.channels() == 2;
        const double step = Step(v);
        const double back = step < 0 ? step : 0;
        float g = v.gain;
        const float dg = (v.volume - v.gain) / float(frames);
        double pos = v.pos;
        for (int i = 0; i < frames; ++i, g += dg) {
            if (!InRange(pos, step, n)) {
                v.pos = pos;
                if (!Resolve(v, step)) break;
                pos = v.pos;
            }
            double r = std::max(0.0, pos + back);
            int64_t i0 = int64_t(r);
            float f = float(r - double(i0));
            if (i0 >= n) {
                i0 = n - 1;
                f = 0;
            }
            int64_t i1 = i0 + 1 < n ? i0 + 1 : (v.loop ? 0 : n - 1);
            if (stereo) {
                float l0 = d[2 * i0], r0 = d[2 * i0 + 1];
                out[2 * i] += (l0 + (d[2 * i1] - l0) * f) * g;
                out[2 * i + 1] += (r0 + (d[2 * i1 + 1] - r0) * f) * g;
            } else {
                float s0 = d[i0];
                float s = (s0 + (d[i1] - s0) * f) * g;
                out[2 * i] += s;
                out[2 * i + 1] += s;
            }
            pos += step;
        }
        if (v.state == State::Playing) {
            v.pos = pos;
            Resolve(v, step);  // a clip ending exactly at the block end is done now
        }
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
            v.touched = v.state == State::Playing;
            v.pubTime.store(v.clip ? v.pos / v.clip->sampleRate() : 0, std::memory_order_relaxed);
            v.pubState.store(uint8_t(v.state), std::memory_order_relaxed);
            v.applied.store(v.lastApplied, std::memory_order_release);
        }
    }

    void Render(float* out, int frames) {
        inRender.store(true);
        if (detached.load()) {
            std::memset(out, 0, sizeof(float) * 2 * size_t(std::max(frames, 0)));
            inRender.store(false);
            return;
        }
        Drain();
        std::memset(out, 0, sizeof(float) * 2 * size_t(std::max(frames, 0)));
        if (frames > 0 && !paused->load(std::memory_order_relaxed)) {
            const int cap = capacity.load(std::memory_order_acquire);
            for (int i = 0; i < cap; ++i) {
                Voice& v = voice(i);
                if (v.state == State::Playing && v.clip) Mix(v, out, frames);
            }
            Limit(out, frames);
        }
        Publish();
        inRender.store(false);
    }

    // Headless: what Render would do to the voices over `seconds`, without the samples.
    void Advance(double seconds) {
        Drain();
        if (!paused->load(std::memory_order_relaxed) && seconds > 0) {
            const int cap = capacity.load(std::memory_order_acquire);
            for (int i = 0; i < cap; ++i) {
                Voice& v = voice(i);
                if (v.state != State::Playing || !v.clip) continue;
                double step = Step(v);
                v.pos += step * seconds * outRate;
                Resolve(v, step);
                v.gain = v.volume;
                v.touched = true;
            }
        }
        Publish();
    }

    // Game thread: waits out a render in flight; afterwards render only writes silence.
    void Detach() {
        detached.store(true);
        while (inRender.load()) std::this_thread::yield();
    }

    const int outRate;
    const std::atomic<bool>* paused;
    float release;
    float limiterGain = 1.0f;
    std::array<std::atomic<Voice*>, kMaxChunks> chunks{};
    std::vector<std::unique_ptr<Voice[]>> owned;  // game thread only
    std::atomic<int> capacity{0};
    SpscQueue<Command, 4096> queue;
    std::atomic<bool> inRender{false}, detached{false};
};

Mixer::Mixer(Engine& engine)
    : engine_(engine),
      device_(engine.service<AudioDevice>()),
      realtime_(device_.realtime),
      sampleRate_(device_.sampleRate > 0 ? device_.sampleRate : AudioDevice::kDefaultSampleRate) {
    core_ = std::make_shared<Core>(sampleRate_, &device_.paused);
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

int Mixer::AcquireVoice() {
    if (free_.empty()) {
        if (voiceCount_ == core_->capacity.load(std::memory_order_relaxed) && !core_->Grow()) {
            log::Error("audio", "out of voices");
            return -1;
        }
        sent_.push_back(0);
        return voiceCount_++;
    }
    int v = free_.back();
    free_.pop_back();
    return v;
}

void Mixer::ReleaseVoice(int voice, ClipRef clip) {
    if (voice < 0) return;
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
        return core_->voice(r.voice).applied.load(std::memory_order_acquire) >= r.seq;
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
    Flush();
    if (!realtime_) core_->Advance(dt);
    ReleaseRetired();
}

}  // namespace eng
