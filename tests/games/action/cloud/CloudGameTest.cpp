// The cloud game driven headless through its real scene, with a fixed seed and scripted
// presses; the landings, rolls and recycling come from the real physics world.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "core/LiteMove_PathMove.h"
#include "core/MyTRIGGER2D.h"
#include "economy/GameOver.h"
#include "games/action/cloud/GameCloud_Cloud.h"
#include "games/action/cloud/GameCloud_Control.h"
#include "platform/headless/HeadlessApp.h"
#include "platform/physics/ParticleSpawner.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/ui/TextLabel.h"
#include "shell/GlobalUIManager.h"
#include "support/GameOverlay.h"

using namespace eng;

namespace {

constexpr uint32_t kSeed = 11;

class CloudGame : public ::testing::Test {
protected:
    // Starts the scene and waits for the pre-game panel; `start` then touches it.
    void Open(bool start = true) {
        game = test::OpenGameScene<GameCloud_Control>(app, "Game_Action_2", kSeed);
        ASSERT_NE(game, nullptr);
        ASSERT_EQ(game->_PoolObs.size(), 30u);
        if (start) Start();
    }
    void Start() {
        app.Tap(Vec2{540, 300});
        ASSERT_TRUE(game->_ImPlaying);
    }
    Object& Avatar() const { return *game->_CHA_Tran; }
    GameCloud_Cloud& Cloud(size_t i) const { return *game->_PoolObs[i]; }
    // Every cloud shows a kid from the ninth on: the draw range is 1, so the draw is 0.
    void KidOnEveryCloud() {
        for (GameCloud_Cloud* c : game->_PoolObs) c->difficultChancesAmount = {1, 1, 1, 1, 1};
        game->MakeANewGame();
    }

