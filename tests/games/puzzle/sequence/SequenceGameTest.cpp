// The sequence path puzzle played headless on a library of test songs: the maps of a game by
// level, the board built from a code, the sweep and the songs it plays (edges, the right end,
// overlapping blocks balanced and faded), naming by dragging through the app's pointers (the
// highlight, the glide home, a named block refusing a name, the tap that clears), submit, the
// check and its scoring, the hearts, ten rounds, the game-over panel, the right-Control
// shortcut, refused map codes and a library small enough to repeat names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "economy/GameOver.h"
#include "games/puzzle/sequence/GameSequence_Block.h"
#include "games/puzzle/sequence/GameSequence_Control.h"
#include "games/puzzle/sequence/GameSequence_Cursor.h"
#include "games/puzzle/sequence/GameSequence_Option.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/headless/HeadlessApp.h"
#include "platform/scene/Log.h"
#include "platform/scene/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiQuery.h"
#include "shell/GlobalUIManager.h"
#include "support/GameOverlay.h"
#include "support/MusicGameScene.h"

using namespace eng;
using Seq = GameSequence_Control;
using Block = GameSequence_Block;
using Option = GameSequence_Option;

namespace {

class SequenceBase : public ::testing::Test {
protected:
    TempFolder tmp;
    HeadlessApp app;
};

class SequenceGame : public test::WithGameOverlay<SequenceBase> {
protected:
    void SetUp() override {
        WithGameOverlay::SetUp();
        Open(10);
    }
    void Open(int songs) {
        game = testsongs::StartOnTestSongs<Seq>(app.engine(), tmp.path(), songs, 1, 1, &names);
        ASSERT_NE(game, nullptr);
        ASSERT_TRUE(app.RunUntil([&] { return game->ready() && game->naming(); }, 2));
    }
    // A new game whose first map is `code` (the level-1 map).
    void NewGameOn(const std::string& code) {
        game->libMapLevel1 = code;
        game->MakeANewGame();
        ASSERT_TRUE(app.RunUntil([&] { return game->naming(); }, 1));
    }
    Block& B(size_t i) { return *game->_PlayingBlocks.at(i); }
    static Vec2 Centre(const Object& o) { return ui::ScreenCentreOf(o); }
    // The board's point at x (board units from its left) in lane `lane`, in screen pixels.
    Vec2 BoardPoint(float x, int lane) {
        Vec2 corners[4];
        game->_RectOfBoard->GetWorldCorners(corners);
        const float laneH = (corners[1].y - corners[0].y) / 5;
        return {corners[0].x + x, corners[1].y - laneH * (float(lane) + 0.5f)};
    }
    // A shown option bearing `name` (the last one in the round's order with `last`).
    Option* Shown(const std::string& name, bool last = false) {
        Option* found = nullptr;
        for (Option* o : game->_AvaiOptions)
            if (o->object().activeSelf() && o->name() == name) {
                found = o;
                if (!last) break;
            }
        return found;
    }
    int ShownOptions() const {
        return int(std::count_if(game->_AvaiOptions.begin(), game->_AvaiOptions.end(),
                                 [](Option* o) { return o->object().activeSelf(); }));
    }
    // Press on the option, a path to `to` a frame a step, a short hover, the release.
    void DragTo(Option& option, Vec2 to, bool release = true) {
        const Vec2 from = Centre(option.object());
        app.Press(0, from);
        app.Frames(1);
        constexpr int kSteps = 12;
        for (int s = 1; s <= kSteps; ++s) {
            app.Move(0, from + (to - from) * (float(s) / kSteps));
            app.Frames(1);
        }
        app.Frames(3);
        if (!release) return;
        app.Release(0, to);
        app.Frames(1);
    }
    // Drags to block i the option with `name` (its right name unless told).
    void Name(size_t i, std::string name = {}) {
        if (name.empty()) name = B(i).myCorrectName;
        Option* option = Shown(name);
        ASSERT_NE(option, nullptr) << name;
        // A name still gliding home slides away from under the finger: wait for it.
        ASSERT_TRUE(app.RunUntil(
            [&] { return !app.engine().service<Tweens>().IsTweening(option->object()); }, 1));
        DragTo(*option, Centre(B(i).object()));
        ASSERT_TRUE(B(i).imNamed) << i;
        ASSERT_EQ(B(i).myDisplayName->text, name);
    }
    // Names every block right, submits and waits for the end of the check.
    void PlayRoundRight() {
        for (size_t i = 0; i < game->_PlayingBlocks.size(); ++i) Name(i);
        ASSERT_TRUE(app.Tap("SubmitButton"));
        ASSERT_TRUE(app.RunUntil([&] { return !game->checking(); }, 20));
    }
    void PressRightControl() {
        app.PressKey(Key::RightControl);
        ASSERT_TRUE(app.RunUntil([&] { return game->naming() || !game->gameRunning(); }, 1));
    }
    int HeartsShown() const {
        return int(std::count_if(game->_HeartBOJs.begin(), game->_HeartBOJs.end(),
                                 [](Object* h) { return h->activeSelf(); }));
    }
    GameOver& Panel() { return *ui->GameOverPanel(); }

