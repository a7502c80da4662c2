#pragma once
// The player's comfort settings: how loud the songs and the effects are, mute, and reduce
// motion (no camera shakes, no screen flashes). Kept in the preferences store and applied to
// the running engine at once; the home applies the saved ones at every start.
//
//   PlayerSettings s = PlayerSettings::Load();
//   s.musicPercent = 40;
//   s.SaveAndApply(engine);
#include <string>

namespace eng {
class Engine;
}

struct PlayerSettings {
    static inline const std::string _KeyMusicVolume = "SettingsMusicVolume";
    static inline const std::string _KeyEffectsVolume = "SettingsEffectsVolume";
    static inline const std::string _KeyMuted = "SettingsMuted";
    static inline const std::string _KeyReduceMotion = "SettingsReduceMotion";
    // Loudness moves in steps of this many percent.
    static constexpr int kStepPercent = 10;

    int musicPercent = 100;  // 0..100
    int effectsPercent = 100;
    bool muted = false;
    bool reduceMotion = false;

    // The stored settings; a missing or out-of-range value reads as its default.
    static PlayerSettings Load();
    // Stores them (saved at once) and applies them.
    void SaveAndApply(eng::Engine& engine) const;
    // The mixer's music and effects gains and mute, and the process's motion setting.
    void Apply(eng::Engine& engine) const;

    // What the M key does on the desktop: mute or unmute, stored and applied.
    static void ToggleMute(eng::Engine& engine);
};
