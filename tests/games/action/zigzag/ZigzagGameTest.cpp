// The zigzag game driven headless through its real scene, with fixed seeds and scripted taps;
// the blocks the avatar enters and leaves are reported by its contact watcher from the real
// physics world.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ZigzagPlayer.h"
#include "economy/GameOver.h"
#include "games/action/zigzag/GameZicZag_Character.h"
#include "games/action/zigzag/GameZicZag_Control.h"
#include "platform/headless/HeadlessApp.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/physics/SpriteRenderer.h"
#include "platform/ui/TextLabel.h"
#include "shell/GlobalUIManager.h"
#include "support/GameOverlay.h"

using namespace eng;

namespace {

constexpr float kD = 0.585f;

// The avatar's speed on each axis for a push level: one push on its mass of 1.25 for one
// 1/50 s step.
float Speed(float level) {
    return level / 1.25f / 50;
}

class ZigzagGame : public ::testing::Test {
protected:
    void Open(uint32_t seed = 3) {
        game = test::OpenGameScene<GameZicZag_Control>(app, "Game_Action_5", seed);
        ASSERT_NE(game, nullptr);
        ASSERT_EQ(game->_PoolBlock.size(), 60u);
    }
    void Start() {
        ASSERT_TRUE(app.Tap("StartButton"));
        ASSERT_TRUE(game->_ImPlaying);
    }
    void Tap() { app.Tap(Vec2{540, 700}); }
    // Frames with the scripted player until `done` holds or the game is over.
    bool PlayUntil(const std::function<bool()>& done, float seconds = 60) {
        test::ZigzagPlayer player(*game, [&] { Tap(); });
        for (int f = 0; f < int(seconds * 60); ++f) {
            if (done()) return true;
            if (!game->_ImPlaying) return false;
            if (!player.Step()) app.Frames(1);
        }
        return done();
    }
    // The active blocks, highest first.
    std::vector<Object*> ByHeight() const {
        std::vector<Object*> blocks = game->_PoolBlock;
        std::sort(blocks.begin(), blocks.end(),
                  [](Object* a, Object* b) { return a->position().y > b->position().y; });
        return blocks;
    }
    Object& Avatar() const { return *game->_CHA_Tran; }
    RigidBody2D& Body() const { return *game->_CHA_Bodie; }
    GameZicZag_Character& Watcher() const { return *game->_CHA_Trigger; }
    Vec2 At(const Object& block) const { return block.position().xy(); }

    HeadlessApp app;
    GameZicZag_Control* game = nullptr;
};

// The path climbs a step up and a step across from the start block under the avatar, goes out
// at most three steps and always turns back from there; the first heading follows its first
// step.
TEST_F(ZigzagGame, ANewGameLaysAZigzagPathUnderTheAvatar) {
    bool reachedRight = false, reachedLeft = false;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        Open(seed);
        EXPECT_EQ(app.engine().service<PhysicsWorld>().gravity(), (Vec2{0, 0}));
        EXPECT_EQ(Avatar().position(), (Vec3{0, -1, 0}));
        EXPECT_EQ(Body().velocity(), (Vec2{0, 0}));
        EXPECT_FALSE(Watcher()._ENABLE);
        EXPECT_FALSE(Watcher()._MyCurrentPathBlock);
        EXPECT_EQ(game->_CAM_Tran->position(), (Vec3{0, 0, -50}));
        EXPECT_EQ(game->_FORCE_Current, 100);
        EXPECT_EQ(game->_SCLOfBlock, (Vec2{1, 1}));
        const auto& blocks = game->_PoolBlock;
        EXPECT_EQ(At(*blocks[0]), (Vec2{0, -1}));
        EXPECT_EQ(game->_ToTheRightDirection, At(*blocks[1]).x > 0);
        for (size_t k = 0; k < blocks.size(); ++k) {
            const Object& b = *blocks[k];
            EXPECT_TRUE(b.activeSelf());
            EXPECT_EQ(b.child(0).name(), "BLOCK");
            EXPECT_EQ(b.localScale, (Vec2{1, 1}));
            if (k == 0) continue;
            const Vec2 from = At(*blocks[k - 1]), to = At(b);
            EXPECT_NEAR(to.y - from.y, kD, 1e-4f);
            EXPECT_NEAR(std::abs(to.x - from.x), kD, 1e-4f);
            EXPECT_LE(std::abs(to.x), 3 * kD + 1e-4f);
            if (std::abs(from.x) > 1.7f) {
                EXPECT_LT(std::abs(to.x), std::abs(from.x));
            }
            reachedRight |= to.x > 1.7f;
            reachedLeft |= to.x < -1.7f;
        }
    }
    EXPECT_TRUE(reachedRight && reachedLeft);

