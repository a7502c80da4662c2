// The lane game reached from the group home of the default test world (five members with
// their avatars): the run uses the group's members, and the back key leaves the run and the
// game-over panel for the loaded home with its song playing.
#include <gtest/gtest.h>

#include <memory>

#include "content/GroupHome.h"
#include "content/GroupManager.h"
#include "games/action/lane/GameLane_Control.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/headless/HeadlessApp.h"
#include "support/GroupWorld.h"

using namespace eng;

namespace {

class LaneFromGroupHome : public ::testing::Test {
protected:
    void SetUp() override {
        world.Prepare();
        app = std::make_unique<HeadlessApp>();
        app->engine().random().Seed(7);
        world.Start(*app);
        ASSERT_TRUE(world.OpenLoadedHome(*app));
    }
    void TearDown() override {
        world.CloseDialogs();
        app.reset();
    }

    Engine& E() { return app->engine(); }
    // Picks the lane game on the group home, waits for its start screen and starts a run.
    GameLane_Control* StartRun() {
        test::Home(E())->PickAGame(0, 7);
        GameLane_Control* game = nullptr;
        EXPECT_TRUE(test::Settle(*app, [&] {
            Object* c = E().sceneName() == "Game_Action_7" ? E().Find("Control") : nullptr;
            game = c ? c->get<GameLane_Control>() : nullptr;
            return game && app->IsActive("StartButton") && !app->IsActive("Loading");
        }));
        if (!game || !app->Tap("StartButton")) return nullptr;
        app->Frames(1);
        EXPECT_TRUE(game->_ImPlaying);
        return game;
    }
    void ExpectHomeWithItsSong() {
        ASSERT_TRUE(test::Settle(*app, [&] {
            GroupHome* home = test::Home(E());
            return test::HomeShown(E()) && home->aPLAYER && home->aPLAYER->IsPlaying();
        }));
        EXPECT_TRUE(world.Manager()._LoadedAllContents);
        EXPECT_FALSE(app->IsActive("Game Over Manager"));
    }

    test::GroupWorld world;  // the default world
    std::unique_ptr<HeadlessApp> app;
};

TEST_F(LaneFromGroupHome, RunsWithTheGroupsMembersAndTheBackKeyLeadsHome) {
    const GroupManager& manager = world.Manager();
    ASSERT_EQ(int(manager._GR_MemAvatars.size()), world.members());

    GameLane_Control* game = StartRun();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->_MemsAvatars, manager._GR_MemAvatars);
    app->Back();
    ExpectHomeWithItsSong();

    // Nobody steers: the run ends on an obstacle and the panel opens.
    game = StartRun();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(app->RunUntil([&] { return app->IsActive("Game Over Manager"); }, 60));
    app->Back();
    ExpectHomeWithItsSong();
}

}  // namespace
