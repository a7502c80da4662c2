// The jumpy game driven headless through its real scene, with scripted taps and a fixed seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

#include "core/LiteMove_PathMove.h"
#include "core/LiteMove_RotateFull.h"
#include "core/MyTRIGGER2D.h"
#include "economy/GameOver.h"
#include "games/action/jumpy/GameJumpy_Control.h"
#include "games/action/jumpy/GameJumpy_ObGroup.h"
#include "platform/headless/HeadlessApp.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/physics/SpriteRenderer.h"
#include "platform/ui/TextLabel.h"
#include "shell/GlobalUIManager.h"
#include "support/GameOverlay.h"

using namespace eng;

namespace {

constexpr uint32_t kSeed = 3;
constexpr float kKickUp = 300.0f / 50, kKickSide = 50.0f / 50;  // on mass 1, one 1/50 s step

class JumpyGame : public ::testing::Test {
protected:
    void Open(int onlyTemplate = -1) {
        app.engine().random().Seed(kSeed);
        ASSERT_TRUE(app.Start("Game_Action_8"));
        game = app.Find("Control")->get<GameJumpy_Control>();
        ASSERT_NE(game, nullptr);
        if (onlyTemplate >= 0) game->_PRFObs = {game->_PRFObs[size_t(onlyTemplate)]};
        ASSERT_TRUE(
            app.RunUntil([&] { return app.IsActive("Pregame") && !app.IsActive("Loading"); }, 1));
    }
    GameJumpy_ObGroup& Group(size_t k) const {
        return *game->_PoolObs[k]->get<GameJumpy_ObGroup>();
    }
    Object& Character() const { return *game->_CHA_Tran; }
    RigidBody2D& Body() const { return *game->_CHA_Bodie; }
    // A tap (press this frame, release the next) at screen x, and a frame for its push.
    void TapAt(float x) {
        app.Tap(Vec2{x, 500});
        app.Frames(1);
    }