    // From three steps out the next block is always one step back in; from nearer, either way.
    struct Case {
        float x;
        std::vector<float> next;
    };
    for (const Case& c : {Case{3 * kD, {2 * kD}}, Case{-3 * kD, {-2 * kD}},
                          Case{2 * kD, {kD, 3 * kD}}, Case{0, {-kD, kD}}}) {
        std::vector<float> seen;
        for (int i = 0; i < 20; ++i) {
            game->_PForTheBlock = {c.x, 40};
            game->ArrangeAPatchBlock(*game->_PoolBlock[59], false);
            const float x = game->_PForTheBlock.x;
            if (std::none_of(seen.begin(), seen.end(),
                             [&](float s) { return std::abs(s - x) < 1e-4f; }))
                seen.push_back(x);
            EXPECT_NEAR(game->_PForTheBlock.y, 40 + kD, 1e-4f);
        }
        std::sort(seen.begin(), seen.end());
        ASSERT_EQ(seen.size(), c.next.size()) << "from " << c.x;
        for (size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], c.next[i], 1e-4f);
    }
}

TEST_F(ZigzagGame, StartRunsDiagonallyAndEachTapSwitchesTheHeading) {
    Open();
    const bool right = game->_ToTheRightDirection;
    Start();
    EXPECT_FALSE(app.IsActive("Pregame"));
    EXPECT_TRUE(Watcher()._ENABLE);
    app.Frames(3);
    EXPECT_NEAR(Body().velocity().x, (right ? 1 : -1) * Speed(100), 1e-3f);
    EXPECT_NEAR(Body().velocity().y, Speed(100), 1e-3f);
    EXPECT_NEAR(game->_CAM_Tran->position().y, Avatar().position().y + 1, 1e-4f);
    for (bool toRight : {!right, right}) {
        Tap();
        app.Frames(2);
        EXPECT_EQ(game->_ToTheRightDirection, toRight);
        EXPECT_NEAR(Body().velocity().x, (toRight ? 1 : -1) * Speed(100), 1e-3f);
        EXPECT_NEAR(Body().velocity().y, Speed(100), 1e-3f) << "the climb stays";
    }
}

// Leaving the start block while the avatar runs onto the next one passes it; tapping at once
// turns the avatar away from the path, and leaving the start block onto nothing is running
// off, not an endless run that scores.
TEST_F(ZigzagGame, LeavingTheStartBlock) {
    struct Case {
        bool tapAtOnce;
        bool running;
        int score;
    };
    for (Case c : {Case{false, true, 1}, Case{true, false, 0}}) {
        Open();
        Start();
        if (c.tapAtOnce) Tap();
        app.RunUntil([&] { return game->_SCORE > 0 || !game->_ImPlaying; }, 1);
        app.Frames(2);
        EXPECT_EQ(game->_ImPlaying, c.running) << c.tapAtOnce;
        EXPECT_EQ(game->_SCORE, c.score) << c.tapAtOnce;
        EXPECT_EQ(game->gamesLost(), c.running ? 0 : 1);
    }
}

// Every block left behind scores once, waits 0.4 s, shrinks away over 0.4 s and becomes the
// new top of the path; shrinking never reads as leaving the path. Every fourth point the
// push level grows by 5 and the climb by the extra push.
TEST_F(ZigzagGame, PassedBlocksScoreShrinkAndGoBackToTheTop) {
    Open();
    Object& station = *game->_PoolBlock[0];
    Start();
    ASSERT_TRUE(PlayUntil([&] { return game->_SCORE >= 1; }, 2));
    const Vec2 top = game->_PForTheBlock;
    app.Seconds(0.3f);
    EXPECT_EQ(station.localScale, (Vec2{1, 1})) << "it waits before it shrinks";
    ASSERT_TRUE(PlayUntil([&] { return station.localScale.x < 0.9f; }, 0.3f));
    ASSERT_TRUE(PlayUntil([&] { return station.localScale.x == 1; }, 0.6f));
    EXPECT_EQ(At(station), top) << "the new top of the path";

    struct Level {
        int score;
        float force;
    };
    for (Level l : {Level{4, 105}, Level{8, 110}, Level{12, 115}, Level{40, 150}}) {
        ASSERT_TRUE(PlayUntil([&] { return game->_SCORE >= l.score; }))
            << "lost at " << game->_SCORE;
        app.Frames(3);
        EXPECT_EQ(game->_FORCE_Current, l.force) << "score " << l.score;
        EXPECT_NEAR(Body().velocity().y, Speed(l.force), 1e-3f) << "score " << l.score;
    }
    EXPECT_EQ(game->gamesLost(), 0);
    // The blocks still make one unbroken path: a place for each, none twice.
    std::vector<float> heights;
    for (const Object* b : game->_PoolBlock) heights.push_back(b->position().y);
    std::sort(heights.begin(), heights.end());
    for (size_t k = 1; k < heights.size(); ++k) EXPECT_NEAR(heights[k] - heights[k - 1], kD, 1e-3f);

    // The level stops at 400, reached at 240 points.
    game->_SCORE = 239;
    game->_FORCE_Current = 395;
    const std::vector<Object*> highest = ByHeight();
    game->ABlockPasses(*highest[0]);
    EXPECT_EQ(game->_FORCE_Current, 400);
    game->_SCORE = 243;
    game->ABlockPasses(*highest[1]);
    EXPECT_EQ(game->_SCORE, 244);
    EXPECT_EQ(game->_FORCE_Current, 400);
}

