// The cloud game reached from the group home and played by the scripted player through the
// real input until it is two stars deep; then the player holds one side, the clouds turn over,
// the avatar falls out of the view and the game-over panel shows the depth and the stars.
#include <gtest/gtest.h>

#include "CloudPlayer.h"
#include "economy/GameOver.h"
#include "games/action/cloud/GameCloud_Control.h"
#include "platform/ui/TextLabel.h"
#include "support/GroupHomeGames.h"

using namespace eng;

namespace {

TEST(CloudFromGroupHome, AScriptedPlayerRollsTwoStarsDeep) {
    test::GroupHomeGames world;
    ASSERT_TRUE(world.Open(5));
    ASSERT_TRUE(world.ShowGroupHome());
    HeadlessApp& app = world.app();
    app.engine().random().Seed(4);  // the column this player is known to get two stars down
    Object* control = world.OpenGame(0, 2);
    ASSERT_NE(control, nullptr);
    auto& game = *control->get<GameCloud_Control>();

    ASSERT_TRUE(app.Tap("StartButton"));
    ASSERT_TRUE(game._ImPlaying);
    Vec2 at{540, 900};
    test::CloudPlayer player(
        game,
        [&](float x) {
            at = {x, 900};
            app.Press(at);
        },
        [&] { app.Release(at); });
    constexpr int kTwoStars = 16;
    for (int f = 0; f < 60 * 120 && game._ImPlaying && game.DepthScore() < kTwoStars; ++f) {
        player.Step();
        app.Frames(1);
    }
    ASSERT_GE(game.DepthScore(), kTwoStars) << "the player lost the avatar early";

    app.Release(at);
    app.Press(Vec2{1000, 900});  // the clouds turn over and throw the avatar out
    ASSERT_TRUE(app.RunUntil([&] { return !game._ImPlaying; }, 20));
    const int depth = game.DepthScore();
    ASSERT_TRUE(app.RunUntil([&] { return world.Panel().object().activeInHierarchy(); }, 3));
    EXPECT_EQ(world.Panel()._TXTScore->text, "SCORE: " + std::to_string(depth));
    EXPECT_GE(world.Panel().lastStars(), 2);
    EXPECT_TRUE(world.Panel()._Stars[1]->activeSelf());
}

}  // namespace
