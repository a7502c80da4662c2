// The sequence path puzzle reached the way a player reaches it: the default test world (a
// group of five members and 25 songs of 13 s), the group home downloading and loading its
// content, a pick of the game, a round played by dragging the right names onto the blocks on
// the group's own Ogg songs, the check, and the next-round button leading to round 2.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/GroupHome.h"
#include "content/GroupManager.h"
#include "games/puzzle/sequence/GameSequence_Block.h"
#include "games/puzzle/sequence/GameSequence_Control.h"
#include "games/puzzle/sequence/GameSequence_Option.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/headless/HeadlessApp.h"
#include "platform/scene/Tween.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiQuery.h"
#include "support/GroupWorld.h"

using namespace eng;

namespace {

class SequenceFromGroupHome : public ::testing::Test {
protected:
    void SetUp() override {
        world.Prepare();
        app = std::make_unique<HeadlessApp>();
        world.Start(*app);
        ASSERT_TRUE(world.OpenLoadedHome(*app));
    }
    void TearDown() override {
        world.CloseDialogs();
        app.reset();
    }

    test::GroupWorld world;  // the default world
    std::unique_ptr<HeadlessApp> app;
};

TEST_F(SequenceFromGroupHome, ARoundPlayedByDraggingTheRightNamesReachesTheNextRound) {
    Engine& e = app->engine();
    GroupManager& manager = world.Manager();
    test::Home(e)->PickAGame(1, 1);
    EXPECT_EQ(e.pendingSceneName(), "Game_Art_1");
    GameSequence_Control* game = nullptr;
    ASSERT_TRUE(test::Settle(*app, [&] {
        Object* c = e.sceneName() == "Game_Art_1" ? e.Find("Control") : nullptr;
        game = c ? c->get<GameSequence_Control>() : nullptr;
        return game && game->naming() && !app->IsActive("Loading");
    }));
    EXPECT_EQ(game->_LibSongs, manager._SongList);
    EXPECT_EQ(game->_ABSONG, manager.GetTheLIBSong().get());
    EXPECT_TRUE(app->IsActive("Group Home Header"));
    EXPECT_EQ(app->Text("RoundTitle"), "~ ROUND 1 ~");
    ASSERT_EQ(game->_PlayingBlocks.size(), 5u);

    // A listen first: the cursor sweeps and the blocks under it sound.
    ASSERT_TRUE(app->Tap("SequencePlay"));
    app->Seconds(1);
    EXPECT_TRUE(game->_PlayingBlocks[0]->mPLAYER->IsSounding());
    ASSERT_TRUE(app->Tap("SequencePause"));

    for (GameSequence_Block* block : game->_PlayingBlocks) {
        GameSequence_Option* option = nullptr;
        for (GameSequence_Option* o : game->_AvaiOptions)
            if (o->object().activeSelf() && o->name() == block->myCorrectName) option = o;
        ASSERT_NE(option, nullptr) << block->myCorrectName;
        ASSERT_TRUE(
            app->RunUntil([&] { return !e.service<Tweens>().IsTweening(option->object()); }, 1));
        const Vec2 from = ui::ScreenCentreOf(option->object());
        const Vec2 to = ui::ScreenCentreOf(block->object());
        app->Press(0, from);
        app->Frames(1);
        for (int s = 1; s <= 15; ++s) {
            app->Move(0, from + (to - from) * (float(s) / 15));
            app->Frames(1);
        }
        app->Frames(2);
        EXPECT_TRUE(block->hiLight->activeSelf());
        app->Release(0, to);
        app->Frames(1);
        ASSERT_TRUE(block->imNamed) << block->myCorrectName;
    }
    ASSERT_TRUE(app->Tap("SubmitButton"));
    ASSERT_TRUE(app->RunUntil([&] { return app->IsActive("NextRoundButton"); }, 15));
    EXPECT_EQ(game->_SCORE, 65);
    EXPECT_EQ(game->_TxtResultBonus->text, "5/5 CORRECT: +20\nROUND COMPLETION: +20");
    ASSERT_TRUE(app->Tap("NextRoundButton"));
    ASSERT_TRUE(app->RunUntil([&] { return game->naming(); }, 2));
    EXPECT_EQ(app->Text("RoundTitle"), "~ ROUND 2 ~");
    EXPECT_EQ(game->_PlayingBlocks.size(), 6u);

    // The back key leaves for the group home.
    app->Back();
    ASSERT_TRUE(test::Settle(*app, [&] { return test::HomeShown(e); }));
}

}  // namespace
