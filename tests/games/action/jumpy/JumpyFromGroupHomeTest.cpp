// Jumpy reached from the group home and played by a scripted player that reads the scene:
// each frame it weighs not tapping, a hop left and a hop right, each followed by a few later
// hops, against where the obstacle pieces will be (their movers forecast), the view's edges
// and the camera that only rises, and takes the first step of the plan that lasts longest and
// climbs highest. Past two stars' height it lets go and falls out of sight; the game-over
// panel shows the score and the stars. The back key leaves the game for the group home from
// the panel and from a run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "economy/GameOver.h"
#include "games/action/jumpy/GameJumpy_Control.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/ui/TextLabel.h"
#include "shell/GlobalUIManager.h"
#include "support/GroupHomeGames.h"
#include "support/ObstacleForecast.h"

using namespace eng;

namespace {

constexpr int kTwoStars = 16;  // Action game 8: 8, 16, 30
// Falling out of sight ends the run about 3.3 below the highest point (the camera's lead of
// 2, the view's half-height of 5, the badge's radius): climb that much higher first.
constexpr float kLetGoAt = kTwoStars + 4.5f;

constexpr int kHorizon = 90, kCheckEvery = 2;
constexpr float kClearance = 0.3f + 0.18f;  // the character's collider and a margin
constexpr float kEdge = 2.4f;

class JumpyPlayer {
public:
    explicit JumpyPlayer(GameJumpy_Control& g) : game(g) {}

    // -1 for a hop left, 1 for right, 0 for no tap this frame.
    int Choose() {
        const test::ObstacleForecast forecast(game._PoolObs, HeadlessApp::kFrameTime);
        boxes.resize(kHorizon / kCheckEvery + 1);
        for (int f = kCheckEvery, k = 1; f <= kHorizon; f += kCheckEvery, ++k)
            forecast.At(f, boxes[size_t(k)]);
        int bestChoice = 0;
        std::pair<int, float> best{-1, 0};
        for (int now : {0, -1, 1})
            for (int wait : {6, 10, 14, 18, 24, 30, 38, 46})
                for (int later : {-1, 1, -2, 2}) {
                    const auto outcome = Plan(now, wait, later);
                    if (outcome > best) {
                        best = outcome;
                        bestChoice = now;
                    }
                }
        return bestChoice;
    }

private:
    // (frames survived, height at the end with a bonus for room kept) for a tap `now` (0: none),
    // then one `later` every `wait` frames: always that side (-1, 1), or sides in turn from that
    // one (-2, 2), the way a player climbs straight up.
    std::pair<int, float> Plan(int now, int wait, int later) const {
        Vec2 p = game._CHA_Tran->position().xy();
        Vec2 v = game._CHA_Bodie->velocity();
        float camY = game._CAM_Tran->position().y;
        const float dt = HeadlessApp::kFrameTime;
        const float up = game._FORCE_Up / 50, side = game._FORCE_Side / 50;
        int pending = 0;
        float room = 1e9f;
        for (int f = 0; f < kHorizon; ++f) {
            int tap = f == 0 ? now : 0;
            if (f > 0 && f % wait == 0) {
                const int hop = f / wait;
                tap = std::abs(later) == 1 ? later : (hop % 2 ? later / 2 : -later / 2);
            }
            // Steer back toward the middle once off to one side.
            if (tap != 0 && f > 0 && std::abs(p.x) > 1.2f) tap = p.x > 0 ? -1 : 1;
            // The kick lands with the next physics step: a frame standing still, then the hop.
            if (tap != 0) {
                v = {0, 0};
                pending = tap;
            } else if (pending != 0) {
                v = {float(pending) * side, up};
                pending = 0;
            }
            v.y += -9.8f * dt;
            p = p + v * dt;
            camY = std::max(camY, p.y + 2);
            const int step = f + 1;
            if (step % kCheckEvery) continue;
            if (std::abs(p.x) > kEdge || p.y < camY - 4.5f) return {step, p.y};
            for (const test::PieceBox& b : boxes[size_t(step / kCheckEvery)]) {
                if (std::abs(b.centre.y - p.y) > 2.5f) continue;
                const float gap = b.DistanceTo(p) - kClearance;
                if (gap < 0) return {step, p.y};
                room = std::min(room, gap);
            }
        }
        // Of the plans that last, the one that climbs highest while keeping a little room.
        return {kHorizon, p.y + 4 * std::min(room, 0.25f)};
    }

    GameJumpy_Control& game;
    std::vector<std::vector<test::PieceBox>> boxes;
};

class JumpyFromGroupHome : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(world.Open(9));
        world.app().engine().random().Seed(20261224);
        app = &world.app();
    }
    GlobalUIManager& Overlay() const { return *GlobalUIManager::Instance(); }
    GameOver& Panel() { return world.Panel(); }

    test::GroupHomeGames world;
    HeadlessApp* app = nullptr;
};

TEST_F(JumpyFromGroupHome, AScriptedPlayerWinsTwoStars) {
    ASSERT_TRUE(world.ShowGroupHome());
    ASSERT_TRUE(world.OpenGame(0, 8));
    auto& game = *app->Find("Control")->get<GameJumpy_Control>();
    EXPECT_TRUE(Overlay()._GroupHomeBTNHeader->activeInHierarchy());

    // The groups' order is drawn afresh by every new game; the course is set in the
    // templates' order here, so the run is the same every time.
    game.yValueForNextObstacle = 4;
    for (Object* g : game._PoolObs) game.ArrangeThisObstaclesGroup(*g);

    app->Tap(Vec2{700, 960});  // the first hop starts the run
    ASSERT_TRUE(game._ImPlaying);
    JumpyPlayer player(game);
    float top = -2;
    for (int frame = 0; frame < 60 * 60 && game._ImPlaying; ++frame) {
        top = std::max(top, game._CHA_Tran->position().y);
        const int hop = top < kLetGoAt ? player.Choose() : 0;
        if (hop != 0) {
            app->Tap(Vec2{hop < 0 ? 200.0f : 880.0f, 400});
        } else {
            app->Frames(1);
        }
    }
    ASSERT_GE(top, kLetGoAt) << "the player lost at " << game._CHA_Tran->position().y;
    ASSERT_TRUE(app->RunUntil([&] { return !game._ImPlaying; }, 10)) << "the run never ended";
    ASSERT_TRUE(app->RunUntil([&] { return Overlay()._GameOverOBJ->activeInHierarchy(); }, 3));
    const int score = int(std::floor(game._CHA_Tran->position().y));
    EXPECT_GE(score, kTwoStars);
    EXPECT_EQ(Panel()._TXTScore->text, "SCORE: " + std::to_string(score));
    EXPECT_GE(Panel().lastStars(), 2);
    EXPECT_TRUE(Panel()._Stars[1]->activeSelf());

    world.BackKeyHome();
    ASSERT_TRUE(world.OpenGame(0, 8));
    app->Tap(Vec2{540, 960});
    app->Frames(20);
    world.BackKeyHome();
}

}  // namespace
