#include "platform/audio/AudioPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Object.h"

namespace eng {

AudioPlayer::~AudioPlayer() {
    Release();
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
    state_ = Mixer::State::Stopped;
}

void AudioPlayer::Sync() const {
    if (!HasVoice()) return;
    Mixer::Published p = mixer_->Read(voice_);
    // Until the voice has heard our last change of position or state, keep what we told it.
    // Volume, pitch and loop changes do not hold this back: they move no position.
    if (p.applied < stateSeq_) return;
    time_ = p.time;
    state_ = p.state;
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
    state_ = Mixer::State::Stopped;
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
    Send(Mixer::Op::SetVolume, volume_);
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
        voice_ = mixer_->AcquireVoice();
        if (!HasVoice()) return;
        Send(Mixer::Op::SetClip, 0, clip_.get());
        Send(Mixer::Op::SetPitch, pitch_);
        Send(Mixer::Op::SetVolume, volume_);
        Send(Mixer::Op::SetLoop, loop_ ? 1 : 0);
        Send(Mixer::Op::SetTime, time_);
    }
    if (pitch_ < 0 && time_ <= 0) time_ = clip_->length();
    state_ = Mixer::State::Playing;
    Send(Mixer::Op::Play);
}

void AudioPlayer::Pause() {
    Sync();
    if (state_ != Mixer::State::Playing) return;
    state_ = Mixer::State::Paused;
    Send(Mixer::Op::Pause);
}

void AudioPlayer::UnPause() {
    Sync();
    if (state_ != Mixer::State::Paused) return;
    state_ = Mixer::State::Playing;
    Send(Mixer::Op::UnPause);
}

void AudioPlayer::Stop() {
    Sync();
    time_ = 0;
    state_ = Mixer::State::Stopped;
    Send(Mixer::Op::Stop);
}

bool AudioPlayer::IsPlaying() const {
    Sync();
    return state_ == Mixer::State::Playing;
}

bool AudioPlayer::IsPaused() const {
    Sync();
    return state_ == Mixer::State::Paused;
}

}  // namespace eng
