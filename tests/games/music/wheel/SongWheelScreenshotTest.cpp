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
#include "support/ScreenTest.h"
#include "support/SongsBundle.h"
#include "support/TempFolder.h"

namespace {

using SongWheelScreenshots = ScreenTest;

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

    Tap("StartButton");
    Shot("song_wheel_ready", 20);
    Tap("SpinButton");
    Shot("song_wheel_spinning", 100);  // well into the spin, still turning fast
    ASSERT_TRUE(RunUntil([&] { return wheel._StepOfPlay == GameSongWheel_Control::kListen; }, 600));
    Shot("song_wheel_listen", 10);
    Tap("ListenButton");
    ASSERT_TRUE(RunUntil([&] { return wheel._StepOfPlay == GameSongWheel_Control::kQuiz; }, 600));
    Shot("song_wheel_quiz", 20);
}

}  // namespace
