// The heart pick from the group home: the group's own members' faces, a player who reads the
// sample and taps the buttons at the same places on the turning board, two stars on the
// game-over panel, a replay and the header's back button home.
#include <gtest/gtest.h>

#include "HeartPlay.h"
#include "content/GroupManager.h"
#include "content/GroupPool.h"
#include "games/action/heart/GameHeart_Control.h"
#include "support/GroupHomeGames.h"

using namespace eng;

namespace {

constexpr int kTwoStars = 6;  // the heart pick's thresholds are 2, 6 and 12

TEST(HeartFromGroupHome, AReadingPlayerWinsTwoStars) {
    test::GroupHomeGames world;
    ASSERT_TRUE(world.Open(9));
    ASSERT_TRUE(world.ShowGroupHome());
    HeadlessApp& app = world.app();
    app.engine().random().Seed(20261224);
    // The heart pick has no start button: its first question is the start screen.
    Object* control = world.OpenGame(0, 4, "Instruction");
    ASSERT_NE(control, nullptr);
    GameHeart_Control& game = *control->get<GameHeart_Control>();
    const GroupManager& manager = *world.pool()._CurrentManager->get<GroupManager>();
    EXPECT_EQ(game._MemsAvatars, manager._GR_MemAvatars);

    // The player looks a moment at each new sample (and lets the board swing), then taps.
    while (game._SCORE < kTwoStars && app.IsActive("PlayUI")) {
        const std::vector<int> left = heart_test::HeartsToPick(game);
        if (game.canTap && !left.empty()) {
            app.Seconds(0.25f);
            for (int place : left) ASSERT_TRUE(app.Tap(heart_test::PickButton(place)));
        } else {
            app.Frames(1);
        }
    }
    ASSERT_GE(game._SCORE, kTwoStars) << "the time ran out before two stars";
    // Then the player waits for the countdown to run out, plays again and goes home.
    world.FinishOnThePanel(game._SCORE, 2, "Instruction");

    // Again, and the back key from the tutorial question leads home.
    ASSERT_NE(world.OpenGame(0, 4, "Instruction"), nullptr);
    world.BackKeyHome();
}

}  // namespace
