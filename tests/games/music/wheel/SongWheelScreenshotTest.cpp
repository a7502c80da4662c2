// The song wheel drawn by the real SDL renderer (offscreen driver or Xvfb): the start screen,
// the wheel mid-spin, the listening panel and the quiz. Each picture must be the window's size
// and show a real screen, not a blank one.
//
// FANGAME_SHOT_DIR=<folder> keeps the pictures there; otherwise they go to a temporary folder
// that is removed.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "games/music/wheel/GameSongWheel_Control.h"
#include "platform/scene/Engine.h"
#include "platform/sdl/SdlApp.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "platform/system/Settings.h"
#include "support/MusicGameScene.h"
#include "support/Screenshot.h"
#include "support/SongsBundle.h"
#include "support/TempFolder.h"

namespace {

constexpr float kFrame = 1.0f / 60;

class SongWheelScreenshots : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(eng::SetDataFolder(tmp / "data"));
        ASSERT_TRUE(eng::Preferences::Default().Open(tmp / "data/prefs.db"));
        eng::Preferences::Default().DeleteAll();
        eng::SetCurrentSettings(eng::Settings::Defaults(tmp / "data"));
        app = std::make_unique<eng::SdlApp>(engine);
        if (!app->Open(ShotWindow(720, 1280))) GTEST_SKIP() << "no display for SDL";
        shots = std::make_unique<Shots>(*app);
    }
    void TearDown() override {
        shots.reset();
        app.reset();
        eng::Preferences::Default().Close();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) app->Frame(kFrame);
    }
    bool RunUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames && !done(); ++i) Frames(1);
        return done();
    }
    void Shot(const std::string& name, int settleFrames = 0) {
        Frames(settleFrames);
        ASSERT_TRUE(shots->Take(name)) << name;
        ExpectScreen(shots->PathOf(name), 720, 1280, 200u);
    }

    TempFolder tmp;
    eng::Engine engine;
    std::unique_ptr<eng::SdlApp> app;
    std::unique_ptr<Shots> shots;
};

TEST_F(SongWheelScreenshots, StartSpinListenAndQuiz) {
    const auto names = testsongs::SongNames(15);
    ASSERT_TRUE(testsongs::WriteSongsBundle(tmp / "songs.zip", names));
    auto bundle = engine.service<eng::Bundles>().LoadFromFile(tmp / "songs.zip");
    ASSERT_TRUE(bundle);
    eng::Object* control = testsongs::StartArtGame(engine, 2);
    ASSERT_NE(control, nullptr);
    auto& wheel = *control->get<GameSongWheel_Control>();
    wheel._TakeSongs = testsongs::SongsFrom(bundle, names);
    ASSERT_TRUE(RunUntil([&] { return wheel.ready(); }, 120));
    engine.random().Seed(3);
    Shot("song_wheel_start", 30);

    TapOn(*app, engine, "StartButton", kFrame);
    Shot("song_wheel_ready", 20);
    TapOn(*app, engine, "SpinButton", kFrame);
    Shot("song_wheel_spinning", 100);  // well into the spin, still turning fast
    ASSERT_TRUE(RunUntil([&] { return wheel._StepOfPlay == GameSongWheel_Control::kListen; }, 600));
    Shot("song_wheel_listen", 10);
    TapOn(*app, engine, "ListenButton", kFrame);
    ASSERT_TRUE(RunUntil([&] { return wheel._StepOfPlay == GameSongWheel_Control::kQuiz; }, 600));
    Shot("song_wheel_quiz", 20);
}

}  // namespace
