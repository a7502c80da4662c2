#pragma once
// The number inside an identifier such as a group id.
#include <optional>
#include <string_view>

class UTIL_Numbers {
public:
    // Digits right after the first run of ASCII letters ("gr005" -> 5, "12ab34" -> 34); 0 when
    // there is none or the digits do not fit in an int.
    static int ExtractIntFromAString(std::string_view theSTRING);
    // Decimal text as an int, the way a decimal parse of text reads it: white space around
    // it and one leading sign are accepted; nothing else, and nothing outside the int range.
    static std::optional<int> ParseDecimalInt(std::string_view text);
};
