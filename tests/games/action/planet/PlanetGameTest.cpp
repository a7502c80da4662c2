// The planet game driven headless through its real scene, with fixed seeds and scripted taps;
// landings and departures come from the planets' relays in the real physics world.
#include <gtest/gtest.h>

#include <cmath>

#include "core/LiteMove_PathMove.h"
#include "core/MyTRIGGER2D.h"
#include "economy/GameOver.h"
#include "games/action/planet/GamePlanet_Control.h"
#include "games/action/planet/GamePlanet_Planet.h"
#include "platform/headless/HeadlessApp.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/physics/SpriteRenderer.h"
#include "platform/scene/Tween.h"
#include "platform/ui/TextLabel.h"
#include "shell/GlobalUIManager.h"
#include "support/GameOverlay.h"

using namespace eng;

namespace {

class PlanetGame : public ::testing::Test {
protected:
    // Starts the scene and waits for the pre-game panel; `start` then taps it, which launches
    // the avatar straight up.
    void Open(uint32_t seed = 3, bool start = true) {
        game = test::OpenGameScene<GamePlanet_Control>(app, "Game_Action_6", seed);
        ASSERT_NE(game, nullptr);
        ASSERT_EQ(game->_PoolBlock.size(), 30u);
        if (start) Tap();
    }
    void Tap() { app.Tap(Vec2{540, 900}); }
    // Runs until the avatar stands on a planet and may jump again.
    bool UntilJumpAble(float seconds = 3) {
        return app.RunUntil([&] { return game->_JumpAble || !game->_ImPlaying; }, seconds) &&
               game->_JumpAble;
    }
    Object& Avatar() const { return *game->_CHA_Tran; }
    GamePlanet_Planet& Planet(size_t i) const { return *game->_PoolBlock[i]; }

    HeadlessApp app;
    GamePlanet_Control* game = nullptr;
};

// The column a new game stands: the station first, then gaps, sizes and chances by tier.
TEST_F(PlanetGame, NewGamePlacesTheColumnByTier) {
    struct Tier {
        int from;
        float scaleMin, spinMin, spinMax, gapMin, gapMax;
    };
    const Tier tiers[] = {{26, 0.12f, 180, 220, 3, 6},
                          {16, 0.12f, 160, 200, 3, 5},
                          {8, 0.12f, 140, 180, 2, 4},
                          {0, 0.15f, 120, 160, 2, 3}};
    auto tierOf = [&](int k) {
        for (const Tier& t : tiers)
            if (k >= t.from) return t;
        return tiers[3];
    };
    bool ninthWasATrap = false;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        Open(seed, false);
        EXPECT_EQ(app.engine().service<PhysicsWorld>().gravity(), (Vec2{0, 0}));
        EXPECT_EQ(Avatar().position(), (Vec3{0, -3, 0}));
        EXPECT_EQ(Avatar().localScale, (Vec2{0.1f, 0.1f}));
        EXPECT_EQ(game->_SpawnCounter, 30);
        const GamePlanet_Planet& first = Planet(0);
        EXPECT_EQ(first.object().position(), (Vec3{0, 1, 0}));
        EXPECT_EQ(first.object().localScale.x, 0.2f);
        EXPECT_FALSE(first._IAmTheDead);
        EXPECT_FALSE(first._MyPatrolMovement->_ENABLE);
        EXPECT_EQ(first.rFORCE, 120);
        for (int k = 0; k < 30; ++k) {
            const GamePlanet_Planet& p = Planet(size_t(k));
            const Tier t = tierOf(k);
            const float s = p.object().localScale.x;
            const Color trapColour = game->_CLRForPlanets[0];
            if (k > 0) {
                const float gap =
                    p.object().position().y - Planet(size_t(k - 1)).object().position().y;
                const Tier before = tierOf(k - 1);
                EXPECT_GE(gap, before.gapMin - 1e-4f) << "seed " << seed << " k " << k;
                EXPECT_LE(gap, before.gapMax + 1e-4f) << "seed " << seed << " k " << k;
                EXPECT_LE(std::abs(p.object().position().x), 2.0f);
            }
            EXPECT_EQ(p._MySkull->activeSelf(), p._IAmTheDead);
            EXPECT_EQ(p._MyArrow->activeSelf(), !p._IAmTheDead);
            if (k < 8) {
                EXPECT_FALSE(p._IAmTheDead) << "seed " << seed << " k " << k;
            }
            if (k == 8 && p._IAmTheDead) ninthWasATrap = true;
            if (p._IAmTheDead) {
                EXPECT_EQ(s, t.scaleMin);
                EXPECT_EQ(p.object().localRotation, 0);
            } else if (k > 0) {
                EXPECT_GE(s, t.scaleMin);
                EXPECT_LE(s, 0.2f);
                EXPECT_GE(std::abs(p.rFORCE), t.spinMin);
                EXPECT_LE(std::abs(p.rFORCE), t.spinMax);
                EXPECT_EQ(p.object().localRotation, std::floor(p.object().localRotation));
                EXPECT_FALSE(p._MyBody->get<SpriteRenderer>()->color == trapColour);
            }
        }
    }
    EXPECT_TRUE(ninthWasATrap) << "in 40 games the ninth planet was never a trap";
}

