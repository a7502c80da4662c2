// The cloud game on a real window: its pre-game panel, and a run some clouds deep where kids
// ride the clouds. Under Xvfb (or SDL's offscreen driver) it writes cloud_pregame.png and
// cloud_run.png (kept in FANGAME_SHOT_DIR when set).
#include <gtest/gtest.h>

#include "CloudPlayer.h"
#include "games/action/cloud/GameCloud_Control.h"
#include "support/ScreenTest.h"

using namespace eng;

namespace {

class CloudScreen : public ScreenTest {};

TEST_F(CloudScreen, PregameAndARunDeepDown) {
    engine.random().Seed(4);
    engine.LoadSceneNow("Game_Action_2");
    Frames(3);
    auto* game = engine.Find("Control")->get<GameCloud_Control>();
    Shot("cloud_pregame", 0);

    Input& in = engine.input();
    Vec2 at{float(kWidth) / 2, 600};
    in.Press(at);
    Frames(1);
    in.Release(at);
    Frames(1);
    ASSERT_TRUE(game->_ImPlaying);
    test::CloudPlayer player(
        *game,
        [&](float x) {
            at = {x * kWidth / 1080, 600};
            in.Press(at);
        },
        [&] { in.Release(at); });
    // Down to the clouds that carry kids.
    for (int f = 0; f < 60 * 60 && game->_ImPlaying && game->DepthScore() < 12; ++f) {
        player.Step();
        Frames(1);
    }
    ASSERT_TRUE(game->_ImPlaying);
    Shot("cloud_run", 0);

    const ShotPicture pic = LoadShot(shots->PathOf("cloud_run"));
    ASSERT_TRUE(pic.ok());
    const SDL_Rect vp = app->viewport();
    // Sky at the top corner is blue; the clouds in view are near white.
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