    std::vector<std::string> names;
    Seq* game = nullptr;
};

TEST_F(SequenceGame, AGameTakesTheLevelOneMapThenEachLevelTwoAndLevelThreeMapOnce) {
    const Seq defaults;
    const std::set<std::string> level2(defaults.libMapLevel2.begin(), defaults.libMapLevel2.end());
    const std::set<std::string> level3(defaults.libMapLevel3.begin(), defaults.libMapLevel3.end());
    std::set<std::vector<std::string>> orders;
    for (int g = 0; g < 6; ++g) {
        game->MakeANewGame();
        const auto& maps = game->_MapINFOs;
        ASSERT_EQ(maps.size(), 10u);
        EXPECT_EQ(maps[0], defaults.libMapLevel1);
        EXPECT_EQ(std::set<std::string>(maps.begin() + 1, maps.begin() + 5), level2);
        EXPECT_EQ(std::set<std::string>(maps.begin() + 5, maps.end()), level3);
        orders.insert(maps);
    }
    EXPECT_GT(orders.size(), 1u) << "the maps are mixed anew every game";
}

TEST_F(SequenceGame, TheBoardIsBuiltFromTheCodeWithTheSongsInPermutationOrder) {
    NewGameOn("0_1_BL_2_3_LINE_1_1_LINE_0_3_BL_3_3_LINE_2_1_BL_4_2_LINE_3_1");
    EXPECT_EQ(app.Text("RoundTitle"), "~ ROUND 1 ~");
    ASSERT_EQ(game->_PlayingBlocks.size(), 8u);
    EXPECT_FLOAT_EQ(game->_SIZE_BlockWidth, 160);
    EXPECT_FLOAT_EQ(game->_SIZE_BlockHeight, 116);
    const struct {
        int lane, start, length;
    } spots[] = {{0, 0, 1}, {0, 2, 3}, {1, 1, 1}, {2, 0, 3},
                 {2, 3, 3}, {3, 2, 1}, {3, 4, 2}, {4, 3, 1}};
    std::set<std::string> blockNames;
    for (size_t i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        Block& b = B(i);
        EXPECT_EQ(b.object().name(), "BLOCK");
        EXPECT_EQ(b.object().parent(), &game->_MLanes[size_t(spots[i].lane)]->object());
        EXPECT_FLOAT_EQ(b.myStartX, 160.0f * float(spots[i].start));
        EXPECT_FLOAT_EQ(b.myEndX, 160.0f * float(spots[i].start + spots[i].length));
        EXPECT_EQ(b.object().get<RectTransform>()->size(),
                  (Vec2{160.0f * float(spots[i].length), 116}));
        // Song i of the round is the i-th of the game's song order.
        EXPECT_EQ(b.myCorrectName, names[size_t(game->_ArraySongRandomness[i])]);
        EXPECT_TRUE(b.editable);
        EXPECT_FALSE(b.imNamed);
        EXPECT_TRUE(b.qstMark->activeSelf());
        ASSERT_TRUE(b.mPLAYER->clip());
        EXPECT_NEAR(b.mPLAYER->clip()->length(),
                    testsongs::SongLength(game->_ArraySongRandomness[i]), 0.01);
        blockNames.insert(b.myCorrectName);
    }
    EXPECT_EQ(blockNames.size(), 8u);
    // The options: one per block, the round's names shuffled; no submit yet.
    ASSERT_EQ(game->_AvaiOptions.size(), 8u);
    std::set<std::string> optionNames;
    for (Option* o : game->_AvaiOptions) optionNames.insert(o->name());
    EXPECT_EQ(optionNames, blockNames);
    EXPECT_FALSE(app.IsActive("SubmitButton"));
    EXPECT_FLOAT_EQ(game->CursorX(), 0);

    // The next round goes on through the same song order, coming round at its end, and
    // hides the options its six blocks do not need.
    PressRightControl();
    ASSERT_EQ(game->_PlayingBlocks.size(), 6u);
    const int next[] = {8, 9, 0, 1, 2, 3};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(B(i).myCorrectName, names[size_t(game->_ArraySongRandomness[size_t(next[i])])]);
    EXPECT_EQ(ShownOptions(), 6);
    EXPECT_FALSE(app.IsActive("SongOption6"));
    EXPECT_FALSE(app.IsActive("SongOption7"));
}

TEST_F(SequenceGame, TheSweepPlaysTheBlocksUnderTheCursorBalancedAndStopsAtTheEnd) {
    // Lanes 0-2 overlap in column 0, lane 2 runs on through column 1, lane 3 is column 2.
    NewGameOn("0_1_LINE_0_1_LINE_0_2_LINE_2_1");
    auto volumes = [&] {
        std::vector<float> v;
        for (Block* b : game->_PlayingBlocks) v.push_back(b->Sounding() ? b->mPLAYER->volume() : 0);
        return v;
    };
    ASSERT_TRUE(app.Tap("SequencePlay"));
    EXPECT_TRUE(game->_IsPlayingMusic);
    app.Seconds(1);
    EXPECT_NEAR(game->CursorX(), 80, 2) << "the board's 960 units in 12 s";
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(B(i).Sounding()) << i;
        EXPECT_NEAR(B(i).mPLAYER->time(), game->CursorX() / 80, 0.05) << i;
        EXPECT_NEAR(B(i).mPLAYER->volume(), 1.0f / 3, 1e-4) << i;
    }
    EXPECT_FALSE(B(3).Sounding());