TEST_F(PlanetGame, TheFirstLaunchLandsAndTheAvatarSettlesIntoThePlanet) {
    Open();
    EXPECT_TRUE(game->_Flying);
    GamePlanet_Planet& first = Planet(0);
    // A tap in flight changes nothing.
    app.Frames(6);
    Tap();
    EXPECT_EQ(Avatar().rotation(), 0);
    ASSERT_TRUE(app.RunUntil([&] { return !game->_Flying; }, 1.5f));
    EXPECT_EQ(Avatar().parent(), &first.object());
    EXPECT_NEAR(Avatar().position().x, 0, 1e-4f);
    EXPECT_FALSE(game->_JumpAble);
    app.Frames(2);
    EXPECT_GT(std::abs(first._MyRigid->angularVelocity()), 30);

    // Taps while it settles do nothing; then it may jump.
    for (int i = 0; i < 3; ++i) {
        Tap();
        EXPECT_FALSE(game->_Flying);
        EXPECT_EQ(Avatar().parent(), &first.object());
    }
    ASSERT_TRUE(UntilJumpAble(1));
    EXPECT_EQ(Avatar().localPosition, (Vec3{0, 0, -2}));
    EXPECT_NEAR(Avatar().localScale.x, 0.9f, 1e-4f);
    EXPECT_NEAR(std::remainder(Avatar().localRotation, 360.0f), 0, 1e-3f);
    // Turning with the planet.
    const float before = Avatar().rotation();
    app.Frames(10);
    EXPECT_NE(Avatar().rotation(), before);
    EXPECT_NEAR(Avatar().rotation(), first.object().rotation(), 1e-3f);
}

TEST_F(PlanetGame, ALaunchGoesWhereTheArrowPointsAndThePlanetStops) {
    Open();
    ASSERT_TRUE(UntilJumpAble());
    GamePlanet_Planet& first = Planet(0);
    app.Press(Vec2{540, 900});
    app.Frames(1);
    ASSERT_TRUE(game->_Flying);
    EXPECT_EQ(Avatar().parent(), game->_PlayGround);
    // It left turned as the planet stood at the press: along the arrow.
    EXPECT_NEAR(std::remainder(Avatar().rotation() - first.object().rotation(), 360.0f), 0, 1e-3f);
    const float turn = first.object().rotation() * kDeg2Rad;
    const Vec2 arrow{-std::sin(turn), std::cos(turn)};
    const Vec3 from = Avatar().position();
    app.Release(Vec2{540, 900});
    app.Frames(12);
    const Vec3 to = Avatar().position();
    const Vec2 went{to.x - from.x, to.y - from.y};
    // 6 units a second, straight on.
    EXPECT_NEAR(went.Length(), 6.0f * 12 / 60, 1e-3f);
    EXPECT_NEAR(went.x / went.Length(), arrow.x, 1e-4f);
    EXPECT_NEAR(went.y / went.Length(), arrow.y, 1e-4f);
    EXPECT_NEAR(Avatar().localScale.x, 0.1f, 1e-4f);  // shrunk back within 0.2 seconds
    EXPECT_EQ(first._MyRigid->angularVelocity(), 0);
}

