// The planet game on a real window: its pre-game panel, and a climb among small spinning
// planets, patrols and skulls. Under Xvfb (or SDL's offscreen driver) it writes
// planet_pregame.png and planet_run.png (kept in FANGAME_SHOT_DIR when set).
#include <gtest/gtest.h>

#include "PlanetPlayer.h"
#include "games/action/planet/GamePlanet_Control.h"
#include "support/ScreenTest.h"

using namespace eng;

namespace {

class PlanetScreen : public ScreenTest {
protected:
    void TapScreen() {
        const Vec2 at{float(kWidth) / 2, 600};
        engine.input().Press(at);
        Frames(1);
        engine.input().Release(at);
        Frames(1);
    }
};

TEST_F(PlanetScreen, PregameAndAClimbAmongTheTraps) {
    engine.random().Seed(3);
    engine.LoadSceneNow("Game_Action_6");
    Frames(3);
    auto* game = engine.Find("Control")->get<GamePlanet_Control>();
    Shot("planet_pregame", 0);

    TapScreen();
    ASSERT_TRUE(game->_ImPlaying);
    test::PlanetPlayer player(*game, [&] { TapScreen(); });
    // Up past the ninth planet, where the traps begin, and into the next landing.
    for (int f = 0; f < 60 * 90 && game->_ImPlaying && game->HeightScore() < 24; ++f)
        if (!player.Step()) Frames(1);
    ASSERT_TRUE(RunUntil([&] { return game->_JumpAble || !game->_ImPlaying; }, 240));
    ASSERT_TRUE(game->_ImPlaying);
    Shot("planet_run", 0);

    const ShotPicture pic = LoadShot(shots->PathOf("planet_run"));
    ASSERT_TRUE(pic.ok());
    const SDL_Rect vp = app->viewport();
    // A dark sky, and bright planets in it.
    const Color sky = pic.At(vp.x + 3, vp.y + vp.h / 2);
    EXPECT_LT(sky.r + sky.g + sky.b, 0.8f);
    int bright = 0;
    for (int y = vp.y; y < vp.y + vp.h; y += 4)
        for (int x = vp.x; x < vp.x + vp.w; x += 4) {
            const Color c = pic.At(x, y);
            if (c.r + c.g + c.b > 1.6f) ++bright;
        }
    EXPECT_GT(bright, 150);
}

}  // namespace