    // Past column 0 two blocks stop and the third fades back up within 0.1 s.
    ASSERT_TRUE(app.RunUntil([&] { return game->CursorX() > 160; }, 2));
    EXPECT_FALSE(B(0).Sounding());
    EXPECT_FALSE(B(1).Sounding());
    EXPECT_LT(B(2).mPLAYER->volume(), 1.0f);
    app.Seconds(Seq::kVolumeFadeSeconds);
    app.Frames(1);
    EXPECT_EQ(volumes(), (std::vector<float>{0, 0, 1, 0}));

    // Column 2: lane 3 starts at its own beginning, lane 2 has ended.
    ASSERT_TRUE(app.RunUntil([&] { return game->CursorX() > 330; }, 3));
    EXPECT_FALSE(B(2).Sounding());
    EXPECT_TRUE(B(3).Sounding());
    EXPECT_NEAR(B(3).mPLAYER->time(), (game->CursorX() - 320) / 80, 0.05);

    // The sweep stops itself at the right end; play from there starts again at 0.
    ASSERT_TRUE(app.RunUntil([&] { return !game->_IsPlayingMusic; }, 12));
    EXPECT_NEAR(app.engine().time(), 12 + 1.0 / 60 * 4, 0.2);
    EXPECT_FLOAT_EQ(game->CursorX(), 960);
    for (size_t i = 0; i < 4; ++i) EXPECT_FALSE(B(i).Sounding());
    ASSERT_TRUE(app.Tap("SequencePlay"));
    EXPECT_LT(game->CursorX(), 2);
    EXPECT_TRUE(B(0).Sounding());
    EXPECT_NEAR(B(0).mPLAYER->time(), 0, 0.05);
    ASSERT_TRUE(app.Tap("SequencePause"));
    EXPECT_FALSE(game->_IsPlayingMusic);
    for (size_t i = 0; i < 4; ++i) EXPECT_FALSE(B(i).Sounding());
}

