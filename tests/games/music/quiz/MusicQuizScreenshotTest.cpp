// The music quiz drawn by the real SDL renderer (offscreen driver or Xvfb): the start screen,
// a question in play and just after a right pick, the result list and the game-over panel. Each
// picture must be the window's size and show a real screen, not a blank one.
//
// FANGAME_SHOT_DIR=<folder> keeps the pictures there; otherwise they go to a temporary folder
// that is removed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "QuizTestKit.h"
#include "core/QuizOptions.h"
#include "platform/scene/Engine.h"
#include "platform/sdl/SdlApp.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "platform/system/Settings.h"
#include "support/ScreenTest.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

using MusicQuizScreenshots = ScreenTest;

TEST_F(MusicQuizScreenshots, StartPlayResultsAndGameOver) {
    const auto names = quiztest::SongNames(8);
    ASSERT_TRUE(quiztest::WriteSongsBundle(tmp / "songs.zip", names));
    auto bundle = engine.service<eng::Bundles>().LoadFromFile(tmp / "songs.zip");
    ASSERT_TRUE(bundle);
    GameMusicQuiz* quiz = quiztest::StartQuiz(engine, bundle, names);
    ASSERT_NE(quiz, nullptr);
    ASSERT_TRUE(RunUntil([&] { return quiz->ready(); }, 120));
    Shot("music_quiz_start");

    Tap("StartButton");
    QuizOptions& options = *quiz->_OptionsManager;
    for (int i = 0; i < 3; ++i) {
        Frames(40 + 25 * i);
        Tap("QuizOption" + std::to_string(options.correctPick));
        Frames(24);
    }
    Shot("music_quiz_play", 50);
    Tap("QuizOption" + std::to_string(options.correctPick));
    Shot("music_quiz_answered", 6);

    Frames(20);
    Tap("QuizOption" + std::to_string((options.correctPick + 1) % 4));
    ASSERT_TRUE(RunUntil([&] { return quiz->_BTNShowGameOver->activeInHierarchy(); }, 600));
    Shot("music_quiz_results");

    Tap("ShowGameOverButton");
    Shot("music_quiz_game_over");
}

}  // namespace
