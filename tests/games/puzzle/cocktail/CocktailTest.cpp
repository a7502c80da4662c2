// The cocktail played headless: marking and its refusals, the check walking the list with its
// reveal colours and solo plays, the round bonus and hearts, the last heart lost mid-check,
// the next round, and a library too small to fill the options.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "economy/GameOver.h"
#include "games/puzzle/cocktail/GameCocktail_Control.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/headless/HeadlessApp.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "platform/system/Settings.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "shell/GlobalUIManager.h"
#include "support/MusicGameTest.h"
#include "support/SongsBundle.h"
#include "support/TempFolder.h"

using namespace eng;
using Cocktail = GameCocktail_Control;

namespace {

// Plays the song-mixing puzzle through its buttons, and calls the game's methods directly where a
// press has to reach the game whatever the screen shows. A test starts a seeded game, asks the
// fixture which options are in the mix, marks a chosen blend of right and wrong ones, submits, and
// reads the outcome from fields, colours, texts and audio players. The draw decides which options
// are right, so most expectations are worked out from the option list. Options are known by their
// place in that list, songs by clip length.
class CocktailGame : public testsongs::MusicGameTest<Cocktail, 1, 4> {
protected:
    void SetUp() override { Open(10); }

    // Returns once the mix is playing, since marks made earlier are refused. The seed comes first
    // so that the draw of songs and options repeats.
    void NewGame(uint32_t seed) {
        app.engine().random().Seed(seed);
        game->MakeANewGame();
        ASSERT_TRUE(app.RunUntil([&] { return game->_ImPlaying; }, 1));
    }
    // Compares names, because _CorrectNames follows the order of the players and the option list
    // has an order of its own.
    bool InMix(int k) const {
        const std::string& name = game->optionNames()[size_t(k)];
        return std::find(game->_CorrectNames.begin(), game->_CorrectNames.end(), name) !=
               game->_CorrectNames.end();
    }
    // The first `count` options in (or out of) the mix, in list order.
    std::vector<int> Options(bool inMix, int count) const {
        // The result is shorter than count when the list runs out: five names with three in the
        // mix hold just two outside it.
        std::vector<int> out;
        for (int k = 0; k < int(game->optionNames().size()) && int(out.size()) < count; ++k)
            if (InMix(k) == inMix) out.push_back(k);
        return out;
    }
    // A tap on a marked option takes the mark away, so the same call also serves for unmarking.
    void Mark(const std::vector<int>& ks) {
        for (int k : ks) ASSERT_TRUE(app.Tap("CocktailOption" + std::to_string(k))) << k;
    }
    int SongOf(const AudioPlayer& p) const {
        // A player without a clip counts as length -1, which leads to a negative index and so to
        // no song.
        const double len = p.clip() ? p.clip()->length() : -1;
        return int(std::lround((len - testsongs::kBaseLength) / testsongs::kLengthStep));
    }
    int HeartsShown() const {
        return int(std::count_if(game->_HeartBOJs.begin(), game->_HeartBOJs.end(),
                                 [](Object* h) { return h->activeSelf(); }));
    }
    bool Shown(int k) const { return game->_TickDot[size_t(k)]->object().activeSelf(); }
};

TEST_F(CocktailGame, MarkingTakesThreeAtMostAndOnlyWhileTheMixPlays) {
    // Starts the game without NewGame, which would wait until the mix plays and so miss the setup
    // stage that the next pick must hit.
    app.engine().random().Seed(3);
    game->MakeANewGame();
    game->UserPickASong(0);  // the round is still being set up
    EXPECT_TRUE(game->pickedByUser.empty());
    ASSERT_TRUE(app.RunUntil([&] { return game->_ImPlaying; }, 1));

    ASSERT_EQ(game->optionNames().size(), 8u);
    // A set drops repeats, so eight entries mean that no name is offered twice.
    EXPECT_EQ(std::set<std::string>(game->optionNames().begin(), game->optionNames().end()).size(),
              8u);
    for (int i = 0; i < 3; ++i) {
        // The mix is three players sounding at once, player i holding the song named by
        // _CorrectNames[i].
        const AudioPlayer& p = *game->mPlayers[size_t(i)];
        EXPECT_TRUE(p.IsPlaying());
        EXPECT_FLOAT_EQ(p.volume(), 0.4f);
        EXPECT_FALSE(p.loop());
        EXPECT_EQ(names[size_t(SongOf(p))], game->_CorrectNames[size_t(i)]);
    }
    EXPECT_TRUE(app.IsActive("PlayMixButton"));

    Mark({0, 1, 2});
    // The third mark replaces the play control with the submit button; dropping back to two marks
    // reverses that.
    EXPECT_EQ(game->status(), Cocktail::kStatusSubmit);
    EXPECT_TRUE(app.IsActive("SubmitButton"));
    EXPECT_FALSE(app.IsActive("PlayMixButton"));
    EXPECT_EQ(game->_DecorCirlce[1]->color, game->_backColors[Cocktail::kMarked]);

    Mark({3});  // a fourth is refused
    EXPECT_EQ(game->pickedByUser, (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(Shown(3));
    Mark({2});  // unmarking the third brings the play control back
    EXPECT_EQ(game->pickedByUser, (std::vector<int>{0, 1}));
    EXPECT_FALSE(Shown(2));
    EXPECT_EQ(game->_DecorLines[2]->color, game->_backColors[Cocktail::kIdle]);
    EXPECT_TRUE(app.IsActive("PlayMixButton"));
    Mark({3});
    // Marks are kept in the order they were made, and another option may take the freed place.
    EXPECT_EQ(game->pickedByUser, (std::vector<int>{0, 1, 3}));

    ASSERT_TRUE(app.Tap("SubmitButton"));
    EXPECT_TRUE(game->checking());
    EXPECT_TRUE(app.IsActive("CheckingButton"));
    for (const AudioPlayer* p : game->mPlayers) EXPECT_FALSE(p->IsPlaying());
    // Option 3 is marked and must stay so, option 4 is unmarked and must not be added; the direct
    // calls test the game's own refusal, not the buttons'.
    game->UserPickASong(3);  // no unmarking during the check
    game->UserPickASong(4);
    EXPECT_EQ(game->pickedByUser, (std::vector<int>{0, 1, 3}));
}

TEST_F(CocktailGame, TheCheckRevealsPlaysEveryMixedSongAndPaysByWhatWasFound) {
    // The bonus follows the right marks, 0, 1, 5 or 10 for none to three, and each wrong mark
    // costs one of five hearts: 1 right and 2 wrong pay 1 and leave 3.
    struct Case {
        int right, wrong, bonus, hearts;
    } cases[] = {{3, 0, 10, 5}, {2, 1, 5, 4}, {0, 3, 0, 2}, {1, 2, 1, 3}};
    int score = 0;
    uint32_t seed = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.right);
        NewGame(seed++);
        // Each case is a new game whose score starts at 0, so the score must equal this case's
        // bonus and not a running sum.
        score = 0;
        std::vector<int> picks = Options(true, c.right), wrong = Options(false, c.wrong);
        picks.insert(picks.end(), wrong.begin(), wrong.end());
        Mark(picks);
        const double submitted = app.engine().time();
        ASSERT_TRUE(app.Tap("SubmitButton"));

        // Which songs sound alone during the check, and for how long.
        std::vector<int> solo;
        int soloFrames = 0;
        ASSERT_TRUE(app.RunUntil(
            [&] {
                const AudioPlayer& p = *game->mPlayers[0];
                if (p.IsPlaying()) {
                    ++soloFrames;
                    // The condition runs frame by frame, so a song is added just when it differs
                    // from the last one. The mixed songs are all different, so two neighbours
                    // cannot merge into one entry.
                    if (solo.empty() || solo.back() != SongOf(p)) solo.push_back(SongOf(p));
                }
                // Solo plays go through player 0, so sound from either of the others would mean
                // the mix was still running.
                EXPECT_FALSE(game->mPlayers[1]->IsPlaying() || game->mPlayers[2]->IsPlaying());
                return game->resultShown();
            },
            30));
        const double took = app.engine().time() - submitted;
        // 0.5 s, 3 s per mixed song, 0.6 s per other option and 0.6 s more per wrong mark.
        EXPECT_NEAR(took, 0.5 + 3 * 3 + 0.6 * 5 + 0.6 * c.wrong, 0.15);
        // At 60 frames a second, three solos of 3 s make 540 frames.
        EXPECT_NEAR(soloFrames / 60.0, 9.0, 0.1);
        // Built by walking the options, because the check follows the list and not the order of
        // the players.
        std::vector<int> expected;
        for (int k = 0; k < 8; ++k)
            if (InMix(k))
                expected.push_back(
                    int(std::find(names.begin(), names.end(), game->optionNames()[size_t(k)]) -
                        names.begin()));
        EXPECT_EQ(solo, expected) << "every mixed song, in list order, marked or not";

        score += c.bonus;
        EXPECT_EQ(game->_SCORE, score);
        EXPECT_EQ(game->myLIVES, c.hearts);
        EXPECT_EQ(HeartsShown(), c.hearts);
        EXPECT_EQ(game->_RS_Found->text, std::to_string(c.right) + " / 3 found");
        EXPECT_EQ(game->_RS_Score->text, "score: +" + std::to_string(c.bonus));
        EXPECT_EQ(overlay->_TxtScoreHeader->text, std::to_string(score));
        EXPECT_TRUE(app.IsActive("CTNResult"));
        EXPECT_FALSE(app.IsActive("PlayUI"));
        // The colour tells whether a name is in the mix, the icon whether a mark on it was right.
        // With 2 right and 1 wrong, the missed song gets the in-mix colour and the plain tick,
        // while the wrong mark gets the other colour and the wrong tick.
        for (int k = 0; k < 8; ++k) {
            const bool picked = std::find(picks.begin(), picks.end(), k) != picks.end();
            const int colour = InMix(k) ? Cocktail::kInMix : Cocktail::kNotInMix;
            const int icon = !picked ? Cocktail::kTickPlain
                                     : (InMix(k) ? Cocktail::kTickRight : Cocktail::kTickWrong);
            EXPECT_TRUE(Shown(k)) << k;
            EXPECT_EQ(game->_DecorCirlce[size_t(k)]->color, game->_backColors[size_t(colour)]);
            EXPECT_EQ(game->_TickDot[size_t(k)]->color, game->_backColors[size_t(colour)]);
            EXPECT_EQ(game->_TickDot[size_t(k)]->picture, game->_iconForTick[size_t(icon)]);
        }
    }
}

TEST_F(CocktailGame, TheLastHeartLostMidCheckCountsTheRoundAndOpensTheGameOverPanelOnce) {
    NewGame(8);
    // Set after the start, because a new game hands out five hearts. With one left, the first
    // wrong mark ends the check.
    game->myLIVES = 1;
    const std::vector<int> right = Options(true, 3);
    const std::vector<int> out = Options(false, 5);
    // Two right marks and, on the last name out of the mix, one wrong.
    const int wrong = out.back();
    Mark({right[0], right[1], wrong});
    int foundBefore = 0;
    // Right marks count only if they stand before the wrong one in the list. With the mix at 1, 4
    // and 7 the wrong mark is 6 and both right marks count; with the mix at 5, 6 and 7 it is 4 and
    // neither does.
    for (int k : {right[0], right[1]}) foundBefore += k < wrong;
    // The usual bonus scale, indexed by the number found: 2 found pay 5. Two right marks never
    // reach the last entry.
    const int bonus = std::vector<int>{0, 1, 5, 10}[size_t(foundBefore)];

    ASSERT_TRUE(app.Tap("SubmitButton"));
    ASSERT_TRUE(app.RunUntil([&] { return game->resultShown(); }, 30));
    EXPECT_EQ(game->myLIVES, 0);
    EXPECT_EQ(HeartsShown(), 0);
    // The check stopped at the wrong mark: the names after it keep their marking colours.
    for (int k = wrong + 1; k < 8; ++k) {
        // Both colours are accepted, since a right mark below the stopping point keeps its marked
        // look.
        const Color c = game->_DecorCirlce[size_t(k)]->color;
        EXPECT_TRUE(c == game->_backColors[Cocktail::kIdle] ||
                    c == game->_backColors[Cocktail::kMarked])
            << k << " after " << wrong;
    }
    EXPECT_FALSE(overlay->_GameOverOBJ->activeInHierarchy()) << "the result comes first";
    EXPECT_EQ(game->_RS_Found->text, std::to_string(foundBefore) + " / 3 found");
    EXPECT_EQ(game->_SCORE, bonus);
    app.Frames(1);  // the card's look follows the result from its first frame on show
    EXPECT_EQ(*app.Text("ResultNextButton"), "SEE MY SCORE");

    ASSERT_TRUE(app.Tap("ResultNextButton"));
    EXPECT_EQ(game->gamesOver(), 1);
    EXPECT_TRUE(overlay->_GameOverOBJ->activeInHierarchy());
    // The text depends on the draw: if the wrong mark stands before both right ones, nothing was
    // found and there is no score to show.
    EXPECT_EQ(overlay->_GOverManager->_TXTScore->text,
              bonus > 0 ? "SCORE: " + std::to_string(bonus) : std::string("NO SCORE"));
    // Calls the method directly, as the button went away with the result. The frames that follow
    // give a delayed second panel time to show in the count.
    game->ClickResultNext();  // a second press of the gone result opens nothing
    app.Frames(5);
    EXPECT_EQ(game->gamesOver(), 1);

    ASSERT_TRUE(app.Tap("Replay"));
    ASSERT_TRUE(app.RunUntil([&] { return game->_ImPlaying; }, 1));
    // The hearts must return both in the count and on screen, undoing the single heart set above.
    EXPECT_EQ(game->myLIVES, 5);
    EXPECT_EQ(HeartsShown(), 5);
    EXPECT_EQ(game->_SCORE, 0);
}

// Five songs give three for the mix and two beside it, so three of the eight option rows stay
// empty.
class CocktailSmallLibrary : public CocktailGame {
protected:
    void SetUp() override { Open(5); }
};

TEST_F(CocktailSmallLibrary, ShowsTheNamesItHasAndTheOrderComesRound) {
    NewGame(12);
    // Copied, so that the comparison in the second round does not depend on what the game does
    // with its own list.
    const std::vector<int> order = game->rdSongOrder;
    ASSERT_EQ(game->optionNames().size(), 5u);
    EXPECT_EQ(std::set<std::string>(game->optionNames().begin(), game->optionNames().end()).size(),
              5u);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(game->_OptionRows[size_t(k)]->activeSelf(), k < 5) << k;
    // The row is switched off, so the pick goes straight to the method instead of through a tap.
    game->UserPickASong(6);  // an empty option takes no mark
    EXPECT_TRUE(game->pickedByUser.empty());

    Mark(Options(true, 3));
    ASSERT_TRUE(app.Tap("SubmitButton"));
    ASSERT_TRUE(app.RunUntil([&] { return game->resultShown(); }, 30));
    app.Frames(1);
    // All marks were right and no heart was lost, so the button offers another round instead of
    // the final score.
    EXPECT_EQ(*app.Text("ResultNextButton"), "NEXT ROUND");
    // The next round takes places 3 and 4 of the order and then, as (3 + 2) % 5 is 0, its first
    // song again.
    ASSERT_TRUE(app.Tap("ResultNextButton"));
    ASSERT_TRUE(app.RunUntil([&] { return game->_ImPlaying; }, 1));
    // The second round goes on in the same order and comes round to its start.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(game->_CorrectNames[size_t(i)], names[size_t(order[size_t((3 + i) % 5)])]);
    EXPECT_EQ(game->qCount, 1);
}

}  // namespace
