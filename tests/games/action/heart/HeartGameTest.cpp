// The heart pick driven headless through its real scene: a fixed seed, and taps on the pick
// buttons of the turning board through the real input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "HeartPlay.h"
#include "core/LiteMove_RotateFull.h"
#include "core/TimerControl.h"
#include "economy/GameOver.h"
#include "games/action/heart/GameHeart_Control.h"
#include "platform/headless/HeadlessApp.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "shell/GlobalUIManager.h"
#include "support/GameOverlay.h"
#include "support/GameWorld.h"

using namespace eng;

namespace {

// Plays the heart pick through its real scene without a window, reading the sample for the places
// to tap and checking the score, countdown, turning board and member order. Each test calls Open
// first, which fills `game`; Solve then answers one question and returns when the next accepts
// taps, so repeated calls walk up through the scores. Tests that need more questions than the
// clock allows pause the timer, and those about time move its end instead of waiting. The later
// fixture adds the shared header and game-over panel.
constexpr uint32_t kSeed = 23;

class HeartGame : public ::testing::Test {
protected:
    // The group and the seed are set before the scene starts, so the first question is already
    // drawn from them and repeats from run to run.
    void Open(int members = 5) {
        std::vector<std::string> names;
        for (int k = 0; k < members; ++k) names.push_back("Member " + std::to_string(k));
        test::MakeCurrentGroup(app.engine(), names);
        app.engine().random().Seed(kSeed);
        ASSERT_TRUE(app.Start("Game_Action_4"));
        ASSERT_TRUE(
            app.RunUntil([&] { return app.IsActive("PlayUI") && !app.IsActive("Loading"); }, 1));
        game = app.Find("Control")->get<GameHeart_Control>();
        ASSERT_NE(game, nullptr);
    }
    // A place that is not asked for in this question.
    int WrongPlace() const {
        for (int i = 0;; ++i)
            if (std::find(game->_ChosenIDs.begin(), game->_ChosenIDs.end(), i) ==
                game->_ChosenIDs.end())
                return i;
    }
    // Picks every asked heart by tapping its button once the board has swung to its new
    // angle, then waits for the next question.
    void Solve() {
        // The places are read once, before the first tap, as each pick changes what HeartsToPick
        // returns. The score must rise with the last tap itself, while canTap comes back only
        // after the pause.
        app.Seconds(0.25f);
        const int before = game->_SCORE;
        for (int place : heart_test::HeartsToPick(*game))
            ASSERT_TRUE(app.Tap(heart_test::PickButton(place)));
        ASSERT_EQ(game->_SCORE, before + 1);
        ASSERT_TRUE(app.RunUntil([&] { return game->canTap; }, 1));
    }
    // endTime is a moment on the engine's clock, not a duration, so the current time is taken off.
    float TimeLeft() { return game->theTimer->endTime - float(app.engine().time()); }

