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
#include "support/Screenshot.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

constexpr float kFrame = 1.0f / 60;

class MusicQuizScreenshots : public ::testing::Test {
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
    void Tap(const std::string& name) { TapOn(*app, engine, name, kFrame); }
    bool RunUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames && !done(); ++i) Frames(1);
        return done();
    }
    // Lets tweens settle, then writes the window and checks the picture.
    void Shot(const std::string& name, int settleFrames = 30) {
        Frames(settleFrames);
        ASSERT_TRUE(shots->Take(name)) << name;
        ExpectScreen(shots->PathOf(name), 720, 1280, 200u);
    }

    TempFolder tmp;
    eng::Engine engine;
    std::unique_ptr<eng::SdlApp> app;
    std::unique_ptr<Shots> shots;
};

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
