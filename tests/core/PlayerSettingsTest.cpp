// The settings panel: each tap is stored and heard at once (the mixer's music and effects
// gains and mute follow), the M key mutes from any scene, and reduce motion holds shakes still.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/PlayerSettings.h"
#include "core/SettingsPanel.h"
#include "core/SoundManager.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/audio/Mixer.h"
#include "platform/headless/HeadlessApp.h"
#include "platform/scene/Tween.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "support/TempFolder.h"

using namespace eng;

namespace {

// Runs the panel in a headless scene, with a song of known level as the probe for what the mixer
// lets through. Members are destroyed in reverse order, so the app and its scene go before the
// folder that holds the store.
class PlayerSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SetDataFolder(dir.path()));
        ASSERT_TRUE(Store().Open(dir / "prefs.db"));
        // The store is one shared object, so it is emptied for each test to begin at the defaults.
        Store().DeleteAll();
        app.Start("SettingsTest", [this](SceneBuilder& b) {
            Canvas& canvas = ui::MakeCanvas(b.engine, "Canvas", 0);
            panel = &SettingsPanel::Build(canvas);
            // A song at a constant level on the music channel, the effects on theirs.
            song = &b.root("Song").add<AudioPlayer>();
            // With every sample at 0.5, the rendered level is 0.5 times the gain in force,
            // wherever playback stands; looping keeps it sounding however much is rendered.
            song->SetClip(
                std::make_shared<AudioClip>(std::vector<float>(44100, 0.5f), 1, 44100, "flat"));
            song->SetLoop(true);
            Object& fx = SoundManager::MakeSoundObject(b.engine);
            fx.get<SoundManager>()->CallInit();
        });
        app.Frames(1);
        song->Play();
    }
    void TearDown() override {
        // The motion setting outlives the fixture, so a test that switched it on must not leave it
        // on for the next.
        SetMotionReduced(false);
        Store().Close();
    }
    static Preferences& Store() { return Preferences::Default(); }
    Mixer& mixer() { return app.engine().service<Mixer>(); }
    // The song's level in the mix, once its ramps have settled.
    float SongLevel() {
        // Two samples a frame. The first block is rendered only to let the ramps pass; the value
        // comes from frame 4000 of the second.
        std::vector<float> out(2 * 4096);
        mixer().Render(out.data(), 4096);
        mixer().Render(out.data(), 4096);
        return out[2 * 4000];
    }

    TempFolder dir;
    HeadlessApp app;
    SettingsPanel* panel = nullptr;
    AudioPlayer* song = nullptr;
};

TEST_F(PlayerSettingsTest, EveryTapIsStoredAndHeardAtOnce) {
    EXPECT_NEAR(SongLevel(), 0.5f, 1e-3);
    panel->Show();
    app.Frames(1);
    EXPECT_EQ(app.Text("MusicValue"), "100%");
    // Each tap takes off ten points, so three bring 100% to 70%: a gain of 0.7 and a song level of
    // 0.5 x 0.7 = 0.35.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(app.Tap("MusicDown"));
    ASSERT_TRUE(app.Tap("EffectsDown"));
    ASSERT_TRUE(app.Tap("ReduceMotionButton"));
    EXPECT_EQ(app.Text("MusicValue"), "70%");
    EXPECT_EQ(app.Text("EffectsValue"), "90%");
    EXPECT_FLOAT_EQ(mixer().channelGain(AudioChannel::Music), 0.7f);
    EXPECT_FLOAT_EQ(mixer().channelGain(AudioChannel::Effects), 0.9f);
    EXPECT_NEAR(SongLevel(), 0.35f, 1e-3);
    EXPECT_TRUE(MotionReduced());

    ASSERT_TRUE(app.Tap("MuteButton"));
    EXPECT_EQ(app.Text("MuteButton"), "SOUND: OFF");
    EXPECT_EQ(app.Text("MusicValue"), "MUTED");
    EXPECT_TRUE(mixer().muted());
    EXPECT_NEAR(SongLevel(), 0.0f, 1e-4);

    // Stored, so the next start applies the same.
    Store().Close();
    // Closing and reopening makes Load read what reached the file, not values held in memory.
    ASSERT_TRUE(Store().Open(dir / "prefs.db"));
    const PlayerSettings stored = PlayerSettings::Load();
    // Muting leaves the volumes alone: 70 is stored beside the mute flag, not 0.
    EXPECT_EQ(stored.musicPercent, 70);
    EXPECT_EQ(stored.effectsPercent, 90);
    EXPECT_TRUE(stored.muted);
    EXPECT_TRUE(stored.reduceMotion);

    // The limits hold, and the close button closes.
    for (int i = 0; i < 12; ++i) panel->ChangeMusic(+1);
    // Three steps up from 70 reach 100; the other nine must change nothing.
    EXPECT_EQ(PlayerSettings::Load().musicPercent, 100);
    ASSERT_TRUE(app.Tap("SettingsCloseButton"));
    EXPECT_FALSE(panel->shown());
}

TEST_F(PlayerSettingsTest, TheMKeyMutesAndTheOpenPanelFollows) {
    panel->Show();
    app.PressKey(Key::M);
    EXPECT_TRUE(mixer().muted());
    EXPECT_TRUE(PlayerSettings::Load().muted);
    app.Frames(1);
    EXPECT_EQ(app.Text("MuteButton"), "SOUND: OFF");
    app.PressKey(Key::M);
    EXPECT_FALSE(mixer().muted());
    EXPECT_NEAR(SongLevel(), 0.5f, 1e-3);
}

TEST_F(PlayerSettingsTest, UnreadableStoredValuesReadAsDefaults) {
    // Volumes out of range fall back to the default and are not clamped: -3 reads as 100, where a
    // clamp would give 0.
    Store().SetInt(PlayerSettings::_KeyMusicVolume, 250);
    Store().SetInt(PlayerSettings::_KeyEffectsVolume, -3);
    Store().SetInt(PlayerSettings::_KeyMuted, 7);  // only 1 is true
    const PlayerSettings s = PlayerSettings::Load();
    EXPECT_EQ(s.musicPercent, 100);
    EXPECT_EQ(s.effectsPercent, 100);
    EXPECT_FALSE(s.muted);
}

TEST(ReduceMotion, ShakesKeepTheirLengthButStayStill) {
    HeadlessApp app;
    Object* target = nullptr;
    app.Start("Shake", [&](SceneBuilder& b) { target = &b.root("Camera"); });
    target->localPosition = {1, 2, -10};
    SetMotionReduced(true);
    bool completed = false;
    ShakePosition(*target, 0.4f, 0.4f).OnComplete([&] { completed = true; });
    // The position is checked on each frame, as a shake that returned to its start at the end
    // would pass a single late check.
    for (int i = 0; i < 30; ++i) {
        app.Frames(1);
        EXPECT_EQ(target->localPosition, (Vec3{1, 2, -10}));
    }
    EXPECT_TRUE(completed);
    SetMotionReduced(false);
    // The same shake with the setting off must move, which shows that the stillness above came
    // from the setting.
    ShakePosition(*target, 0.4f, 0.4f);
    app.Frames(5);
    EXPECT_NE(target->localPosition, (Vec3{1, 2, -10}));
}

}  // namespace
