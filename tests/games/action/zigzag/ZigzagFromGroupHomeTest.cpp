// The zigzag game reached from the group home and played through the real input by the
// scripted player until it has passed two stars' worth of blocks; then it stops turning, runs
// off at the next corner, and the game-over panel shows the blocks passed and the stars.
#include <gtest/gtest.h>

#include "ZigzagPlayer.h"
#include "games/action/zigzag/GameZicZag_Control.h"
#include "support/GroupHomeGames.h"

namespace {

TEST(ZigzagFromGroupHome, AScriptedPlayerRunsTwoStarsOfBlocks) {
    constexpr int kTwoStars = 30;  // the zigzag game's thresholds are 10, 30 and 80
    test::GroupHomeGames world;
    auto* found = world.OpenSeededGame<GameZicZag_Control>(0, 5, 8);
    ASSERT_NE(found, nullptr);
    GameZicZag_Control& game = *found;
    eng::HeadlessApp* app = &world.app();

    ASSERT_TRUE(app->Tap("StartButton"));
    ASSERT_TRUE(game._ImPlaying);
    test::ZigzagPlayer player(game, [&] { app->Tap(eng::Vec2{540, 700}); });
    for (int f = 0; f < 60 * 60 && game._ImPlaying && game._SCORE < kTwoStars; ++f)
        if (!player.Step()) app->Frames(1);
    ASSERT_GE(game._SCORE, kTwoStars) << "the player ran off first";

    for (int f = 0; f < 60 * 10 && game._ImPlaying; ++f) app->Frames(1);
    ASSERT_FALSE(game._ImPlaying) << "the avatar never ran off";
    world.FinishOnThePanel(game._SCORE, 2);
}

}  // namespace
