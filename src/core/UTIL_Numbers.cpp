/*
 * Reads ints out of text in two ways. ExtractIntFromAString searches loosely inside an identifier
 * and answers 0 on failure, while ParseDecimalInt needs the whole text to be a number and answers
 * with an empty optional. Both use from_chars, which ignores the locale and reports overflow.
 */
#include "core/UTIL_Numbers.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <regex>
#include <string>

int UTIL_Numbers::ExtractIntFromAString(std::string_view theSTRING) {
    // Compiled once. Letters must touch the digits, so in "ab-cd12" the search passes over "ab"
    // and yields 12.
    static const std::regex kLettersThenDigits("([a-zA-Z]+)(\\d+)");
    std::match_results<std::string_view::const_iterator> m;
    if (!std::regex_search(theSTRING.begin(), theSTRING.end(), m, kLettersThenDigits)) return 0;
    const auto digits = m[2];
    int v = 0;
    // from_chars wants plain pointers. The group holds at least one digit, so its first character
    // can be dereferenced; the end is reached by adding the length.
    auto [end, ec] = std::from_chars(&*digits.first, &*digits.first + digits.length(), v);
    if (ec != std::errc() || end != &*digits.first + digits.length()) return 0;
    return v;
}

std::optional<int> UTIL_Numbers::ParseDecimalInt(std::string_view text) {
    auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    // Digits only (from_chars would also take a second sign); 64 bits hold any int's digits.
    int64_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || text.front() == '-')
        return std::nullopt;
    // Negated while still 64 bits wide, so "-2147483648" passes although 2147483648 itself does
    // not fit in an int.
    if (negative) v = -v;
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(v);
}
