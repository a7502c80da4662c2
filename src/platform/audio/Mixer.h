#pragma once
// The mixer: sums every playing AudioPlayer into the device's stereo output.
//
// Threads. Players live on the game thread; the mix runs in AudioDevice::render on the device
// thread. The game thread never takes a lock: each player change travels as a small command
// through a lock-free single-producer/single-consumer queue, and the device thread publishes
// each voice's position and state back through atomics after every block. A command carries
// a raw clip pointer; the game thread keeps the clip alive until the device thread has applied
// the command that replaced it, so clip memory is only ever freed on the game thread.
//
// Headless (AudioDevice::realtime false) there is no device thread: once a frame (input phase)
// the mixer applies the commands and advances every playing voice by the frame time, with the
// same end, loop and reverse rules as the audible mix. Render() mixes on the calling thread,
// for tests that check the samples a player would produce.
//
// Clean starts and stops. Every start and stop of a player's sound (play, unpause, stop, pause,
// a new clip, a jump of position) fades over kFadeSeconds: the new sound fades in from the
// exact position asked for, so a fragment still starts on its second, and the cut sound goes on
// from where it was and fades out beside it. A clip that ends by itself ends as its samples do.
//
// While AudioDevice::paused is set (the window out of focus, the app in the background) every
// player holds its sound as if paused, with the same fades (AudioPlayer's pause reasons); it
// sounds again once the focus is back.
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/scene/Engine.h"

namespace eng {

class AudioPlayer;

// The two groups of players the player of the game sets loudness for: songs and the effects.
enum class AudioChannel : uint8_t { Music, Effects };

class Mixer : public Service {
public:
    explicit Mixer(Engine& engine);
    ~Mixer() override;
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    int sampleRate() const { return sampleRate_; }
    bool realtime() const { return realtime_; }

    // Headless only: applies pending changes and mixes `frames` stereo frames into `out`
    // (overwritten), advancing the voices as the device would. Realtime it writes silence:
    // the device thread owns the mix there.
    void Render(float* interleavedStereo, int frames);

    // What each player is heard at: its own volume times its channel's gain, nothing at all
    // while muted. A change reaches every playing voice within a block, ramped.
    void SetChannelGain(AudioChannel channel, float gain);  // 0..1
    float channelGain(AudioChannel channel) const { return gains_[size_t(channel)]; }
    void SetMuted(bool muted);
    bool muted() const { return muted_; }
    float GainOf(AudioChannel channel) const { return muted_ ? 0.0f : channelGain(channel); }

    // Voices in use by players (game-thread view).
    int voicesInUse() const { return int(voiceCount_ - free_.size()); }

    // Above this the output is turned down smoothly instead of clipping.
    static constexpr float kLimitCeiling = 0.95f;
    // Length of the fades of every start and stop: long enough that no step is heard, short
    // enough that a tap stays a tap.
    static constexpr float kFadeSeconds = 0.008f;

    struct Core;  // the device-thread side, private to Mixer.cpp

private:
    friend class AudioPlayer;
    enum class Op : uint8_t {
        SetClip,
        SetTime,
        SetPitch,
        SetVolume,
        SetLoop,
        Play,
        Pause,
        UnPause,
        Stop
    };
    struct Command {
        Op op;
        int voice;
        uint64_t seq;
        const AudioClip* clip;
        double value;
    };
    enum class State : uint8_t { Stopped, Playing, Paused };
    struct Published {
        double time;
        State state;
        uint64_t applied;  // sequence number of the last command the voice has applied
    };

    // ---- used by AudioPlayer, game thread only ----
    int AcquireVoice(AudioPlayer& owner);
    // Stops the voice, drops its clip and returns the slot.
    void ReleaseVoice(int voice, ClipRef clip);
    // Sends a change; returns its sequence number.
    uint64_t Send(int voice, Op op, double value = 0, const AudioClip* clip = nullptr);
    // Keeps `clip` alive until the voice has applied command `seq` (the one that replaced it)
    // and no fading tail still reads it.
    void Retire(int voice, uint64_t seq, ClipRef clip);
    Published Read(int voice) const;
    bool focusLost() const { return focusLost_; }

    void Tick(float dt);
    void Flush();
    void ReleaseRetired();

    Engine& engine_;
    AudioDevice& device_;
    bool realtime_;
    int sampleRate_;
    std::shared_ptr<Core> core_;
    int hook_ = 0;

    int voiceCount_ = 0;
    std::vector<int> free_;
    std::vector<uint64_t> sent_;        // per voice, last sequence number sent
    std::vector<AudioPlayer*> owners_;  // per voice, the player holding it
    bool focusLost_ = false;
    std::array<float, 2> gains_{1.0f, 1.0f};
    bool muted_ = false;
    void ResendVolumes();
    std::deque<Command> overflow_;
    struct RetiredClip {
        int voice;
        uint64_t seq;
        ClipRef clip;
    };
    std::vector<RetiredClip> retired_;
};

}  // namespace eng
