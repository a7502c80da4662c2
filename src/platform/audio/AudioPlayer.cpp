#include "platform/audio/AudioPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Object.h"

namespace eng {

AudioPlayer::~AudioPlayer() {
    Release();
}

void AudioPlayer::OnCreate() {
    // Shown or hidden before it was made, nobody told it.
    SetPauseReason(kPausedInactive, !object().activeInHierarchy());
}

void AudioPlayer::OnStart() {
    if (playOnStart && clip_) Play();
}

void AudioPlayer::OnDestroy() {
    Release();
}

void AudioPlayer::Release() {
    if (!HasVoice()) return;
    mixer_->ReleaseVoice(voice_, clip_);
    voice_ = -1;
    playing_ = false;
}

void AudioPlayer::Sync() const {
    if (!HasVoice()) return;
    Mixer::Published p = mixer_->Read(voice_);
    // Until the voice has heard our last change of position or state, keep what we told it.
    // Volume, pitch and loop changes do not hold this back: they move no position.
    if (p.applied < stateSeq_) return;
    time_ = p.time;
    // The voice holds while we hold it; it stops by itself only at the clip's end.
    if (p.state == Mixer::State::Stopped && playing_) {
        playing_ = false;
        reasons_ &= ~kPausedByGame;
    }
}

void AudioPlayer::Send(Mixer::Op op, double value, const AudioClip* clip) {
    if (!HasVoice()) return;
    uint64_t seq = mixer_->Send(voice_, op, value, clip);
    if (op != Mixer::Op::SetVolume && op != Mixer::Op::SetPitch && op != Mixer::Op::SetLoop)
        stateSeq_ = seq;
}

void AudioPlayer::SetClip(ClipRef clip) {
    Sync();
    if (HasVoice()) {
        uint64_t seq = mixer_->Send(voice_, Mixer::Op::SetClip, 0, clip.get());
        stateSeq_ = seq;
        if (clip_) mixer_->Retire(voice_, seq, std::move(clip_));
    }
    clip_ = std::move(clip);
    time_ = 0;
    playing_ = false;
    reasons_ &= ~kPausedByGame;
}

double AudioPlayer::time() const {
    Sync();
    return time_;
}

void AudioPlayer::SetTime(double seconds) {
    Sync();
    if (!std::isfinite(seconds)) return;
    time_ = clip_ ? std::clamp(seconds, 0.0, clip_->length()) : 0.0;
    Send(Mixer::Op::SetTime, time_);
}

void AudioPlayer::SetPitch(float pitch) {
    if (!std::isfinite(pitch)) return;
    Sync();
    pitch_ = pitch;
    Send(Mixer::Op::SetPitch, pitch_);
}

void AudioPlayer::SetVolume(float volume) {
    if (!std::isfinite(volume)) return;
    Sync();
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    SendVolume();
}

void AudioPlayer::SetChannel(AudioChannel channel) {
    if (channel == channel_) return;
    channel_ = channel;
    SendVolume();
}

void AudioPlayer::SendVolume() {
    if (HasVoice()) Send(Mixer::Op::SetVolume, volume_ * mixer_->GainOf(channel_));
}

void AudioPlayer::SetLoop(bool loop) {
    Sync();
    loop_ = loop;
    Send(Mixer::Op::SetLoop, loop_ ? 1 : 0);
}

void AudioPlayer::Play() {
    if (!clip_) return;
    Sync();
    if (!HasVoice()) {
        // A voice is taken on the first play and kept until the player goes away.
        mixer_ = &object().engine().service<Mixer>();
        voice_ = mixer_->AcquireVoice(*this);
        if (!HasVoice()) return;
        Send(Mixer::Op::SetClip, 0, clip_.get());
        Send(Mixer::Op::SetPitch, pitch_);
        SendVolume();
        Send(Mixer::Op::SetLoop, loop_ ? 1 : 0);
        Send(Mixer::Op::SetTime, time_);
    }
    if (pitch_ < 0 && time_ <= 0) time_ = clip_->length();
    playing_ = true;
    // The reasons the player cannot see coming: it may start hidden or out of focus.
    reasons_ &= ~(kPausedByGame | kPausedInactive | kPausedByFocus);
    if (!object().activeInHierarchy()) reasons_ |= kPausedInactive;
    if (mixer_->focusLost()) reasons_ |= kPausedByFocus;
    Send(Mixer::Op::Play);
    if (reasons_) Send(Mixer::Op::Pause);
}

void AudioPlayer::SetPauseReason(PauseReason r, bool on) {
    Sync();
    const bool was = IsSounding();
    reasons_ = on ? (reasons_ | r) : (reasons_ & ~unsigned(r));
    const bool now = IsSounding();
    if (now != was) Send(now ? Mixer::Op::UnPause : Mixer::Op::Pause);
}

void AudioPlayer::Pause() {
    Sync();
    if (playing_) SetPauseReason(kPausedByGame, true);
}

void AudioPlayer::UnPause() {
    Sync();
    if (playing_) SetPauseReason(kPausedByGame, false);
}

void AudioPlayer::Stop() {
    Sync();
    time_ = 0;
    playing_ = false;
    reasons_ &= ~kPausedByGame;
    Send(Mixer::Op::Stop);
}

bool AudioPlayer::IsPlaying() const {
    Sync();
    return playing_ && !(reasons_ & kPausedByGame);
}

bool AudioPlayer::IsPaused() const {
    Sync();
    return playing_ && (reasons_ & kPausedByGame);
}

bool AudioPlayer::IsSounding() const {
    Sync();
    return playing_ && reasons_ == 0;
}

}  // namespace eng
