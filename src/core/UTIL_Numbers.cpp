#include "core/UTIL_Numbers.h"

#include <charconv>
#include <regex>
#include <string>

int UTIL_Numbers::ExtractIntFromAString(std::string_view theSTRING) {
    static const std::regex kLettersThenDigits("([a-zA-Z]+)(\\d+)");
    std::match_results<std::string_view::const_iterator> m;
    if (!std::regex_search(theSTRING.begin(), theSTRING.end(), m, kLettersThenDigits)) return 0;
    const auto digits = m[2];
    int v = 0;
    auto [end, ec] = std::from_chars(&*digits.first, &*digits.first + digits.length(), v);
    if (ec != std::errc() || end != &*digits.first + digits.length()) return 0;
    return v;
}
