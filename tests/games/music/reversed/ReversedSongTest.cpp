// The reversed song played headless on 26 songs of 10 s and more, so no game here comes round
// to its first song again: the points of a right answer, the limits, the pause before the
// forward reveal, time up, a wrong pick's reveal, and what the mixer makes of the backwards
// passage.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/QuizOptions.h"
#include "core/SoundManager.h"
#include "core/TimerControl.h"
#include "games/music/reversed/RevSongControl.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/audio/Mixer.h"
#include "platform/headless/HeadlessApp.h"
#include "platform/storage/Preferences.h"
#include "shell/GlobalUIManager.h"
#include "support/MusicGameTest.h"
#include "support/SongsBundle.h"
#include "support/TempFolder.h"

using namespace eng;
using Rev = RevSongControl;

namespace {

constexpr int kSongs = 26;
constexpr double kAdded = 7;  // song i lasts 10 + i / 4 s

class ReversedSong : public testsongs::MusicGameTest<Rev, 1, 5> {
protected:
    void SetUp() override { MixAtClipRate(); }
    void Open(int songs, double added) {
        MusicGameTest::Open(songs, added);
        rev = game;
    }

    void StartGame(uint32_t seed = 7) {
        app.engine().random().Seed(seed);
        ASSERT_TRUE(app.Tap("StartButton"));
        ASSERT_TRUE(rev->questionOpen());
    }
    void Answer(bool right) {
        const QuizOptions& options = *rev->_OptionsManager;
        const int pick = right ? options.correctPick : (options.correctPick + 1) % 4;
        ASSERT_TRUE(app.Tap("QuizOption" + std::to_string(pick)));
    }
    // Runs until the next question opens (after a right answer's result).
    void NextRound() {
        ASSERT_TRUE(app.RunUntil([&] { return rev->questionOpen(); }, 5));
    }
    bool PanelShown() const { return overlay->_GameOverOBJ->activeInHierarchy(); }
    AudioPlayer& Player() { return *rev->mPlayers; }

    Rev* rev = nullptr;
};

TEST(ReversedSongPoints, BaseGrowsWithTheRoundAndTheBonusWithTheTimeLeft) {
    struct Case {
        int round;
        float measured, limit;
        int base, bonus;
    } cases[] = {
        {1, 3.5f, 29, 110, 265},                            // the worked example: 375
        {1, 29.45f, 29, 110, 5},                            // just under 29 s plus the pause: 29.5
        {1, 3.41f, 29, 110, 265},                           // rounded up to a tenth
        {2, 30.0f, 28, 120, 0},                             // no bonus from 30 s on
        {24, 1.0f, 6, 340, 290},  {25, 1.0f, 5, 350, 290},  // the limit stops at 5 s
        {40, 1.0f, 5, 500, 290},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.round);
        const Rev::RoundPoints p = Rev::PointsFor(c.round, c.measured);
        EXPECT_EQ(p.base, c.base);
        EXPECT_EQ(p.bonus, c.bonus);
        EXPECT_FLOAT_EQ(Rev::LimitFor(c.round), c.limit);
    }
    EXPECT_EQ(Rev::PointsFor(1, 3.5f).total(), 375);
}

TEST_F(ReversedSong, RightAnswerPausesRevealsForwardsScoresAndStartsTheNextRound) {
    Open(kSongs, kAdded);
    StartGame();
    EXPECT_FLOAT_EQ(rev->tRoundLimit, 29);
    EXPECT_TRUE(rev->_TIMER->counting);
    EXPECT_TRUE(app.IsActive("CTNTimer"));
    EXPECT_FALSE(app.IsActive("CTNScore"));
    // The opening backwards from 9 s.
    EXPECT_TRUE(Player().IsPlaying());
    EXPECT_FLOAT_EQ(Player().pitch(), -1);
    EXPECT_NEAR(Player().time(), Rev::kReverseFrom, 0.02);
    const int song = rev->roundSong();
    EXPECT_EQ(rev->_OptionsManager->correctAnswer(), names[size_t(song)]);

    // The last moment before the limit still counts as a pick.
    app.Seconds(28.9f);
    ASSERT_TRUE(rev->questionOpen());
    const float left = rev->_TIMER->TimeLeft();
    EXPECT_GT(left, 0.0f);
    Answer(true);
    EXPECT_FALSE(rev->_TIMER->counting) << "paused before the reveal";
    EXPECT_FALSE(Player().IsPlaying());
    app.Seconds(0.3f);
    EXPECT_FALSE(Player().IsPlaying()) << "silence during the pause";
    EXPECT_FALSE(rev->_TIMER->counting);
    ASSERT_TRUE(app.RunUntil([&] { return Player().IsPlaying(); }, 1));
    EXPECT_FLOAT_EQ(Player().pitch(), 1);
    EXPECT_LT(Player().time(), 0.1);

    // 28.9 s + the pause, rounded up: 29.5 s, a bonus of 5.
    EXPECT_EQ(rev->_SCORE, 110 + 5);
    EXPECT_EQ(*app.Text("TXTRoundNumber"), "Round 1 completed");
    EXPECT_EQ(*app.Text("TxtRoundScore"), "score: +110");
    EXPECT_EQ(*app.Text("TxtRoundBonus"), "time bonus: +5");
    EXPECT_TRUE(app.IsActive("CTNScore"));
    EXPECT_FALSE(app.IsActive("CTNTimer"));
    app.Frames(1);
    EXPECT_EQ(*app.Text("ScoreValue"), "115");

    const double shown = app.engine().time();
    NextRound();
    EXPECT_NEAR(app.engine().time() - shown, 3, 0.05);
    EXPECT_NE(rev->roundSong(), song);
    EXPECT_FLOAT_EQ(rev->tRoundLimit, 28);
    EXPECT_FLOAT_EQ(Player().pitch(), -1);
    EXPECT_TRUE(app.IsActive("CTNTimer"));
    EXPECT_FALSE(PanelShown());
}

