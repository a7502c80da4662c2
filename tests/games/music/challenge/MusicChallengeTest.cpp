// The music challenge played headless on 20 songs of 10 s and more: the bonus falling from
// 200, six rounds each using one unused challenge, the reveal, the score header and the panel,
// what each challenge plays (starts, pitches, volumes, markers, fills), the fragments down to
// the mixer's samples, and clips shorter than the game's 10 s.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "core/QuizOptions.h"
#include "games/music/challenge/GameMusicChallenge_Control.h"
#include "games/music/challenge/GameMusicChallenge_Listen.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/audio/Mixer.h"
#include "platform/headless/HeadlessApp.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "shell/GlobalUIManager.h"
#include "support/MusicGameTest.h"
#include "support/SongsBundle.h"
#include "support/TempFolder.h"

using namespace eng;
using Control = GameMusicChallenge_Control;
using Listen = GameMusicChallenge_Listen;

namespace {

// Drives the real screens by taps and reads the results from the control, the listening part and
// its two players. A test calls Open first, then either StartGame and Pick, or MakeANewGame and
// PickNow.
class MusicChallenge : public testsongs::MusicGameTest<Control, 1, 3> {
protected:
    // Only sets the mixer's rate; opening is left to each test, which chooses the clip lengths.
    // With mixer and clips at one rate, a rendered sample can be compared directly with a clip
    // sample.
    void SetUp() override { MixAtClipRate(); }
    // 20 songs of 10 s and more, unless told.
    void Open(int songs = 20, double added = 7) {
        // The second argument lengthens the clips: 0 gives 3 to 7.75 s, so the default of 7 gives
        // 10 to 14.75 s.
        MusicGameTest::Open(songs, added);
        control = game;
        listen = control ? control->_ListenManager : nullptr;
        // Also catches a missing control, since listen is then null too.
        ASSERT_NE(listen, nullptr);
    }

    // Seeds before the tap, so that whatever the start draws is the same in every run.
    void StartGame(uint32_t seed = 3) {
        app.engine().random().Seed(seed);
        ASSERT_TRUE(app.Tap("StartButton"));
        ASSERT_TRUE(app.IsActive("RoundIntro"));
    }
    void Pick(int k) {
        ASSERT_TRUE(app.Tap("Challenge" + std::to_string(k)));
        ASSERT_TRUE(app.IsActive("RoundPlay"));
    }
    // The pick on the spot, so the players' positions are read before any frame moves them.
    void PickNow(int k) {
        control->AChallengePick(k);
        ASSERT_TRUE(app.IsActive("RoundPlay"));
    }
    // The longest challenge lasts 5 s, so 6 s is enough for each of them.
    void ListenToAnswer() {
        ASSERT_TRUE(app.RunUntil([&] { return control->answering(); }, 6));
    }
    void Answer(bool right) {
        const QuizOptions& options = *control->_OptionsManager;
        // The option after the right one, wrapping round the four: 3 leads to 0.
        const int pick = right ? options.correctPick : (options.correctPick + 1) % 4;
        ASSERT_TRUE(app.Tap("QuizOption" + std::to_string(pick)));
    }
    // After the sixth round the panel comes instead of another choice, so either one ends the
    // wait. The limit of 4 s covers the 3 s reveal.
    void ToNextChoice() {
        ASSERT_TRUE(app.RunUntil([&] { return app.IsActive("RoundIntro") || PanelShown(); }, 4));
    }
    bool PanelShown() const { return overlay->_GameOverOBJ->activeInHierarchy(); }
    AudioPlayer& A() { return *listen->mPlayers[0]; }
    AudioPlayer& B() { return *listen->mPlayers[1]; }
    float Alpha(int k) { return control->_ChallOBJs[size_t(k)]->get<OpacityGroup>()->alpha; }
    float MarkerX(RectTransform* marker) { return marker->anchoredPosition().x; }

