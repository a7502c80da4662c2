// The song wheel and the cocktail reached the way a player reaches them: a group of 15 songs in
// a local cloud, its home downloading and loading them, each game picked from its entry on the
// home and played on the group's own songs, and the back key leading home again, from the
// wheel's play screen and from the cocktail's game-over panel, with the home's song playing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/GroupHome.h"
#include "content/GroupManager.h"
#include "content/GroupPool.h"
#include "core/QuizOptions.h"
#include "economy/GameOver.h"
#include "games/music/wheel/GameSongWheel_Control.h"
#include "games/puzzle/cocktail/GameCocktail_Control.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/headless/HeadlessApp.h"
#include "platform/ui/TextLabel.h"
#include "shell/GlobalUIManager.h"
#include "support/GroupHomeGames.h"

using namespace eng;

namespace {

class MusicGamesFromGroupHome : public ::testing::Test {
protected:
    HeadlessApp& App() { return world.app(); }
    GroupManager& Manager() { return *world.pool()._CurrentManager->get<GroupManager>(); }
    GroupHome& Home() { return *world.engine().Find("GroupHome")->get<GroupHome>(); }
    void ExpectBackHome() {
        ASSERT_TRUE(world.Settle(
            [&] { return world.engine().sceneName() == "Group" && world.GroupHomeShown(); }));
        ASSERT_NE(Home().aPLAYER, nullptr);
        EXPECT_TRUE(Home().aPLAYER->IsPlaying());
        EXPECT_TRUE(Manager()._LoadedAllContents);
    }

    test::GroupHomeGames world;
};

TEST_F(MusicGamesFromGroupHome, WheelAndCocktailPlayTheGroupsSongsAndTheBackKeyLeadsHome) {
    ASSERT_TRUE(world.Open(22, 15));
    ASSERT_TRUE(world.ShowGroupHome());
    ASSERT_EQ(Manager().GetAmountOfSong(), 15);

    Object* control = world.OpenGame(1, 2);
    ASSERT_NE(control, nullptr);
    auto* wheel = control->get<GameSongWheel_Control>();
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->_LibSongs, Manager()._SongList);
    ASSERT_TRUE(App().Tap("StartButton"));
    ASSERT_TRUE(App().Tap("SpinButton"));
    ASSERT_TRUE(
        App().RunUntil([&] { return wheel->_StepOfPlay == GameSongWheel_Control::kListen; }, 10));
    ASSERT_TRUE(App().Tap("ListenButton"));
    ASSERT_TRUE(wheel->mPlayers->clip());
    EXPECT_TRUE(wheel->mPlayers->IsPlaying());
    ASSERT_TRUE(
        App().RunUntil([&] { return wheel->_StepOfPlay == GameSongWheel_Control::kQuiz; }, 8));
    EXPECT_EQ(wheel->_OptionsManager->correctAnswer(),
              Manager()._SongList[size_t(wheel->_CHOSEN_SONG)]);
    ASSERT_TRUE(App().Tap("QuizOption" + std::to_string(wheel->_OptionsManager->correctPick)));
    ASSERT_TRUE(
        App().RunUntil([&] { return wheel->_StepOfPlay == GameSongWheel_Control::kSpin; }, 2));
    EXPECT_EQ(wheel->_SCORE, 1);
    App().Back();  // from the play screen
    ExpectBackHome();

    control = world.OpenGame(1, 4);
    ASSERT_NE(control, nullptr);
    auto* cocktail = control->get<GameCocktail_Control>();
    ASSERT_NE(cocktail, nullptr);
    EXPECT_EQ(cocktail->_LibSongs, Manager()._SongList);
    ASSERT_TRUE(App().Tap("StartButton"));
    ASSERT_TRUE(App().RunUntil([&] { return cocktail->_ImPlaying; }, 1));
    for (const AudioPlayer* p : cocktail->mPlayers) EXPECT_TRUE(p->IsPlaying());
    // Three names out of the mix cost the last heart: the round's result, then the panel.
    cocktail->myLIVES = 1;
    int marked = 0;
    for (int k = 0; k < 8 && marked < 3; ++k) {
        const auto& names = cocktail->_CorrectNames;
        if (std::find(names.begin(), names.end(), cocktail->optionNames()[size_t(k)]) ==
            names.end()) {
            ASSERT_TRUE(App().Tap("CocktailOption" + std::to_string(k)));
            ++marked;
        }
    }
    ASSERT_TRUE(App().Tap("SubmitButton"));
    ASSERT_TRUE(App().RunUntil([&] { return cocktail->resultShown(); }, 30));
    ASSERT_TRUE(App().Tap("ResultNextButton"));
    GlobalUIManager* overlay = GlobalUIManager::Instance();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->_GameOverOBJ->activeInHierarchy());
    EXPECT_EQ(world.Panel()._TXTScore->text, "NO SCORE");
    App().Back();  // from the game-over panel
    ExpectBackHome();
    EXPECT_FALSE(overlay->_GameOverOBJ->activeInHierarchy());
}

}  // namespace
