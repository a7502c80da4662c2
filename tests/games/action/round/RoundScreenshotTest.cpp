// The round game on a real window: its pre-game panel, and a run in progress with five
// members on the ring. Under Xvfb (or SDL's offscreen driver) it writes round_pregame.png and
// round_run.png (kept in FANGAME_SHOT_DIR when set).
#include <gtest/gtest.h>

#include <string>

#include "games/action/round/GameRoundControl.h"
#include "platform/sdl/SdlApp.h"
#include "support/GameWorld.h"
#include "support/Screenshot.h"

using namespace eng;

namespace {

constexpr float kDt = 1.0f / 60;

TEST(RoundScreen, PregameAndRunInProgressAreDrawn) {
    Engine engine;
    SdlApp app(engine);
    if (!app.Open(ShotWindow())) GTEST_SKIP() << "no display";
    Shots shots(app);
    engine.random().Seed(5);
    test::MakeCurrentGroup(engine, {"Haneul", "Mirae", "Yuna", "Sora", "Dahye"});

    engine.LoadSceneNow("Game_Action_0");
    for (int i = 0; i < 3; ++i) app.Frame(kDt);
    auto* game = engine.Find("Control")->get<GameRoundControl>();
    ASSERT_TRUE(shots.Take("round_pregame"));
    ExpectScreen(shots.PathOf("round_pregame"), app.viewport().w, app.viewport().h, 12);

    // Five on the ring, as after the second member change, a moment into the turn.
    game->_AmountMinimum = 5;
    game->MakeANewGame();
    game->ClickStartGame();
    for (int i = 0; i < 40; ++i) app.Frame(kDt);
    ASSERT_TRUE(game->wePlaying);
    ASSERT_TRUE(shots.Take("round_run"));
    const ShotPicture pic = LoadShot(shots.PathOf("round_run"));
    ASSERT_TRUE(pic.ok());
    EXPECT_GT(pic.ColoursOnGrid(7), 40u);
}

}  // namespace
