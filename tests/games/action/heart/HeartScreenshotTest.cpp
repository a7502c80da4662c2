// The heart pick on a real window: its start screen (the tutorial question with its
// instruction) and a run in progress with the board turned and a heart picked. Under Xvfb (or
// SDL's offscreen driver) it writes heart_tutorial.png and heart_run.png (kept in
// FANGAME_SHOT_DIR when set).
#include <gtest/gtest.h>

#include "HeartPlay.h"
#include "core/TimerControl.h"
#include "games/action/heart/GameHeart_Control.h"
#include "platform/sdl/SdlApp.h"
#include "support/GameWorld.h"
#include "support/Screenshot.h"

using namespace eng;

namespace {

constexpr float kDt = 1.0f / 60;

TEST(HeartScreen, TutorialAndRunInProgressAreDrawn) {
    Engine engine;
    SdlApp app(engine);
    if (!app.Open(ShotWindow())) GTEST_SKIP() << "no display";
    Shots shots(app);
    engine.random().Seed(3);
    test::MakeCurrentGroup(engine, {"Haneul", "Mirae", "Yuna", "Sora", "Dahye"});
    engine.LoadSceneNow("Game_Action_4");
    for (int i = 0; i < 30; ++i) app.Frame(kDt);
    auto* game = engine.Find("Control")->get<GameHeart_Control>();
    ASSERT_TRUE(shots.Take("heart_tutorial"));
    ExpectScreen(shots.PathOf("heart_tutorial"), app.viewport().w, app.viewport().h, 12);

    // Well into the game: the eighth question, the board swung and turning, one heart found.
    game->_SCORE = 7;
    game->_Instruction->SetActive(false);
    game->UserPickAHeart(game->_ChosenIDs.front());
    for (int i = 0; i < 40; ++i) app.Frame(kDt);
    game->theTimer->StartCountDown(30);
    for (int i = 0; i < 20; ++i) app.Frame(kDt);
    ASSERT_GE(game->_ChosenIDs.size(), 2u);
    game->UserPickAHeart(game->_ChosenIDs.front());
    for (int i = 0; i < 20; ++i) app.Frame(kDt);
    ASSERT_TRUE(shots.Take("heart_run"));
    ExpectScreen(shots.PathOf("heart_run"), app.viewport().w, app.viewport().h, 30);
}

}  // namespace