    HeadlessApp app{Vec2{540, 960}};
    GameJumpy_Control* game = nullptr;
};

TEST_F(JumpyGame, NewGameStacksTheGroupsAboveAFrozenCharacter) {
    Open();
    EXPECT_EQ(app.engine().service<PhysicsWorld>().gravity(), (Vec2{0, -9.8f}));
    ASSERT_GE(game->_PoolObs.size(), 4u) << "at least four group templates";
    std::vector<float> heights;
    for (size_t k = 0; k < game->_PoolObs.size(); ++k) {
        heights.push_back(game->_PoolObs[k]->localPosition.y);
        GameJumpy_ObGroup& g = Group(k);
        EXPECT_EQ(g._CONTROL, game);
        EXPECT_FALSE(g.imMoving);
        EXPECT_FALSE(g._AllMyObstacles.empty());
        EXPECT_FALSE(g._AllLiteMove.empty() && g._AllLiteRotate.empty()) << "every group moves";
        for (Object* o : g._AllMyObstacles) EXPECT_EQ(o->name(), "OBSTACLE");
    }
    std::sort(heights.begin(), heights.end());
    for (size_t k = 0; k < heights.size(); ++k) EXPECT_FLOAT_EQ(heights[k], 4 + 6.0f * float(k));
    EXPECT_EQ(Character().position(), (Vec3{0, -2, 0}));
    EXPECT_TRUE(Body().isKinematic());
    EXPECT_TRUE(game->_CHA_Trigger->_ENABLE);
    EXPECT_EQ(game->_CHA_Trigger->_MatchedNames, std::vector<std::string>{"OBSTACLE"});
    EXPECT_EQ(game->_CAM_Tran->position(), (Vec3{0, 0, -50}));
    // Frozen until the first tap.
    app.Seconds(1);
    EXPECT_EQ(Character().position(), (Vec3{0, -2, 0}));
}

// The first tap starts the run and kicks; the side is the tapped half, its middle counting as
// the right.
TEST_F(JumpyGame, EachTapKicksUpAndToTheTappedSide) {
    struct Case {
        float x;
        float side;
    };
    for (Case c : {Case{0, -1}, Case{269, -1}, Case{270, 1}, Case{539, 1}}) {
        Open();
        TapAt(c.x);
        ASSERT_TRUE(game->_ImPlaying);
        EXPECT_FALSE(app.IsActive("Pregame"));
        EXPECT_FALSE(Body().isKinematic());
        EXPECT_NEAR(Body().velocity().x, c.side * kKickSide, 1e-3f) << c.x;
        EXPECT_NEAR(Body().velocity().y, kKickUp, 0.5f) << c.x;  // less what gravity took
    }
    // A second tap starts from zero velocity, whatever the character was doing.
    app.Seconds(1.0f);
    ASSERT_LT(Body().velocity().y, 0);
    TapAt(0);
    EXPECT_NEAR(Body().velocity().x, -kKickSide, 1e-3f);
    EXPECT_NEAR(Body().velocity().y, kKickUp, 0.5f);
}

// The group at 4 is within 5 of the camera at 0: it starts with the run.
TEST_F(JumpyGame, GroupsStartWhenNearAndStopWithTheRun) {
    Open();
    auto lowest = std::min_element(
        game->_PoolObs.begin(), game->_PoolObs.end(),
        [](Object* a, Object* b) { return a->localPosition.y < b->localPosition.y; });
    GameJumpy_ObGroup& first = *(*lowest)->get<GameJumpy_ObGroup>();
    TapAt(270);
    EXPECT_TRUE(first.imMoving);
    for (auto* m : first._AllLiteMove) EXPECT_TRUE(m->_ENABLE);
    for (auto* r : first._AllLiteRotate) EXPECT_TRUE(r->_ENABLE);
    for (size_t k = 0; k < game->_PoolObs.size(); ++k)
        if (&Group(k) != &first) {
            EXPECT_FALSE(Group(k).imMoving);
        }
    game->YouFailed();
    for (auto* m : first._AllLiteMove) EXPECT_FALSE(m->_ENABLE);
    for (auto* r : first._AllLiteRotate) EXPECT_FALSE(r->_ENABLE);
    EXPECT_TRUE(Body().isKinematic());
    EXPECT_EQ(Body().velocity(), (Vec2{0, 0}));
}

// Placed again on top, a group runs its paths and turns the other way round.
TEST_F(JumpyGame, RenewingReversesEveryPathAndTurn) {
    Open(4);  // the drifters: three sliding blocks
    GameJumpy_ObGroup& g = Group(0);
    ASSERT_EQ(g._AllLiteMove.size(), 3u);
    LiteMove_PathMove& m = *g._AllLiteMove[0];
    const std::vector<Vec3> before = m._PathPoint;
    game->ArrangeThisObstaclesGroup(*game->_PoolObs[0]);
    EXPECT_EQ(m._PathPoint, (std::vector<Vec3>{before[1], before[0]}));
    EXPECT_EQ(m.object().localPosition, before[1]) << "back on its new first point";
    EXPECT_EQ(m.pCOUNT, 0);

    Open(1);  // the rotor
    LiteMove_RotateFull& r = *Group(0)._AllLiteRotate[0];
    const float turn = r.rAngle;
    game->ArrangeThisObstaclesGroup(*game->_PoolObs[0]);
    EXPECT_EQ(r.rAngle, -turn);
}

// Falling back does not bring the camera down; dropping out of sight ends the run.
TEST_F(JumpyGame, TheCameraOnlyRisesAndFallingOutEndsTheRun) {
    Open(1);
    TapAt(270);
    float top = 0;
    for (int f = 0; f < 40; ++f) {
        app.Frames(1);
        top = std::max(top, game->_CAM_Tran->position().y);
        EXPECT_GE(game->_CAM_Tran->position().y, top - 1e-5f);
    }
    EXPECT_GT(top, 0) << "a hop from -2 lifts the camera";
    ASSERT_TRUE(app.RunUntil([&] { return !game->_ImPlaying; }, 3));
    EXPECT_EQ(game->gamesLost(), 1);
    EXPECT_NEAR(game->_CAM_Tran->position().y, top, 0.45f);  // the shake
    EXPECT_LT(Character().position().y, top - 5);
    // Taps after the failure and before a replay do nothing.
    app.Seconds(1.2f);
    TapAt(270);
    EXPECT_FALSE(game->_ImPlaying);
    EXPECT_TRUE(Body().isKinematic());
}

TEST_F(JumpyGame, AnObstacleTouchEndsTheRunOnce) {
    Open();
    TapAt(270);
    Object* piece = Group(0)._AllMyObstacles[0];
    piece->SetPosition(Character().position());
    Group(1)._AllMyObstacles[0]->SetPosition(Character().position());
    ASSERT_TRUE(app.RunUntil([&] { return !game->_ImPlaying; }, 0.2f));
    app.Seconds(1.2f);
    EXPECT_EQ(game->gamesLost(), 1);
    EXPECT_FALSE(app.IsActive("PlayGround"));
}

class JumpyGameWithOverlay : public JumpyGame {
protected:
    void SetUp() override { world.emplace(app.engine()); }
    void TearDown() override { world.reset(); }
    GlobalUIManager& ui() { return *world->ui(); }
    std::optional<test::GameOverlay> world;
};

// The score is the height at the end, in whole units; below the start it is no score.
TEST_F(JumpyGameWithOverlay, GameOverPanelShowsTheWholeHeight) {
    struct Case {
        float height;
        const char* line;
    };
    for (Case c : {Case{12.7f, "SCORE: 12"}, Case{1.0f, "SCORE: 1"}, Case{-3.2f, "NO SCORE"}}) {
        Open();
        EXPECT_TRUE(ui()._GroupHomeBTNHeader->activeInHierarchy());
        TapAt(270);
        Character().SetPosition({0, c.height, 0});
        game->YouFailed();
        app.Seconds(1.1f);
        EXPECT_TRUE(ui()._GameOverOBJ->activeInHierarchy());
        EXPECT_EQ(ui()._GOverManager->_TXTScore->text, c.line) << c.height;
        ui()._GOverManager->ClickReplayGame();
        app.Frames(1);
        EXPECT_TRUE(app.IsActive("Pregame"));
        EXPECT_EQ(Character().position(), (Vec3{0, -2, 0}));
        EXPECT_EQ(game->_CAM_Tran->position(), (Vec3{0, 0, -50}));
    }
}

}  // namespace