TEST_F(ReversedSong, LimitsShrinkToFiveAndRoundsNeverRepeatASong) {
    Open(kSongs, kAdded);
    StartGame();
    std::vector<bool> asked(size_t(kSongs), false);
    for (int round = 1; round <= kSongs; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(rev->qCount, round);
        EXPECT_FLOAT_EQ(rev->tRoundLimit, round < 25 ? 30.0f - float(round) : 5.0f);
        EXPECT_FALSE(asked[size_t(rev->roundSong())]);
        asked[size_t(rev->roundSong())] = true;
        app.Frames(3);
        Answer(true);
        NextRound();
    }
    // Every song asked once: the order and the round numbers start over, the score goes on.
    EXPECT_EQ(rev->qCount, 1);
    EXPECT_FLOAT_EQ(rev->tRoundLimit, 29);
    EXPECT_GT(rev->_SCORE, 26 * 110);
}

TEST_F(ReversedSong, TimeUpPlaysTheSecondWrongSoundAndOpensThePanelHalfASecondLater) {
    Open(kSongs, kAdded);
    StartGame();
    app.Frames(3);
    Answer(true);
    NextRound();
    const int score = rev->_SCORE;
    ASSERT_TRUE(app.RunUntil([&] { return !rev->questionOpen(); }, 30));
    const double up = app.engine().time();
    EXPECT_FALSE(rev->_OptionsManager->canClick);
    if (SoundManager* sound = SoundManager::Instance()) {
        EXPECT_EQ(sound->mPLAYER->clip(), sound->_Wrong2);
    }
    Answer(true);  // too late: refused
    EXPECT_FALSE(PanelShown());
    ASSERT_TRUE(app.RunUntil([&] { return PanelShown(); }, 2));
    EXPECT_NEAR(app.engine().time() - up, 0.5, 0.05);
    EXPECT_EQ(rev->_SCORE, score);
    EXPECT_EQ(rev->gamesOver(), 1);
    EXPECT_FALSE(Player().IsPlaying());
    EXPECT_FALSE(app.IsActive("PlayUI"));
}

TEST_F(ReversedSong, WrongPickShowsTheRightOneAndRevealsForwardsForThreeSeconds) {
    Open(kSongs, kAdded);
    StartGame();
    app.Seconds(1);
    const int right = rev->_OptionsManager->correctPick;
    Answer(false);
    EXPECT_TRUE(rev->_OptionsManager->_ResCorrect[size_t(right)]->activeSelf());
    ASSERT_TRUE(app.RunUntil([&] { return Player().IsPlaying(); }, 1));
    const double reveal = app.engine().time();
    EXPECT_FLOAT_EQ(Player().pitch(), 1);
    EXPECT_FALSE(PanelShown());
    ASSERT_TRUE(app.RunUntil([&] { return PanelShown(); }, 4));
    EXPECT_NEAR(app.engine().time() - reveal, 3, 0.05);
    EXPECT_EQ(rev->_SCORE, 0);
    EXPECT_FALSE(Player().IsPlaying());

    // Replay from the panel starts a new game at round 1.
    rev->MakeANewGame();
    EXPECT_EQ(rev->qCount, 1);
    EXPECT_TRUE(rev->questionOpen());
}

TEST_F(ReversedSong, TheMixerPlaysTheClipBefore9sInReverseOrder) {
    Open(kSongs, kAdded);
    Mixer& mixer = app.engine().service<Mixer>();
    ASSERT_EQ(mixer.sampleRate(), testsongs::kRate);
    StartGame();
    // A new game on the spot: its start is still waiting in the mixer, so the mix below
    // begins exactly where the round starts the song (the old one fading out beside it).
    rev->MakeANewGame();
    const ClipRef clip = Player().clip();
    ASSERT_TRUE(clip);
    ASSERT_EQ(clip->sampleRate(), testsongs::kRate);
    const int from = int(Rev::kReverseFrom * testsongs::kRate);
    const int fade = int(std::lround(Mixer::kFadeSeconds * testsongs::kRate));
    constexpr int kHeard = 4000;  // half a second
    std::vector<float> out(size_t(kHeard) * 2);
    mixer.Render(out.data(), kHeard);
    const float* s = clip->data();
    int checked = 0;
    for (int k = 2 * fade; k < kHeard; ++k, ++checked)
        ASSERT_FLOAT_EQ(out[size_t(2 * k)], s[from - 1 - k]) << k;
    EXPECT_GT(checked, 3800);
}

TEST_F(ReversedSong, ShortClipsPlayBackwardsFromTheirEnd) {
    Open(12, 0);  // 3 to 5.75 s: none reaches 9 s
    StartGame();
    const double length = Player().clip()->length();
    ASSERT_LT(length, Rev::kReverseFrom);
    EXPECT_TRUE(Player().IsPlaying());
    EXPECT_NEAR(Player().time(), length, 0.02);
    app.Seconds(1);
    EXPECT_NEAR(Player().time(), length - 1, 0.05);
    Answer(true);
    NextRound();
    EXPECT_TRUE(Player().IsPlaying());
}

}  // namespace
