// The duet game reached from the group home and played by a scripted player that reads the
// scene: it looks ahead at where the obstacle pieces will be (their movers forecast) and at
// the two avatars' flight, and taps when not tapping would run into a piece or off the
// screen. It plays until two stars are won, then lets go, and the game-over panel shows the
// score and the stars. The back key leaves the game for the group home from the panel and from
// a run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "economy/GameOver.h"
#include "games/action/duet/GameDuet_Control.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/ui/TextLabel.h"
#include "shell/GlobalUIManager.h"
#include "support/GroupHomeGames.h"
#include "support/ObstacleForecast.h"

using namespace eng;

namespace {

constexpr int kTwoStars = 20;  // Action game 1: 4, 20, 42

// Looks 1.4 s ahead in steps of two frames; later taps are tried every 0.1 s.
constexpr int kHorizon = 84, kCheckEvery = 2, kSlot = 6;
constexpr float kClearance = 0.18f + 0.1f;  // the avatar's collider and a margin
constexpr float kEdge = 2.5f;               // avatar 0 stays well inside the 2.8 half-width

class DuetPlayer {
public:
    explicit DuetPlayer(GameDuet_Control& g) : game(g) {}

    // Whether to tap in this frame.
    bool WantsTap() {
        const test::ObstacleForecast forecast(game._PoolObs, HeadlessApp::kFrameTime);
        boxes.resize(kHorizon / kCheckEvery + 1);
        for (int f = kCheckEvery, k = 1; f <= kHorizon; f += kCheckEvery, ++k)
            forecast.At(f, boxes[size_t(k)]);
        int bestWait = -1, bestTap = -1;
        for (int s1 = 0; s1 <= kHorizon / kSlot; ++s1)
            for (int s2 = s1; s2 <= kHorizon / kSlot; ++s2) {
                // s1 == s2 means one flip at most; slot 0 of the first flip is "tap now".
                const int first = s1 == 0 ? 0 : s1 * kSlot, second = s2 * kSlot;
                const bool now = s1 == 0;
                const int lasts =
                    Survives(first, s2 == s1 ? -1 : second, now || s1 * kSlot <= kHorizon);
                int& best = now ? bestTap : bestWait;
                best = std::max(best, lasts);
            }
        // Also the plan of never tapping.
        bestWait = std::max(bestWait, Survives(-1, -1, false));
        if (bestWait >= kHorizon) return false;
        return bestTap > bestWait;
    }

private:
    // Frames survived with flips at `first` and `second` (-1: none); `flipFirst` false skips
    // the first.
    int Survives(int first, int second, bool flipFirst) const {
        Vec2 p[2], v[2];
        for (int i = 0; i < 2; ++i) {
            p[i] = game._CHA_Trans[size_t(i)]->position().xy();
            v[i] = game._CHA_Bodies[size_t(i)]->velocity();
        }
        bool toCen = game.toCen;
        const float speed = 130.0f / 50;
        const float dt = HeadlessApp::kFrameTime;
        for (int f = 1; f <= kHorizon; ++f) {
            for (int i = 0; i < 2; ++i) p[i] = p[i] + v[i] * dt;
            if ((flipFirst && f - 1 == first) || f - 1 == second) {
                const float vx = toCen ? -speed : speed;
                toCen = !toCen;
                v[0].x = vx;
                v[1].x = -vx;
            }
            if (f % kCheckEvery) continue;
            if (std::abs(p[0].x) > kEdge) return f;
            for (const test::PieceBox& b : boxes[size_t(f / kCheckEvery)])
                for (Vec2 q : p)
                    if (std::abs(b.centre.y - q.y) < 2 && b.DistanceTo(q) < kClearance) return f;
        }
        return kHorizon;
    }

    GameDuet_Control& game;
    std::vector<std::vector<test::PieceBox>> boxes;
};

class DuetFromGroupHome : public ::testing::Test {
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

TEST_F(DuetFromGroupHome, AScriptedPlayerWinsTwoStars) {
    ASSERT_TRUE(world.ShowGroupHome());
    ASSERT_TRUE(world.OpenGame(0, 1));
    auto& game = *app->Find("Control")->get<GameDuet_Control>();
    EXPECT_TRUE(Overlay()._GroupHomeBTNHeader->activeInHierarchy());

    app->Tap(Vec2{540, 960});  // the launch
    ASSERT_TRUE(game._ImPlaying);
    DuetPlayer player(game);
    float height = 0;
    for (int frame = 0; frame < 60 * 40 && game._ImPlaying; ++frame) {
        height = game._CHA_Trans[0]->position().y;
        if (height < kTwoStars + 0.5f && player.WantsTap()) {
            app->Tap(Vec2{540, 400});  // two frames: press, release
        } else {
            app->Frames(1);
        }
    }
    ASSERT_GE(height, float(kTwoStars)) << "the player lost at " << height;
    ASSERT_TRUE(app->RunUntil([&] { return !game._ImPlaying; }, 20)) << "the run never ended";
    ASSERT_TRUE(app->RunUntil([&] { return Overlay()._GameOverOBJ->activeInHierarchy(); }, 3));
    const int score = int(std::floor(game._CHA_Trans[0]->position().y));
    EXPECT_GE(score, kTwoStars);
    EXPECT_EQ(Panel()._TXTScore->text, "SCORE: " + std::to_string(score));
    EXPECT_GE(Panel().lastStars(), 2);
    EXPECT_TRUE(Panel()._Stars[1]->activeSelf());

    world.BackKeyHome();
    ASSERT_TRUE(world.OpenGame(0, 1));
    app->Tap(Vec2{540, 960});
    app->Frames(30);
    world.BackKeyHome();
}

}  // namespace