    Control* control = nullptr;
    Listen* listen = nullptr;
};

// BonusFor takes the seconds left of 20, not those gone by, and drops the fraction: 12.34 s after
// opening, 7.66 s are left, which is 76 points. At 19.99 s the remaining tenth of a point already
// counts as 0.
TEST(MusicChallengeBonus, FallsFrom200ByTenASecond) {
    struct Case {
        float sinceOpen;
        int bonus;
    } cases[] = {{0, 200}, {0.05f, 199}, {12.34f, 76}, {19.99f, 0}, {20, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(Control::BonusFor(20 - c.sinceOpen), c.bonus) << c.sinceOpen;
}

TEST_F(MusicChallenge, SixRoundsUseEachChallengeOnceThenThePanel) {
    Open();
    StartGame();
    std::set<int> songs;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(*app.Text("RoundTxt"), "ROUND " + std::to_string(round + 1));
        // The score header shows the points of the rounds before.
        EXPECT_EQ(overlay->_TxtScoreHeader->text, std::to_string(control->_SCORE));
        for (int k = 0; k < 6; ++k) {
            // Challenges are picked in the order 0 to 5, so in round 2 exactly 0 and 1 are used:
            // dimmed to 0.3 and not interactable.
            const bool used = k < round;
            EXPECT_FLOAT_EQ(Alpha(k), used ? 0.3f : 1.0f) << k;
            EXPECT_EQ(control->_ChallOBJs[size_t(k)]->get<Button>()->interactable, !used) << k;
        }
        if (round > 0) {
            // A used challenge is refused: the choice stays open.
            ASSERT_TRUE(app.Tap("Challenge0"));
            EXPECT_TRUE(app.IsActive("RoundIntro"));
        }
        // The round's song is settled before a challenge is picked, so it can be read while the
        // choice is still open.
        songs.insert(control->roundSong());
        Pick(round);
        EXPECT_FALSE(control->answering());
        ListenToAnswer();
        EXPECT_TRUE(app.IsActive("AnswerContainer"));
        const int before = control->_SCORE;
        Answer(true);
        ToNextChoice();
        // At ten points a second, 195 allows half a second between the options opening and the
        // tap.
        EXPECT_GE(control->_SCORE - before, 195);
        EXPECT_LE(control->_SCORE - before, 200);
    }
    // Six rounds must bring six different songs.
    EXPECT_EQ(songs.size(), 6u);
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(control->gamesOver(), 1);
    EXPECT_LE(control->_SCORE, 1200);
    EXPECT_FALSE(app.IsActive("PlayUI"));

    // A new game: all six available again, the score back to 0.
    control->MakeANewGame();
    // MakeANewGame has to undo both signs of a used challenge, the dimming and the disabled
    // button, besides the score.
    EXPECT_EQ(control->_SCORE, 0);
    for (int k = 0; k < 6; ++k) {
        EXPECT_FLOAT_EQ(Alpha(k), 1.0f) << k;
        EXPECT_TRUE(control->_ChallOBJs[size_t(k)]->get<Button>()->interactable) << k;
    }
}

TEST_F(MusicChallenge, TheBonusFallsWhileAnsweringAndAWrongAnswerScoresNothing) {
    Open();
    StartGame();
    Pick(0);
    ListenToAnswer();
    EXPECT_EQ(control->_BonusPoint, 200);
    EXPECT_FLOAT_EQ(control->_FillBonus->fillAmount, 1.0f);
    app.Seconds(5);
    // Five seconds cost 50 of the 200 points; the tolerance of 1 allows for where the frame falls.
    EXPECT_NEAR(control->_BonusPoint, 150, 1);
    EXPECT_EQ(*app.Text("txtBonusPoint"), std::to_string(control->_BonusPoint));
    // 15 of the 20 seconds are left, which is 0.75 of the bar.
    EXPECT_NEAR(control->_FillBonus->fillAmount, 0.75f, 0.01f);
    Answer(false);
    // The reveal: the song from its start, then the next choice 3 s later with nothing scored.
    EXPECT_TRUE(A().IsPlaying());
    EXPECT_FLOAT_EQ(A().pitch(), 1);
    EXPECT_LT(A().time(), 0.1);
    // The bonus as it stood at the answer; a second later it must be unchanged, though the reveal
    // is still running.
    const int frozen = control->_BonusPoint;
    const double answered = app.engine().time();
    app.Seconds(1);
    EXPECT_EQ(control->_BonusPoint, frozen) << "the countdown stops with the answer";
    ToNextChoice();
    // The answer was timed before the extra second above, so the 3 s cover the whole reveal.
    EXPECT_NEAR(app.engine().time() - answered, 3, 0.05);
    EXPECT_EQ(control->_SCORE, 0);
    EXPECT_EQ(control->roundCount, 1);
    EXPECT_FALSE(A().IsPlaying());

    // Past 20 s the bonus keeps its last value: 0.
    Pick(1);
    ListenToAnswer();
    // One second past the end of the bonus: the countdown has switched itself off, but the
    // question stays open and can still be answered.
    app.Seconds(21);
    EXPECT_FALSE(control->countingDownBonus);
    EXPECT_EQ(control->_BonusPoint, 0);
    // A right answer adds the bonus, here 0, so the score stays at 0.
    Answer(true);
    ToNextChoice();
    EXPECT_EQ(control->_SCORE, 0);
}

TEST_F(MusicChallenge, SnippetAndFastStartsStayInTheirRangeOverManySeeds) {
    Open();
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        for (int k : {0, 1}) {
            // Gives the two challenges different seeds: seed 1 becomes 7 for the snippet and 8 for
            // the fast one.
            app.engine().random().Seed(seed * 7 + uint32_t(k));
            // A new game makes the challenge available again, so the same one can be picked for
            // every seed.
            control->MakeANewGame();
            PickNow(k);
            const float s = listen->_PointOfStartMusic;
            EXPECT_GE(s, 0.0f);
            // The start must leave room within 10 s for what is heard. The snippet uses 1 s, so it
            // starts at 9 at the latest; the fast one plays 2 s at triple speed, which uses 6 s of
            // the song, so 4 is its limit.
            EXPECT_LE(s, k == 0 ? 9.0f : 4.0f);
            EXPECT_NEAR(A().time(), s, 1e-3);
            EXPECT_FLOAT_EQ(A().pitch(), k == 0 ? 1.0f : 3.0f);
            EXPECT_FLOAT_EQ(A().volume(), 1.0f);
            EXPECT_FALSE(B().IsPlaying());
            // The marker bar is drawn at 30 units a second, so a start at 4 s puts the marker at
            // 120.
            EXPECT_FLOAT_EQ(MarkerX(k == 0 ? listen->C0_ActiveBack : listen->C1_ActiveBack),
                            30 * s);
        }
    }
}

TEST_F(MusicChallenge, EachChallengePlaysItsWayAndFillsItsBar) {
    Open();
    // What one challenge must do with the two players. An aTime of -1 stands for a random start,
    // which is not compared here; bTime and bVolume count only where b is true.
    struct Case {
        int k;
        float seconds;
        double aTime, aPitch, aVolume;
        bool b;
        double bTime, bVolume;
        std::vector<Image*> fills;
    };
    // Built after Open because it takes the fill images from listen. In challenge 2 the players
    // start at 0 and 10 and run towards each other; in 3 both leave from 5 in opposite directions;
    // in 4 a single player runs backwards from 10.
    const std::vector<Case> cases = {
        {0, 1, -1, 1, 1, false, 0, 0, {listen->C0_Fill}},
        {1, 2, -1, 3, 1, false, 0, 0, {listen->C1_Fill}},
        {2, 5, 0, 1, 0.4, true, 10, 0.6, {listen->C2_Forth, listen->C2_Back}},
        {3, 5, 5, 1, 0.4, true, 5, 0.6, {listen->C3_Forth, listen->C3_Back}},
        {4, 5, 10, -1, 1, false, 0, 0, {listen->C4_Fill}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.k);
        control->MakeANewGame();
        PickNow(c.k);
        // Only the picked challenge's container may show, also after the other challenges have
        // been on screen.
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(listen->_CContainers[size_t(i)]->activeSelf(), i == c.k) << i;
        if (c.aTime >= 0) {
            EXPECT_NEAR(A().time(), c.aTime, 1e-3);
        }
        EXPECT_FLOAT_EQ(A().pitch(), float(c.aPitch));
        EXPECT_FLOAT_EQ(A().volume(), float(c.aVolume));
        EXPECT_EQ(B().IsPlaying(), c.b);
        if (c.b) {
            EXPECT_NEAR(B().time(), c.bTime, 1e-3);
            // Wherever the second player takes part, it plays backwards at normal speed.
            EXPECT_FLOAT_EQ(B().pitch(), -1);
            EXPECT_FLOAT_EQ(B().volume(), float(c.bVolume));
        }
        for (Image* f : c.fills) EXPECT_FLOAT_EQ(f->fillAmount, 0);
        const double picked = app.engine().time();
        // At half of the challenge's time each of its bars must be half full, which ties the fill
        // to the challenge's own length.
        app.Seconds(c.seconds / 2);
        for (Image* f : c.fills) EXPECT_NEAR(f->fillAmount, 0.5f, 0.03f);
        ListenToAnswer();
        EXPECT_NEAR(app.engine().time() - picked, c.seconds, 0.05);
        EXPECT_FALSE(A().IsPlaying());
        EXPECT_FALSE(B().IsPlaying());
        // The reveal keeps the volume the challenge left.
        Answer(true);
        // Challenges 2 and 3 leave the first player at 0.4, and the reveal is heard at that level.
        EXPECT_FLOAT_EQ(A().volume(), float(c.aVolume));
    }
}

TEST_F(MusicChallenge, FragmentsAreSixDifferentSecondsEachFadedInFromItsSecond) {
    Open();
    Mixer& mixer = app.engine().service<Mixer>();
    // The comparison below turns a second of the song straight into a sample index, which holds
    // only if the mixer runs at the clips' rate.
    ASSERT_EQ(mixer.sampleRate(), testsongs::kRate);
    const int rate = testsongs::kRate;
    // The length of the mixer's fade in sample frames.
    const int fade = int(std::lround(Mixer::kFadeSeconds * rate));
    for (uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        app.engine().random().Seed(seed);
        control->MakeANewGame();
        // The last game's final fragment stops in the next mix; let its fade-out pass first.
        app.Frames(2);
        const double picked = app.engine().time();
        PickNow(5);
        const ClipRef clip = A().clip();
        ASSERT_TRUE(clip);
        std::vector<float> heard;
        // Whether the first player was playing one frame earlier; a change from silent to playing
        // marks the start of a fragment.
        bool was = false;
        while (!control->answering()) {
            const bool now = A().IsPlaying();
            if (now && !was) {
                // This fragment's start is still waiting in the mixer: the next samples are its
                // first, rising from silence (no click) to the clip's own from its second.
                const int at = int(std::lround(listen->fragmentStarts().back() * rate));
                // Room for three fade lengths of stereo output, two values a frame: one length for
                // the rise and two at full level.
                std::vector<float> out(size_t(3 * fade) * 2);
                mixer.Render(out.data(), 3 * fade);
                // The first sample may have at most one step of the fade, the clip's value divided
                // by the fade length; the small addition covers float rounding.
                EXPECT_LE(std::fabs(out[0]), std::fabs(clip->data()[at]) / float(fade) + 1e-6f);
                // Once the fade is over the output must equal the clip sample for sample. Index 2
                // * k picks the first channel of frame k, while the clip holds one value a frame.
                for (int k = fade; k < 3 * fade; ++k)
                    ASSERT_FLOAT_EQ(out[size_t(2 * k)], clip->data()[at + k]) << k;
                heard.push_back(listen->fragmentStarts().back());
            }
            // Updated after the check, so each fragment is rendered and recorded once, on its
            // first frame.
            was = now;
            app.Frames(1);
            // Stops the loop if the fragments never give way to the answer; they should take about
            // 3.5 s.
            ASSERT_LT(app.engine().time() - picked, 5);
        }
        EXPECT_NEAR(app.engine().time() - picked, 3.5, 0.1);
        ASSERT_EQ(heard.size(), 6u);
        // A set drops repeats, so six entries mean that no second is played twice.
        EXPECT_EQ(std::set<float>(heard.begin(), heard.end()).size(), 6u);
        for (size_t i = 0; i < 6; ++i) {
            // What was heard must agree, in order, with the seconds the game drew and with the
            // markers: a fragment from second 4 has its marker at 120.
            EXPECT_EQ(heard[i], float(listen->C5_Array[i]));
            EXPECT_FLOAT_EQ(MarkerX(listen->C5_Backs[i]), 30.0f * heard[i]);
            EXPECT_FLOAT_EQ(listen->C5_Fill[i]->fillAmount, 1.0f);
        }
        EXPECT_EQ(listen->C5_Counter, 6);
    }
}

TEST_F(MusicChallenge, ShortClipsPlayWhatTheyHave) {
    Open(20, 0);  // 3 to 7.75 s
    StartGame();
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        // Read before the pick, while the round's song is already known; the check for a negative
        // number keeps it from being used as a song index.
        const double length =
            control->roundSong() >= 0 ? testsongs::SongLength(control->roundSong()) : 0;
        Pick(k);
        // The challenges' fixed starts, 5 and 10 s, can lie beyond such a clip, so the positions
        // have to be brought within its length.
        EXPECT_LE(A().time(), length + 1e-3);
        EXPECT_LE(B().time(), length + 1e-3);
        // The fragments are exempt because they play with pauses between them, so the player may
        // be silent at this moment.
        EXPECT_TRUE(A().IsPlaying() || k == 5);
        // Half a second must remain after a fragment's start: in a 3 s clip the latest start is
        // 2.5.
        for (float s : listen->fragmentStarts()) EXPECT_LE(s, length - 0.5 + 1e-3);
        ListenToAnswer();
        Answer(true);
        ToNextChoice();
    }
    // The panel comes only after six completed rounds, so no challenge got stuck on a short clip.
    EXPECT_TRUE(PanelShown());
}

}  // namespace
