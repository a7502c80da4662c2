// The song duel drawn by the real SDL renderer (offscreen driver or Xvfb): the ready screen
// with one player ready, a question open and just decided (the far panel locked), and a win.
//
// FANGAME_SHOT_DIR=<folder> keeps the pictures there; otherwise they go to a temporary folder
// that is removed.
#include <gtest/gtest.h>

#include <string>

#include "games/multi/duel/MultiSong_Control.h"
#include "games/multi/duel/MultiSong_Player.h"
#include "platform/storage/Bundle.h"
#include "support/MusicGameScene.h"
#include "support/ScreenTest.h"
#include "support/SongsBundle.h"

namespace {

using SongDuelScreenshots = ScreenTest;

TEST_F(SongDuelScreenshots, ReadyQuestionAndWin) {
    auto* started = testsongs::StartOnTestSongs<MultiSong_Control>(engine, tmp.path(), 8, 3, 0);
    ASSERT_NE(started, nullptr);
    auto& duel = *started;
    ASSERT_TRUE(RunUntil([&] { return duel.ready(); }, 120));
    engine.random().Seed(11);

    Tap("ReadyButton1");
    Shot("song_duel_ready", 30);

    Tap("ReadyButton0");
    ASSERT_TRUE(RunUntil([&] { return duel.canAnswer; }, 400));
    // Player 1 has two points and player 2 one; player 1 answers this one right.
    duel._PScores = {2, 1};
    duel._PLAYERs[0]->DisplayThePoints(2);
    duel._PLAYERs[1]->DisplayThePoints(1);
    Shot("song_duel_question", 10);
    Tap("P0QuizOption" + std::to_string(duel._PLAYERs[0]->_CorrectCHOICE));
    Shot("song_duel_answered", 10);

    // One point from the win: the next right answer ends the game.
    duel._PScores = {4, 3};
    duel._PLAYERs[1]->DisplayThePoints(3);
    ASSERT_TRUE(RunUntil([&] { return duel.canAnswer; }, 400));
    Tap("P0QuizOption" + std::to_string(duel._PLAYERs[0]->_CorrectCHOICE));
    ASSERT_TRUE(RunUntil([&] { return duel.winner() == 0; }, 200));
    Shot("song_duel_win", 30);
}

}  // namespace
