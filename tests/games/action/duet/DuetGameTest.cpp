// The duet game driven headless through its real scene, with scripted taps and a fixed seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "core/LiteMove_PathMove.h"
#include "core/LiteMove_RotateFull.h"
#include "core/MyTRIGGER2D.h"
#include "economy/GameOver.h"
#include "games/action/duet/GameDuet_Control.h"
#include "games/action/duet/GameDuet_OBGroup.h"
#include "platform/headless/HeadlessApp.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/physics/SpriteRenderer.h"
#include "platform/system/Settings.h"
#include "platform/ui/TextLabel.h"
#include "shell/GlobalUIManager.h"
#include "support/GameOverlay.h"

using namespace eng;

namespace {

constexpr uint32_t kSeed = 11;
constexpr float kPush = 130.0f / 50;  // one push of 130 on mass 1 for one 1/50 s step

class DuetGame : public ::testing::Test {
protected:
    // Starts the scene (optionally with one of its templates only) and waits for the pre-game
    // panel.
    void Open(int onlyTemplate = -1) {
        app.engine().random().Seed(kSeed);
        ASSERT_TRUE(app.Start("Game_Action_1"));
        game = app.Find("Control")->get<GameDuet_Control>();
        ASSERT_NE(game, nullptr);
        if (onlyTemplate >= 0) game->_PRFObs = {game->_PRFObs[size_t(onlyTemplate)]};
        ASSERT_TRUE(
            app.RunUntil([&] { return app.IsActive("Pregame") && !app.IsActive("Loading"); }, 1));
    }
    // The launch tap, then physics to take the push.
    void Launch() {
        app.Tap(Vec2{540, 900});
        ASSERT_TRUE(game->_ImPlaying);
    }
    Object& Avatar(int i) const { return *game->_CHA_Trans[size_t(i)]; }
    RigidBody2D& Body(int i) const { return *game->_CHA_Bodies[size_t(i)]; }
    // Puts the first obstacle piece of any group on avatar 0.
    void ObstacleOnAvatar0() {
        auto* group = game->_PoolObs[0]->get<GameDuet_OBGroup>();
        group->_AllMyObstacles[0]->SetPosition(Avatar(0).position());
    }

    HeadlessApp app{Vec2{540, 960}};
    GameDuet_Control* game = nullptr;
};

TEST_F(DuetGame, NewGameStacksTheGroupsAndWaitsOnTheStartPanel) {
    Open();
    EXPECT_FALSE(game->_ImPlaying);
    EXPECT_TRUE(app.IsActive("PlayGround"));
    ASSERT_GE(game->_PoolObs.size(), 4u) << "at least four group templates";
    std::vector<float> heights;
    for (Object* g : game->_PoolObs) {
        EXPECT_TRUE(g->activeSelf());
        heights.push_back(g->localPosition.y);
        auto* group = g->get<GameDuet_OBGroup>();
        ASSERT_NE(group, nullptr);
        EXPECT_FALSE(group->imMoving);
        EXPECT_EQ(group->_CONTROL, game);
        ASSERT_FALSE(group->_AllMyObstacles.empty());
        // Pieces with a body are the obstacles; every other descendant is a container.
        std::vector<Object*> all;
        std::function<void(Object&)> walk = [&](Object& o) {
            for (auto& c : o.children()) {
                all.push_back(c.get());
                walk(*c);
            }
        };
        walk(*g);
        for (Object* o : all) {
            const bool piece = o->get<RigidBody2D>() != nullptr;
            EXPECT_EQ(o->name(), piece ? "OBSTACLE" : "Container");
            EXPECT_EQ(piece, std::count(group->_AllMyObstacles.begin(),
                                        group->_AllMyObstacles.end(), o) == 1);
        }
        // One colour of the group's pool on every piece.
        const Color c = group->_AllMyObstacles[0]->get<SpriteRenderer>()->color;
        EXPECT_NE(std::find(group->_CLPool.begin(), group->_CLPool.end(), c), group->_CLPool.end());
        for (Object* p : group->_AllMyObstacles) EXPECT_EQ(p->get<SpriteRenderer>()->color, c);
    }
    std::sort(heights.begin(), heights.end());
    for (size_t k = 0; k < heights.size(); ++k) EXPECT_FLOAT_EQ(heights[k], 6.0f * float(k + 1));

    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Avatar(i).position(), (Vec3{i == 0 ? -1.0f : 1.0f, -2, 0}));
        EXPECT_EQ(Avatar(i).localScale, (Vec2{0.3f, 0.3f}));
        EXPECT_TRUE(Body(i).isKinematic());
        EXPECT_FALSE(game->_CHA_Trigger[size_t(i)]->_ENABLE);
        EXPECT_EQ(game->_CHA_Trigger[size_t(i)]->_MatchedNames,
                  std::vector<std::string>{"OBSTACLE"});
    }
    EXPECT_NE(game->_CHA_Avatars[0]->picture, game->_CHA_Avatars[1]->picture);
    EXPECT_TRUE(game->toCen);
}

