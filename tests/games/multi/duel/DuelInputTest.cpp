// The duel is fair: the option buttons fire as a finger goes down, each finger on its own, so
// the first touch-down decides the round whatever happens after it; and the keys of a desktop
// play it as well as the fingers.
#include "DuelKit.h"

using namespace eng;

namespace {

using DuelFairness = DuelTest;

TEST_F(DuelFairness, TheFirstTouchDownWinsThoughItLiftsLast) {
    BothReady();
    ToQuestion();
    const Vec2 a = At(0, Right(0)), b = At(1, Right(1));
    app.Press(0, a);  // finger A, held
    app.Frames(2);
    app.Press(1, b);  // finger B taps two frames later
    app.Frames(1);
    app.Release(1, b);
    app.Frames(10);
    app.Release(0, a);
    app.Frames(1);
    EXPECT_EQ(duel->_PScores, (std::array<int, 2>{1, 0}));
    EXPECT_EQ(duel->roundsDecided(), 1);
    EXPECT_TRUE(Player(1)._AnswerableLock->activeInHierarchy());
    // The late panel shows no marks: its tap never counted.
    for (int k = 0; k < 4; ++k) {
        EXPECT_FALSE(Player(1)._OCrorrect[size_t(k)]->activeSelf()) << k;
        EXPECT_FALSE(Player(1)._OWrong[size_t(k)]->activeSelf()) << k;
    }
}

TEST_F(DuelFairness, AFingerRestingOnTheScreenDoesNotDelayTheOtherPlayersTap) {
    BothReady();
    ToQuestion();
    // Where a resting finger may be: on the far panel's question text, on the middle line,
    // on a panel's header.
    for (const char* resting : {"QuestionText", "VsBadge", "PlayerBadge"}) {
        SCOPED_TRACE(resting);
        const auto rest = app.CentreOf(resting);
        ASSERT_TRUE(rest);
        app.Press(0, *rest);
        app.Frames(3);
        const int before = duel->roundsDecided();
        app.Press(1, At(0, Right(0)));
        app.Frames(1);  // decided in the frame of the touch-down, not at the release
        EXPECT_EQ(duel->roundsDecided(), before + 1);
        app.Release(1, At(0, Right(0)));
        app.Release(0, *rest);
        app.Frames(1);
        ToQuestion();
    }
    EXPECT_EQ(duel->_PScores[0], 3);
}

// Both touch down in the same frame: one decision, for the touch delivered first.
TEST_F(DuelFairness, TwoTouchDownsInOneFrameDecideTheRoundOnceForTheFirstDelivered) {
    for (int first : {0, 1, 0}) {
        SCOPED_TRACE(first);
        duel->LetStartANewGame();
        app.Frames(1);
        BothReady();
        ToQuestion();
        const Vec2 pa = At(first, Right(first)), pb = At(1 - first, Right(1 - first));
        app.Press(0, pa);
        app.Press(1, pb);
        app.Frames(1);
        app.Release(0, pa);
        app.Release(1, pb);
        app.Frames(1);
        EXPECT_EQ(duel->roundsDecided(), 1);
        EXPECT_EQ(duel->_PScores[size_t(first)], 1);
        EXPECT_EQ(duel->_PScores[size_t(1 - first)], 0);
        EXPECT_FALSE(Player(1 - first)._OCrorrect[size_t(Right(1 - first))]->activeSelf());
        EXPECT_TRUE(Player(first)._OCrorrect[size_t(Right(first))]->activeSelf());
    }
}

using DuelKeys = DuelTest;

TEST_F(DuelKeys, SpaceAndEnterGetReadyAndEachPlayersDigitsAnswerForThem) {
    // No touch screen here: the keys are on the panels.
    EXPECT_TRUE(app.IsActive("ReadyKey0"));
    EXPECT_EQ(*app.Text("ReadyKey1"), "or press ENTER");
    app.PressKey(Key::Space);
    EXPECT_TRUE(duel->uReady[0]);
    app.PressKey(Key::Space);
    EXPECT_FALSE(duel->uReady[0]);
    app.PressKey(Key::Space);
    app.PressKey(Key::Return);
    ASSERT_TRUE(duel->countingToNextQuestion);
    ToQuestion();
    EXPECT_EQ(Player(0)._ONames.size(), 4u);
    EXPECT_EQ(*app.Text("P0LetterText"), "1");

    const Key p0[] = {Key::Digit1, Key::Digit2, Key::Digit3, Key::Digit4};
    const Key p1[] = {Key::Digit7, Key::Digit8, Key::Digit9, Key::Digit0};
    app.PressKey(p1[Right(1)]);  // player 2 right
    EXPECT_EQ(duel->_PScores, (std::array<int, 2>{0, 1}));
    app.PressKey(p0[Right(0)]);  // too late: ignored
    EXPECT_EQ(duel->roundsDecided(), 1);

    ASSERT_TRUE(app.RunUntil([&] { return duel->canAnswer; }, 5));
    app.PressKey(p0[Wrong(0)]);  // player 1 wrong: the point to player 2
    EXPECT_EQ(duel->_PScores, (std::array<int, 2>{0, 2}));
    EXPECT_TRUE(Player(0)._OWrong[size_t(Wrong(0))]->activeSelf());

    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(app.RunUntil([&] { return duel->canAnswer; }, 5));
        app.PressKey(p1[Right(1)]);
    }
    ASSERT_TRUE(app.RunUntil([&] { return duel->winner() == 1; }, 3));
    EXPECT_TRUE(app.IsActive("NewGameKey1"));
    app.PressKey(Key::Return);  // a new game
    EXPECT_TRUE(app.IsActive("Pregame"));
    EXPECT_EQ(duel->_PScores, (std::array<int, 2>{0, 0}));
}

}  // namespace
