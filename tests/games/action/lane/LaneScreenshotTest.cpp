// A run in progress on a real window: roads, obstacles, both avatars with their trails.
// Under Xvfb (or SDL's offscreen driver) it writes lane_run.png (kept in FANGAME_SHOT_DIR when
// set).
#include <gtest/gtest.h>

#include <string>

#include "games/action/lane/GameLane_Control.h"
#include "platform/sdl/SdlApp.h"
#include "support/Screenshot.h"

using namespace eng;

namespace {

TEST(LaneScreen, RunInProgressIsDrawn) {
    Engine engine;
    SdlApp app(engine);
    if (!app.Open(ShotWindow())) GTEST_SKIP() << "no display";
    Shots shots(app);
    engine.random().Seed(7);
    engine.LoadSceneNow("Game_Action_7");
    for (int i = 0; i < 3; ++i) app.Frame(1.0f / 60);
    auto* game = engine.Find("Control")->get<GameLane_Control>();
    game->ClickStartGame();
    app.Frame(1.0f / 60);
    ASSERT_TRUE(game->_ImPlaying);
    // Half a second in, the right avatar changes lane so its trail bends.
    for (int i = 0; i < 30; ++i) app.Frame(1.0f / 60);
    game->_CHA_FromLeftToRight[1] = true;
    game->_CHA_ChanginLane[1] = true;
    for (int i = 0; i < 8; ++i) app.Frame(1.0f / 60);
    ASSERT_TRUE(game->_ImPlaying);

    ASSERT_TRUE(shots.Take("lane_run"));
    const ShotPicture pic = LoadShot(shots.PathOf("lane_run"));
    ASSERT_TRUE(pic.ok());
    const SDL_Rect vp = app.viewport();
    auto at = [&](float fx, float fy) {
        return pic.At(vp.x + int(fx * vp.w), vp.y + int(fy * vp.h));
    };
    // Grass at the far edge is green; a road (left road, outer lane, low on the screen) is
    // grey asphalt.
    Color grass = at(0.01f, 0.97f), road = at(0.5f - 1.45f / 5.175f, 0.97f);
    EXPECT_GT(grass.g, grass.r + 0.15f);
    EXPECT_LT(std::abs(road.r - road.g), 0.08f);
    EXPECT_LT(road.r + road.g + road.b, grass.r + grass.g + grass.b);
}

}  // namespace
