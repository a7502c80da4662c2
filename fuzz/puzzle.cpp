// A downloaded puzzle text: the check that keeps web pages out, and the split into stage
// lines the loader makes.
#include <cstdint>
#include <string_view>

#include "content/ContentChecks.h"
#include "core/MyUtilities.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!content::CheckPuzzleText(text).empty()) return 0;
    for (const std::string& line : MyUtilities::ExtractListFromTxt(text))
        (void)MyUtilities::GetStringArrayBySplitAString(line, "_MV_");
    (void)content::CheckBundleStart(text);
    return 0;
}