TEST_F(DuetGame, LaunchThenEachTapSwapsTheDrift) {
    Open();
    Launch();
    app.Frames(20);
    EXPECT_FALSE(app.IsActive("Pregame"));
    EXPECT_NEAR(Avatar(0).localScale.x, 0.1f, 1e-4f);
    // Launched up and inward, climbing at one push a second for good (no drag).
    EXPECT_NEAR(Body(0).velocity().x, kPush, 1e-3f);
    EXPECT_NEAR(Body(1).velocity().x, -kPush, 1e-3f);
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(Body(i).isKinematic());
        EXPECT_NEAR(Body(i).velocity().y, kPush, 1e-3f);
        EXPECT_FALSE(game->_CHA_Trigger[size_t(i)]->_ENABLE) << "relays wait for the first tap";
    }
    // Taps: apart (avatar 0 toward -x), together, apart; the climb never changes.
    for (float dir : {-1.0f, 1.0f, -1.0f}) {
        app.Tap(Vec2{100, 100});
        app.Frames(2);
        EXPECT_NEAR(Body(0).velocity().x, dir * kPush, 1e-3f);
        EXPECT_NEAR(Body(1).velocity().x, -dir * kPush, 1e-3f);
        EXPECT_NEAR(Body(0).velocity().y, kPush, 1e-3f);
        EXPECT_TRUE(game->_CHA_Trigger[0]->_ENABLE);
        EXPECT_TRUE(game->_CHA_Trigger[1]->_ENABLE);
    }
    // The camera follows avatar 0, two units above it.
    EXPECT_NEAR(game->_CAM_Tran->position().y, Avatar(0).position().y + 2, 1e-4f);
}

TEST_F(DuetGame, ObstacleTouchesCountOnlyAfterTheFirstTapOfPlay) {
    Open();
    Launch();
    app.Frames(3);
    ObstacleOnAvatar0();
    app.Frames(3);
    EXPECT_TRUE(game->_ImPlaying) << "the relays are still off";
    EXPECT_EQ(game->gamesLost(), 0);

    app.Tap(Vec2{100, 100});
    game->_PoolObs[1]->get<GameDuet_OBGroup>()->_AllMyObstacles[0]->SetPosition(
        Avatar(1).position());
    ASSERT_TRUE(app.RunUntil([&] { return !game->_ImPlaying; }, 0.2f));
    EXPECT_EQ(game->gamesLost(), 1);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(Body(i).isKinematic());
        EXPECT_EQ(Body(i).velocity(), (Vec2{0, 0}));
    }
}

TEST_F(DuetGame, AnObstacleAndLeavingTheScreenInOneFrameEndTheGameOnce) {
    Open();
    Launch();
    app.Tap(Vec2{100, 100});
    app.Frames(2);
    // Both at once: avatar 0 far off the side, and a piece where it is going.
    Avatar(0).SetPosition({-20, Avatar(0).position().y, 0});
    ObstacleOnAvatar0();
    app.Seconds(1.5f);
    EXPECT_FALSE(game->_ImPlaying);
    EXPECT_EQ(game->gamesLost(), 1);
    EXPECT_FALSE(app.IsActive("PlayGround"));
    // Taps before a replay do nothing.
    app.Tap(Vec2{100, 100});
    EXPECT_FALSE(game->_ImPlaying);
}

TEST_F(DuetGame, AvatarOneMayLeaveTheScreen) {
    Open();
    Launch();
    app.Tap(Vec2{100, 100});
    Avatar(1).SetPosition({20, Avatar(1).position().y, 0});
    app.Frames(10);
    EXPECT_TRUE(game->_ImPlaying);
}

