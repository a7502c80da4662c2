// The song wheel played headless with fixed seeds: the spin's angles, the segment the pointer
// last entered (through the physics contacts) deciding the listening time, one listen per
// round, the wrong answer's reveal and the game-over panel, and the song order coming round.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "core/QuizOptions.h"
#include "economy/GameOver.h"
#include "games/music/wheel/GameSongWheel_Control.h"
#include "games/music/wheel/GameSongWheel_SpinItem.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/headless/HeadlessApp.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "platform/system/Settings.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "shell/GlobalUIManager.h"
#include "support/MusicGameTest.h"
#include "support/SongsBundle.h"
#include "support/TempFolder.h"

using namespace eng;
using Wheel = GameSongWheel_Control;

namespace {

// Plays the wheel game through its buttons and checks each step of a round against game fields,
// screen texts and the audio player. The fixture opens the game on a small song library, and its
// helpers carry a round from the start button through spin, listening and quiz. Each helper waits
// for the step in which the next one taps, so they must run in that order. Durations are read from
// the engine's clock and compared with small tolerances. Songs are told apart by clip length,
// which lets a test match the player against the chosen song.
class SongWheel : public testsongs::MusicGameTest<Wheel, 1, 2> {
protected:
    void SetUp() override { Open(6); }

    // Seeds before the tap, so that the random draws of the new game and of the spins after it
    // repeat from run to run.
    void StartGame(uint32_t seed) {
        app.engine().random().Seed(seed);
        ASSERT_TRUE(app.Tap("StartButton"));
        ASSERT_EQ(game->_StepOfPlay, Wheel::kSpin);
    }
    // The 10 s limit leaves room for the longest spin expected here: 5 turns at 1.5 s each plus a
    // 1 s pause make 8.5 s.
    void SpinToListen() {
        ASSERT_TRUE(app.Tap("SpinButton"));
        ASSERT_TRUE(app.RunUntil([&] { return game->_StepOfPlay == Wheel::kListen; }, 10));
    }
    // Listening lasts as many seconds as the spin gave, at most 6, and the quiz follows half a
    // second later, so 6.5 s fits in the 8 s limit.
    void ListenToQuiz() {
        ASSERT_TRUE(app.Tap("ListenButton"));
        ASSERT_TRUE(app.RunUntil([&] { return game->_StepOfPlay == Wheel::kQuiz; }, 8));
    }
    void Answer(bool right) {
        const QuizOptions& options = *game->_OptionsManager;
        // The option after the right one, wrapping round the four, is a wrong one: with the right
        // answer at 3, (3 + 1) % 4 picks 0.
        const int pick = right ? options.correctPick : (options.correctPick + 1) % 4;
        ASSERT_TRUE(app.Tap("QuizOption" + std::to_string(pick)));
    }
    AudioPlayer& Player() { return *game->mPlayers; }
    // Which song the player holds: the test songs differ in length.
    int SongInPlayer() {
        // Without a clip the length of -1 leads to a negative index, which matches no song.
        const double len = Player().clip() ? Player().clip()->length() : -1;
        return int(std::lround((len - testsongs::kBaseLength) / testsongs::kLengthStep));
    }
};

TEST_F(SongWheel, SpinsTurnWholeSegmentsAndTheSegmentLastEnteredGivesTheListeningTime) {
    std::set<int> seen;
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        SCOPED_TRACE(seed);
        app.engine().random().Seed(seed);
        game->MakeANewGame();
        const double tapped = app.engine().time();
        SpinToListen();
        const double spun = app.engine().time() - tapped;

        // The two wheels turn in opposite directions, so the outer turn is negated and both are
        // checked as positive angles.
        const float ring = game->ringTurn(), outer = -game->wheelTurn();
        EXPECT_EQ(std::fmod(ring, 60.0f), 0.0f);
        EXPECT_EQ(std::fmod(outer, 60.0f), 0.0f);
        const int ringTurns = int(ring / 360), outerTurns = int(outer / 360);
        EXPECT_TRUE(ringTurns == 4 || ringTurns == 5) << ring;
        EXPECT_TRUE(outerTurns == 4 || outerTurns == 5) << outer;
        // The longer turn, then a second's pause.
        EXPECT_NEAR(spun, 1.5 * std::max(ringTurns, outerTurns) + 1, 0.1);

        // The angle beyond the whole turns gives the segment: a ring turn of 1560 is 4 turns and
        // 120 degrees, so segment 2 stops under the pointer and grants 3 seconds.
        const int stopped = int(std::fmod(ring, 360.0f) / 60);
        // Adding 360 before taking the remainder lifts a negative rotation into the range that the
        // segment's angle uses.
        EXPECT_NEAR(std::fmod(game->_CircleItems->object().localRotation + 360, 360.0f),
                    60.0f * float(stopped), 0.01);
        EXPECT_EQ(game->_SpinnedDuration, stopped + 1);
        EXPECT_EQ(*app.Text("ListeningInstruct"),
                  "you have " + std::to_string(stopped + 1) + " seconds for listening\nbe ready!");
        // Segments passed on the way must be back at scale 1; just the stopped one stays enlarged.
        for (int i = 0; i < 6; ++i)
            EXPECT_FLOAT_EQ(game->_SpinItems[size_t(i)]->object().localScale.x,
                            i == stopped ? GameSongWheel_SpinItem::kScaleUnderPointer : 1.0f)
                << i;
        seen.insert(stopped);
    }
    EXPECT_GE(seen.size(), 3u) << "the seeds should stop the ring on several segments";
}

