// The music quiz reached the way a player reaches it: the default test world (a group of
// five members and 25 songs of 13 s), the group home downloading and loading its content, a
// pick of the first music game, a game played on the group's own Ogg songs, and the ways back
// to the loaded home: the header's back button, and the back key from the play screen and
// from the game-over panel, each landing on the home with its song playing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/GroupHome.h"
#include "content/GroupManager.h"
#include "core/QuizOptions.h"
#include "games/music/quiz/GameMusicQuiz.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/headless/HeadlessApp.h"
#include "support/GroupWorld.h"

using namespace eng;

namespace {

class MusicQuizFromGroupHome : public ::testing::Test {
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

    Engine& E() { return app->engine(); }
    // Picks the quiz on the group home and waits for its start screen.
    GameMusicQuiz* OpenQuiz() {
        test::Home(E())->PickAGame(1, 0);
        EXPECT_EQ(E().pendingSceneName(), "Game_Art_0");
        GameMusicQuiz* quiz = nullptr;
        EXPECT_TRUE(test::Settle(*app, [&] {
            Object* c = E().sceneName() == "Game_Art_0" ? E().Find("Control") : nullptr;
            quiz = c ? c->get<GameMusicQuiz>() : nullptr;
            return quiz && quiz->ready();
        }));
        return quiz;
    }
    int CorrectPick(GameMusicQuiz& quiz) { return quiz._OptionsManager->correctPick; }
    // Back on the loaded home of the same manager, with one of the group's songs playing.
    void ExpectHomeWithItsSong(const GroupManager& manager) {
        ASSERT_TRUE(test::Settle(*app, [&] {
            GroupHome* home = test::Home(E());
            return test::HomeShown(E()) && home->aPLAYER && home->aPLAYER->IsPlaying();
        }));
        EXPECT_EQ(&world.Manager(), &manager);
        EXPECT_TRUE(manager._LoadedAllContents);
        EXPECT_FALSE(app->IsActive("Game Over Manager"));
        EXPECT_TRUE(app->IsActive("Home Button Header"));
    }

    test::GroupWorld world;  // the default world
    std::unique_ptr<HeadlessApp> app;
};

TEST_F(MusicQuizFromGroupHome, PlaysTheGroupsSongsAndReturnsToItsHome) {
    GroupManager& manager = world.Manager();
    ASSERT_EQ(manager.GetAmountOfSong(), world.options().songs);

    GameMusicQuiz* quiz = OpenQuiz();
    ASSERT_NE(quiz, nullptr);
    EXPECT_EQ(quiz->_LibSongs, manager._SongList);
    EXPECT_EQ(quiz->_ABSONG, manager.GetTheLIBSong().get());

    ASSERT_TRUE(app->Tap("StartButton"));
    const AudioPlayer& player = *quiz->mPlayers;
    ASSERT_TRUE(player.clip());
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_EQ(quiz->_OptionsManager->correctAnswer(),
              manager._SongList[size_t(quiz->currentSong())]);
    app->Seconds(0.5f);
    ASSERT_TRUE(app->Tap("QuizOption" + std::to_string(CorrectPick(*quiz))));
    EXPECT_GT(quiz->_SCORE, 20);

    // The overlay's back button: the same manager, its content still loaded.
    ASSERT_TRUE(app->Tap("Back Button"));
    ExpectHomeWithItsSong(manager);
}

TEST_F(MusicQuizFromGroupHome, TheBackKeyLeavesThePlayScreenAndTheGameOverPanelForTheHome) {
    GroupManager& manager = world.Manager();

    GameMusicQuiz* quiz = OpenQuiz();
    ASSERT_NE(quiz, nullptr);
    ASSERT_TRUE(app->Tap("StartButton"));
    ASSERT_TRUE(app->IsActive("PlayUI"));
    app->Back();
    ExpectHomeWithItsSong(manager);

    // A wrong answer ends the game; the result list's button opens the panel.
    quiz = OpenQuiz();
    ASSERT_NE(quiz, nullptr);
    ASSERT_TRUE(app->Tap("StartButton"));
    ASSERT_TRUE(app->Tap("QuizOption" + std::to_string((CorrectPick(*quiz) + 1) % 4)));
    ASSERT_TRUE(app->RunUntil([&] { return app->IsActive("ShowGameOverButton"); }, 10));
    ASSERT_TRUE(app->Tap("ShowGameOverButton"));
    ASSERT_TRUE(app->IsActive("Game Over Manager"));
    app->Back();
    ExpectHomeWithItsSong(manager);
}

}  // namespace
