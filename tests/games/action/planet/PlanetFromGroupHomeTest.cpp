// The planet game reached from the group home and played by the scripted player through the
// real input until it is two stars high; then it jumps off into empty sky, the avatar leaves
// the view and the game-over panel shows the height and the stars.
#include <gtest/gtest.h>

#include "PlanetPlayer.h"
#include "games/action/planet/GamePlanet_Control.h"
#include "support/GroupHomeGames.h"

namespace {

TEST(PlanetFromGroupHome, AScriptedPlayerHopsTwoStarsHigh) {
    constexpr int kTwoStars = 30;  // the planet game's thresholds are 10, 30 and 80
    test::GroupHomeGames world;
    // Seed 3: a column this player is known to climb two stars up.
    auto* found = world.OpenSeededGame<GamePlanet_Control>(0, 6, 3);
    ASSERT_NE(found, nullptr);
    GamePlanet_Control& game = *found;
    eng::HeadlessApp* app = &world.app();

    ASSERT_TRUE(app->Tap("StartButton"));  // the first launch, straight up
    ASSERT_TRUE(game._ImPlaying);
    test::PlanetPlayer player(game, [&] { app->Tap(eng::Vec2{540, 700}); });
    for (int f = 0; f < 60 * 120 && game._ImPlaying && game.HeightScore() < kTwoStars; ++f)
        if (!player.Step()) app->Frames(1);
    ASSERT_GE(game.HeightScore(), kTwoStars) << "the player fell before two stars";

    // Then off into empty sky.
    for (int f = 0; f < 60 * 30 && game._ImPlaying; ++f)
        if (!player.Step(true)) app->Frames(1);
    ASSERT_FALSE(game._ImPlaying);
    world.FinishOnThePanel(game.HeightScore(), 2, "StartButton", false);
}

}  // namespace