TEST_F(SequenceGame, ACursorOnABlocksEdgePlaysItAndBlocksTogetherShareTheVolume) {
    // One column each (songs of 3 s or more outlast them): two in column 0, one in column 1.
    NewGameOn("0_1_LINE_0_1_LINE_1_1");
    auto& cursor = *game->_Cursor->object().get<GameSequence_Cursor>();
    const struct {
        float x;
        bool sounding[3];
        float volume;
    } cases[] = {
        {0, {true, true, false}, 0.5f},       // the two left edges
        {80, {true, true, false}, 0.5f},      // inside both
        {160, {true, true, true}, 1 / 3.0f},  // their right edges, the third's left edge
        {320, {false, false, true}, 1.0f},    // the third's right edge
        {321, {false, false, false}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        game->AllBlockToPause();
        cursor.ToNewAnchorPostion(c.x);
        game->LetsPlayMusic();
        game->AllBlockToPause();  // the sweep moves on no further
        app.Seconds(Seq::kVolumeFadeSeconds);
        game->LetsPlayMusic();
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(B(i).Sounding(), c.sounding[i]) << i;
            if (c.sounding[i]) {
                EXPECT_NEAR(B(i).mPLAYER->time(), (c.x - B(i).myStartX) / 80, 0.02) << i;
                EXPECT_NEAR(B(i).mPLAYER->volume(), c.volume, 1e-4) << i;
            }
        }
    }
}

TEST_F(SequenceGame, DraggingTheCursorPausesAndKeepsItOnTheBoard) {
    NewGameOn("0_3_LINE_3_3");
    ASSERT_TRUE(app.Tap("SequencePlay"));
    app.Seconds(0.5f);
    ASSERT_TRUE(B(0).Sounding());
    const Vec2 handle = *app.CentreOf("CursorHandle");
    app.Drag(handle, handle + Vec2{400, -30}, 8);
    EXPECT_FALSE(game->_IsPlayingMusic);
    EXPECT_FALSE(B(0).Sounding()) << "dragging plays nothing";
    EXPECT_NEAR(game->CursorX(), 40 + 400, 2);
    app.Drag(*app.CentreOf("CursorHandle"), handle + Vec2{2000, 0}, 8);
    EXPECT_FLOAT_EQ(game->CursorX(), 960);
    app.Drag(*app.CentreOf("CursorHandle"), handle + Vec2{-2000, 0}, 8);
    EXPECT_FLOAT_EQ(game->CursorX(), 0);
    app.Drag(*app.CentreOf("CursorHandle"), BoardPoint(600, 0) + Vec2{0, 400}, 8);
    ASSERT_TRUE(app.Tap("SequencePlay"));
    EXPECT_TRUE(B(1).Sounding()) << "playing resumes from the new place";
    EXPECT_NEAR(B(1).mPLAYER->time(), (600 - 480) / 80.0, 0.05);
}

TEST_F(SequenceGame, NamesAreDroppedOnBlocksClearedByATapAndGlideHomeFromNowhere) {
    NewGameOn("0_2_LINE_2_2_LINE_4_2");
    Option& first = *game->_AvaiOptions[0];
    Option& second = *game->_AvaiOptions[1];
    const Vec2 home = first.myOriginPostion;

    // Dropped on the empty end of a lane, the name glides home in 0.2 s.
    DragTo(first, BoardPoint(900, 0));
    EXPECT_TRUE(first.object().activeSelf());
    EXPECT_NE(first.object().get<RectTransform>()->anchoredPosition(), home);
    app.Seconds(Option::kGlideHomeSeconds + 0.05f);
    EXPECT_EQ(first.object().get<RectTransform>()->anchoredPosition(), home);
    for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(B(i).imNamed);

    // Held over a block it highlights it, off the block no more; dropped there it names it.
    DragTo(first, Centre(B(1).object()), false);
    EXPECT_TRUE(B(1).imTouching);
    EXPECT_TRUE(B(1).hiLight->activeSelf());
    EXPECT_EQ(game->TargetOfDraggName(), &B(1));
    app.Move(0, BoardPoint(900, 1));
    app.Frames(3);
    EXPECT_FALSE(B(1).hiLight->activeSelf());
    EXPECT_EQ(game->TargetOfDraggName(), nullptr);
    app.Move(0, Centre(B(1).object()));
    app.Frames(3);
    EXPECT_TRUE(B(1).hiLight->activeSelf());
    app.Release(0, Centre(B(1).object()));
    app.Frames(1);
    EXPECT_TRUE(B(1).imNamed);
    EXPECT_EQ(B(1).myDisplayName->text, first.name());
    EXPECT_FALSE(B(1).qstMark->activeSelf());
    EXPECT_FALSE(first.object().activeSelf());
    EXPECT_FALSE(B(1).hiLight->activeSelf());
    EXPECT_FALSE(B(1).imTouching);

    // A named block neither highlights nor takes a second name.
    DragTo(second, Centre(B(1).object()), false);
    EXPECT_FALSE(B(1).hiLight->activeSelf());
    app.Release(0, Centre(B(1).object()));
    app.Frames(1);
    EXPECT_EQ(B(1).myDisplayName->text, first.name());
    EXPECT_TRUE(second.object().activeSelf());
    app.Seconds(0.25f);

    // A tap clears it: its name is home again at once.
    ASSERT_TRUE(ui::IsShown(B(1).object()));
    app.Tap(Centre(B(1).object()));
    EXPECT_FALSE(B(1).imNamed);
    EXPECT_TRUE(B(1).qstMark->activeSelf());
    EXPECT_EQ(B(1).myDisplayName->text, "");
    EXPECT_TRUE(first.object().activeSelf());
    EXPECT_EQ(first.object().get<RectTransform>()->anchoredPosition(), home);
}

