// The round game from the group home: the group's own members on the ring, a player who
// watches the board and taps when the hand points at the member named, two stars on the
// game-over panel, a replay and the header's back button home.
#include <gtest/gtest.h>

#include "RoundPlay.h"
#include "content/AGroup.h"
#include "content/GroupManager.h"
#include "content/GroupPool.h"
#include "economy/GameOver.h"
#include "games/action/round/GameRoundControl.h"
#include "support/GroupHomeGames.h"

using namespace eng;

namespace {

constexpr int kTwoStars = 6;  // the round game's thresholds are 2, 6 and 12

TEST(RoundFromGroupHome, AWatchingPlayerWinsTwoStars) {
    test::GroupHomeGames world;
    ASSERT_TRUE(world.Open(9));  // five members
    ASSERT_TRUE(world.ShowGroupHome());
    HeadlessApp& app = world.app();
    app.engine().random().Seed(20261224);
    Object* control = world.OpenGame(0, 0);
    ASSERT_NE(control, nullptr);
    GameRoundControl& game = *control->get<GameRoundControl>();
    const GroupManager& manager = *world.pool()._CurrentManager->get<GroupManager>();
    EXPECT_EQ(game._MemsAvatars, manager._GR_MemAvatars);
    EXPECT_EQ(game._NamesOfMember[0], manager._BasicInfo->GroupMembers[0].MyName);

    ASSERT_TRUE(app.Tap("StartButton"));
    ASSERT_TRUE(game.wePlaying);
    // Taps land low on the board, clear of the header's buttons.
    while (game.wePlaying && game.theSCORE < kTwoStars) {
        if (game.canTap && round_test::WorthATap(game)) {
            app.Tap(Vec2{540, 300});
        } else {
            app.Frames(1);
        }
    }
    ASSERT_GE(game.theSCORE, kTwoStars) << "the player missed before two stars";
    // Then the player waits for the round to run out, plays again and goes home.
    world.FinishOnThePanel(game.theSCORE, 2);
}

// The back key leads home from the play screen and from the game-over panel.
TEST(RoundFromGroupHome, TheBackKeyLeadsHome) {
    test::GroupHomeGames world;
    ASSERT_TRUE(world.Open(9));
    ASSERT_TRUE(world.ShowGroupHome());
    HeadlessApp& app = world.app();
    ASSERT_NE(world.OpenGame(0, 0), nullptr);
    ASSERT_TRUE(app.Tap("StartButton"));
    world.BackKeyHome();

    Object* control = world.OpenGame(0, 0);
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(app.Tap("StartButton"));
    app.Tap(Vec2{540, 300});  // before the hand meets any member: a miss
    ASSERT_TRUE(app.RunUntil([&] { return world.Panel().object().activeInHierarchy(); }, 2));
    world.BackKeyHome();
}

}  // namespace
