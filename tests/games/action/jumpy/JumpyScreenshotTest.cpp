// The jumpy game on a real 540 x 960 window: its pre-game panel, and a run in progress hopping
// up toward the first groups. Under Xvfb (or SDL's offscreen driver) it writes
// jumpy_pregame.png and jumpy_run.png (kept in FANGAME_SHOT_DIR when set).
#include <gtest/gtest.h>

#include "core/MyTRIGGER2D.h"
#include "games/action/jumpy/GameJumpy_Control.h"
#include "platform/sdl/SdlApp.h"
#include "support/Screenshot.h"

using namespace eng;

namespace {

TEST(JumpyScreen, PregameAndARunInProgressAreDrawn) {
    Engine engine;
    SdlApp app(engine);
    if (!app.Open(ShotWindow(540, 960))) GTEST_SKIP() << "no display";
    Shots shots(app);
    engine.random().Seed(5);
    engine.LoadSceneNow("Game_Action_8");
    for (int i = 0; i < 3; ++i) app.Frame(1.0f / 60);
    auto* game = engine.Find("Control")->get<GameJumpy_Control>();
    ASSERT_FALSE(game->_ImPlaying);
    ASSERT_TRUE(shots.Take("jumpy_pregame"));
    ExpectScreen(shots.PathOf("jumpy_pregame"), 540, 960, 40);

    // Hops right, left, right, a little under half a second apart. The picture is the point:
    // the relay is off, so a group that happens to stand in the way cannot end the run.
    game->_CHA_Trigger->_ENABLE = false;
    for (float x : {400.0f, 100.0f, 400.0f, 100.0f}) {
        engine.input().Press({x, 300});
        app.Frame(1.0f / 60);
        engine.input().Release({x, 300});
        for (int i = 0; i < 26; ++i) app.Frame(1.0f / 60);
    }
    ASSERT_TRUE(game->_ImPlaying);
    ASSERT_TRUE(shots.Take("jumpy_run"));
    const ShotPicture pic = LoadShot(shots.PathOf("jumpy_run"));
    ASSERT_TRUE(pic.ok());
    // The day sky at the top corner is light blue.
    const Color sky = pic.At(4, 4);
    EXPECT_GT(sky.b, 0.8f);
    EXPECT_GT(sky.b, sky.r);
    ExpectScreen(shots.PathOf("jumpy_run"), 540, 960, 40);
}

}  // namespace