TEST_F(SequenceGame, SubmitShowsOnlyWhenAllAreNamedAndTapsAfterItDoNothing) {
    NewGameOn("0_2_LINE_2_2_LINE_4_2");
    Name(0);
    Name(1);
    EXPECT_FALSE(app.IsActive("SubmitButton"));
    Name(2);
    EXPECT_TRUE(app.IsActive("SubmitButton"));
    app.Tap(Centre(B(2).object()));
    EXPECT_FALSE(app.IsActive("SubmitButton"));
    Name(2);
    ASSERT_TRUE(app.Tap("SubmitButton"));
    EXPECT_TRUE(game->checking());
    EXPECT_FALSE(app.IsActive("SubmitButton"));
    EXPECT_FALSE(app.IsActive("CTNOptions"));
    EXPECT_FALSE(app.IsActive("CTNMusicControl"));
    EXPECT_FALSE(app.IsActive("Cursor"));
    EXPECT_TRUE(app.IsActive("CTNScoreCheck"));
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(B(i).editable);
        app.Tap(Centre(B(i).object()));
        EXPECT_TRUE(B(i).imNamed) << i;
    }
    game->ClickSubmit();  // a second submit starts no second check
    game->LetsPlayMusic();
    EXPECT_FALSE(game->_IsPlayingMusic);
}

TEST_F(SequenceGame, TheCheckPlaysEachBlockInMapOrderMarksItAndPays) {
    game->MakeANewGame();  // the level-1 map: five blocks
    ASSERT_TRUE(app.RunUntil([&] { return game->naming(); }, 1));
    ASSERT_EQ(game->_PlayingBlocks.size(), 5u);
    // Blocks 0 and 1 swap their names: 3 of 5 right, 60 %.
    Name(0, B(1).myCorrectName);
    Name(1, B(0).myCorrectName);
    for (size_t i = 2; i < 5; ++i) Name(i);
    const double submitted = app.engine().time();
    ASSERT_TRUE(app.Tap("SubmitButton"));
    std::vector<int> heard;  // the block sounding, frame by frame, at full volume alone
    ASSERT_TRUE(app.RunUntil(
        [&] {
            int sounding = -1, count = 0;
            for (size_t i = 0; i < 5; ++i)
                if (B(i).Sounding()) {
                    sounding = int(i);
                    ++count;
                    EXPECT_FLOAT_EQ(B(i).mPLAYER->volume(), 1);
                }
            EXPECT_LE(count, 1);
            if (sounding >= 0 && (heard.empty() || heard.back() != sounding))
                heard.push_back(sounding);
            return !game->checking();
        },
        20));
    EXPECT_EQ(heard, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_NEAR(app.engine().time() - submitted, 5 * 2 + 0.5, 0.1);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(B(i).signCorrect->activeSelf(), i >= 2) << i;
        EXPECT_EQ(B(i).signWrong->activeSelf(), i < 2) << i;
    }
    EXPECT_EQ(game->_SCORE, 3 * 5 + 8 + 20);
    EXPECT_EQ(ui->_TxtScoreHeader->text, "43");
    EXPECT_EQ(game->myLIVES, 3);
    EXPECT_EQ(HeartsShown(), 3);
    EXPECT_EQ(game->_TxtResultScore->text, "SCORE: +15");
    EXPECT_EQ(game->_TxtResultBonus->text, "3/5 CORRECT: +8\nROUND COMPLETION: +20");
    EXPECT_EQ(game->_ROUND, 1);
    EXPECT_TRUE(app.IsActive("NextRoundButton"));
    ASSERT_TRUE(app.Tap("NextRoundButton"));
    ASSERT_TRUE(app.RunUntil([&] { return game->naming(); }, 1));
    EXPECT_EQ(app.Text("RoundTitle"), "~ ROUND 2 ~");
    EXPECT_EQ(game->_PlayingBlocks.size(), 6u);
    EXPECT_EQ(HeartsShown(), 3) << "hearts carry across rounds";
}

