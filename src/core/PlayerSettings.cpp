/*
 * Moves the player's settings between the preferences store, a PlayerSettings value and the
 * running engine. Saving also applies, so one call keeps the store and the engine in step. Volumes
 * are held to 0 to 100 in both directions, on reading as well as on saving and applying.
 */
#include "core/PlayerSettings.h"

#include <algorithm>

#include "core/MyUtilities.h"
#include "platform/audio/Mixer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Tween.h"

namespace {
int ReadPercent(const std::string& key) {
    const int v = MyUtilities::GetSaveInt(key, 100);
    // An out-of-range value is not clamped but replaced by the default: a stored -5 gives 100, not
    // silence.
    return v < 0 || v > 100 ? 100 : v;
}
}  // namespace

PlayerSettings PlayerSettings::Load() {
    PlayerSettings s;
    s.musicPercent = ReadPercent(_KeyMusicVolume);
    s.effectsPercent = ReadPercent(_KeyEffectsVolume);
    s.muted = MyUtilities::GetBool(_KeyMuted, false);
    s.reduceMotion = MyUtilities::GetBool(_KeyReduceMotion, false);
    return s;
}

void PlayerSettings::SaveAndApply(eng::Engine& engine) const {
    MyUtilities::SetBool(_KeyMuted, muted);
    MyUtilities::SetBool(_KeyReduceMotion, reduceMotion);
    MyUtilities::UpdateSaveInt(_KeyMusicVolume, std::clamp(musicPercent, 0, 100));
    // The last one saves the store, the others with it.
    MyUtilities::UpdateSaveInt(_KeyEffectsVolume, std::clamp(effectsPercent, 0, 100));
    Apply(engine);
}

void PlayerSettings::Apply(eng::Engine& engine) const {
    auto& mixer = engine.service<eng::Mixer>();
    // Gains run from 0 to 1, so 40 percent becomes 0.4. The clamp is repeated here because Apply
    // can be called on values that were not saved first.
    mixer.SetChannelGain(eng::AudioChannel::Music, float(std::clamp(musicPercent, 0, 100)) / 100);
    mixer.SetChannelGain(eng::AudioChannel::Effects,
                         float(std::clamp(effectsPercent, 0, 100)) / 100);
    mixer.SetMuted(muted);
    eng::SetMotionReduced(reduceMotion);
}

void PlayerSettings::ToggleMute(eng::Engine& engine) {
    // Works on a fresh copy from the store, so unsaved changes in another PlayerSettings value are
    // not included.
    PlayerSettings s = Load();
    s.muted = !s.muted;
    s.SaveAndApply(engine);
}
