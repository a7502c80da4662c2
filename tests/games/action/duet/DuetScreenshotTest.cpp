// The duet game on a real 540 x 960 window: its pre-game panel, and a run in progress with
// both avatars, their trails and the first groups of obstacles. Under Xvfb (or SDL's
// offscreen driver) it writes duet_pregame.png and duet_run.png (kept in FANGAME_SHOT_DIR
// when set).
#include <gtest/gtest.h>

#include "games/action/duet/GameDuet_Control.h"
#include "platform/sdl/SdlApp.h"
#include "support/Screenshot.h"

using namespace eng;

namespace {

TEST(DuetScreen, PregameAndARunInProgressAreDrawn) {
    Engine engine;
    SdlApp app(engine);
    if (!app.Open(ShotWindow(540, 960))) GTEST_SKIP() << "no display";
    Shots shots(app);
    engine.random().Seed(5);
    engine.LoadSceneNow("Game_Action_1");
    for (int i = 0; i < 3; ++i) app.Frame(1.0f / 60);
    auto* game = engine.Find("Control")->get<GameDuet_Control>();
    ASSERT_FALSE(game->_ImPlaying);
    ASSERT_TRUE(shots.Take("duet_pregame"));
    ExpectScreen(shots.PathOf("duet_pregame"), 540, 960, 40);

    // Launch, then apart, together and apart again, as a player weaving up to the first group.
    TapOn(app, engine, "StartButton");
    ASSERT_TRUE(game->_ImPlaying);
    for (int frame : {12, 40, 40}) {
        for (int i = 0; i < frame; ++i) app.Frame(1.0f / 60);
        engine.input().Press({270, 300});
        app.Frame(1.0f / 60);
        engine.input().Release({270, 300});
        app.Frame(1.0f / 60);
    }
    for (int i = 0; i < 10; ++i) app.Frame(1.0f / 60);
    ASSERT_TRUE(game->_ImPlaying);
    ASSERT_TRUE(shots.Take("duet_run"));
    const ShotPicture pic = LoadShot(shots.PathOf("duet_run"));
    ASSERT_TRUE(pic.ok());
    // The night sky at the top corner is dark violet.
    const Color sky = pic.At(4, 4);
    EXPECT_LT(sky.r + sky.g + sky.b, 1.0f);
    EXPECT_GT(sky.b, sky.g);
    ExpectScreen(shots.PathOf("duet_run"), 540, 960, 40);
}

}  // namespace
