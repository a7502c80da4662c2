// The song duel played headless: readiness, the countdown, the questions on both panels, who
// gets the point, the song order over a whole game and the win.
#include <cmath>
#include <set>

#include "DuelKit.h"

using namespace eng;

namespace {

using SongDuel = DuelTest;

TEST_F(SongDuel, ReadyTogglesAndTheCountdownStartsOnlyWithBothReadyShowingThreeTwoOne) {
    EXPECT_TRUE(app.IsActive("Pregame"));
    EXPECT_FALSE(app.IsActive("PlayUI"));
    ASSERT_TRUE(app.Tap("ReadyButton0"));
    EXPECT_TRUE(app.IsActive("Ready0"));
    EXPECT_FALSE(app.IsActive("NotReady0"));
    // A second tap withdraws.
    ASSERT_TRUE(app.Tap("ReadyButton0"));
    EXPECT_FALSE(app.IsActive("Ready0"));
    EXPECT_TRUE(app.IsActive("NotReady0"));
    ASSERT_TRUE(app.Tap("ReadyButton1"));
    // One ready player must not be enough, however long the other waits; player 0 has withdrawn by
    // now.
    app.Seconds(1);
    EXPECT_FALSE(duel->countingToNextQuestion);
    EXPECT_TRUE(app.IsActive("Pregame"));

    // The countdown starts in the frame the second player gets ready.
    ASSERT_TRUE(app.Tap("ReadyButton0"));
    const double start = app.engine().time();
    // The end of the countdown is an absolute engine time, not a remaining duration.
    EXPECT_DOUBLE_EQ(duel->_PRPEnd, start + 3);
    EXPECT_TRUE(duel->countingToNextQuestion);
    EXPECT_TRUE(app.IsActive("PlayUI"));
    EXPECT_FALSE(app.IsActive("Pregame"));
    EXPECT_FALSE(duel->canAnswer);

    // Both panels count 3, 2, 1, a second each.
    std::set<std::string> seen;
    // Checks the text frame by frame until answering opens; at 1.4 s, for example, both panels
    // must read 2.
    while (!duel->canAnswer) {
        const double t = app.engine().time() - start;
        for (int p = 0; p < 2; ++p) {
            const std::string text = Player(p)._CDText->text;
            const std::string want = t < 1 ? "3" : t < 2 ? "2" : "1";
            ASSERT_EQ(text, want) << "player " << p << " at " << t << " s";
            seen.insert(text);
        }
        app.Frames(1);
        // Ends the loop with a failure if answering never opens.
        ASSERT_LT(app.engine().time() - start, 3.2);
    }
    // The loop compares only the frames it sees, so a countdown that ended early would pass it;
    // the set proves that each number appeared.
    EXPECT_EQ(seen, (std::set<std::string>{"3", "2", "1"}));
    EXPECT_NEAR(app.engine().time() - start, 3.0, 0.05);
}

TEST_F(SongDuel, BothPanelsShowTheSameNamesInTheirOwnOrderWhileTheSongLoops) {
    app.engine().random().Seed(5);
    BothReady();
    ToQuestion();
    // One set of names per panel: comparing sets ignores the order, which may differ between the
    // panels.
    std::set<std::string> shown[2];
    for (int p = 0; p < 2; ++p) {
        EXPECT_TRUE(app.IsActive("PlayHalf" + std::to_string(p)));
        EXPECT_FALSE(Player(p)._CTNPreparing->activeSelf());
        for (int k = 0; k < 4; ++k) shown[p].insert(Player(p)._ONames[size_t(k)]->text);
        // The index of the right option belongs to one panel, so it is looked up for each player;
        // the name behind it must be the current song's on both.
        EXPECT_EQ(Player(p)._ONames[size_t(Right(p))]->text, names[size_t(duel->currentSong())]);
    }
    // Four distinct names also mean that no option is shown twice.
    EXPECT_EQ(shown[0].size(), 4u);
    EXPECT_EQ(shown[0], shown[1]);
    EXPECT_TRUE(duel->mPlayers->IsPlaying());
    EXPECT_TRUE(duel->mPlayers->loop());
    // The song in the player is worked out from its clip's length, independently of the number the
    // duel reports.
    EXPECT_EQ(SongInPlayer(), duel->currentSong());
}

// Who gets the point: the tapper for a right answer, the opponent (who never tapped) for a
// wrong one. The other panel locks; the receiver's marks show the new score.
TEST_F(SongDuel, TheFirstAnswerDecidesTheRoundAndLocksTheOtherPanel) {
    struct Case {
        int tapper;
        bool right;
        int receiver;
    };
    // Both tappers with both outcomes: the receiver is the tapper when right and 1 - tapper when
    // wrong.
    for (const Case c :
         {Case{0, true, 0}, Case{0, false, 1}, Case{1, true, 1}, Case{1, false, 0}}) {
        SCOPED_TRACE(testing::Message()
                     << "player " << c.tapper << (c.right ? " right" : " wrong"));
        // Each case needs a fresh game, because the checks below expect a score of exactly 1 to 0
        // and a single round.
        duel->LetStartANewGame();
        app.Frames(1);
        BothReady();
        Answer(c.tapper, c.right);
        EXPECT_FALSE(duel->canAnswer);
        EXPECT_FALSE(duel->mPlayers->IsPlaying());
        EXPECT_EQ(duel->_PScores[size_t(c.receiver)], 1);
        EXPECT_EQ(duel->_PScores[size_t(1 - c.receiver)], 0);
        EXPECT_EQ(SoundPlaying(),
                  c.right ? SoundManager::Instance()->_Correct : SoundManager::Instance()->_Wrong1);
        EXPECT_TRUE(Player(1 - c.tapper)._AnswerableLock->activeInHierarchy());
        EXPECT_FALSE(Player(c.tapper)._AnswerableLock->activeInHierarchy());
        EXPECT_TRUE(Player(c.tapper)._OCrorrect[size_t(Right(c.tapper))]->activeSelf());
        // The right option is marked after either answer, but the wrong one gets its mark only
        // when it was the one tapped.
        EXPECT_EQ(Player(c.tapper)._OWrong[size_t(Wrong(c.tapper))]->activeSelf(), !c.right);
        for (int p = 0; p < 2; ++p)
            EXPECT_EQ(Player(p)._MyScoreDisplay[0]->activeSelf(), p == c.receiver) << p;
        // A tap on the locked panel and a second tap of the tapper change nothing.
        app.Tap(At(1 - c.tapper, Right(1 - c.tapper)));
        // Both late taps aim at right options, so if either were accepted it would add a point or
        // a round to the counts below.
        app.Tap(At(c.tapper, Right(c.tapper)));
        EXPECT_EQ(duel->roundsDecided(), 1);
        EXPECT_EQ(duel->_PScores[0] + duel->_PScores[1], 1);

        // A second with the new score, then the next countdown.
        const double answered = app.engine().time();
        AfterScore();
        EXPECT_TRUE(duel->countingToNextQuestion);
        // Measured from after the two ignored taps, hence the tolerance of 0.1 s around the
        // one-second pause.
        EXPECT_NEAR(app.engine().time() - answered, 1.0, 0.1);
        EXPECT_EQ(duel->_RoundCount, 1);
        EXPECT_FALSE(Player(1 - c.tapper)._CTNQuiz->activeSelf());
    }
}

// Every round gives one point to somebody, so the shortest game is 5 : 0 in five rounds and the
// longest 5 : 4 in nine.
TEST_F(SongDuel, AGameOfFiveMarksLastsFiveToNineRoundsAndEndsWithTheWin) {
    EXPECT_EQ(duel->thePointOfWinning, 5);
    std::set<int> lengths;
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        // The generator that the game uses also draws who answers and whether rightly, so the seed
        // fixes the whole course of a game.
        app.engine().random().Seed(seed);
        std::vector<int> songs;
        const int rounds = PlayOneGame(&songs);
        EXPECT_GE(rounds, 5);
        EXPECT_LE(rounds, 9);
        lengths.insert(rounds);
        // One song a round, no repeat until the 8 songs are all played.
        EXPECT_EQ(
            std::set<int>(songs.begin(), songs.begin() + std::min<size_t>(songs.size(), 8)).size(),
            std::min<size_t>(songs.size(), 8));

        // Players are numbered 0 and 1, so 1 - w is the loser.
        const int w = duel->winner(), l = 1 - w;
        EXPECT_EQ(duel->_PScores[size_t(w)], 5);
        EXPECT_LT(duel->_PScores[size_t(l)], 5);
        EXPECT_TRUE(Player(w)._CTNWon->activeInHierarchy());
        EXPECT_FALSE(Player(w)._CTNQuiz->activeSelf());
        // The loser's whole panel is switched off, while the winner's stays and swaps its quiz for
        // the win. The loser's note and final score are looked up by their own names, the score
        // reading for example 3 : 5.
        EXPECT_FALSE(Player(l).object().activeSelf());
        EXPECT_TRUE(app.IsActive("LoserNote" + std::to_string(l)));
        EXPECT_EQ(*app.Text("FinalScore" + std::to_string(l)),
                  std::to_string(duel->_PScores[size_t(l)]) + " : 5");
        EXPECT_EQ(SoundPlaying(), SoundManager::Instance()->_Applause);
    }
    // Without this the range check above could pass on games that all took the same number of
    // rounds.
    EXPECT_GE(lengths.size(), 2u) << "the seeds should give games of several lengths";
}

