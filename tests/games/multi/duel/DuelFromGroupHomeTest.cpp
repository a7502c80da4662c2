// The duel reached the way players reach it: the group home's duel entry (the group has only
// two songs of 2 s, and the duel starts all the same), and the ways back to the home: the back
// key from the ready screen, a half's back control during a question, the back key after the
// win.
#include <gtest/gtest.h>

#include "content/GroupHome.h"
#include "games/multi/duel/MultiSong_Control.h"
#include "games/multi/duel/MultiSong_Player.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/headless/HeadlessApp.h"
#include "support/GroupHomeGames.h"

using namespace eng;

namespace {

class DuelFromGroupHome : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(world.Open(9, 2));
        ASSERT_TRUE(world.ShowGroupHome());
    }
    MultiSong_Control* Open() {
        Object* entry = world.app().Find("GameItem_Multi_0");
        EXPECT_TRUE(entry && entry->get<GroupGameItem>()->imPlayable);
        Object* control = world.OpenGame(3, 0, "ReadyButton1");
        MultiSong_Control* duel = control ? control->get<MultiSong_Control>() : nullptr;
        EXPECT_TRUE(duel && duel->ready());
        return duel;
    }
    bool Home() {
        return world.Settle(
            [&] { return world.engine().sceneName() == "Group" && world.GroupHomeShown(); });
    }
    void Question(MultiSong_Control& duel) {
        HeadlessApp& app = world.app();
        if (!duel.countingToNextQuestion) {
            ASSERT_TRUE(app.Tap("ReadyButton0"));
            ASSERT_TRUE(app.Tap("ReadyButton1"));
        }
        ASSERT_TRUE(app.RunUntil([&] { return duel.canAnswer; }, 5));
    }

    test::GroupHomeGames world;
};

TEST_F(DuelFromGroupHome, OpensOnTwoShortSongsPlaysToTheWinAndEveryScreenLeadsBackHome) {
    HeadlessApp& app = world.app();
    MultiSong_Control* duel = Open();
    ASSERT_NE(duel, nullptr);
    EXPECT_EQ(duel->_LibSongs.size(), 2u);
    EXPECT_FALSE(app.IsActive("Group Home Header")) << "the overlay stays clear";
    app.Back();
    ASSERT_TRUE(Home()) << "the back key on the ready screen";

    duel = Open();
    ASSERT_NE(duel, nullptr);
    Question(*duel);
    // Two names for four places: the spare options stay out of the question.
    for (const MultiSong_Player* p : duel->_PLAYERs)
        for (size_t k = 0; k < 4; ++k) EXPECT_EQ(p->_OButtons[k]->activeSelf(), k < 2) << k;
    // The clips are 2 s long: the passage starts at 0.
    EXPECT_EQ(duel->passageStart(), 0.0);
    EXPECT_TRUE(duel->mPlayers->IsPlaying());
    ASSERT_TRUE(app.Tap("BackButton1"));
    ASSERT_TRUE(Home()) << "the far half's back control during a question";

    duel = Open();
    ASSERT_NE(duel, nullptr);
    for (int round = 0; round < 5; ++round) {
        Question(*duel);
        const MultiSong_Player& p = *duel->_PLAYERs[1];
        app.Tap(*app.CentreOf("P1QuizOption" + std::to_string(p._CorrectCHOICE)));
        ASSERT_TRUE(
            app.RunUntil([&] { return duel->countingToNextQuestion || duel->winner() >= 0; }, 3));
    }
    EXPECT_EQ(duel->winner(), 1);
    EXPECT_EQ(duel->_RoundCount, 4) << "five rounds on two songs";
    app.Back();
    ASSERT_TRUE(Home()) << "the back key after the win";
}

}  // namespace