    HeadlessApp app;
    GameCloud_Control* game = nullptr;
};

TEST_F(CloudGame, NewGameStacksTheColumnAndHoldsTheAvatar) {
    Open(false);
    EXPECT_EQ(app.engine().service<PhysicsWorld>().gravity(), (Vec2{0, -9.8f}));
    EXPECT_TRUE(app.IsActive("PlayGround"));
    EXPECT_EQ(Avatar().position(), (Vec3{0, 2, 0}));
    EXPECT_TRUE(game->_CHA_Bodie->isKinematic());
    EXPECT_FALSE(game->_CHA_Trigger->_ENABLE);
    EXPECT_EQ(game->_CHA_Trigger->_MatchedNames, std::vector<std::string>{"CLOUD"});
    app.Seconds(1);  // nothing falls before the first touch
    EXPECT_EQ(Avatar().position(), (Vec3{0, 2, 0}));

    EXPECT_EQ(game->_PoolArrangedCount, 30);
    EXPECT_FLOAT_EQ(game->yValueForNextCloud, -45);
    for (size_t i = 0; i < 30; ++i) {
        const Object& o = Cloud(i).object();
        EXPECT_EQ(o.name(), "CLOUD");
        EXPECT_TRUE(o.activeSelf());
        EXPECT_FLOAT_EQ(o.localPosition.y, -1.5f * float(i));
        EXPECT_EQ(o.localRotation, 0);
        EXPECT_TRUE(std::set<float>({-1.8f, 0, 1.8f}).count(o.localPosition.x)) << i;
        if (i == 0) {
            EXPECT_EQ(o.localPosition.x, 0);
        } else {
            EXPECT_NE(o.localPosition.x, Cloud(i - 1).object().localPosition.x) << i;
        }
        if (i < 8) {
            EXPECT_FALSE(Cloud(i)._HaveKidActive) << i;
        }
    }
}

TEST_F(CloudGame, TheNinthCloudIsTheFirstThatMayCarryAKid) {
    Open(false);
    KidOnEveryCloud();
    for (size_t i = 0; i < 30; ++i) {
        EXPECT_EQ(Cloud(i)._HaveKidActive, i >= 8) << i;
        EXPECT_EQ(Cloud(i)._KidPatrol->activeSelf(), i >= 8) << i;
        EXPECT_FALSE(Cloud(i)._KidElevator->activeSelf());
        EXPECT_FALSE(Cloud(i)._KidEnabled);
    }
}

// Each level's chance of a kid is 4 in its draw range, the four kinds alike.
TEST_F(CloudGame, KidChancesGrowWithTheLevel) {
    Open(false);
    GameCloud_Cloud& cloud = Cloud(3);
    constexpr int kDraws = 8000;
    for (int level = 0; level <= 4; ++level) {
        std::array<int, 4> kinds{};
        int kids = 0;
        for (int d = 0; d < kDraws; ++d) {
            cloud.RenewMe(level);
            if (!cloud._HaveKidActive) continue;
            ++kids;
            ++kinds[size_t(cloud.myKIDstatus)];
        }
        const double expected = level == 0 ? 0 : 4.0 / cloud.difficultChancesAmount[size_t(level)];
        EXPECT_NEAR(double(kids) / kDraws, expected, 0.02) << "level " << level;
        for (int k : kinds) EXPECT_NEAR(k, kids / 4.0, kids * 0.08 + 1) << "level " << level;
    }
}

TEST_F(CloudGame, HoldingTiltsEveryCloudByTheSideOfTheScreen) {
    struct Case {
        float x;
        float perFrame;  // clockwise lowers the angle
    };
    for (Case c : {Case{540, -1}, Case{1079, -1}, Case{539, 1}, Case{0, 1}}) {
        Open();
        const float before = game->_CurrentAngle;
        app.Press(Vec2{c.x, 900});
        for (int f = 1; f <= 12; ++f) {
            app.Frames(1);
            ASSERT_FLOAT_EQ(game->_CurrentAngle, before + c.perFrame * float(f)) << c.x;
            for (GameCloud_Cloud* cloud : game->_PoolObs) {
                // After every frame, whatever the physics steps did in it.
                ASSERT_EQ(cloud->object().localRotation, game->_CurrentAngle);
                ASSERT_NEAR(cloud->_MyBody->angularVelocity(), c.perFrame * 60, 1e-3);
            }
        }
        app.Release(Vec2{c.x, 900});
        app.Frames(3);
        EXPECT_FLOAT_EQ(game->_CurrentAngle, before + c.perFrame * 12) << c.x;
        for (GameCloud_Cloud* cloud : game->_PoolObs) {
            EXPECT_EQ(cloud->object().localRotation, game->_CurrentAngle);
            EXPECT_EQ(cloud->_MyBody->angularVelocity(), 0);
        }
    }
}

TEST_F(CloudGame, TheAvatarLandsWithAPuffAndRollsDownATilt) {
    Open();
    app.Tap(Vec2{100, 300});  // the starting touch tilted the clouds a degree: level again
    ASSERT_EQ(game->_CurrentAngle, 0);
    ASSERT_TRUE(app.RunUntil([&] { return game->_SmokeFX->runningEffects() > 0; }, 1.5f));
    app.Seconds(1.5f);
    // Resting on the first cloud: on its top, in the middle.
    EXPECT_NEAR(Avatar().position().x, 0, 0.05f);
    EXPECT_NEAR(Avatar().position().y, 0.58f, 0.05f);
    EXPECT_NEAR(game->_CHA_Bodie->velocity().y, 0, 0.05f);
    EXPECT_TRUE(game->_ImPlaying);

    // Held on the right: the cloud turns clockwise under the avatar. At first its top moves
    // right under the ball, so friction drags the ball right and spins it the other way, as a
    // turning surface does (a cloud set to each angle without turning would not).
    app.Press(Vec2{900, 900});
    app.Frames(4);
    EXPECT_GT(game->_CHA_Bodie->angularVelocity(), 0);
    EXPECT_GT(game->_CHA_Bodie->velocity().x, 0);
    // Then the slope takes over: it rolls right, turning clockwise as a ball rolling that way.
    app.Frames(11);
    app.Release(Vec2{900, 900});
    app.Frames(20);
    EXPECT_GT(game->_CHA_Bodie->velocity().x, 0.2f);
    EXPECT_LT(game->_CHA_Bodie->angularVelocity(), -20);
    EXPECT_GT(Avatar().position().x, 0.05f);
}

TEST_F(CloudGame, KidsMoveOnlyInViewAndCloudsLeftAboveGoBelow) {
    Open();
    KidOnEveryCloud();
    GameCloud_Cloud& ninth = Cloud(8);  // at y = -12, out of view below
    LiteMove_PathMove& patrol = *ninth._KidPatrol->get<LiteMove_PathMove>();
    const Vec3 parked = ninth._KidPatrol->localPosition;
    app.Seconds(0.5f);
    EXPECT_FALSE(ninth._KidEnabled);
    EXPECT_FALSE(patrol._ENABLE);
    EXPECT_EQ(ninth._KidPatrol->localPosition, parked);

    // The avatar drops past the ninth cloud: the camera follows it down.
    Avatar().SetPosition({ninth.object().position().x, -10, 0});
    game->_CHA_Bodie->SetVelocity({0, 0});
    app.Frames(2);
    EXPECT_TRUE(ninth._KidEnabled);
    EXPECT_TRUE(patrol._ENABLE);
    app.Seconds(0.3f);
    EXPECT_NE(ninth._KidPatrol->localPosition, parked);

    // The clouds above the view were placed again below the last one, a column apart.
    EXPECT_GT(game->_PoolArrangedCount, 30);
    const Vec3 top = Cloud(0).object().localPosition;
    EXPECT_LT(top.y, -44);
    EXPECT_FLOAT_EQ(top.y, -45);  // the first to go, right below the thirtieth
    EXPECT_NE(top.x, Cloud(29).object().localPosition.x);
    for (size_t i = 0; i < 4; ++i) EXPECT_FALSE(Cloud(i)._KidEnabled) << i;
}

using CloudGameWithOverlay = test::WithGameOverlay<CloudGame>;

// Leaving the view at the side ends the game with the depth: whole units below y = 0.
TEST_F(CloudGameWithOverlay, LeavingTheViewEndsTheGameWithTheDepth) {
    struct Case {
        float y;
        const char* shown;
    };
    for (Case c : {Case{-12.2f, "SCORE: 12"}, Case{-0.5f, "NO SCORE"}, Case{1.5f, "NO SCORE"}}) {
        Open();
        KidOnEveryCloud();
        Start();
        EXPECT_TRUE(ui->_GroupHomeBTNHeader->activeInHierarchy());
        Avatar().SetPosition({4.5f, c.y, 0});
        app.Frames(2);
        ASSERT_FALSE(game->_ImPlaying) << c.y;
        EXPECT_EQ(game->gamesLost(), 1);
        EXPECT_TRUE(game->_CHA_Bodie->isKinematic());
        for (GameCloud_Cloud* cloud : game->_PoolObs) EXPECT_FALSE(cloud->_KidEnabled);
        const Vec3 frozen = Avatar().position();
        app.Tap(Vec2{540, 900});  // a touch during the sequence starts nothing
        EXPECT_FALSE(game->_ImPlaying);

        app.Seconds(1.1f);
        EXPECT_EQ(Avatar().position(), frozen);
        EXPECT_FALSE(app.IsActive("PlayGround"));
        EXPECT_TRUE(ui->_GameOverOBJ->activeInHierarchy());
        EXPECT_EQ(ui->_GOverManager->_TXTScore->text, c.shown) << c.y;
    }
    // Replay: a fresh game on the pre-game panel.
    ui->_GOverManager->ClickReplayGame();
    app.Frames(1);
    EXPECT_TRUE(app.IsActive("StartButton"));
    EXPECT_TRUE(app.IsActive("PlayGround"));
    EXPECT_EQ(Avatar().position(), (Vec3{0, 2, 0}));
    EXPECT_EQ(game->_CurrentAngle, 0);
    EXPECT_FLOAT_EQ(Cloud(1).object().localPosition.y, -1.5f);
}

}  // namespace
