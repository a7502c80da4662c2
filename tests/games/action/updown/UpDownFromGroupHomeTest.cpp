// The up-down game reached from the group home and played through the real input by the
// scripted player until it has two stars' worth of coins; then it runs from end to end
// without looking until a monster catches it, and the game-over panel shows the coins and
// the stars.
#include <gtest/gtest.h>

#include "UpDownPlayer.h"
#include "games/action/updown/GameUpDown_Control.h"
#include "support/GroupHomeGames.h"

namespace {

TEST(UpDownFromGroupHome, AScriptedPlayerCollectsTwoStarsOfCoins) {
    constexpr int kTwoStars = 6;  // the up-down game's thresholds are 2, 6 and 12
    test::GroupHomeGames world;
    auto* found = world.OpenSeededGame<GameUpDown_Control>(0, 3, 8);
    ASSERT_NE(found, nullptr);
    GameUpDown_Control& game = *found;
    eng::HeadlessApp* app = &world.app();

    app->Tap(eng::Vec2{540, 700});  // the first tap starts the run upward
    ASSERT_TRUE(game._ImPlaying);
    test::UpDownPlayer player(game, [&] { app->Tap(eng::Vec2{540, 700}); });
    for (int f = 0; f < 60 * 90 && game._ImPlaying && game._SCORE < kTwoStars; ++f)
        if (!player.Step()) app->Frames(1);
    ASSERT_GE(game._SCORE, kTwoStars) << "a monster caught the player first";

    for (int f = 0; f < 60 * 60 && game._ImPlaying; ++f)
        if (!player.Step(true)) app->Frames(1);
    ASSERT_FALSE(game._ImPlaying) << "the reckless runs never met a monster";
    world.FinishOnThePanel(game._SCORE, 2);
}

}  // namespace
