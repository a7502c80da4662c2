// The zigzag game on a real 540 x 960 window: its pre-game panel over the start of the path,
// and a run in progress with the avatar turning up the path, its trail and the blocks left
// behind shrinking away. Under Xvfb (or SDL's offscreen driver) it writes zigzag_pregame.png
// and zigzag_run.png (kept in FANGAME_SHOT_DIR when set).
#include <gtest/gtest.h>

#include "ZigzagPlayer.h"
#include "games/action/zigzag/GameZicZag_Control.h"
#include "platform/sdl/SdlApp.h"
#include "support/Screenshot.h"

using namespace eng;

namespace {

TEST(ZigzagScreen, PregameAndARunInProgressAreDrawn) {
    Engine engine;
    SdlApp app(engine);
    if (!app.Open(ShotWindow(540, 960))) GTEST_SKIP() << "no display";
    Shots shots(app);
    engine.random().Seed(5);
    engine.LoadSceneNow("Game_Action_5");
    for (int i = 0; i < 3; ++i) app.Frame(1.0f / 60);
    auto* game = engine.Find("Control")->get<GameZicZag_Control>();
    ASSERT_FALSE(game->_ImPlaying);
    ASSERT_TRUE(shots.Take("zigzag_pregame"));
    ExpectScreen(shots.PathOf("zigzag_pregame"), 540, 960, 40);

    TapOn(app, engine, "StartButton");
    ASSERT_TRUE(game->_ImPlaying);
    test::ZigzagPlayer player(*game, [&] {
        engine.input().Press({270, 300});
        app.Frame(1.0f / 60);
        engine.input().Release({270, 300});
        app.Frame(1.0f / 60);
    });
    for (int f = 0; f < 60 * 5; ++f)
        if (!player.Step()) app.Frame(1.0f / 60);
    ASSERT_TRUE(game->_ImPlaying);
    EXPECT_GE(game->_SCORE, 10);
    ASSERT_TRUE(shots.Take("zigzag_run"));
    ExpectScreen(shots.PathOf("zigzag_run"), 540, 960, 40);
}

}  // namespace
