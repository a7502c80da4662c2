// The sequence board drawn by the real SDL renderer (offscreen driver or Xvfb): naming, with a
// name held over the block it highlights while the cursor sweeps, and the check under way with
// its marks. Each picture must be the window's size and show a real screen.
//
// FANGAME_SHOT_DIR=<folder> keeps the pictures there; otherwise they go to a temporary folder
// that is removed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/puzzle/sequence/GameSequence_Block.h"
#include "games/puzzle/sequence/GameSequence_Control.h"
#include "games/puzzle/sequence/GameSequence_Option.h"
#include "platform/ui/UiQuery.h"
#include "support/Legibility.h"
#include "support/MusicGameScene.h"
#include "support/ScreenTest.h"

namespace {

using SequenceScreenshots = ScreenTest;

TEST_F(SequenceScreenshots, NamingWithANameHeldOverABlockAndTheCheck) {
    auto* game = testsongs::StartOnTestSongs<GameSequence_Control>(engine, tmp.path(), 24, 1, 1);
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(RunUntil([&] { return game->naming(); }, 120));
    // A level-3 board shows the sequencer best: the right-Control shortcut skips there.
    for (int r = 0; r < 5; ++r) {
        engine.input().KeyPress(eng::Key::RightControl);
        Frames(1);
        engine.input().KeyRelease(eng::Key::RightControl);
        ASSERT_TRUE(RunUntil([&] { return game->naming(); }, 30));
    }
    ASSERT_EQ(game->_PlayingBlocks.size(), 8u);

    // Three names placed, the sweep running, the fourth name held over its block.
    for (size_t i = 0; i < 3; ++i) {
        GameSequence_Block& block = *game->_PlayingBlocks[i];
        for (GameSequence_Option* option : game->_AvaiOptions)
            if (option->object().activeSelf() && option->name() == block.myCorrectName) {
                block.ChangeMyStatus(true, option->name());
                option->object().SetActive(false);
                break;
            }
    }
    Tap("SequencePlay");
    Frames(150);
    GameSequence_Block& target = *game->_PlayingBlocks[3];
    GameSequence_Option* held = nullptr;
    for (GameSequence_Option* option : game->_AvaiOptions)
        if (option->object().activeSelf()) held = option;
    ASSERT_NE(held, nullptr);
    const eng::Vec2 from = eng::ui::ScreenCentreOf(held->object());
    const eng::Vec2 to = eng::ui::ScreenCentreOf(target.object());
    engine.input().Press(from);
    Frames(1);
    for (int s = 1; s <= 16; ++s) {
        engine.input().Move(from + (to - from) * (float(s) / 16));
        Frames(1);
    }
    ASSERT_TRUE(RunUntil([&] { return target.imTouching; }, 10));
    Shot("sequence_naming", 4);
    EXPECT_EQ(test::TextsUnder12Px(engine), std::vector<std::string>{});
    engine.input().Release(to);
    Frames(1);
    ASSERT_TRUE(target.imNamed);

    // Every other block named (one of them wrongly), submitted, a few blocks into the check.
    const std::string wrong = game->_PlayingBlocks[4]->myCorrectName;
    for (size_t i = 4; i < game->_PlayingBlocks.size(); ++i) {
        GameSequence_Block& block = *game->_PlayingBlocks[i];
        block.ChangeMyStatus(true, i == 5 ? wrong : block.myCorrectName);
    }
    for (GameSequence_Option* option : game->_AvaiOptions) option->object().SetActive(false);
    Tap("SubmitButton");
    ASSERT_TRUE(game->checking());
    ASSERT_TRUE(RunUntil([&] { return game->checkingBlock() >= 6; }, 60 * 16));
    Shot("sequence_check", 20);
    EXPECT_EQ(test::TextsUnder12Px(engine), std::vector<std::string>{});
}

}  // namespace
