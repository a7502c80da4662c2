// The music challenge reached the way a player reaches it: a group of 20 songs in the local
// cloud (the fewest the game asks for), its home downloading and loading them, the game picked
// from its entry and played to the panel on the group's own songs. The cloud's test songs last
// 2 s, shorter than the 10 s every challenge counts on, so this is also the short clips' way
// through the real game: each challenge plays what the clip has.
#include <gtest/gtest.h>

#include <string>

#include "content/GroupManager.h"
#include "content/GroupPool.h"
#include "core/QuizOptions.h"
#include "games/music/challenge/GameMusicChallenge_Control.h"
#include "games/music/challenge/GameMusicChallenge_Listen.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/ui/TextLabel.h"
#include "shell/GlobalUIManager.h"
#include "support/GroupHomeGames.h"

using namespace eng;

namespace {

TEST(MusicChallengeFromGroupHome, SixRoundsOnTheGroupsSongsThenThePanelReplayAndHome) {
    test::GroupHomeGames world;
    ASSERT_TRUE(world.Open(4, 20));
    ASSERT_TRUE(world.ShowGroupHome());
    GroupManager& manager = *world.pool()._CurrentManager->get<GroupManager>();
    ASSERT_EQ(manager.GetAmountOfSong(), 20);

    Object* object = world.OpenGame(1, 3);
    ASSERT_NE(object, nullptr);
    auto& control = *object->get<GameMusicChallenge_Control>();
    const GameMusicChallenge_Listen& listen = *control._ListenManager;
    EXPECT_EQ(control._LibSongs, manager._SongList);
    HeadlessApp& app = world.app();
    ASSERT_TRUE(app.Tap("StartButton"));

    GlobalUIManager& overlay = *GlobalUIManager::Instance();
    int shownAtLastChoice = -1;
    // The fragments first, where the short clips matter most, then the others in order.
    for (int k : {5, 0, 1, 2, 3, 4}) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(app.IsActive("RoundIntro"));
        EXPECT_EQ(overlay._TxtScoreHeader->text, std::to_string(control._SCORE));
        shownAtLastChoice = control._SCORE;
        ASSERT_TRUE(app.Tap("Challenge" + std::to_string(k)));
        const double length = listen.theSONG->length();
        EXPECT_LT(length, 10);
        for (const AudioPlayer* p : listen.mPlayers) EXPECT_LE(p->time(), length + 1e-3);
        ASSERT_TRUE(app.RunUntil([&] { return control.answering(); }, 6));
        const QuizOptions& options = *control._OptionsManager;
        EXPECT_EQ(options.correctAnswer(), manager._SongList[size_t(control.roundSong())]);
        ASSERT_TRUE(app.Tap("QuizOption" + std::to_string(options.correctPick)));
        ASSERT_TRUE(
            app.RunUntil([&] { return app.IsActive("RoundIntro") || control.gamesOver() > 0; }, 4));
    }
    EXPECT_GT(control._SCORE, 1100);
    EXPECT_LE(control._SCORE, 1200);
    // The header was last refreshed at the sixth choice; the panel has the whole score.
    EXPECT_EQ(overlay._TxtScoreHeader->text, std::to_string(shownAtLastChoice));
    world.FinishOnThePanel(control._SCORE, 3, "RoundIntro", false);
    EXPECT_EQ(overlay._TxtScoreHeader->text, "0");

    // Once more, and the back key from the listening screen.
    object = world.OpenGame(1, 3);
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(app.Tap("StartButton"));
    ASSERT_TRUE(app.Tap("Challenge2"));
    ASSERT_TRUE(app.IsActive("RoundPlay"));
    world.BackKeyHome();
}

}  // namespace
