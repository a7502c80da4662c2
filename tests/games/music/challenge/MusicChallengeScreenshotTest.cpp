// The music challenge drawn by the real SDL renderer (offscreen driver or Xvfb): the challenge
// choice (one challenge used, dimmed), a listening challenge with its markers, and the answer
// screen with the bonus bar part run down.
#include <gtest/gtest.h>

#include "core/QuizOptions.h"
#include "games/music/challenge/GameMusicChallenge_Control.h"
#include "support/MusicGameScene.h"
#include "support/ScreenTest.h"
#include "support/SongsBundle.h"

namespace {

class MusicChallengeScreenshots : public ScreenTest {
protected:
    // The game on 20 songs of 10 s and more, on its start screen.
    GameMusicChallenge_Control& Open() {
        auto* control = testsongs::StartOnTestSongs<GameMusicChallenge_Control>(
            engine, tmp.path(), 20, 1, 3, nullptr, 7);
        EXPECT_NE(control, nullptr);
        EXPECT_TRUE(RunUntil([&] { return control && control->ready(); }, 120));
        return *control;
    }
};

TEST_F(MusicChallengeScreenshots, ChoiceListeningAndAnswer) {
    auto& control = Open();
    engine.random().Seed(4);
    Tap("StartButton");
    Shot("music_challenge_choice_first", 20);

    // A first round on one second, then the fragments while they play.
    Tap("Challenge0");
    ASSERT_TRUE(RunUntil([&] { return control.answering(); }, 200));
    Tap("QuizOption" + std::to_string(control._OptionsManager->correctPick));
    ASSERT_TRUE(RunUntil([&] { return control.roundCount == 1; }, 400));
    Shot("music_challenge_choice", 20);
    Tap("Challenge5");
    Shot("music_challenge_fragments", 100);
    ASSERT_TRUE(RunUntil([&] { return control.answering(); }, 400));
    Shot("music_challenge_answer", 200);
}

TEST_F(MusicChallengeScreenshots, MeetInTheMiddle) {
    Open();
    Tap("StartButton");
    Frames(5);
    Tap("Challenge2");
    Shot("music_challenge_meet", 150);
}

}  // namespace
