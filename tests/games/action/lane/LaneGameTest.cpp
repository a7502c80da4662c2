// The lane game driven headless through its real scene, with scripted taps and a fixed seed.
#include <gtest/gtest.h>

#include <memory>

#include <algorithm>

#include "content/GroupManager.h"
#include "content/GroupPool.h"
#include "core/MyTRIGGER2D.h"
#include "core/PlayerSettings.h"
#include "economy/GameOver.h"
#include "games/action/lane/GameLane_Control.h"
#include "platform/headless/HeadlessApp.h"
#include "platform/physics/Camera.h"
#include "platform/physics/SpriteRenderer.h"
#include "platform/scene/Tween.h"
#include "platform/system/AppFocus.h"
#include "platform/ui/TextLabel.h"
#include "shell/GlobalUIManager.h"
#include "support/GameOverlay.h"

using namespace eng;

namespace {

// These tests drive the two-road game in its real scene, one frame at a time, and check the
// starting layout, lane changes, recycling, focus loss and the end of a run. Each test goes
// through Open, which seeds the random numbers, starts the scene and leaves the controller in
// `game`. From there input comes from taps, or a test moves pieces and calls the controller
// directly to reach a state quickly. Tests that need the game-over panel or the header run on the
// overlay variant of the fixture, which adds `ui`.
constexpr uint32_t kSeed = 7;

class LaneGame : public ::testing::Test {
protected:
    // Starts the scene, waits for the pre-game panel and optionally presses its start button.
    void Open(bool start = true) {
        // Seeded before the scene starts, because the layout is already drawn by the time the
        // start panel shows.
        app.engine().random().Seed(kSeed);
        ASSERT_TRUE(app.Start("Game_Action_7"));
        ASSERT_TRUE(app.RunUntil(
            [&] { return app.IsActive("StartButton") && !app.IsActive("Loading"); }, 1));
        // Looked up again on every Open, since several tests start the scene more than once.
        game = app.Find("Control")->get<GameLane_Control>();
        ASSERT_NE(game, nullptr);
        if (!start) return;
        ASSERT_TRUE(app.Tap("StartButton"));
        app.Frames(1);
        ASSERT_TRUE(game->_ImPlaying);
    }
    // Index 0 is the avatar on the left road and 1 the one on the right; it reads through `game`,
    // so Open must have run.
    Object& Avatar(int i) const { return *game->_CHA_Trans[size_t(i)]; }

