// The cloud game reached from the group home and played by the scripted player through the
// real input until it is two stars deep; then the player holds one side, the clouds turn over,
// the avatar falls out of the view and the game-over panel shows the depth and the stars.
#include <gtest/gtest.h>

#include "CloudPlayer.h"
#include "games/action/cloud/GameCloud_Control.h"
#include "support/GroupHomeGames.h"

namespace {

TEST(CloudFromGroupHome, AScriptedPlayerRollsTwoStarsDeep) {
    test::GroupHomeGames world;
    // Seed 4: a column this player is known to get two stars down.
    auto* found = world.OpenSeededGame<GameCloud_Control>(0, 2, 4);
    ASSERT_NE(found, nullptr);
    GameCloud_Control& game = *found;
    eng::HeadlessApp* app = &world.app();

    ASSERT_TRUE(app->Tap("StartButton"));
    ASSERT_TRUE(game._ImPlaying);
    eng::Vec2 at{540, 900};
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
    app->Press(eng::Vec2{1000, 900});  // the clouds turn over and throw the avatar out
    ASSERT_TRUE(app->RunUntil([&] { return !game._ImPlaying; }, 20));
    app->Release(eng::Vec2{1000, 900});
    world.FinishOnThePanel(game.DepthScore(), 2, "StartButton", false);
}

}  // namespace
