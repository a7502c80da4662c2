/*
 * Turns a map code into a checked list of blocks, or into an error with no blocks. ReadMapCode
 * splits the text into lanes, then blocks, has ReadBlockText parse each one, and tests it against
 * the board and the columns already taken in its lane. The first failure ends the reading, so the
 * error names the earliest problem found.
 */
#include "games/puzzle/sequence/SequenceMap.h"

#include <algorithm>
#include <bitset>

#include "core/MyUtilities.h"
#include "core/UTIL_Numbers.h"

namespace sequence {

namespace {

// A whole decimal number: digits only (no sign, no spaces), within the int range.
std::optional<int> WholeNumber(std::string_view text) {
    // The empty test is needed because all_of is true for an empty range.
    if (text.empty() ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return UTIL_Numbers::ParseDecimalInt(text);
}

std::string Where(size_t lane, size_t block) {
    return " (lane " + std::to_string(lane) + ", block " + std::to_string(block) + ")";
}

}  // namespace

std::optional<BlockText> ReadBlockText(std::string_view text) {
    // Exactly one underscore may appear: "1_2" passes, "12" and "1_2_3" do not. "3_" gets past
    // this test but fails on its empty length.
    const size_t cut = text.find('_');
    if (cut == std::string_view::npos || text.find('_', cut + 1) != std::string_view::npos)
        return std::nullopt;
    const auto start = WholeNumber(text.substr(0, cut));
    const auto length = WholeNumber(text.substr(cut + 1));
    if (!start || !length) return std::nullopt;
    return BlockText{*start, *length};
}

MapCode ReadMapCode(std::string_view code, int lanes, int columns, int maxBlocks) {
    MapCode map;
    // Lanes must be split first, since each lane's text still holds its block separators. Fewer
    // lanes than the board has are accepted.
    const std::vector<std::string> laneTexts =
        MyUtilities::GetStringArrayBySplitAString(code, _SPL_Line);
    if (int(laneTexts.size()) > lanes) {
        map.error =
            std::to_string(laneTexts.size()) + " lanes, the board has " + std::to_string(lanes);
        return map;
    }
    for (size_t l = 0; l < laneTexts.size(); ++l) {
        if (laneTexts[l].empty()) {
            map.error = "lane " + std::to_string(l) + " is empty";
            break;
        }
        // Fresh for each lane, so blocks in different lanes may share columns.
        std::bitset<64> taken;  // columns of this lane already under a block
        const std::vector<std::string> blockTexts =
            MyUtilities::GetStringArrayBySplitAString(laneTexts[l], _SPL_Block);
        for (size_t b = 0; b < blockTexts.size() && map.ok(); ++b) {
            const std::string& text = blockTexts[b];
            const std::optional<BlockText> spot = ReadBlockText(text);
            // The order matters: once start is known to lie on the board, columns - start is at
            // least 1, and comparing length with it avoids the overflow that start + length could
            // cause. With 6 columns, "4_3" fails because 3 > 2.
            if (!spot) {
                map.error = "\"" + MapCodeForLog(text, 24) + "\" is not start_length" + Where(l, b);
            } else if (spot->start < 0 || spot->start >= columns) {
                map.error = "start " + std::to_string(spot->start) + " outside 0-" +
                            std::to_string(columns - 1) + Where(l, b);
            } else if (spot->length < 1 || spot->length > columns - spot->start) {
                map.error = "length " + std::to_string(spot->length) + " from column " +
                            std::to_string(spot->start) + " runs past column " +
                            std::to_string(columns) + Where(l, b);
            } else if (int(map.blocks.size()) >= maxBlocks) {
                map.error = "more blocks than the " + std::to_string(maxBlocks) + " options";
            } else {
                // After "0_2" has taken columns 0 and 1, "1_1" is refused while "2_1" fits.
                for (int c = spot->start; c < spot->start + spot->length && map.ok(); ++c) {
                    if (c < int(taken.size()) && taken.test(size_t(c)))
                        map.error = "column " + std::to_string(c) +
                                    " already holds a block of this lane" + Where(l, b);
                    else if (c < int(taken.size()))
                        taken.set(size_t(c));
                }
                if (map.ok()) map.blocks.push_back({int(l), *spot, text});
            }
        }
        if (!map.ok()) break;
    }
    // Drops the blocks accepted before the failure, so a refused code never yields half a board.
    if (!map.ok()) map.blocks.clear();
    return map;
}

std::string MapCodeForLog(std::string_view code, size_t most) {
    const bool cut = code.size() > most;
    // The dots come on top of the limit: 30 bytes with a limit of 24 give 27. Each byte outside
    // printable ASCII becomes one "?", so a multi-byte character shows as several.
    std::string out(code.substr(0, cut ? most : code.size()));
    // Outside bytes stay out of the log as they are: only printable ASCII passes.
    for (char& c : out)
        if (c < 0x20 || c > 0x7e) c = '?';
    if (cut) out += "...";
    return out;
}

}  // namespace sequence