    HeadlessApp app;
    GameLane_Control* game = nullptr;
};

TEST_F(LaneGame, NewGameLaysOutTheRoadsAndAvatars) {
    Open(false);
    EXPECT_FALSE(game->_ImPlaying);
    EXPECT_TRUE(app.IsActive("PlayGround"));
    EXPECT_FALSE(app.IsActive("Loading"));
    ASSERT_EQ(game->_PoolRoad.size(), 10u);
    EXPECT_FLOAT_EQ(game->_PoolRoad.front()->localPosition.y, -3.8f);
    // Ten blocks spaced 2.55 apart: -3.8 + 9 * 2.55 = 19.15.
    EXPECT_NEAR(game->_PoolRoad.back()->localPosition.y, 19.15f, 1e-4f);
    for (int r = 0; r < 2; ++r) {
        ASSERT_EQ(game->_POOL_OBs[size_t(r)].size(), 30u);
        float y0 = game->_POOL_OBs[size_t(r)].front()->localPosition.y;
        // The avatars start at y -2, so the first obstacle of either road is at least five units
        // ahead.
        EXPECT_GE(y0, 3.0f);
        EXPECT_LE(y0, 4.0f);
        for (Object* o : game->_POOL_OBs[size_t(r)]) {
            // Dropping the sign folds both roads together: 0.55 is the inner lane and 1.75 the
            // outer one. The sign is checked separately, negative for road 0 and positive for road
            // 1.
            float x = std::abs(o->localPosition.x);
            EXPECT_TRUE(x == 0.55f || x == 1.75f) << x;
            EXPECT_EQ(o->localPosition.x > 0, r == 1);
            EXPECT_EQ(o->name(), "OBSTACLE");
        }
    }
    // The gap after the c-th obstacle of a road narrows with c; the range is shared, so
    // road 1's first three gaps keep the range road 0 left behind.
    auto range = [](int road, int c) -> std::pair<float, float> {
        // Tested from the largest c down, so c = 7 gives 2.5 to 4.0 and c = 4 gives 3.0 to 4.5.
        // Road 0 ends at c = 29, in the tightest range, which is why road 1 opens with 2.2 to 3.5.
        if (c > 10) return {2.2f, 3.5f};
        if (c > 6) return {2.5f, 4.0f};
        if (c > 3) return {3.0f, 4.5f};
        return road == 0 ? std::pair{3.0f, 6.0f} : std::pair{2.2f, 3.5f};
    };
    for (int r = 0; r < 2; ++r) {
        const auto& road = game->_POOL_OBs[size_t(r)];
        for (size_t c = 1; c < road.size(); ++c) {
            float gap = road[c]->localPosition.y - road[c - 1]->localPosition.y;
            auto [lo, hi] = range(r, int(c));
            // The small slack absorbs float rounding, as the gap is a difference of two summed
            // heights.
            EXPECT_GE(gap, lo - 1e-4f) << "road " << r << " gap " << c;
            EXPECT_LE(gap, hi + 1e-4f) << "road " << r << " gap " << c;
        }
    }
    EXPECT_EQ(Avatar(0).localPosition, (Vec3{-0.55f, -2, 0}));
    EXPECT_EQ(Avatar(1).localPosition, (Vec3{0.55f, -2, 0}));
    EXPECT_EQ(Avatar(0).localScale, (Vec2{0.2f, 0.2f}));
    EXPECT_NE(game->_CHA_Avatars[0]->picture, game->_CHA_Avatars[1]->picture);
}

TEST_F(LaneGame, AvatarsAreTwoDifferentMembersOfTheCurrentGroup) {
    Object& poolObj = app.engine().CreateObject("GROUPs_POOL");
    // The pool has to outlive the scene start inside Open, or the game would find no group to take
    // members from.
    app.engine().KeepAcrossScenes(poolObj);
    auto& pool = poolObj.add<GroupPool>();
    Object& managerObj = poolObj.CreateChild("gr004");
    auto& manager = managerObj.add<GroupManager>();
    pool._CurrentManager = managerObj.ref();
    // The second member's picture is missing from the bundle: a drawn face stands in.
    manager._GR_MemAvatars = {MakePicture(4, 4), nullptr, MakePicture(4, 4)};
    // Every pass starts a new scene while the pool stays, so the same group must serve each new
    // game.
    for (int run = 0; run < 4; ++run) {
        Open(false);
        ASSERT_EQ(game->_MemsAvatars.size(), 3u);
        EXPECT_EQ(game->_MemsAvatars[0], manager._GR_MemAvatars[0]);
        EXPECT_NE(game->_MemsAvatars[1], nullptr);
        PictureRef a = game->_CHA_Avatars[0]->picture, b = game->_CHA_Avatars[1]->picture;
        EXPECT_NE(a, b);
        EXPECT_NE(std::find(game->_MemsAvatars.begin(), game->_MemsAvatars.end(), a),
                  game->_MemsAvatars.end());
    }
}

TEST_F(LaneGame, TapPicksTheAvatarByScreenHalf) {
    struct Case {
        float x;
        int avatar;
    };
    // The halves meet at x = 540: 539 is the last position for the left avatar and 540 the first
    // for the right one.
    for (Case c : {Case{0, 0}, Case{539, 0}, Case{540, 1}, Case{1079, 1}}) {
        // A fresh scene for each case, so a lane change begun by the previous tap cannot count
        // here.
        Open();
        app.Tap(Vec2{c.x, 700});
        EXPECT_TRUE(game->_CHA_ChanginLane[size_t(c.avatar)]) << c.x;
        EXPECT_FALSE(game->_CHA_ChanginLane[size_t(1 - c.avatar)]) << c.x;
        // Both start on the inner lanes, so each heads outward.
        EXPECT_EQ(game->_CHA_FromLeftToRight[size_t(c.avatar)], c.avatar == 1) << c.x;
    }
}

TEST_F(LaneGame, SecondTapBetweenLanesTurnsBack) {
    Open();
    app.Tap(Vec2{100, 700});  // avatar 0 heads out toward -x
    // Long enough to leave the inner lane but not to reach the outer one; the two asserts below
    // guard that, as a finished change would make the next tap a new one and not a turn back.
    app.Frames(2);
    const float between = Avatar(0).localPosition.x;
    ASSERT_LT(between, -0.55f);
    ASSERT_GT(between, -1.75f);
    app.Tap(Vec2{100, 700});
    EXPECT_TRUE(game->_CHA_FromLeftToRight[0]);
    ASSERT_TRUE(app.RunUntil([&] { return !game->_CHA_ChanginLane[0]; }, 1));
    // Back on the inner lane, at most one frame's step past its line.
    const float step = game->_SP_Curent * HeadlessApp::kFrameTime;
    EXPECT_GE(Avatar(0).localPosition.x, -0.55f);
    EXPECT_LE(Avatar(0).localPosition.x, -0.55f + step + 1e-4f);
    // Exact equality holds because the right avatar was never tapped and so its x was never
    // written by a lane change.
    EXPECT_EQ(Avatar(1).localPosition.x, 0.55f);
}

TEST_F(LaneGame, TwoObstaclesTouchingInOneFrameEndTheGameOnce) {
    Open();
    for (int i = 0; i < 2; ++i) {
        Vec3 p = Avatar(i).localPosition;
        // Each avatar gets the first obstacle of its own road just ahead of it, at the same
        // distance, so both are hit together.
        game->_POOL_OBs[size_t(i)][0]->localPosition = {p.x, p.y + 0.2f, 0};
    }
    ASSERT_TRUE(app.RunUntil([&] { return !game->_ImPlaying; }, 0.2f));
    // Runs past the delay before the playground is hidden, so a second loss counted late would
    // show as well.
    app.Seconds(1.2f);
    EXPECT_EQ(game->gamesLost(), 1);
    EXPECT_FALSE(app.IsActive("PlayGround"));
}

TEST_F(LaneGame, RecyclingScoresAndSpeedsUp) {
    Open();
    Object& block = *game->_PoolRoad[0];
    struct Case {
        int score;
        float speed;
    };
    // The speed rises by 0.1 on every third point: still 4.8 at 2, 4.9 at 3, 5.0 at 6.
    const Case cases[] = {{1, 4.8f}, {2, 4.8f}, {3, 4.9f}, {4, 4.9f}, {6, 5.0f}};
    // Carries on across the cases, so each one only adds the missing points; going from 4 to 6
    // takes two calls.
    int done = 0;
    for (Case c : cases) {
        for (; done < c.score; ++done) {
            // Read before the call, because the block must land on the value that stood at that
            // moment.
            const float ahead = game->yValForNextRoadblock;
            // Called by name here and directly further down, so both ways in are covered.
            ASSERT_TRUE(game->object().Call("AnObjectNeedRespawn", OpArg(&block)));
            EXPECT_FLOAT_EQ(block.localPosition.y, ahead);
        }
        EXPECT_EQ(game->_SCORE, c.score);
        EXPECT_NEAR(game->_SP_Curent, c.speed, 1e-4f) << "score " << c.score;
    }
    for (; done < 99; ++done) game->AnObjectNeedRespawn(block);
    const float at99 = game->_SP_Curent;
    EXPECT_GT(at99, 8.0f);
    EXPECT_LT(at99, 8.1f);
    for (; done < 150; ++done) game->AnObjectNeedRespawn(block);
    // Exactly equal: past the top speed nothing more is added, even after 51 further points.
    EXPECT_EQ(game->_SP_Curent, at99);

    // An obstacle goes back to the road its world x is on.
    for (float x : {0.55f, -0.55f}) {
        // Taken from road 0's list and first put at x 0.55, so the side must follow from the
        // position and not from the list it belongs to.
        Object& obs = *game->_POOL_OBs[0][3];
        obs.localPosition.x = x;
        game->AnObjectNeedRespawn(obs);
        EXPECT_EQ(obs.localPosition.x > 0, x > 0) << x;
    }
}

// The sensor is moved far up, so every piece it holds leaves it at the next physics step.
TEST_F(LaneGame, PiecesLeavingTheSensorAreRecycledOnlyWhilePlaying) {
    for (bool over : {false, true}) {
        Open();
        // Ends the run without a collision, leaving the pieces where they were laid out.
        if (over) game->YouFailed();
        std::vector<float> before;
        for (Object* b : game->_PoolRoad) before.push_back(b->localPosition.y);
        Object& sensor = game->_SpawnTrigger->object();
        sensor.localPosition.y += 60;
        app.Frames(3);
        int moved = 0;
        for (size_t k = 0; k < before.size(); ++k)
            if (game->_PoolRoad[k]->localPosition.y != before[k]) ++moved;
        if (over) {
            EXPECT_EQ(game->_SCORE, 0);
            EXPECT_EQ(moved, 0);
        } else {
            // Blocks in view (about -3.8 to 8) were inside and went ahead, one point each.
            EXPECT_GE(game->_SCORE, 4);
            // One point for each block that moved, so any obstacle leaving along with them added
            // nothing.
            EXPECT_EQ(moved, game->_SCORE);
        }
    }
}

TEST_F(LaneGame, LosingFocusFreezesTheRunAndItGoesOnWithoutAJump) {
    Open();
    app.Seconds(1);
    const Vec3 at = Avatar(0).localPosition;
    const float speed = game->_SP_Curent;
    SetAppFocused(app.engine(), false);
    // At about 4.8 units a second, catching up on these five seconds would throw the avatar some
    // 24 units ahead.
    app.Seconds(5);
    EXPECT_TRUE(game->_ImPlaying);
    EXPECT_EQ(Avatar(0).localPosition, at);
    SetAppFocused(app.engine(), true);
    app.Frames(1);
    EXPECT_GT(Avatar(0).localPosition.y, at.y);
    // At most what one physics step of the run moves it, not the seconds it was away.
    EXPECT_LE(Avatar(0).localPosition.y - at.y, speed * 2 * eng::Engine::kFixedStep + 1e-4f);
}

using LaneGameWithOverlay = test::WithGameOverlay<LaneGame>;

TEST_F(LaneGameWithOverlay, ReduceMotionKeepsTheCameraStillThroughTheGameOver) {
    PlayerSettings reduced;
    reduced.reduceMotion = true;
    reduced.Apply(app.engine());
    Open();
    ASSERT_TRUE(app.RunUntil([&] { return !game->_ImPlaying; }, 60));
    Object& cam = Camera::Main(app.engine())->object();
    // Taken at the moment of the loss, so a shake in any frame up to the panel would show as a
    // difference.
    const Vec3 still = cam.localPosition;
    for (int i = 0; i < 60 && !ui->_GameOverOBJ->activeInHierarchy(); ++i) {
        app.Frames(1);
        EXPECT_EQ(cam.localPosition, still) << "frame " << i;
    }
    EXPECT_TRUE(ui->_GameOverOBJ->activeInHierarchy());
    // MotionReduced takes no engine, so the setting is shared by the whole process and must be put
    // back for the tests that follow.
    PlayerSettings{}.Apply(app.engine());
    EXPECT_FALSE(MotionReduced());
}

TEST_F(LaneGameWithOverlay, RunWithoutTapsHitsAnObstacleAndShowsTheScore) {
    ASSERT_NE(ui->_GOverManager, nullptr);
    Open();
    EXPECT_TRUE(ui->_GroupHomeBTNHeader->activeInHierarchy());
    const float x0 = Avatar(0).localPosition.x, x1 = Avatar(1).localPosition.x;
    ASSERT_TRUE(app.RunUntil([&] { return !game->_ImPlaying; }, 60));
    EXPECT_EQ(Avatar(0).localPosition.x, x0);
    EXPECT_EQ(Avatar(1).localPosition.x, x1);
    // Kept now, because the replay below sets the score back to zero.
    const int score = game->_SCORE;
    EXPECT_GT(score, 0) << "the sensor recycled no road block";
    // Score blocks passed the sensor: one per 2.55 units the avatars ran, give or take two.
    const float ran = Avatar(0).localPosition.y + 2;
    EXPECT_NEAR(float(score), ran / 2.55f, 2.0f);

    // The panel opens with a delay after the loss, so it is checked only after this wait.
    app.Seconds(1.1f);
    EXPECT_FALSE(app.IsActive("PlayGround"));
    EXPECT_TRUE(ui->_GameOverOBJ->activeInHierarchy());
    EXPECT_FALSE(ui->_GroupHomeBTNHeader->activeInHierarchy());
    EXPECT_EQ(ui->_GOverManager->_TXTScore->text, "SCORE: " + std::to_string(score));

    // Replay from the panel: a fresh game on the pre-game panel.
    ui->_GOverManager->ClickReplayGame();
    app.Frames(1);
    EXPECT_EQ(game->_SCORE, 0);
    EXPECT_TRUE(app.IsActive("StartButton"));
    EXPECT_TRUE(app.IsActive("PlayGround"));
    EXPECT_FALSE(ui->_GameOverOBJ->activeInHierarchy());
    EXPECT_EQ(Avatar(0).localPosition, (Vec3{-0.55f, -2, 0}));
}

}  // namespace
