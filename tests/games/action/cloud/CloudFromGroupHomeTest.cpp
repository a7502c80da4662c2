// The cloud game reached from the group home and played by the scripted player through the
// real input until it is two stars deep; then the player holds one side, the clouds turn over,
// the avatar falls out of the view and the game-over panel shows the depth and the stars.
#include <gtest/gtest.h>

#include "CloudPlayer.h"
#include "economy/GameOver.h"
#include "games/action/cloud/GameCloud_Control.h"
#include "platform/ui/TextLabel.h"
#include "shell/GlobalUIManager.h"
#include "support/GameFromGroupHome.h"

using namespace eng;

namespace {

class CloudFromGroupHome : public test::GameFromGroupHome {};

TEST_F(CloudFromGroupHome, AScriptedPlayerRollsTwoStarsDeep) {
    ASSERT_TRUE(OpenGroupHome());
    app->engine().random().Seed(4);  // the column this player is known to get two stars down
    Object* control = OpenGame("GameItem_Action_2", "Game_Action_2");
    ASSERT_NE(control, nullptr) << "the cloud game did not open";
    auto& game = *control->get<GameCloud_Control>();
    EXPECT_TRUE(Overlay()._GroupHomeBTNHeader->activeInHierarchy());

    ASSERT_TRUE(app->Tap("StartButton"));
    ASSERT_TRUE(game._ImPlaying);
    Vec2 at{540, 900};
    test::CloudPlayer player(
        game,
        [&](float x) {
            at = {x, 900};
            app->Press(at);
        },
        [&] { app->Release(at); });
    constexpr int kTwoStars = 16;  // the cloud game's thresholds are 8, 16 and 30
    for (int f = 0; f < 60 * 120 && game._ImPlaying && game.DepthScore() < kTwoStars; ++f) {
        player.Step();
        app->Frames(1);
    }
    ASSERT_GE(game.DepthScore(), kTwoStars) << "the player lost the avatar early";

    app->Release(at);
    app->Press(Vec2{1000, 900});  // the clouds turn over and throw the avatar out
    ASSERT_TRUE(app->RunUntil([&] { return !game._ImPlaying; }, 20));
    app->Release(Vec2{1000, 900});
    const int depth = game.DepthScore();
    ASSERT_TRUE(app->RunUntil([&] { return Overlay()._GameOverOBJ->activeInHierarchy(); }, 3));
    EXPECT_EQ(Panel()._TXTScore->text, "SCORE: " + std::to_string(depth));
    EXPECT_GE(Panel().lastStars(), 2);
    EXPECT_TRUE(Panel()._Stars[1]->activeSelf());
    // Play again: a fresh game on the pre-game panel, left by the header's back button.
    ASSERT_TRUE(app->Tap("Replay"));
    ASSERT_TRUE(app->RunUntil([&] { return app->IsActive("StartButton"); }, 2));
    EXPECT_EQ(game.DepthScore(), -2);
    ASSERT_TRUE(BackToGroupHome());
}

}  // namespace
