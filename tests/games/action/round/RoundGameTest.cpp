// The round game driven headless through its real scene: a fixed seed, scripted taps, and
// the slots' contacts with the hand coming from Box2D.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "RoundPlay.h"
#include "core/TimerControl.h"
#include "economy/GameOver.h"
#include "games/action/round/GameRoundCharacter.h"
#include "games/action/round/GameRoundControl.h"
#include "platform/headless/HeadlessApp.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/scene/Log.h"
#include "platform/ui/TextLabel.h"
#include "shell/GlobalUIManager.h"
#include "support/GameOverlay.h"
#include "support/GameWorld.h"

using namespace eng;

namespace {

constexpr uint32_t kSeed = 11;
const Vec2 kTapPoint{540, 300};  // low on the board, clear of every button

class RoundGame : public ::testing::Test {
protected:
    // A current group of `members` members named "Member k" (lower case, to see the capitals).
    void WithGroup(int members) {
        std::vector<std::string> names;
        for (int k = 0; k < members; ++k) names.push_back("Member " + std::to_string(k));
        test::MakeCurrentGroup(app.engine(), names);
    }
    void Open(bool start = true) {
        app.engine().random().Seed(kSeed);
        ASSERT_TRUE(app.Start("Game_Action_0"));
        ASSERT_TRUE(app.RunUntil(
            [&] { return app.IsActive("StartButton") && !app.IsActive("Loading"); }, 1));
        game = app.Find("Control")->get<GameRoundControl>();
        ASSERT_NE(game, nullptr);
        if (!start) return;
        ASSERT_TRUE(app.Tap("StartButton"));
        ASSERT_TRUE(game->wePlaying);
    }
    int ActiveSpokes() const {
        return int(std::count_if(game->_MemCircles.begin(), game->_MemCircles.end(),
                                 [](Object* s) { return s->activeSelf(); }));
    }
    // Lets the last kick land (torques act in the next physics step), then stops both bodies.
    void Still() {
        app.Frames(2);
        game->_BodyMems->SetAngularVelocity(0);
        game->_BodyClock->SetAngularVelocity(0);
    }
    // Stops the board and turns the ring so the hand points at the target's avatar, or half a
    // spoke past it (between two members); the next steps report the contacts.
    void Aim(bool atTarget) {
        Still();
        const Object* slot = round_test::TargetSlot(*game);
        ASSERT_NE(slot, nullptr);
        const float spoke = slot->parent()->localRotation;
        const float off = atTarget ? 0 : 180.0f / float(game->currentAmount);
        game->_MemGroup->localRotation = game->_ClockCircle->localRotation - spoke + off;
        app.Frames(3);
    }
    // Aims at the target and taps; waits out the member-count change.
    void ScoreOne() {
        Aim(true);
        ASSERT_EQ(game->_CurrentPointingID, game->currentMemOrder);
        const int before = game->theSCORE;
        app.Tap(kTapPoint);
        ASSERT_EQ(game->theSCORE, before + 1);
        ASSERT_TRUE(app.RunUntil(
            [&] {
                return game->canTap && game->_MemGroup->localScale == Vec2{1, 1};
            },
            1));
    }
    // Torque of the kick the bodies got in the last step, from their spin: one step of
    // T / I, then one step of drag.
    static float KickOf(const RigidBody2D& body) {
        const float h = Engine::kFixedStep;
        return body.angularVelocity() * kDeg2Rad * body.inertia() * (1 + h * body.angularDrag()) /
               h;
    }

