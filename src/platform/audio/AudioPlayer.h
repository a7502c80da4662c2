#pragma once
// A player component: one clip, a play position, pitch (negative plays backwards), volume and
// looping. Everything runs on the game thread and returns at once; the sound follows within
// one audio block (see Mixer).
//
// Position rules: Play starts from the current position (0 after Stop, after a new clip or at
// the natural end). Backwards play from position p sounds the first p seconds reversed; from
// position 0 it starts at the end. At the clip's end (or its start when backwards) the player
// stops at position 0, or wraps when looping. Starts and stops fade over a few milliseconds
// (Mixer::kFadeSeconds) without moving where the clip starts.
//
// Pause reasons. A playing player holds its sound, and its position, while any of these
// remain: paused by the game (Pause, until UnPause or Play), its object or a parent being
// inactive (until it is shown again), the window out of focus (until it comes back). Each
// comes and goes on its own; the sound resumes when none is left. A player that was stopped
// or paused by the game when its object was hidden stays so when it is shown again.
#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"
#include "platform/scene/Component.h"

namespace eng {

class AudioPlayer : public Component {
public:
    AudioPlayer() = default;
    ~AudioPlayer() override;

    // Stops the player and moves it to the start, even when the clip is the same one.
    void SetClip(ClipRef clip);
    const ClipRef& clip() const { return clip_; }

    // Play position in seconds, as last heard. Setting it jumps there, also while playing;
    // it is kept within the clip (0 without one).
    double time() const;
    void SetTime(double seconds);

    float pitch() const { return pitch_; }
    void SetPitch(float pitch);
    float volume() const { return volume_; }
    void SetVolume(float volume);  // 0..1
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    // Which of the mixer's gains (music or effects, and the mute) the volume is heard under.
    AudioChannel channel() const { return channel_; }
    void SetChannel(AudioChannel channel);

    // Starts by itself when the component starts (if it has a clip).
    bool playOnStart = false;

    void Play();
    void Pause();
    void UnPause();
    void Stop();
    // Started and not stopped or paused by the game, nor run to its end. Held by its hidden
    // object or the lost focus it still counts as playing: it goes on by itself.
    bool IsPlaying() const;
    // Paused by the game.
    bool IsPaused() const;
    // Playing with no pause reason left: what the player hears.
    bool IsSounding() const;

    enum PauseReason : unsigned {
        kPausedByGame = 1,
        kPausedInactive = 2,
        kPausedByFocus = 4,
    };
    unsigned pauseReasons() const { return reasons_; }
    // Adds or removes one reason (the game's own is Pause / UnPause).
    void SetPauseReason(PauseReason r, bool on);

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnEnable() override { SetPauseReason(kPausedInactive, false); }
    void OnDisable() override { SetPauseReason(kPausedInactive, true); }

private:
    friend class Mixer;
    void Sync() const;
    // The volume as heard: the player's own times its channel's gain.
    void SendVolume();
    bool HasVoice() const { return voice_ >= 0; }
    void Send(Mixer::Op op, double value = 0, const AudioClip* clip = nullptr);
    void Release();

    Mixer* mixer_ = nullptr;
    int voice_ = -1;
    uint64_t stateSeq_ = 0;  // last command sent that moves the position or changes the state
    ClipRef clip_;
    // What the player was last told or last heard doing; refreshed from the mixer once it has
    // applied every change sent.
    mutable double time_ = 0;
    mutable bool playing_ = false;  // started, not stopped nor run to its end
    mutable unsigned reasons_ = 0;
    float pitch_ = 1, volume_ = 1;
    bool loop_ = false;
    AudioChannel channel_ = AudioChannel::Music;
};

}  // namespace eng