TEST_F(SongDuel, AfterTheWinNothingMoreHappensUntilANewGameAndTheInterstitialIsAskedFor) {
    AdsNetwork& ads = *AdsNetwork::Instance();
    // Requests are compared with this count, so any made before the game do not matter.
    const int before = ads.interstitialRequests();
    BothReady();
    // Player 0 answers right five times, the shortest way to a win, which leaves player 1 as the
    // loser whose panel must come back later.
    for (int i = 0; i < 5; ++i) {
        Answer(0, true);
        AfterScore();
    }
    ASSERT_EQ(duel->winner(), 0);
    app.Seconds(0.5f);
    EXPECT_EQ(ads.interstitialRequests(), before + 1);
    // Five seconds is longer than the score pause and the countdown together, so a round started
    // by mistake would show here.
    app.Seconds(5);
    EXPECT_FALSE(duel->countingToNextQuestion);
    EXPECT_FALSE(duel->canAnswer);
    EXPECT_EQ(duel->roundsDecided(), 5);

    ASSERT_TRUE(app.Tap("NewGameButton0"));
    EXPECT_TRUE(app.IsActive("Pregame"));
    EXPECT_FALSE(app.IsActive("PlayUI"));
    EXPECT_EQ(duel->_PScores, (std::array<int, 2>{0, 0}));
    EXPECT_EQ(duel->_RoundCount, 0);
    EXPECT_FALSE(duel->uReady[0] || duel->uReady[1]);
    EXPECT_TRUE(app.IsActive("NotReady0") && app.IsActive("NotReady1"));
    BothReady();
    ToQuestion();
    // Player 1 lost the game before and had the panel switched off; a new question must bring it
    // back and clear the winner's screen, the marks and the loser's note.
    EXPECT_TRUE(Player(1).object().activeSelf());
    EXPECT_FALSE(Player(0)._CTNWon->activeSelf());
    EXPECT_FALSE(Player(0)._MyScoreDisplay[0]->activeSelf());
    EXPECT_FALSE(app.IsActive("LoserNote1"));
}

