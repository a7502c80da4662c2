// The MV scene puzzle drawn by the real SDL renderer (offscreen driver or Xvfb) on the content
// pack's own stills: the start screen with its stage counter, the flicker running, the quiz with
// the hearts row after a wrong guess, the complete panel with the MV's name, and the
// error panel of a still that could not be fetched. Each picture must
// be the window's size and show a real screen.
//
// FANGAME_SHOT_DIR=<folder> keeps the pictures there; otherwise they go to a temporary folder
// that is removed.
#include <gtest/gtest.h>

#include "MVScenePack.h"
#include "core/MyVari.h"
#include "core/QuizOptions.h"
#include "games/puzzle/mvscene/MVS_Control.h"
#include "support/MusicGameScene.h"
#include "support/ScreenTest.h"

namespace {

using MVSceneScreenshots = ScreenTest;

TEST_F(MVSceneScreenshots, FlickerQuizWithHeartsAndComplete) {
    const std::vector<std::string> lines = mvtest::PackStageLines(tmp / "cloud", 5, 3);
    ASSERT_EQ(lines.size(), 3u);
    MyVari::_ActivatingFandom = "gr005";
    eng::Object* control = testsongs::StartGame(engine, 2, 0);
    ASSERT_NE(control, nullptr);
    auto& game = *control->get<MVS_Control>();
    game._TakeContent = [lines](eng::Engine&) {
        gamekit::GroupContent c;
        c.puzzles = {lines};
        return c;
    };
    engine.random().Seed(11);
    ASSERT_TRUE(RunUntil([&] { return game.ready(); }, 120));
    Shot("mvscene_start");
    Tap("StartButton");
    ASSERT_TRUE(RunUntil([&] { return game._RunningRandomBlock; }, 600));
    Shot("mvscene_flicker", 27);

    Tap("StopButton");
    int wrong = 0;
    while (wrong == game._QUIZ->correctPick) ++wrong;
    Tap("QuizOption" + std::to_string(wrong));
    Shot("mvscene_quiz_hearts");

    Tap("QuizOption" + std::to_string(game._QUIZ->correctPick));
    Shot("mvscene_complete");

    // The next stage's still is gone from the cloud: the error panel over the area.
    game._LIB[1] = "Gone_MV_file://" + tmp / "no-such-still.jpg";
    Tap("NextStageButton");
    ASSERT_TRUE(RunUntil([&] { return game._MVNetworkError->activeSelf(); }, 120));
    Shot("mvscene_error");
}

}  // namespace
