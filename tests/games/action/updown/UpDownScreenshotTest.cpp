// The up-down game on a real 540 x 960 window: its pre-game panel with the big avatar, and a
// run in progress with the avatar on its way, the coin at the far end and monsters crossing.
// Under Xvfb (or SDL's offscreen driver) it writes updown_pregame.png and updown_run.png
// (kept in FANGAME_SHOT_DIR when set).
#include <gtest/gtest.h>

#include "core/MyTRIGGER2D.h"
#include "games/action/updown/GameUpDown_Control.h"
#include "platform/sdl/SdlApp.h"
#include "platform/ui/RectTransform.h"
#include "support/Screenshot.h"

using namespace eng;

namespace {

TEST(UpDownScreen, PregameAndARunInProgressAreDrawn) {
    Engine engine;
    SdlApp app(engine);
    if (!app.Open(ShotWindow(540, 960))) GTEST_SKIP() << "no display";
    Shots shots(app);
    engine.random().Seed(5);
    engine.LoadSceneNow("Game_Action_3");
    for (int i = 0; i < 3; ++i) app.Frame(1.0f / 60);
    auto* game = engine.Find("Control")->get<GameUpDown_Control>();
    ASSERT_FALSE(game->_ImPlaying);
    ASSERT_TRUE(shots.Take("updown_pregame"));
    ExpectScreen(shots.PathOf("updown_pregame"), 540, 960, 40);

    // Up to the first coin, then down again while the monsters come in from the sides.
    TapOn(app, engine, "StartButton");
    ASSERT_TRUE(game->_ImPlaying);
    game->_CHA_Trigger->_ENABLE = false;  // the picture must not end on a lost run
    for (int i = 0; i < 60 * 3; ++i) app.Frame(1.0f / 60);
    engine.input().Press({270, 300});
    app.Frame(1.0f / 60);
    engine.input().Release({270, 300});
    for (int i = 0; i < 40; ++i) app.Frame(1.0f / 60);
    ASSERT_TRUE(game->_ImPlaying);
    EXPECT_EQ(game->_SCORE, 1);
    EXPECT_LT(game->_CHA_Tran->anchoredPosition().y, 400) << "on its way down";
    ASSERT_TRUE(shots.Take("updown_run"));
    ExpectScreen(shots.PathOf("updown_run"), 540, 960, 40);
}

}  // namespace
