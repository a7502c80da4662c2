// The up-down game driven headless through its real scene, with fixed seeds and scripted
// taps; the coin and the monsters are met through their relays in the real physics world.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/LiteMoveUI_Path.h"
#include "core/MyTRIGGER2D.h"
#include "economy/GameOver.h"
#include "games/action/updown/GameUpDown_Control.h"
#include "platform/headless/HeadlessApp.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "shell/GlobalUIManager.h"
#include "support/GameOverlay.h"

using namespace eng;

namespace {

// One push of F on the avatar's mass of 0.01 for one 1/50 s step.
float Speed(float force) {
    return force / 0.01f / 50;
}

// A monster as it was shown: when, from where, how fast.
struct Spawn {
    double time;
    Object* monster;
    Vec2 from, to;
    float speed, scaleX;
};

class UpDownGame : public ::testing::Test {
protected:
    // Starts the scene with a pool of `pool` monsters and waits for the pre-game panel.
    void Open(uint32_t seed = 4, int pool = 30) {
        app.engine().random().Seed(seed);
        ASSERT_TRUE(app.Start("Game_Action_3"));
        game = app.Find("Control")->get<GameUpDown_Control>();
        ASSERT_NE(game, nullptr);
        game->_PoolAmountPreload = pool;  // the pool is made by the scene's start task
        ASSERT_TRUE(
            app.RunUntil([&] { return app.IsActive("Pregame") && !app.IsActive("Loading"); }, 1));
    }
    void Tap() { app.Tap(Vec2{540, 700}); }
    // The first tap; `safe` switches the avatar's relay off so no monster can end the run.
    void Start(bool safe) {
        Tap();
        ASSERT_TRUE(game->_ImPlaying);
        startTime = app.engine().time() - HeadlessApp::kFrameTime;  // the press
        if (safe) game->_CHA_Trigger->_ENABLE = false;
    }
    float Y() const { return game->_CHA_Tran->anchoredPosition().y; }
    RigidBody2D& Body() const { return *game->_CHA_Bodie; }
    Vec2 At(Object& o) const { return o.get<RectTransform>()->anchoredPosition(); }
    // Runs frames until `n` more monsters have been shown, recording each.
    std::vector<Spawn> Spawns(size_t n, float maxSeconds = 20) {
        std::vector<Spawn> out;
        std::vector<bool> shown(game->_PoolObs.size());
        for (size_t i = 0; i < shown.size(); ++i) shown[i] = game->_PoolObs[i]->activeSelf();
        app.RunUntil(
            [&] {
                for (size_t i = 0; i < shown.size(); ++i) {
                    Object* m = game->_PoolObs[i];
                    if (m->activeSelf() && !shown[i]) {
                        const auto* path = m->get<LiteMoveUI_Path>();
                        out.push_back({app.engine().time(), m, path->_PathPoint[0],
                                       path->_PathPoint[1], path->_SPEED, m->localScale.x});
                    }
                    shown[i] = m->activeSelf();
                }
                return out.size() >= n;
            },
            maxSeconds);
        return out;
    }