// Runs the fixture's opening with 4 songs instead of 8, fewer than the nine rounds a game can
// take, but still enough for four different names on a panel.
class SmallLibrary : public DuelTest {
    void SetUp() override { Open(4); }
};

// Nine rounds on four songs: the shuffled order comes round again.
TEST_F(SmallLibrary, FourSongsPlayNineRounds) {
    BothReady();
    std::vector<int> songs;
    for (int round = 0; round < 9; ++round) {
        ToQuestion();
        songs.push_back(duel->currentSong());
        EXPECT_EQ(SongInPlayer(), duel->currentSong());
        // Rounds 0, 2, 4 and 6 give player 0 four points and rounds 1, 3, 5 and 7 give player 1
        // four. In round 8 player 0 answers wrong, so the fifth point goes to player 1.
        Answer(round % 2, round < 8);  // 4 : 4, then player 0's wrong answer
        AfterScore();
    }
    EXPECT_EQ(duel->winner(), 1);
    EXPECT_EQ(duel->roundsDecided(), 9);
    ASSERT_EQ(songs.size(), 9u);
    EXPECT_EQ(std::set<int>(songs.begin(), songs.begin() + 4).size(), 4u);
    // The order is repeated as it was, not shuffled again: round 4 plays the song of round 0, and
    // round 8 that of round 4.
    for (size_t i = 4; i < 9; ++i) EXPECT_EQ(songs[i], songs[i - 4]) << i;
}

}  // namespace