TEST_F(SequenceGame, ALastWrongBlockTakingTheLastHeartEndsTheGameWithoutTheRoundsPay) {
    game->MakeANewGame();
    ASSERT_TRUE(app.RunUntil([&] { return game->naming(); }, 1));
    game->myLIVES = 2;
    for (size_t i = 0; i < 3; ++i) Name(i);
    Name(3, B(4).myCorrectName);
    Name(4, B(3).myCorrectName);
    ASSERT_TRUE(app.Tap("SubmitButton"));
    ASSERT_TRUE(app.RunUntil([&] { return game->gamesOver() == 1; }, 20));
    EXPECT_EQ(game->_SCORE, 15) << "no accuracy bonus, no completion points";
    EXPECT_EQ(game->_TxtResultBonus->text, "");
    EXPECT_FALSE(app.IsActive("PlayUI"));
    EXPECT_TRUE(app.IsActive("Game Over Manager"));
    EXPECT_EQ(Panel()._TXTScore->text, "SCORE: 15");
    EXPECT_FALSE(game->checking());
    for (size_t i = 0; i < 5; ++i) EXPECT_FALSE(B(i).Sounding());
    app.PressKey(Key::RightControl);  // the shortcut has no game to skip in
    app.Frames(2);
    EXPECT_FALSE(app.IsActive("PlayUI"));

    // Replay from the panel: a new game, hearts and score back.
    Panel().ClickReplayGame();
    ASSERT_TRUE(app.RunUntil([&] { return game->naming(); }, 2));
    EXPECT_EQ(game->_SCORE, 0);
    EXPECT_EQ(game->_ROUND, 0);
    EXPECT_EQ(HeartsShown(), 5);
    EXPECT_TRUE(app.IsActive("PlayUI"));
}

TEST_F(SequenceGame, APerfectGameOfTenRoundsScores745) {
    Open(24);  // enough songs that no round repeats one
    std::vector<int> blocks, scores;
    for (int r = 0; r < 10; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(app.Text("RoundTitle"), "~ ROUND " + std::to_string(r + 1) + " ~");
        blocks.push_back(int(game->_PlayingBlocks.size()));
        PlayRoundRight();
        scores.push_back(game->_SCORE);
        if (r < 9) {
            ASSERT_TRUE(app.IsActive("NextRoundButton"));
            ASSERT_TRUE(app.Tap("NextRoundButton"));
            ASSERT_TRUE(app.RunUntil([&] { return game->naming(); }, 1));
        }
    }
    EXPECT_EQ(blocks, (std::vector<int>{5, 6, 6, 6, 6, 8, 8, 8, 8, 8}));
    EXPECT_EQ(scores, (std::vector<int>{65, 135, 205, 275, 345, 425, 505, 585, 665, 745}));
    EXPECT_EQ(game->gamesOver(), 1);
    EXPECT_FALSE(app.IsActive("NextRoundButton"));
    EXPECT_EQ(Panel()._TXTScore->text, "SCORE: 745");
    EXPECT_EQ(Panel().lastStars(), 3);
    EXPECT_EQ(HeartsShown(), 5);
}

TEST_F(SequenceGame, RightControlSkipsARoundUnscoredUpToTheTenth) {
    Name(0);
    PressRightControl();
    EXPECT_EQ(game->_ROUND, 1);
    EXPECT_EQ(app.Text("RoundTitle"), "~ ROUND 2 ~");
    EXPECT_EQ(game->_PlayingBlocks.size(), 6u);
    EXPECT_EQ(game->_SCORE, 0);
    EXPECT_EQ(HeartsShown(), 5);
    for (Block* b : game->_PlayingBlocks) EXPECT_FALSE(b->imNamed);
    // Mid-check too: the check stops, nothing more is scored.
    for (size_t i = 0; i < 6; ++i) Name(i);
    ASSERT_TRUE(app.Tap("SubmitButton"));
    app.Seconds(2.5f);
    const int score = game->_SCORE;
    PressRightControl();
    EXPECT_FALSE(game->checking());
    EXPECT_EQ(game->_ROUND, 2);
    app.Seconds(3);
    EXPECT_EQ(game->_SCORE, score);
    while (game->_ROUND < 9) PressRightControl();
    EXPECT_EQ(game->_PlayingBlocks.size(), 8u);
    app.PressKey(Key::RightControl);
    app.Frames(2);
    EXPECT_EQ(game->_ROUND, 9) << "no round after the tenth";
    EXPECT_TRUE(game->naming());
}