    HeadlessApp app;
    GameUpDown_Control* game = nullptr;
    double startTime = 0;
};

TEST_F(UpDownGame, ANewGameWaitsOnThePregameWithTheAvatarBigInTheMiddle) {
    Open();
    EXPECT_EQ(app.engine().service<PhysicsWorld>().gravity(), (Vec2{0, 0}));
    EXPECT_FALSE(game->_ImPlaying);
    EXPECT_TRUE(app.IsActive("PlayGround"));
    EXPECT_EQ(game->_SCR_Width, 1080);
    EXPECT_EQ(game->_CHA_OBJ->name(), "CHARACTER");
    EXPECT_EQ(game->_CHA_Tran->anchoredPosition(), (Vec2{0, 0}));
    EXPECT_EQ(game->_CHA_Tran->sizeDelta(), (Vec2{180, 180}));
    EXPECT_TRUE(Body().isKinematic());
    EXPECT_FALSE(game->_CHA_Trigger->_ENABLE);
    EXPECT_FALSE(game->_COIN_Trigger->_ENABLE);
    EXPECT_EQ(game->_CHA_Trigger->_MatchedNames, std::vector<std::string>{"MONSTER"});
    EXPECT_EQ(game->_COIN_Trigger->_MatchedNames, std::vector<std::string>{"CHARACTER"});
    EXPECT_EQ(At(*game->_COIN_OBject), (Vec2{0, 480}));
    EXPECT_EQ(game->_FORCE_Current, 220);
    ASSERT_EQ(game->_PoolObs.size(), 30u);
    for (Object* m : game->_PoolObs) {
        EXPECT_EQ(m->name(), "MONSTER");
        EXPECT_FALSE(m->activeSelf());
    }
    const auto& avatars = game->_MemsAvatars;
    EXPECT_NE(std::find(avatars.begin(), avatars.end(), game->_CHA_Avatar->picture), avatars.end());
}

TEST_F(UpDownGame, TheFirstTapStartsAndEveryTapTurnsTheAvatarAtTheSameSpeed) {
    Open();
    Start(false);
    EXPECT_FALSE(app.IsActive("Pregame"));
    EXPECT_FALSE(Body().isKinematic());
    EXPECT_TRUE(game->_CHA_Trigger->_ENABLE);
    EXPECT_TRUE(game->_COIN_Trigger->_ENABLE);
    app.Frames(2);
    EXPECT_NEAR(Body().velocity().y, Speed(220), 1e-2f);
    app.Seconds(0.4f);
    EXPECT_EQ(game->_CHA_Tran->sizeDelta(), (Vec2{80, 80}));
    // Each tap turns it round; between taps it keeps its speed.
    for (float dir : {-1.0f, 1.0f, -1.0f}) {
        Tap();
        app.Frames(2);
        EXPECT_NEAR(Body().velocity().y, dir * Speed(220), 1e-2f);
        EXPECT_NEAR(Body().velocity().x, 0, 1e-4f);
        const float y = Y();
        app.Frames(6);
        EXPECT_NEAR(Y() - y, dir * Speed(220) * 6 / 60, 1);
    }
}

// The coin is met through the relays: it alternates ends, starting at the top, and each coin
// makes the next pushes 10 stronger, up to 500. Between taps the stops keep the avatar on the
// screen, just past the coin's place.
TEST_F(UpDownGame, TheCoinAlternatesEndsAndEachCoinSpeedsTheAvatarUp) {
    Open();
    Start(true);
    ASSERT_TRUE(app.RunUntil([&] { return game->_SCORE == 1; }, 2));
    EXPECT_EQ(At(*game->_COIN_OBject), (Vec2{0, -480}));
    EXPECT_EQ(game->_FORCE_Current, 230);
    app.Seconds(1.5f);
    EXPECT_NEAR(Y(), 540, 1);
    EXPECT_NEAR(Body().velocity().y, 0, 1);
    EXPECT_EQ(game->_SCORE, 1) << "a coin counts once";

    Tap();
    app.Frames(2);
    EXPECT_NEAR(Body().velocity().y, -Speed(230), 1e-2f);
    ASSERT_TRUE(app.RunUntil([&] { return game->_SCORE == 2; }, 3));
    EXPECT_EQ(At(*game->_COIN_OBject), (Vec2{0, 480}));
    EXPECT_EQ(game->_FORCE_Current, 240);
    app.Seconds(1.5f);
    EXPECT_NEAR(Y(), -540, 1);
    EXPECT_TRUE(game->_ImPlaying);

    // The push grows by 10 a coin for the first 28 coins and then stays at 500.
    struct Case {
        int coins;
        float force;
    };
    for (Case c : {Case{27, 490}, Case{28, 500}, Case{29, 500}, Case{40, 500}}) {
        while (game->_SCORE < c.coins) game->CoinCollected();
        EXPECT_EQ(game->_FORCE_Current, c.force) << c.coins << " coins";
    }
    EXPECT_EQ(At(*game->_COIN_OBject), (Vec2{0, 480})) << "an even number of coins";
}

// The first monster comes a second after the start; later waits and speeds follow the score
// when the monster is spawned. Monsters cross from well outside one side to the same
// distance on the other, mirrored when they come from the right.
TEST_F(UpDownGame, MonstersComeOftenerAndFasterAsTheScoreGrows) {
    struct Tier {
        int score;
        float waitMin, waitMax, speedMin, speedMax;
    };
    constexpr float kFrame = HeadlessApp::kFrameTime;
    for (Tier t : {Tier{0, 0.5f, 0.7f, 320, 350}, Tier{7, 0.4f, 0.6f, 340, 370},
                   Tier{12, 0.3f, 0.5f, 360, 400}, Tier{15, 0.2f, 0.4f, 380, 420}}) {
        Open(uint32_t(5 + t.score));
        Start(true);
        game->_SCORE = t.score;
        const std::vector<Spawn> spawns = Spawns(12);
        ASSERT_EQ(spawns.size(), 12u);
        EXPECT_GE(spawns[0].time - startTime, 1 - 1e-3);
        EXPECT_LE(spawns[0].time - startTime, 1 + kFrame + 1e-3);
        bool fromLeft = false, fromRight = false;
        for (size_t k = 0; k < spawns.size(); ++k) {
            const Spawn& s = spawns[k];
            if (k > 0) {
                const double gap = s.time - spawns[k - 1].time;
                EXPECT_GE(gap, t.waitMin - 1e-3) << "score " << t.score;
                EXPECT_LE(gap, t.waitMax + kFrame + 1e-3) << "score " << t.score;
            }
            EXPECT_GE(s.speed, t.speedMin);
            EXPECT_LE(s.speed, t.speedMax);
            EXPECT_LE(std::abs(s.from.y), 410);
            EXPECT_EQ(s.to, (Vec2{-s.from.x, s.from.y}));
            EXPECT_EQ(std::abs(s.from.x), 1080 + 80);
            // Mirrored (scale -1) when it comes from the right.
            EXPECT_EQ(s.scaleX, s.from.x > 0 ? -1 : 1);
            (s.from.x > 0 ? fromRight : fromLeft) = true;
        }
        EXPECT_TRUE(fromLeft && fromRight);
    }
}

// A coin taken while the spawner waits changes the next monster, not the wait already drawn.
TEST_F(UpDownGame, TheScoreTierIsReadWhenAMonsterIsSpawned) {
    Open(9);
    Start(true);
    game->_COIN_Trigger->_ENABLE = false;  // the score changes only here
    game->_SCORE = 4;
    const Spawn first = Spawns(1).at(0);
    EXPECT_LE(first.speed, 350);
    game->_SCORE = 15;  // a coin right after the spawn
    const std::vector<Spawn> next = Spawns(2);
    ASSERT_EQ(next.size(), 2u);
    const double wait = next[0].time - first.time;
    EXPECT_GE(wait, 0.5 - 1e-3) << "the wait was drawn at score 4";
    EXPECT_LE(wait, 0.7 + HeadlessApp::kFrameTime + 1e-3);
    EXPECT_GE(next[0].speed, 380) << "the speed is drawn at score 15";
    EXPECT_LE(next[1].time - next[0].time, 0.4 + HeadlessApp::kFrameTime + 1e-3);
}

// With one monster in the pool, spawns due while it crosses are skipped and the chain goes
// on; at the far end it leaves play, and when reused it crosses again from its new first point.
TEST_F(UpDownGame, AMonsterLeavesAtItsPathsEndAndIsReusedFromPointZero) {
    Open(6, 1);
    Start(true);
    const Spawn first = Spawns(1).at(0);
    Object& m = *first.monster;
    auto& path = *m.get<LiteMoveUI_Path>();
    app.Frames(2);
    EXPECT_NE(At(m), first.from) << "on its way a frame after it reached its first point";
    ASSERT_TRUE(app.RunUntil([&] { return !m.activeSelf(); }, 9));
    EXPECT_EQ(At(m), first.to);
    EXPECT_EQ(path.pCOUNT, 0);
    EXPECT_FALSE(path._ENABLE);
    EXPECT_GT(game->spawnsSkipped(), 3) << "spawns were due while it crossed";

    const Spawn again = Spawns(1, 1).at(0);
    EXPECT_EQ(again.monster, &m);
    EXPECT_EQ(At(m), again.from);
    app.Frames(10);
    const Vec2 now = At(m);
    EXPECT_LT(std::abs(now.x), std::abs(again.from.x)) << "heading for point 1";
    EXPECT_NEAR((now - again.from).Length(), again.speed * 10 / 60, again.speed / 60 + 1);
    EXPECT_TRUE(game->_ImPlaying);
}

using UpDownGameWithOverlay = test::WithGameOverlay<UpDownGame>;

// Monsters are harmless on the pre-game panel. In play, two touching at once end the game
// once: everything freezes, the play ground shakes and goes, and the panel shows the coins.
// Replay starts clean, and the last game's spawner is gone.
TEST_F(UpDownGameWithOverlay, AMonsterEndsTheGameOnceAndReplayStartsClean) {
    Open();
    Object& a = *game->_PoolObs[0];
    Object& b = *game->_PoolObs[1];
    a.get<RectTransform>()->SetAnchoredPosition({0, 0});
    a.SetActive(true);
    app.Frames(5);
    EXPECT_EQ(game->gamesLost(), 0);
    a.SetActive(false);

    Start(false);
    ASSERT_TRUE(app.RunUntil([&] { return game->_SCORE == 1; }, 2));
    ASSERT_EQ(Spawns(1, 2).size(), 1u);
    for (Object* m : {&a, &b}) {
        m->get<RectTransform>()->SetAnchoredPosition({0, Y()});
        m->SetActive(true);
    }
    ASSERT_TRUE(app.RunUntil([&] { return !game->_ImPlaying; }, 0.2f));
    app.Frames(3);
    EXPECT_EQ(game->gamesLost(), 1);
    EXPECT_TRUE(Body().isKinematic());
    EXPECT_EQ(Body().velocity(), (Vec2{0, 0}));
    std::vector<Vec2> frozen;
    for (Object* m : game->_PoolObs) {
        EXPECT_FALSE(m->get<LiteMoveUI_Path>()->_ENABLE);
        frozen.push_back(At(*m));
    }
    app.Seconds(0.5f);
    for (size_t i = 0; i < frozen.size(); ++i)
        EXPECT_LT((At(*game->_PoolObs[i]) - frozen[i]).Length(), 0.01f);
    EXPECT_TRUE(app.IsActive("PlayGround"));
    app.Seconds(0.8f);
    EXPECT_FALSE(app.IsActive("PlayGround"));
    EXPECT_TRUE(ui->_GameOverOBJ->activeInHierarchy());
    EXPECT_EQ(ui->_GOverManager->_TXTScore->text, "SCORE: 1");
    Tap();
    EXPECT_FALSE(game->_ImPlaying) << "taps on the panel start nothing";

    ui->_GOverManager->ClickReplayGame();
    app.Frames(1);
    EXPECT_TRUE(app.IsActive("Pregame"));
    EXPECT_FALSE(ui->_GameOverOBJ->activeInHierarchy());
    EXPECT_EQ(game->_SCORE, 0);
    EXPECT_EQ(game->_FORCE_Current, 220);
    EXPECT_EQ(game->_CHA_Tran->anchoredPosition(), (Vec2{0, 0}));
    EXPECT_EQ(game->_CHA_Tran->sizeDelta(), (Vec2{180, 180}));
    EXPECT_EQ(At(*game->_COIN_OBject), (Vec2{0, 480}));
    for (Object* m : game->_PoolObs) EXPECT_FALSE(m->activeSelf());
    Start(false);
    EXPECT_TRUE(Spawns(1, 0.95f).empty()) << "the first monster of a game waits a second";
    EXPECT_EQ(Spawns(1, 0.1f).size(), 1u);
    EXPECT_TRUE(game->_ImPlaying);
}

}  // namespace
