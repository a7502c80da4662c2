#pragma once
// Map codes of the sequence path puzzle: one text per round's board. Lanes are joined by
// "_LINE_", the blocks of a lane by "_BL_", and a block is "start_length" in whole columns:
//
//   "0_2_LINE_1_2_BL_3_3"   lane 0: columns 0-1; lane 1: column 1, then columns 3-5
//
// The blocks' order in the code (lane 0's in written order, then lane 1's, ...) is the order
// the round names and checks them. The reader refuses a code the board cannot show, with the
// reason, so a bad map never reaches the board.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sequence {

inline const std::string _SPL_Line = "_LINE_";
inline const std::string _SPL_Block = "_BL_";

constexpr int kLanes = 5;
constexpr int kColumns = 6;

// One block text, "start_length": two whole decimal numbers and nothing else. Nothing when
// the text is not that (the board's limits are checked by ReadMapCode).
struct BlockText {
    int start = 0;
    int length = 0;
};
std::optional<BlockText> ReadBlockText(std::string_view text);

struct MapBlock {
    int lane = 0;
    BlockText spot;
    std::string text;  // the block's own text, as the code writes it
};

struct MapCode {
    std::vector<MapBlock> blocks;  // in map order
    std::string error;             // why the code was refused; empty when it was read
    bool ok() const { return error.empty(); }
};

// Reads a code for a board of `lanes` x `columns` with at most `maxBlocks` blocks (one name
// option per block). Refused: more lanes than the board, an empty lane or block, a block that
// is not two numbers, a start outside the board, a length below 1 or past the last column,
// two blocks of one lane over the same column, and more blocks than options.
MapCode ReadMapCode(std::string_view code, int lanes = kLanes, int columns = kColumns,
                    int maxBlocks = 8);

// The code cut for a log line: at most `most` bytes, "..." marking a cut.
std::string MapCodeForLog(std::string_view code, size_t most = 80);

}  // namespace sequence