TEST_F(SongWheel, ListenPlaysOncePerRoundWhileTheBarRunsDown) {
    StartGame(11);
    SpinToListen();
    const int seconds = game->_SpinnedDuration;
    EXPECT_TRUE(game->canClickPlayMusic);
    EXPECT_FLOAT_EQ(game->_ListeningTimeProgress->fillAmount, 1.0f);
    const double tapped = app.engine().time();
    ASSERT_TRUE(app.Tap("ListenButton"));
    EXPECT_FALSE(game->canClickPlayMusic);
    EXPECT_TRUE(Player().IsPlaying());
    EXPECT_EQ(SongInPlayer(), game->_CHOSEN_SONG);
    const double start = Player().time();
    // The start point leaves about 2 s of clip or more; the 0.05 covers what has already played
    // when the tap returns.
    EXPECT_LE(start, Player().clip()->length() - 2 + 0.05);

    app.Seconds(0.5f);
    const float fill = game->_ListeningTimeProgress->fillAmount;
    // With 4 seconds granted, half a second of playing leaves the bar at 1 - 0.5 / 4 = 0.875.
    EXPECT_NEAR(fill, 1 - 0.5f / float(seconds), 0.05f);
    const double heard = Player().time();
    ASSERT_TRUE(app.Tap("ListenButton"));  // the second tap changes nothing
    EXPECT_GT(Player().time(), heard);
    EXPECT_LT(game->_ListeningTimeProgress->fillAmount, fill);

    ASSERT_TRUE(app.RunUntil([&] { return !Player().IsPlaying(); }, 8));
    // Measured from the first tap, so a second tap that prolonged the listening would show up
    // here.
    EXPECT_NEAR(app.engine().time() - tapped, seconds, 0.1);
    EXPECT_FLOAT_EQ(game->_ListeningTimeProgress->fillAmount, 0.0f);
    ASSERT_TRUE(app.RunUntil([&] { return game->_StepOfPlay == Wheel::kQuiz; }, 2));
    EXPECT_NEAR(app.engine().time() - tapped, seconds + 0.5, 0.1);
    EXPECT_EQ(game->_OptionsManager->correctAnswer(), names[size_t(game->_CHOSEN_SONG)]);
    EXPECT_TRUE(app.IsActive("CTNQuiz"));
    EXPECT_FALSE(app.IsActive("CTNListening"));
}

TEST_F(SongWheel, AWrongFirstAnswerRevealsTheSongForTwoSecondsAndEndsWithNoScore) {
    StartGame(5);
    SpinToListen();
    ListenToQuiz();
    Answer(false);
    // The reveal begins a moment after the answer, so the test waits for sound before it checks
    // the position.
    ASSERT_TRUE(app.RunUntil([&] { return Player().IsPlaying(); }, 1));
    EXPECT_LT(Player().time(), 0.1);  // from its start
    EXPECT_EQ(SongInPlayer(), game->_CHOSEN_SONG);
    EXPECT_FALSE(overlay->_GameOverOBJ->activeInHierarchy());

    ASSERT_TRUE(app.RunUntil([&] { return game->gamesOver() == 1; }, 3));
    EXPECT_GE(Player().time(), 0);
    EXPECT_FALSE(Player().IsPlaying()) << "the reveal stops when the panel opens";
    EXPECT_TRUE(overlay->_GameOverOBJ->activeInHierarchy());
    EXPECT_FALSE(app.IsActive("PlayUI"));
    EXPECT_EQ(overlay->_GOverManager->_TXTScore->text, "NO SCORE");
    // The 1 and 2 in the id are the numbers the fixture passes to its base class.
    EXPECT_EQ(overlay->_GOverManager->_LeaderboardID, "LEADERBOARD_1_2");

    // Replay leads straight to a new spin, without the start screen.
    ASSERT_TRUE(app.Tap("Replay"));
    EXPECT_EQ(game->_SCORE, 0);
    EXPECT_EQ(game->_ROUND, 0);
    EXPECT_TRUE(app.IsActive("SpinButton"));
}

// With four songs the order runs out after four rounds, so a fifth is enough to see it wrap.
class SongWheelFourSongs : public SongWheel {
protected:
    void SetUp() override { Open(4); }
};

TEST_F(SongWheelFourSongs, TheFifthRoundAsksTheFirstSongAgain) {
    StartGame(21);
    std::vector<int> asked;
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        // The song is chosen and loaded before the spin. It is recorded here because by the end of
        // the loop body the field belongs to the next round.
        asked.push_back(game->_CHOSEN_SONG);
        EXPECT_EQ(SongInPlayer(), game->_CHOSEN_SONG);
        SpinToListen();
        ListenToQuiz();
        Answer(true);
        ASSERT_TRUE(app.RunUntil([&] { return game->_StepOfPlay == Wheel::kSpin; }, 2));
        // One point per right answer, and the wrap of the song order does not reset it: the fifth
        // round ends at 5.
        EXPECT_EQ(game->_SCORE, round + 1);
    }
    // Four different songs first, so the match below means the order came round and not that a
    // song was repeated early.
    EXPECT_EQ(std::set<int>(asked.begin(), asked.begin() + 4).size(), 4u);
    EXPECT_EQ(asked[4], asked[0]);
}

}  // namespace
