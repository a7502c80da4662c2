// The cloud game on a real window: its pre-game panel, and a run some clouds deep where kids
// ride the clouds. Under Xvfb (or SDL's offscreen driver) it writes cloud_pregame.png and
// cloud_run.png (kept in FANGAME_SHOT_DIR when set).
#include <gtest/gtest.h>

#include "CloudPlayer.h"
#include "games/action/cloud/GameCloud_Control.h"
#include "platform/sdl/SdlApp.h"
#include "support/Screenshot.h"

using namespace eng;

namespace {

TEST(CloudScreen, PregameAndARunDeepDown) {
    Engine engine;
    SdlApp app(engine);
    if (!app.Open(ShotWindow())) GTEST_SKIP() << "no display";
    Shots shots(app);
    engine.random().Seed(4);
    engine.LoadSceneNow("Game_Action_2");
    for (int i = 0; i < 3; ++i) app.Frame(1.0f / 60);
    auto* game = engine.Find("Control")->get<GameCloud_Control>();
    ASSERT_TRUE(shots.Take("cloud_pregame"));
    ExpectScreen(shots.PathOf("cloud_pregame"), app.viewport().w + 2 * app.viewport().x,
                 app.viewport().h + 2 * app.viewport().y, 40);

    Vec2 at{540, 900};
    Input& in = engine.input();
    in.Press(at);
    app.Frame(1.0f / 60);
    in.Release(at);
    app.Frame(1.0f / 60);
    ASSERT_TRUE(game->_ImPlaying);
    test::CloudPlayer player(
        *game,
        [&](float x) {
            at = {x, 900};
            in.Press(at);
        },
        [&] { in.Release(at); });
    // Down to the clouds that carry kids.
    for (int f = 0; f < 60 * 60 && game->_ImPlaying && game->DepthScore() < 12; ++f) {
        player.Step();
        app.Frame(1.0f / 60);
    }
    ASSERT_TRUE(game->_ImPlaying);
    ASSERT_TRUE(shots.Take("cloud_run"));

    const ShotPicture pic = LoadShot(shots.PathOf("cloud_run"));
    ASSERT_TRUE(pic.ok());
    const SDL_Rect vp = app.viewport();
    // Sky at the top corner is blue; some cloud in view is near white.
    const Color sky = pic.At(vp.x + 3, vp.y + 3);
    EXPECT_GT(sky.b, sky.r + 0.2f);
    int white = 0;
    for (int y = vp.y; y < vp.y + vp.h; y += 4)
        for (int x = vp.x; x < vp.x + vp.w; x += 4) {
            const Color c = pic.At(x, y);
            if (c.r > 0.93f && c.g > 0.93f && c.b > 0.93f) ++white;
        }
    EXPECT_GT(white, 200);
}

}  // namespace
