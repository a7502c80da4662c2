// A map code of the sequence path puzzle: the reader that keeps bad boards off the screen,
// with the log line's cut of the code. A code that is read must describe a board that fits:
// lanes, columns, no two blocks of a lane on one column, no more blocks than options.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "games/puzzle/sequence/SequenceMap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view code(reinterpret_cast<const char*>(data), size);
    (void)sequence::MapCodeForLog(code);
    const int options = size > 0 ? 1 + data[0] % 10 : 8;
    for (int maxBlocks : {8, options}) {
        const sequence::MapCode map =
            sequence::ReadMapCode(code, sequence::kLanes, sequence::kColumns, maxBlocks);
        if (!map.ok()) {
            if (!map.blocks.empty()) std::abort();
            continue;
        }
        if (map.blocks.empty() || int(map.blocks.size()) > maxBlocks) std::abort();
        unsigned taken[sequence::kLanes] = {};
        for (const sequence::MapBlock& b : map.blocks) {
            if (b.lane < 0 || b.lane >= sequence::kLanes || b.spot.start < 0 || b.spot.length < 1 ||
                b.spot.start + b.spot.length > sequence::kColumns)
                std::abort();
            const unsigned span = ((1u << b.spot.length) - 1) << b.spot.start;
            if (taken[b.lane] & span) std::abort();
            taken[b.lane] |= span;
            const auto again = sequence::ReadBlockText(b.text);
            if (!again || again->start != b.spot.start || again->length != b.spot.length)
                std::abort();
        }
    }
    return 0;
}