TEST_F(SequenceGame, ARefusedMapIsLoggedByNameAndItsRoundTakesAnotherOfItsLevel) {
    std::vector<std::string> lines;
    const int observer =
        log::AddObserver([&](LogLevel, std::string_view tag, std::string_view text) {
            if (tag == "sequence") lines.emplace_back(text);
        });
    const Seq defaults;
    const std::set<std::string> level3(defaults.libMapLevel3.begin(), defaults.libMapLevel3.end());
    // Every level-3 place in turn holds the bad map, the tenth round included.
    for (int bad = 0; bad < 5; ++bad) {
        SCOPED_TRACE(bad);
        lines.clear();
        game->libMapLevel3 = defaults.libMapLevel3;
        game->libMapLevel3[size_t(bad)] = "0_1_LINE_7_1";
        game->MakeANewGame();
        const size_t round =
            size_t(std::find(game->libMapLevel3.begin(), game->libMapLevel3.end(), "0_1_LINE_7_1") -
                   game->libMapLevel3.begin()) +
            5;
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(
                      "map libMapLevel3[" + std::to_string(round - 5) +
                      "] \"0_1_LINE_7_1\" refused: start 7 outside 0-5 (lane 1, block 0); round " +
                      std::to_string(round + 1) + " takes \""),
                  std::string::npos)
            << lines[0];
        for (size_t r = 5; r < 10; ++r) EXPECT_TRUE(level3.count(game->_MapINFOs[r])) << r;
        while (game->_ROUND < int(round)) PressRightControl();
        EXPECT_EQ(game->_PlayingBlocks.size(), 8u);
        EXPECT_TRUE(game->naming());
    }
    // The level-1 map refused: the first round borrows a map, as no other level-1 map exists.
    game->libMapLevel3 = defaults.libMapLevel3;
    NewGameOn("0_1_LINE_");
    EXPECT_TRUE(game->naming());
    EXPECT_EQ(game->_PlayingBlocks.size(), 6u);
    // Nothing readable at all: the game ends at once, with its score.
    lines.clear();
    game->libMapLevel1 = "x";
    game->libMapLevel2.assign(4, "x");
    game->libMapLevel3.assign(5, "x");
    game->MakeANewGame();
    EXPECT_EQ(lines.size(), 10u);
    ASSERT_TRUE(app.RunUntil([&] { return game->gamesOver() == 1; }, 1));
    EXPECT_TRUE(app.IsActive("Game Over Manager"));
    log::RemoveObserver(observer);
}

TEST_F(SequenceGame, WithRepeatedNamesATapBringsBackTheHiddenNameSoSubmitIsReached) {
    Open(3);  // five blocks, three songs: two names come twice
    game->MakeANewGame();
    ASSERT_TRUE(app.RunUntil([&] { return game->naming(); }, 1));
    ASSERT_EQ(game->_PlayingBlocks.size(), 5u);
    const std::string twice = B(0).myCorrectName;
    ASSERT_EQ(B(3).myCorrectName, twice);
    // The later option of the name goes onto block 0; the earlier one stays shown.
    Option* later = Shown(twice, true);
    Option* earlier = Shown(twice);
    ASSERT_NE(later, earlier);
    DragTo(*later, Centre(B(0).object()));
    ASSERT_TRUE(B(0).imNamed);
    app.Tap(Centre(B(0).object()));
    EXPECT_TRUE(later->object().activeSelf());
    EXPECT_TRUE(earlier->object().activeSelf());
    EXPECT_EQ(ShownOptions(), 5);
    for (size_t i = 0; i < 5; ++i) Name(i);
    EXPECT_EQ(ShownOptions(), 0);
    EXPECT_TRUE(app.IsActive("SubmitButton"));
}

}  // namespace
