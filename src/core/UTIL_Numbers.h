#pragma once
// The number inside an identifier such as a group id.
#include <string_view>

class UTIL_Numbers {
public:
    // Digits right after the first run of ASCII letters ("gr005" -> 5, "12ab34" -> 34); 0 when
    // there is none or the digits do not fit in an int.
    static int ExtractIntFromAString(std::string_view theSTRING);
};