    HeadlessApp app;
    GameHeart_Control* game = nullptr;
};

TEST_F(HeartGame, TheTutorialIsFreeAndSolvingItStartsTheCountdown) {
    Open();
    EXPECT_TRUE(app.IsActive("Instruction"));
    EXPECT_EQ(heart_test::HeartsToPick(*game).size(), 1u);
    EXPECT_FALSE(game->theTimer->counting);
    EXPECT_EQ(game->theTimer->txtCount->text, "30");

    ASSERT_TRUE(app.Tap(heart_test::PickButton(WrongPlace())));
    EXPECT_EQ(game->_SCORE, 0);
    EXPECT_FALSE(game->theTimer->counting) << "a miss in the tutorial costs nothing";
    EXPECT_TRUE(game->canTap);

    Solve();
    EXPECT_TRUE(game->theTimer->counting);
    // Nearly the full 30 remain although Solve has waited out the pause, so the clock starts with
    // the second question, not with the last tap of the tutorial.
    EXPECT_NEAR(TimeLeft(), 30, 0.05f);
    EXPECT_FALSE(app.IsActive("Instruction"));
    EXPECT_TRUE(app.IsActive("PlayUI"));
}

TEST_F(HeartGame, HeartsAndBoardFollowTheScore) {
    Open();
    Solve();
    // Paused only after the first Solve, because that is what starts the countdown.
    game->theTimer->onPause();  // thirteen questions are not a race here
    // One question is already solved, so s equals the score while its question is on the board.
    for (int s = 1; s <= 13; ++s) {
        const size_t hearts = heart_test::HeartsToPick(*game).size();
        ASSERT_EQ(game->_ChosenIDs.size(), hearts);
        // A set drops duplicates, so equal sizes prove that no place was drawn twice.
        std::set<int> places(game->_ChosenIDs.begin(), game->_ChosenIDs.end());
        EXPECT_EQ(places.size(), hearts) << "different places";
        const LiteMove_RotateFull& board = *game->_RotatingScript;
        // The sign of rAngle is only the direction of the turn; the checks below are about its
        // size.
        const float step = std::abs(board.rAngle);
        if (s <= 1) {
            EXPECT_EQ(hearts, 1u) << s;
        } else if (s <= 3) {
            EXPECT_EQ(hearts, 2u) << s;
        } else {
            EXPECT_TRUE(hearts == 2u || hearts == 3u) << s;
        }
        if (s < 4) {
            EXPECT_FALSE(board._ENABLE) << s;
            EXPECT_EQ(board.object().localRotation, 0) << s;
        } else if (s < 7) {
            EXPECT_TRUE(board._ENABLE) << s;
            EXPECT_FALSE(board._VariDirection) << s;
            EXPECT_EQ(game->_NAngle, 0) << s;
            // Here the step is one of two fixed values, while from score 7 to 9 it may lie
            // anywhere between 0.1 and 0.3.
            EXPECT_TRUE(std::abs(step - 0.1f) < 1e-6f || std::abs(step - 0.2f) < 1e-6f) << s;
        } else if (s < 10) {
            EXPECT_TRUE(board._VariDirection) << s;
            EXPECT_GE(game->_NAngle, -60) << s;
            EXPECT_LE(game->_NAngle, 60) << s;
            EXPECT_GE(step, 0.1f - 1e-6f) << s;
            EXPECT_LE(step, 0.3f + 1e-6f) << s;
        } else {
            EXPECT_GE(game->_NAngle, 0) << s;
            EXPECT_LE(game->_NAngle, 360) << s;
            EXPECT_TRUE(std::abs(step - 0.2f) < 1e-6f || std::abs(step - 0.3f) < 1e-6f) << s;
        }
        Solve();
    }
    // Turning, the buttons under the finger move with the board and still answer.
    EXPECT_NE(game->_RotatingScript->object().localRotation, 0);
}

TEST_F(HeartGame, ARightHeartCannotBePickedTwice) {
    Open();
    for (int s = 0; s < 2; ++s) Solve();  // the third question has two hearts
    // Copied before the tap, since a right pick removes the place from _ChosenIDs.
    const int first = game->_ChosenIDs.front();
    ASSERT_EQ(game->_ChosenIDs.size(), 2u);
    ASSERT_TRUE(app.Tap(heart_test::PickButton(first)));
    EXPECT_FALSE(game->_BTNHeartPicker[size_t(first)]->interactable);
    // As a fixed moment, endTime stays the same while the clock runs, so an exact comparison
    // reveals any penalty.
    const float end = game->theTimer->endTime;
    ASSERT_TRUE(app.Tap(heart_test::PickButton(first)));
    EXPECT_EQ(game->_ChosenIDs.size(), 1u);
    EXPECT_EQ(game->theTimer->endTime, end) << "no penalty either";
    EXPECT_EQ(game->_SCORE, 2);
}

TEST_F(HeartGame, PicksDuringThePauseBetweenQuestionsAreIgnored) {
    Open();
    Solve();
    // Tapped by hand because Solve would wait until the pause is over.
    for (int place : heart_test::HeartsToPick(*game))
        ASSERT_TRUE(app.Tap(heart_test::PickButton(place)));
    ASSERT_FALSE(game->canTap);
    const float end = game->theTimer->endTime;
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(app.Tap(heart_test::PickButton(i)));
    EXPECT_EQ(game->_SCORE, 2);
    EXPECT_EQ(game->theTimer->endTime, end);
    ASSERT_TRUE(app.RunUntil([&] { return game->canTap; }, 1));
    EXPECT_EQ(game->_ChosenIDs.size(), 2u) << "the next question is whole";
}

TEST_F(HeartGame, MembersComeInAShuffledCycle) {
    Open(5);
    std::vector<int> shown{game->currentMember()};
    game->theTimer->onPause();
    for (int q = 1; q < 11; ++q) {
        Solve();
        // Solving the tutorial started the countdown, so it has to be paused again.
        if (q == 1) game->theTimer->onPause();
        shown.push_back(game->currentMember());
        for (Image* img : game->_CAvatars)
            EXPECT_EQ(img->picture, game->_MemsAvatars[size_t(game->currentMember())]);
    }
    // Eleven members are recorded: entries 0 to 4 must all differ, and entries 5 to 9 must repeat
    // them in the same order.
    EXPECT_EQ(std::set<int>(shown.begin(), shown.begin() + 5).size(), 5u);
    EXPECT_EQ(std::vector<int>(shown.begin(), shown.begin() + 5), game->rdArray);
    EXPECT_EQ(std::vector<int>(shown.begin() + 5, shown.begin() + 10), game->rdArray)
        << "the sixth question starts the same order again";
}

class HeartGameWithOverlay : public HeartGame {
protected:
    void SetUp() override { ASSERT_TRUE(overlay.ok()); }
    // Built after the base's app and destroyed before it, so the engine it refers to outlives it.
    test::GameOverlay overlay{app.engine()};
    GlobalUIManager& ui = *overlay.ui();
};

TEST_F(HeartGameWithOverlay, AWrongPickCostsThreeSecondsAndMayEndTheGame) {
    struct Case {
        // Seconds left before the wrong pick, and after it if the game goes on: 3.5 - 3 leaves
        // 0.5, while 2.5 - 3 falls below zero and ends the game.
        float left;
        bool ends;
        float after;
    };
    for (Case c : {Case{2.5f, true, 0}, Case{3.5f, false, 0.5f}}) {
        // Clears the previous round: an empty scene replaces the game, and a group pool that
        // outlived the change is destroyed before Open makes a new one.
        app.Start("Empty", [](SceneBuilder&) {});
        if (Object* old = app.Find("GROUPs_POOL")) app.engine().Destroy(*old);
        app.Frames(1);
        Open();
        // Gets past the tutorial, where a miss is free.
        Solve();
        EXPECT_EQ(ui._TxtScoreHeader->text, "1");
        game->theTimer->endTime = float(app.engine().time()) + c.left;
        ASSERT_TRUE(app.Tap(heart_test::PickButton(WrongPlace())));
        if (c.ends) {
            EXPECT_FALSE(game->theTimer->counting) << c.left;
            EXPECT_FALSE(app.IsActive("PlayUI")) << c.left;
            EXPECT_TRUE(ui._GameOverOBJ->activeInHierarchy()) << c.left;
            EXPECT_EQ(ui._GOverManager->_TXTScore->text, "SCORE: 1") << c.left;
            EXPECT_EQ(game->gamesOver(), 1) << c.left;
        } else {
            EXPECT_TRUE(game->theTimer->counting) << c.left;
            // The tap itself takes two frames, press and release, and the clock runs on during
            // them.
            EXPECT_NEAR(TimeLeft(), c.after - HeadlessApp::kFrameTime * 2, 0.02f) << c.left;
            EXPECT_TRUE(game->canTap);
        }
    }
}

TEST_F(HeartGameWithOverlay, TimeUpInThePauseEndsOnThePanelAndReplayStartsOver) {
    Open();
    Solve();
    // Long enough for the one heart of the second question to be tapped, but short enough to run
    // out in the pause that follows.
    game->theTimer->endTime = float(app.engine().time()) + 0.1f;
    for (int place : heart_test::HeartsToPick(*game))
        ASSERT_TRUE(app.Tap(heart_test::PickButton(place)));
    ASSERT_EQ(game->_SCORE, 2);
    // Runs well past both the end of time and the pause, so a next question would have had time to
    // open.
    app.Seconds(1);
    EXPECT_EQ(game->gamesOver(), 1);
    EXPECT_FALSE(game->canTap) << "no question opened under the panel";
    EXPECT_EQ(ui._GOverManager->_TXTScore->text, "SCORE: 2");

    ui._GOverManager->ClickReplayGame();
    app.Frames(1);
    EXPECT_EQ(game->_SCORE, 0);
    EXPECT_TRUE(app.IsActive("Instruction"));
    EXPECT_FALSE(game->theTimer->counting);
    EXPECT_FALSE(game->_RotatingScript->_ENABLE);
    EXPECT_EQ(ui._TxtScoreHeader->text, "0");
    EXPECT_FALSE(ui._GameOverOBJ->activeInHierarchy());
}

}  // namespace
