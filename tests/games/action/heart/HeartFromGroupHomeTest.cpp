// The heart pick from the group home: the group's own members' faces, a player who reads the
// sample and taps the buttons at the same places on the turning board, two stars on the
// game-over panel, and the header's back button home.
#include <gtest/gtest.h>

#include "HeartPlay.h"
#include "content/GroupManager.h"
#include "content/GroupPool.h"
#include "economy/GameOver.h"
#include "games/action/heart/GameHeart_Control.h"
#include "platform/ui/TextLabel.h"
#include "shell/GlobalUIManager.h"
#include "support/GameFromGroupHome.h"

using namespace eng;

namespace {

constexpr int kTwoStars = 6;  // the heart pick's thresholds are 2, 6 and 12

class HeartFromGroupHome : public test::GameFromGroupHome {};

TEST_F(HeartFromGroupHome, AReadingPlayerWinsTwoStars) {
    ASSERT_TRUE(OpenGroupHome());
    Object* control = OpenGame("GameItem_Action_4", "Game_Action_4", "Instruction");
    ASSERT_NE(control, nullptr) << "the heart pick did not open";
    GameHeart_Control& game = *control->get<GameHeart_Control>();
    const GroupManager& manager = *pool->_CurrentManager->get<GroupManager>();
    EXPECT_EQ(game._MemsAvatars, manager._GR_MemAvatars);
    EXPECT_TRUE(Overlay()._GroupHomeBTNHeader->activeInHierarchy());

    // The player looks a moment at each new sample (and lets the board swing), then taps.
    while (game._SCORE < kTwoStars && app->IsActive("PlayUI")) {
        const std::vector<int> left = heart_test::HeartsToPick(game);
        if (game.canTap && !left.empty()) {
            app->Seconds(0.25f);
            for (int place : left) ASSERT_TRUE(app->Tap(heart_test::PickButton(place)));
        } else {
            app->Frames(1);
        }
    }
    ASSERT_GE(game._SCORE, kTwoStars) << "the time ran out before two stars";
    // Then the player waits for the countdown to run out, plays again and goes home.
    FinishOnThePanel(game._SCORE, 2, "Instruction");
}

}  // namespace
