// The map-code reader and the scoring table: codes the board can show and those it refuses
// (with the reason), every built-in map, and the accuracy bonus by the share of right names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/puzzle/sequence/GameSequence_Control.h"
#include "games/puzzle/sequence/SequenceMap.h"

using namespace sequence;

namespace {

// Writes each block as lane:start+length followed by a space, in stored order, so one string
// comparison checks order, places and lengths together. Expected strings need the trailing space
// too.
std::string Blocks(const MapCode& map) {
    std::string out;
    for (const MapBlock& b : map.blocks)
        out += std::to_string(b.lane) + ":" + std::to_string(b.spot.start) + "+" +
               std::to_string(b.spot.length) + " ";
    return out;
}

TEST(SequenceMapCode, ReadsBlocksInMapOrderNotByColumn) {
    const MapCode map = ReadMapCode("0_1_BL_2_3_LINE_1_1_LINE_0_3_BL_3_3_LINE_2_1_BL_4_2_LINE_3_1");
    // An assertion that stops the test, because a refused map holds no blocks and the index 4 used
    // below would be out of range.
    ASSERT_TRUE(map.ok()) << map.error;
    EXPECT_EQ(Blocks(map), "0:0+1 0:2+3 1:1+1 2:0+3 2:3+3 3:2+1 3:4+2 4:3+1 ");
    // The index runs on across lanes: two blocks in lane 0, one in lane 1 and the first of lane 2
    // come before it, so 4 is lane 2's second block.
    EXPECT_EQ(map.blocks[4].text, "3_3");
    // Within a lane the written order stands, even right to left.
    EXPECT_EQ(Blocks(ReadMapCode("4_2_BL_0_1")), "0:4+2 0:0+1 ");
    // Fewer lanes than the board leave the rest empty.
    EXPECT_EQ(Blocks(ReadMapCode("0_6_LINE_5_1")), "0:0+6 1:5+1 ");
}

TEST(SequenceMapCode, RefusesWhatTheBoardCannotShowAndSaysWhy) {
    const struct {
        const char* code;
        const char* reason;  // a part of the error text
    } cases[] = {
        {"0_1_LINE_0_1_LINE_0_1_LINE_0_1_LINE_0_1_LINE_0_1", "6 lanes, the board has 5"},
        {"0_1_LINE__LINE_0_1", "lane 1 is empty"},
        {"", "lane 0 is empty"},
        {"0_1_BL_", "is not start_length (lane 0, block 1)"},
        {"a_1", "is not start_length"},
        {"0_x", "is not start_length"},
        {"0_1_2", "is not start_length"},
        {"-1_2", "is not start_length"},
        {" 1_2", "is not start_length"},
        {"0_", "is not start_length"},
        {"3", "is not start_length"},
        {"99999999999_1", "is not start_length"},
        {"6_1", "start 6 outside 0-5"},
        {"0_1_LINE_2_5", "length 5 from column 2 runs past column 6 (lane 1, block 0)"},
        {"0_0", "length 0"},
        {"0_2_BL_1_2", "column 1 already holds a block of this lane (lane 0, block 1)"},
        {"0_1_BL_1_1_BL_2_1_LINE_0_1_BL_1_1_BL_2_1_LINE_0_1_BL_1_1_BL_2_1",
         "more blocks than the 8 options"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const MapCode map = ReadMapCode(c.code);
        EXPECT_FALSE(map.ok());
        // Only a part of the message is matched, so a case may leave out the lane and block
        // position where that is not its point.
        EXPECT_NE(map.error.find(c.reason), std::string::npos) << map.error;
        // A refusal keeps nothing, even when earlier blocks were good: "0_2_BL_1_2" fails at block
        // 1, and block 0 is dropped with it.
        EXPECT_TRUE(map.blocks.empty());
    }
    // The option count is the reader's limit, not a fixed eight.
    EXPECT_TRUE(ReadMapCode("0_1_BL_1_1_LINE_2_1", kLanes, kColumns, 3).ok());
    // The limit is inclusive and counts blocks over all lanes: three pass above, while two in each
    // of two lanes make four and are refused.
    EXPECT_FALSE(ReadMapCode("0_1_BL_1_1_LINE_2_1_BL_3_1", kLanes, kColumns, 3).ok());
}

TEST(SequenceMapCode, EveryBuiltInMapIsReadableWithItsLevelsBlockCount) {
    const GameSequence_Control control;
    // The count also proves that the map was read, since a refused one would give 0.
    EXPECT_EQ(ReadMapCode(control.libMapLevel1).blocks.size(), 5u);
    ASSERT_EQ(control.libMapLevel2.size(), 4u);
    for (const std::string& code : control.libMapLevel2) {
        const MapCode map = ReadMapCode(code);
        EXPECT_TRUE(map.ok()) << code << ": " << map.error;
        EXPECT_EQ(map.blocks.size(), 6u) << code;
    }
    ASSERT_EQ(control.libMapLevel3.size(), 5u);
    for (const std::string& code : control.libMapLevel3) {
        const MapCode map = ReadMapCode(code);
        EXPECT_TRUE(map.ok()) << code << ": " << map.error;
        // Eight is also the reader's default option limit, so one more block in a level-3 map
        // would get it refused.
        EXPECT_EQ(map.blocks.size(), 8u) << code;
    }
}

TEST(SequenceMapCode, LogLinesKeepTheCodeShortAndPrintable) {
    EXPECT_EQ(MapCodeForLog("0_1"), "0_1");
    // The limit counts kept characters only; the three dots come on top, making 13 here.
    EXPECT_EQ(MapCodeForLog(std::string(200, '7'), 10), "7777777777...");
    // The explicit length takes exactly five bytes; the newline, 0x01 and 0xff each turn into one
    // question mark.
    EXPECT_EQ(MapCodeForLog(std::string("0\n_\x01\xff", 5)), "0?_??");
}

// Steps do not add up: 7 of 8 (87.5 %) and 5 of 6 (about 83 %) both pay 12, 4 of 8 (50 %) pays 8,
// and only a full score pays 20.
TEST(SequenceScoring, TheAccuracyBonusPaysTheHighestStepReached) {
    const GameSequence_Control control;
    const struct {
        int correct, blocks, bonus;
    } cases[] = {{8, 8, 20}, {5, 5, 20}, {7, 8, 12}, {5, 6, 12}, {4, 8, 8}, {3, 6, 8},
                 {2, 6, 3},  {1, 8, 1},  {1, 6, 1},  {0, 8, 0},  {0, 5, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(control.BonusForAccuracy(c.correct, c.blocks), c.bonus)
            << c.correct << "/" << c.blocks;
}

}  // namespace