    HeadlessApp app;
    GameRoundControl* game = nullptr;
};

TEST_F(RoundGame, NewGameDealsThreeMembersAndAsksForOneOfThem) {
    WithGroup(5);
    Open(false);
    EXPECT_FALSE(game->wePlaying);
    EXPECT_TRUE(app.IsActive("PlayUI"));
    EXPECT_EQ(game->_AmountMaximum, 5);
    EXPECT_EQ(game->currentAmount, 3);
    ASSERT_EQ(ActiveSpokes(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(game->_MemCircles[size_t(i)]->localRotation, 120.0f * float(i));
    std::set<int> shown;
    for (size_t i = 0; i < 5; ++i) shown.insert(game->Slot(i)->myMemID);
    EXPECT_EQ(shown.size(), 5u) << "the first five slots hold five different members";
    const std::vector<int> onRing(game->rdArray.begin(), game->rdArray.begin() + 3);
    EXPECT_NE(std::find(onRing.begin(), onRing.end(), game->currentMemOrder), onRing.end());
    EXPECT_EQ(game->_OrderText->text, "MEMBER " + std::to_string(game->currentMemOrder));
    EXPECT_EQ(game->_MemGroup->localRotation, 0);
    EXPECT_EQ(game->_ClockCircle->localRotation, 180);
    EXPECT_EQ(game->theTimer->txtCount->text, "30");
    EXPECT_FALSE(game->theTimer->counting);
    EXPECT_EQ(game->_CurrentPointingID, GameRoundControl::kPointingNever);
}

TEST_F(RoundGame, StartKicksRingAndHandOppositeWays) {
    for (bool clWise : {true, false}) {
        Open(false);
        game->clWise = clWise;
        ASSERT_TRUE(app.Tap("StartButton"));
        app.Frames(2);
        EXPECT_TRUE(game->theTimer->counting);
        EXPECT_FALSE(app.IsActive("Pregame"));
        const float ring = KickOf(*game->_BodyMems), hand = KickOf(*game->_BodyClock);
        EXPECT_EQ(ring > 0, clWise);
        EXPECT_EQ(hand > 0, !clWise);
        for (float t : {ring, hand}) {
            EXPECT_GE(std::abs(t), 75 - 0.5f);
            EXPECT_LE(std::abs(t), 105 + 0.5f);
        }
        // Both coast and slow down by their drag.
        const float spin = std::abs(game->_BodyMems->angularVelocity());
        app.Seconds(1);
        EXPECT_LT(std::abs(game->_BodyMems->angularVelocity()), spin);
        EXPECT_GT(std::abs(game->_BodyMems->angularVelocity()), 0);
    }
}

// The slots' trigger areas, fed by Box2D as the hand is turned across two slots that overlap:
// the one entered last decides, and leaving either clears the pointing.
TEST_F(RoundGame, PointingFollowsTheHandAcrossOverlappingSlots) {
    WithGroup(3);
    Open();
    Still();
    game->_MemGroup->localRotation = 0;
    game->_MemCircles[1]->localRotation = 25;  // slot 1 overlaps slot 0
    const int a = game->Slot(0)->myMemID, b = game->Slot(1)->myMemID;
    std::vector<int> seen;
    for (float hand = -60; hand <= 90; hand += 1.5f) {
        game->_ClockCircle->localRotation = hand;
        app.Frames(1);
        if (seen.empty() || seen.back() != game->_CurrentPointingID)
            seen.push_back(game->_CurrentPointingID);
    }
    EXPECT_EQ(seen, (std::vector<int>{GameRoundControl::kPointingNever, a, b, -1}));
}

TEST_F(RoundGame, AMissEndsTheGame) {
    struct Case {
        const char* what;
        bool aimBetween;  // else the hand has not reached any slot yet
    };
    for (Case c : {Case{"before the hand met any slot", false}, Case{"between two", true}}) {
        Open();
        if (c.aimBetween) {
            Aim(false);
            EXPECT_EQ(game->_CurrentPointingID, -1) << c.what;
        }
        app.Tap(kTapPoint);
        EXPECT_FALSE(game->wePlaying) << c.what;
        EXPECT_FALSE(game->theTimer->counting) << c.what;
        EXPECT_EQ(game->theSCORE, 0) << c.what;
        EXPECT_EQ(game->_BodyMems->angularVelocity(), 0) << c.what;
        EXPECT_EQ(game->gamesOver(), 1) << c.what;
    }
}

TEST_F(RoundGame, MembersJoinAtTwoFourAndSevenUpToTheGroup) {
    struct Case {
        int members;
        std::vector<int> ringAfterScore;  // ring size after scores 1, 2, ... 8
    };
    const Case cases[] = {
        {2, {2, 2, 2, 2, 2, 2, 2, 2}},  // a group below the ring's minimum plays with what it has
        {3, {3, 3, 3, 3, 3, 3, 3, 3}},
        {5, {3, 4, 4, 5, 5, 5, 5, 5}},
        {8, {3, 4, 4, 5, 5, 5, 6, 6}},
    };
    for (const Case& c : cases) {
        app.Start("Empty", [](SceneBuilder&) {});
        if (Object* old = app.Find("GROUPs_POOL")) app.engine().Destroy(*old);
        app.Frames(1);
        WithGroup(c.members);
        Open();
        ASSERT_EQ(game->currentAmount, std::min(3, c.members));
        for (size_t s = 0; s < c.ringAfterScore.size(); ++s) {
            ScoreOne();
            const int n = c.ringAfterScore[s];
            ASSERT_EQ(game->currentAmount, n) << c.members << " members, score " << s + 1;
            ASSERT_EQ(ActiveSpokes(), n);
            EXPECT_FLOAT_EQ(game->_MemCircles[size_t(n - 1)]->localRotation,
                            360.0f / float(n) * float(n - 1));
            EXPECT_EQ(game->_MemGroup->localScale, (Vec2{1, 1}));
            EXPECT_NE(round_test::TargetSlot(*game), nullptr) << "the target is on the ring";
        }
    }
}

TEST_F(RoundGame, TorqueGrowsByFivePerPointUpToOneEighty) {
    WithGroup(6);
    Open();
    game->theTimer->onPause();  // twenty points take longer than one round
    for (int s = 1; s <= 21; ++s) {
        Aim(true);
        app.Tap(kTapPoint);
        ASSERT_EQ(game->theSCORE, s);
        // The kick lands in the first physics step after it is given (after the member-count
        // change where there is one); it comes after the level has grown.
        ASSERT_TRUE(app.RunUntil([&] { return game->_BodyMems->angularVelocity() != 0; }, 1));
        const float level = std::min(90.0f + 5.0f * float(s), 180.0f);
        EXPECT_FLOAT_EQ(game->_FORCE_Current, level) << s;
        for (RigidBody2D* body : {game->_BodyMems, game->_BodyClock}) {
            const float t = std::abs(KickOf(*body));
            EXPECT_GE(t, level - 15 - 0.5f) << s;
            EXPECT_LE(t, level + 15 + 0.5f) << s;
        }
        ASSERT_TRUE(app.RunUntil(
            [&] {
                return game->canTap && game->_MemGroup->localScale == Vec2{1, 1};
            },
            1));
    }
}

class RoundGameWithOverlay : public RoundGame {
protected:
    const std::string& ScoreLine() const { return ui._GOverManager->_TXTScore->text; }
    void SetUp() override { ASSERT_TRUE(overlay.ok()); }
    test::GameOverlay overlay{app.engine()};
    GlobalUIManager& ui = *overlay.ui();
};

TEST_F(RoundGameWithOverlay, WrongTapShowsThePanelOnceWithTheScore) {
    WithGroup(5);
    Open();
    EXPECT_TRUE(ui._ScoreGroupOBJ->activeInHierarchy());
    ScoreOne();
    EXPECT_EQ(ui._TxtScoreHeader->text, "1");
    Aim(false);
    app.Tap(kTapPoint);
    app.Seconds(0.4f);
    EXPECT_TRUE(app.IsActive("PlayUI")) << "the board stays for half a second";
    app.Seconds(0.2f);
    EXPECT_FALSE(app.IsActive("PlayUI"));
    EXPECT_TRUE(ui._GameOverOBJ->activeInHierarchy());
    EXPECT_EQ(ScoreLine(), "SCORE: 1");
    // The countdown was paused: its end passing shows nothing again.
    app.Seconds(31);
    EXPECT_EQ(game->gamesOver(), 1);

    ui._GOverManager->ClickReplayGame();
    app.Frames(1);
    EXPECT_EQ(game->theSCORE, 0);
    EXPECT_TRUE(app.IsActive("StartButton"));
    EXPECT_EQ(game->currentAmount, 3);
    EXPECT_EQ(game->_FORCE_Current, 90);
    EXPECT_EQ(ui._TxtScoreHeader->text, "0");
}

TEST_F(RoundGameWithOverlay, TimeRunningOutDuringTheMemberChangeEndsTheGame) {
    WithGroup(5);
    Open();
    ScoreOne();
    Aim(true);
    // The second point starts the member-count change; the time runs out inside its pause.
    game->theTimer->endTime = float(app.engine().time()) + 0.1f;
    app.Tap(kTapPoint);
    ASSERT_EQ(game->theSCORE, 2);
    ASSERT_TRUE(app.RunUntil([&] { return !game->wePlaying; }, 0.3f));
    EXPECT_EQ(game->_MemGroup->localScale, (Vec2{0, 0})) << "the shrink completed at once";
    app.Seconds(1);
    EXPECT_EQ(game->gamesOver(), 1);
    EXPECT_FALSE(game->canTap);
    EXPECT_EQ(game->_BodyMems->angularVelocity(), 0) << "the board was not spun again";
    EXPECT_TRUE(ui._GameOverOBJ->activeInHierarchy());
    EXPECT_EQ(ScoreLine(), "SCORE: 2");
}

}  // namespace