TEST_F(PlanetGame, APatrollingPlanetCarriesTheAvatar) {
    Open(3, false);
    GamePlanet_Planet& first = Planet(0);
    first._MyPatrolMovement->_ENABLE = true;
    Tap();
    ASSERT_TRUE(UntilJumpAble());
    const float x0 = Avatar().position().x;
    app.Seconds(0.5f);
    EXPECT_NE(Avatar().position().x, x0);
    EXPECT_NEAR(Avatar().position().x, first.object().position().x, 1e-3f);
    EXPECT_NEAR(Avatar().position().y, 1, 1e-3f);
}

TEST_F(PlanetGame, PlanetsLeftBelowArePlacedAboveTheOthers) {
    Open();
    ASSERT_TRUE(UntilJumpAble());
    float top = 0;
    for (GamePlanet_Planet* p : game->_PoolBlock) top = std::max(top, p->object().position().y);
    // Flying on high above the column: the camera rises with the avatar.
    Tap();
    Avatar().SetPosition({0, 40, 0});
    Avatar().SetRotation(0);
    app.Frames(2);
    EXPECT_GT(game->_SpawnCounter, 30);
    int below = 0;
    for (GamePlanet_Planet* p : game->_PoolBlock) {
        const float y = p->object().position().y;
        if (y < game->_CAM_Tran->position().y - 6) ++below;
    }
    EXPECT_EQ(below, 0) << "every planet out of view below was placed again";
    EXPECT_GT(Planet(0).object().position().y, top);
}

using PlanetGameWithOverlay = test::WithGameOverlay<PlanetGame>;

// Out of the view in flight, or landed on a trap: the game ends with the height.
TEST_F(PlanetGameWithOverlay, TheGameEndsOutOfViewOrOnATrapWithTheHeight) {
    struct Case {
        bool trap;
        float y;  // where the avatar leaves the view
        const char* shown;
    };
    for (Case c : {Case{false, 15.6f, "SCORE: 15"}, Case{false, 0.5f, "NO SCORE"},
                   Case{true, 0, "NO SCORE"}}) {
        Open(3, false);
        if (c.trap) Planet(0).CustomizeMe(game->_CLRForPlanets[0], 0, true, 0.2f, {0, 1, 0}, false);
        Tap();
        EXPECT_TRUE(ui->_GroupHomeBTNHeader->activeInHierarchy());
        if (!c.trap) Avatar().SetPosition({5, c.y, 0});
        ASSERT_TRUE(app.RunUntil([&] { return !game->_ImPlaying; }, 2));
        EXPECT_EQ(game->gamesLost(), 1);
        if (c.trap) {
            EXPECT_EQ(game->planetUnderAvatar(), nullptr) << "a trap is no landing";
        }
        const Vec3 frozen = Avatar().position();
        app.Seconds(1.1f);
        EXPECT_EQ(Avatar().position(), frozen);
        EXPECT_FALSE(app.IsActive("PlayGround"));
        EXPECT_TRUE(ui->_GameOverOBJ->activeInHierarchy());
        EXPECT_EQ(ui->_GOverManager->_TXTScore->text, c.shown) << c.y;
    }
}

// A game lost while the avatar settles on a planet: everything stops where it is, and the
// replay starts from the pre-game with the avatar off the planet.
TEST_F(PlanetGameWithOverlay, ReplayAfterALossOnAPlanetStartsClean) {
    Open();
    ASSERT_TRUE(app.RunUntil([&] { return !game->_Flying; }, 1.5f));
    app.Frames(10);
    const Vec2 halfway = Avatar().localScale;
    game->YouFailed();
    app.Frames(5);
    EXPECT_EQ(Avatar().localScale, halfway);
    EXPECT_EQ(app.engine().service<Tweens>().ActiveCount(), 1u);  // the camera's shake
    app.Seconds(1.2f);
    ui->_GOverManager->ClickReplayGame();
    app.Frames(1);
    EXPECT_TRUE(app.IsActive("StartButton"));
    EXPECT_EQ(Avatar().parent(), game->_PlayGround);
    EXPECT_EQ(Avatar().position(), (Vec3{0, -3, 0}));
    EXPECT_EQ(Avatar().rotation(), 0);
    Tap();
    ASSERT_TRUE(UntilJumpAble());  // the first launch lands again
    EXPECT_EQ(game->planetUnderAvatar(), &Planet(0));
}

}  // namespace
