// The round game from the group home: the group's own members on the ring, a player who
// watches the board and taps when the hand points at the member named, two stars on the
// game-over panel, and the header's back button home.
#include <gtest/gtest.h>

#include "RoundPlay.h"
#include "content/AGroup.h"
#include "content/GroupManager.h"
#include "content/GroupPool.h"
#include "economy/GameOver.h"
#include "games/action/round/GameRoundControl.h"
#include "platform/ui/TextLabel.h"
#include "shell/GlobalUIManager.h"
#include "support/GameFromGroupHome.h"

using namespace eng;

namespace {

constexpr int kTwoStars = 6;  // the round game's thresholds are 2, 6 and 12

class RoundFromGroupHome : public test::GameFromGroupHome {};

TEST_F(RoundFromGroupHome, AWatchingPlayerWinsTwoStars) {
    ASSERT_TRUE(OpenGroupHome());
    Object* control = OpenGame("GameItem_Action_0", "Game_Action_0");
    ASSERT_NE(control, nullptr) << "the round game did not open";
    GameRoundControl& game = *control->get<GameRoundControl>();
    const GroupManager& manager = *pool->_CurrentManager->get<GroupManager>();
    EXPECT_EQ(game._MemsAvatars, manager._GR_MemAvatars);
    EXPECT_EQ(game._NamesOfMember[0], manager._BasicInfo->GroupMembers[0].MyName);
    EXPECT_TRUE(Overlay()._GroupHomeBTNHeader->activeInHierarchy());

    ASSERT_TRUE(app->Tap("StartButton"));
    ASSERT_TRUE(game.wePlaying);
    // Taps land low on the board, clear of the header's buttons.
    while (game.wePlaying && game.theSCORE < kTwoStars) {
        if (game.canTap && round_test::WorthATap(game)) {
            app->Tap(Vec2{540, 300});
        } else {
            app->Frames(1);
        }
    }
    ASSERT_GE(game.theSCORE, kTwoStars) << "the player missed before two stars";
    EXPECT_EQ(Overlay()._TxtScoreHeader->text, std::to_string(game.theSCORE));
    // Then the player waits for the round to run out.
    ASSERT_TRUE(app->RunUntil([&] { return Overlay()._GameOverOBJ->activeInHierarchy(); }, 31));
    EXPECT_EQ(Panel()._TXTScore->text, "SCORE: " + std::to_string(game.theSCORE));
    EXPECT_GE(Panel().lastStars(), 2);

    // Play again: a fresh round on the pre-game panel, left by the header's back button.
    ASSERT_TRUE(app->Tap("Replay"));
    ASSERT_TRUE(app->RunUntil([&] { return app->IsActive("StartButton"); }, 2));
    EXPECT_EQ(game.theSCORE, 0);
    EXPECT_EQ(Overlay()._TxtScoreHeader->text, "0");
    ASSERT_TRUE(BackToGroupHome());
}

}  // namespace