// One template only: the one group goes 6 above its last place each time it has dropped 6
// below the camera. The avatars are sent straight up fast, with the relays still off.
TEST_F(DuetGame, ASingleGroupIsRecycledSixAboveItsLastPlace) {
    Open(2);
    ASSERT_EQ(game->_PoolObs.size(), 1u);
    Object& group = *game->_PoolObs[0];
    auto& g = *group.get<GameDuet_OBGroup>();
    ASSERT_FLOAT_EQ(group.localPosition.y, 6);
    Launch();
    app.Frames(2);
    for (int i = 0; i < 2; ++i) Body(i).SetVelocity({0, 12});
    std::vector<float> placed;
    bool sawMovingBeforeRecycle = false;
    for (int f = 0; f < 60 * 4 && placed.size() < 3; ++f) {
        const float before = group.localPosition.y;
        app.Frames(1);
        if (g.imMoving) sawMovingBeforeRecycle = true;
        if (group.localPosition.y != before) {
            placed.push_back(group.localPosition.y);
            // Placed when its distance to the camera dropped to -6.
            EXPECT_LE(before - game->_CAM_Tran->position().y, -6 + 1e-3f);
            EXPECT_GT(before - game->_CAM_Tran->position().y, -6 - 12.0f / 60 - 1e-3f);
        }
    }
    ASSERT_TRUE(sawMovingBeforeRecycle);
    EXPECT_EQ(placed, (std::vector<float>{12, 18, 24}));
    EXPECT_TRUE(game->_ImPlaying);
}

TEST_F(DuetGame, AGroupStartsFourAboveTheCameraAndStopsWithTheGame) {
    Open(2);  // the spinner: its arm turns while the group moves
    auto& g = *game->_PoolObs[0]->get<GameDuet_OBGroup>();
    auto* rotator = game->_PoolObs[0]->getInChildren<LiteMove_RotateFull>(true);
    ASSERT_NE(rotator, nullptr);
    Launch();
    app.Frames(2);
    for (int i = 0; i < 2; ++i) Body(i).SetVelocity({0, 3});
    ASSERT_TRUE(app.RunUntil([&] { return g.imMoving; }, 3));
    EXPECT_LE(g.cDistance, 4.0f);
    EXPECT_GT(g.cDistance, 4.0f - 0.1f);
    EXPECT_TRUE(rotator->_ENABLE);
    game->YouFailed();
    EXPECT_FALSE(g.imMoving);
    EXPECT_FALSE(rotator->_ENABLE);
}

// The development host's right Control key starts a still group and varies a moving one;
// elsewhere it does nothing.
TEST_F(DuetGame, RightControlTriesTheMotionsOnTheDevelopmentHostOnly) {
    const Settings before = CurrentSettings();
    for (bool host : {false, true}) {
        Settings s = before;
        s.developmentHost = host;
        SetCurrentSettings(s);
        Open(3);  // the sliders: their paths reverse on a variation
        auto& g = *game->_PoolObs[0]->get<GameDuet_OBGroup>();
        auto* mover = game->_PoolObs[0]->getInChildren<LiteMove_PathMove>(true);
        Launch();
        app.PressKey(Key::RightControl);
        EXPECT_EQ(g.imMoving, host);
        const std::vector<Vec3> path = mover->_PathPoint;
        app.PressKey(Key::RightControl);
        EXPECT_EQ(mover->_PathPoint != path, host) << "a variation reverses the paths";
    }
    SetCurrentSettings(before);
}

class DuetGameWithOverlay : public DuetGame {
protected:
    void SetUp() override { world.emplace(app.engine()); }
    void TearDown() override { world.reset(); }
    GlobalUIManager& ui() { return *world->ui(); }
    std::optional<test::GameOverlay> world;
};

// The score is avatar 0's height, rounded down; a loss below 1 is no score.
TEST_F(DuetGameWithOverlay, GameOverPanelShowsTheHeightReached) {
    struct Case {
        float height;
        const char* line;
    };
    for (Case c : {Case{7.9f, "SCORE: 7"}, Case{0.6f, "NO SCORE"}, Case{-1.5f, "NO SCORE"}}) {
        Open();
        EXPECT_TRUE(ui()._GroupHomeBTNHeader->activeInHierarchy());
        Launch();
        Avatar(0).SetPosition({0, c.height, 0});
        game->YouFailed();
        app.Seconds(1.1f);
        EXPECT_FALSE(app.IsActive("PlayGround"));
        EXPECT_TRUE(ui()._GameOverOBJ->activeInHierarchy());
        EXPECT_EQ(ui()._GOverManager->_TXTScore->text, c.line) << c.height;

        // Replay from the panel: a fresh game on the pre-game panel.
        ui()._GOverManager->ClickReplayGame();
        app.Frames(1);
        EXPECT_TRUE(app.IsActive("Pregame"));
        EXPECT_FALSE(ui()._GameOverOBJ->activeInHierarchy());
        EXPECT_EQ(Avatar(0).position(), (Vec3{-1, -2, 0}));
        EXPECT_TRUE(Body(0).isKinematic());
    }
}

}  // namespace
