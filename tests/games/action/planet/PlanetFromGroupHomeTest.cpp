// The planet game reached from the group home and played by the scripted player through the
// real input until it is two stars high; then it jumps off into empty sky, the avatar leaves
// the view and the game-over panel shows the height and the stars.
#include <gtest/gtest.h>

#include "PlanetPlayer.h"
#include "economy/GameOver.h"
#include "games/action/planet/GamePlanet_Control.h"
#include "platform/ui/TextLabel.h"
#include "shell/GlobalUIManager.h"
#include "support/GameFromGroupHome.h"

using namespace eng;

namespace {

class PlanetFromGroupHome : public test::GameFromGroupHome {};

TEST_F(PlanetFromGroupHome, AScriptedPlayerHopsTwoStarsHigh) {
    ASSERT_TRUE(OpenGroupHome());
    app->engine().random().Seed(3);  // a column this player is known to climb two stars up
    Object* control = OpenGame("GameItem_Action_6", "Game_Action_6");
    ASSERT_NE(control, nullptr) << "the planet game did not open";
    auto& game = *control->get<GamePlanet_Control>();
    EXPECT_TRUE(Overlay()._GroupHomeBTNHeader->activeInHierarchy());

    ASSERT_TRUE(app->Tap("StartButton"));  // the first launch, straight up
    ASSERT_TRUE(game._ImPlaying);
    test::PlanetPlayer player(game, [&] { app->Tap(Vec2{540, 700}); });
    constexpr int kTwoStars = 30;  // the planet game's thresholds are 10, 30 and 80
    for (int f = 0; f < 60 * 120 && game._ImPlaying && game.HeightScore() < kTwoStars; ++f)
        if (!player.Step()) app->Frames(1);
    ASSERT_GE(game.HeightScore(), kTwoStars) << "the player fell before two stars";

    // Then off into empty sky.
    for (int f = 0; f < 60 * 30 && game._ImPlaying; ++f)
        if (!player.Step(true)) app->Frames(1);
    ASSERT_FALSE(game._ImPlaying);
    const int height = game.HeightScore();
    ASSERT_TRUE(app->RunUntil([&] { return Overlay()._GameOverOBJ->activeInHierarchy(); }, 3));
    EXPECT_EQ(Panel()._TXTScore->text, "SCORE: " + std::to_string(height));
    EXPECT_GE(Panel().lastStars(), 2);
    EXPECT_TRUE(Panel()._Stars[1]->activeSelf());
    // Play again: a fresh game on the pre-game panel, left by the header's back button.
    ASSERT_TRUE(app->Tap("Replay"));
    ASSERT_TRUE(app->RunUntil([&] { return app->IsActive("StartButton"); }, 2));
    EXPECT_EQ(game.HeightScore(), -3);
    ASSERT_TRUE(BackToGroupHome());
}

}  // namespace
