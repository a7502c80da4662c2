// The MV scene puzzle from the group home, on the group's own puzzle list and the local
// cloud's stills: two stages played (a right answer, the next stage, a wrong guess that costs
// a life), the back key home, and the saved stage counted when the game opens again.
#include <gtest/gtest.h>

#include "content/GroupManager.h"
#include "content/GroupPool.h"
#include "core/QuizOptions.h"
#include "economy/LifeManager.h"
#include "games/puzzle/mvscene/MVS_Control.h"
#include "platform/storage/Preferences.h"
#include "shell/GlobalUIManager.h"
#include "support/GroupHomeGames.h"
#include "support/Legibility.h"

using namespace eng;

namespace {

TEST(MVSceneFromGroupHome, TwoStagesOnTheGroupsStillsAndTheProgressKeptForNextTime) {
    test::GroupHomeGames world;
    ASSERT_TRUE(world.Open(5, 3, 3));
    ASSERT_TRUE(world.ShowGroupHome());
    HeadlessApp& app = world.app();
    app.engine().random().Seed(20261224);
    Object* control = world.OpenGame(2, 0);
    ASSERT_NE(control, nullptr);
    MVS_Control& game = *control->get<MVS_Control>();
    const GroupManager& manager = *world.pool()._CurrentManager->get<GroupManager>();
    ASSERT_EQ(manager.GetThePuzzleLIB(0).size(), 3u);
    EXPECT_EQ(game._LIB, manager.GetThePuzzleLIB(0));
    EXPECT_EQ(app.Text("StageCounter"), "stage 1 / 3");
    // Every screen of the game is legible on a small phone.
    auto legible = [&](const char* screen) {
        EXPECT_EQ(test::TextsUnder12Px(app.engine()), std::vector<std::string>{}) << screen;
    };
    legible("start");

    auto stopAndQuiz = [&] {
        ASSERT_TRUE(world.Settle([&] { return app.IsActive("StopButton"); }));
        app.Seconds(0.7f);
        legible("flicker");
        ASSERT_TRUE(app.Tap("StopButton"));
        ASSERT_TRUE(app.IsActive("QArea"));
        ASSERT_TRUE(app.IsActive("Footer Heart Group"));
        legible("quiz");
    };
    ASSERT_TRUE(app.Tap("StartButton"));
    stopAndQuiz();
    const std::string first = game._CorrectAnswer;
    EXPECT_EQ(manager.GetThePuzzleLIB(0)[0].rfind(first + "_MV_", 0), 0u);
    ASSERT_TRUE(app.Tap("QuizOption" + std::to_string(game._QUIZ->correctPick)));
    EXPECT_TRUE(app.IsActive("CompleteArea"));
    EXPECT_EQ(app.Text("MVNameTXT"), first);
    legible("complete");
    EXPECT_EQ(Preferences::Default().GetInt("gr005_ProgressMVScene", -1), 1);

    ASSERT_TRUE(app.Tap("NextStageButton"));
    stopAndQuiz();
    EXPECT_NE(game._CorrectAnswer, first);
    EXPECT_EQ(app.Text("StageOnPlay"), "STAGE 2 / 3");
    const int wrong = game._QUIZ->correctPick == 0 ? 1 : 0;
    ASSERT_TRUE(app.Tap("QuizOption" + std::to_string(wrong)));
    LifeManager& lives = *GlobalUIManager::Instance()->_MyLifeManager;
    EXPECT_EQ(lives.myLIVES, 4);
    EXPECT_TRUE(app.IsActive("QArea"));

    world.BackKeyHome();
    ASSERT_NE(world.OpenGame(2, 0), nullptr);
    EXPECT_EQ(app.Text("StageCounter"), "stage 2 / 3");
    world.BackKeyHome();
}

}  // namespace