// A passed block the avatar touches again while it shrinks (here it is moved under the
// standing avatar) leaves it again as it shrinks away: that is neither a second point nor a
// run off the path.
TEST_F(ZigzagGame, ATouchedShrinkingBlockIsNeitherPassedAgainNorLeftThePath) {
    Open();
    Start();
    ASSERT_TRUE(PlayUntil([&] { return game->_SCORE >= 3; }, 3));
    // The point has just come: the block left behind is the highest one below the current.
    Body().SetVelocity({0, 0});
    app.Frames(2);
    const Object* current = Watcher()._MyCurrentPathBlock.get();
    ASSERT_NE(current, nullptr);
    Object* passed = nullptr;
    for (Object* b : ByHeight())
        if (b->position().y < current->position().y - 0.1f) {
            passed = b;
            break;
        }
    ASSERT_NE(passed, nullptr);
    ASSERT_EQ(passed->localScale, (Vec2{1, 1})) << "it waits before it shrinks";
    // Just below the standing avatar, and lower than the current block.
    passed->SetPosition(Avatar().position() - Vec3{0, 0.3f, 0});
    app.Frames(3);
    EXPECT_EQ(Watcher().touching(), 2u);
    const int score = game->_SCORE;
    ASSERT_TRUE(app.RunUntil([&] { return Watcher().touching() == 1; }, 1)) << "it shrank away";
    EXPECT_LT(passed->localScale.x, 0.5f);
    app.Seconds(0.6f);
    EXPECT_EQ(game->_SCORE, score);
    EXPECT_TRUE(game->_ImPlaying);
    EXPECT_EQ(Watcher()._MyCurrentPathBlock.get(), current);
    EXPECT_EQ(passed->localScale, (Vec2{1, 1}));
    EXPECT_NEAR(passed->position().y, ByHeight()[0]->position().y, 1e-3f)
        << "placed once, at the top";
}

using ZigzagGameWithOverlay = test::WithGameOverlay<ZigzagGame>;

// Running off ends the game once: a block passed just before scores but stays where it was,
// a block that was shrinking stops as it is, and the panel shows the score. Replay lays a
// whole new path.
TEST_F(ZigzagGameWithOverlay, RunningOffEndsTheGameAndReplayLaysANewPath) {
    Open();
    Start();
    ASSERT_TRUE(PlayUntil([&] { return game->_SCORE >= 6; }, 6));
    // Run on to a point that comes while an earlier block is shrinking.
    Object* shrinking = nullptr;
    int last = game->_SCORE;
    ASSERT_TRUE(PlayUntil([&] {
        if (game->_SCORE == last) return false;
        last = game->_SCORE;
        for (Object* b : game->_PoolBlock)
            if (b->localScale.x < 0.9f && b->localScale.x > 0.2f) shrinking = b;
        return shrinking != nullptr;
    }));
    const int score = game->_SCORE;
    EXPECT_EQ(Watcher().touching(), 1u) << "only the current block";
    std::vector<Vec2> places;
    std::vector<Vec2> scales;
    for (Object* b : game->_PoolBlock) {
        places.push_back(At(*b));
        scales.push_back(b->localScale);
    }
    // Off the path: the avatar is taken far to the side.
    Avatar().SetPosition(Avatar().position() + Vec3{5, 0, 0});
    ASSERT_TRUE(app.RunUntil([&] { return !game->_ImPlaying; }, 0.2f));
    app.Seconds(0.9f);
    EXPECT_EQ(game->gamesLost(), 1);
    EXPECT_EQ(game->_SCORE, score);
    for (size_t k = 0; k < places.size(); ++k) {
        EXPECT_EQ(At(*game->_PoolBlock[k]), places[k]) << "nothing is moved after the end";
        EXPECT_LE(game->_PoolBlock[k]->localScale.x, scales[k].x);
    }
    EXPECT_GT(shrinking->localScale.x, 0.05f);
    EXPECT_LT(shrinking->localScale.x, 0.95f);
    EXPECT_EQ(Body().velocity(), (Vec2{0, 0}));
    app.Seconds(0.2f);
    EXPECT_FALSE(app.IsActive("PlayGround"));
    EXPECT_TRUE(ui->_GameOverOBJ->activeInHierarchy());
    EXPECT_EQ(ui->_GOverManager->_TXTScore->text, "SCORE: " + std::to_string(score));

    ui->_GOverManager->ClickReplayGame();
    app.Frames(1);
    EXPECT_TRUE(app.IsActive("Pregame"));
    EXPECT_EQ(game->_SCORE, 0);
    EXPECT_EQ(Avatar().position(), (Vec3{0, -1, 0}));
    EXPECT_EQ(At(*game->_PoolBlock[0]), (Vec2{0, -1}));
    for (Object* b : game->_PoolBlock) EXPECT_EQ(b->localScale, (Vec2{1, 1}));
    Start();
    ASSERT_TRUE(PlayUntil([&] { return game->_SCORE >= 3; }, 3));
}

}  // namespace
