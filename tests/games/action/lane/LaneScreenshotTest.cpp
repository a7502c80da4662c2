// A run in progress on a real window: roads, obstacles, both avatars with their trails.
// Under Xvfb (or SDL's offscreen driver) it writes lane_run.png into the build folder.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>

#include "games/action/lane/GameLane_Control.h"
#include "platform/sdl/SdlApp.h"

using namespace eng;

namespace {

TEST(LaneScreen, RunInProgressIsDrawn) {
    Engine engine;
    SdlApp app(engine);
    WindowOptions o;
    o.audio = false;
    o.vsync = false;
    if (!app.Open(o)) GTEST_SKIP() << "no display";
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

    const std::string path = std::string(FAN_BINARY_DIR) + "/lane_run.png";
    bool saved = false;
    app.beforePresent = [&] { saved = app.SaveScreenshot(path); };
    app.Frame(1.0f / 60);
    ASSERT_TRUE(saved);

    SDL_Surface* s = IMG_Load(path.c_str());
    ASSERT_NE(s, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    const SDL_Rect vp = app.viewport();
    auto at = [&](float fx, float fy) {
        auto* px = static_cast<uint8_t*>(rgba->pixels) + (vp.y + int(fy * vp.h)) * rgba->pitch +
                   (vp.x + int(fx * vp.w)) * 4;
        return Color::RGB((px[0] << 16) | (px[1] << 8) | px[2]);
    };
    // Grass at the far edge is green; a road (left road, outer lane, low on the screen) is
    // grey asphalt.
    Color grass = at(0.01f, 0.97f), road = at(0.5f - 1.45f / 5.175f, 0.97f);
    EXPECT_GT(grass.g, grass.r + 0.15f);
    EXPECT_LT(std::abs(road.r - road.g), 0.08f);
    EXPECT_LT(road.r + road.g + road.b, grass.r + grass.g + grass.b);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(s);
}

}  // namespace
