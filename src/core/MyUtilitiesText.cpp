// Text, number and random helpers of MyUtilities.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>

#include "core/MyUtilities.h"
#include "core/RandomizeGlobal.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Random.h"
#include "platform/ui/Canvas.h"

// Splits at \n, \r or \r\n. Blank lines are kept as empty strings, but a break at the very end
// adds no extra line: "a\r\n\nb\n" gives "a", "" and "b".
std::vector<std::string> MyUtilities::ExtractListFromTxt(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\n' && c != '\r') continue;
        lines.emplace_back(text.substr(start, i - start));
        // Steps over the second half of a \r\n pair, which would otherwise count as another break
        // and add an empty line.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

// The separator is matched as a whole string, not as a set of characters. Empty pieces are kept,
// so "a,,b" split at "," gives "a", "" and "b", and the result holds at least one piece even for
// empty text.
std::vector<std::string> MyUtilities::GetStringArrayBySplitAString(std::string_view theSTRING,
                                                                   std::string_view splChars) {
    std::vector<std::string> pieces;
    // An empty separator would be found at `start` again and again without moving it, and the loop
    // below would not end.
    if (splChars.empty()) {
        pieces.emplace_back(theSTRING);
        return pieces;
    }
    size_t start = 0;
    for (;;) {
        const size_t at = theSTRING.find(splChars, start);
        if (at == std::string_view::npos) break;
        pieces.emplace_back(theSTRING.substr(start, at - start));
        start = at + splChars.size();
    }
    pieces.emplace_back(theSTRING.substr(start));
    return pieces;
}

std::vector<std::string> MyUtilities::GetListStringFromAnArray(
    const std::vector<std::string>& sArray) {
    return sArray;
}

std::vector<std::string> MyUtilities::GetStringArrayFromAList(
    const std::vector<std::string>& oriList) {
    return oriList;
}

std::string MyUtilities::GetDateTextFromNums(int nMonth, int nDay) {
    static const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Guards the index into kMonths; a month outside 1 to 12 gives empty text.
    if (nMonth < 1 || nMonth > 12) return {};
    const char* suffix = "th";
    switch (std::abs(nDay % 10)) {
        case 1:
            suffix = "st";
            break;
        case 2:
            suffix = "nd";
            break;
        case 3:
            suffix = "rd";
            break;
        default:
            break;
    }
    return std::string(kMonths[nMonth - 1]) + " " + std::to_string(nDay) + suffix;
}

// Fills up with zeros on the left to thePad characters: 7 with a pad of 3 gives "007". A number
// that is already longer is not cut, so 1234 stays "1234".
std::string MyUtilities::StringFromANumber(int theNumber, int thePad) {
    std::string s = std::to_string(theNumber);
    if (thePad > int(s.size())) s.insert(0, size_t(thePad) - s.size(), '0');
    return s;
}

// Adds only the brace that is missing at either end, so text already in braces comes back
// unchanged and empty text becomes "{}". The content between them is not checked.
std::string MyUtilities::PutInJSonformatQuote(const std::string& ipString) {
    std::string s;
    if (ipString.empty() || ipString.front() != '{') s.push_back('{');
    s += ipString;
    if (ipString.empty() || ipString.back() != '}') s.push_back('}');
    return s;
}

float MyUtilities::AFloatToCeil(float aValue, int aDigits) {
    // Single precision on purpose: 1.1f * 10 is exactly 11 in float, so 1.1 stays 1.1
    // (in double it would become 1.2).
    const float factor = std::pow(10.0f, float(aDigits));
    const float scaled = aValue * factor;
    return std::ceil(scaled) / factor;
}

bool MyUtilities::ChanceByPercentage(int _Possibility, eng::Random& random) {
    return random.Range(0, 100) < _Possibility;
}

bool MyUtilities::ChanceByPercentage(int _Possibility) {
    if (eng::Engine* e = eng::Engine::Current())
        return ChanceByPercentage(_Possibility, e->random());
    static eng::Random fallback;  // no engine (tools): a generator of our own
    return ChanceByPercentage(_Possibility, fallback);
}

// Scales the screen so that its height becomes referenceHeight and the width keeps the aspect
// ratio: 1080 x 1920 pixels with a reference of 1280 divide by 1.5 and give 720 x 1280.
eng::Vec2 MyUtilities::GetUIScreenSize(eng::Vec2 screenPixels, float referenceHeight) {
    const float w = screenPixels.x, h = screenPixels.y;
    // Each of the three ends up in a divisor below, so a zero in one of them gives a zero size.
    if (referenceHeight == 0.0f || h == 0.0f || w == 0.0f) return {0, 0};
    const float width = w / (h / referenceHeight);
    return {width, width * h / w};
}

// The correct answer comes first, as the SetUpAnswers methods expect, followed by at most oAMOUNT
// - 1 others. A short list gives fewer options, and the correct answer is returned even when
// oAMOUNT is 0.
std::vector<std::string> MyUtilities::MakeQuizOptionsFromList(
    const std::string& theCORRECT, const std::vector<std::string>& theLIB, int oAMOUNT) {
    std::vector<std::string> wrong;
    wrong.reserve(theLIB.size());
    // Drops every copy of the correct answer, so it cannot also turn up as a wrong option.
    for (const auto& s : theLIB)
        if (s != theCORRECT) wrong.push_back(s);
    // Shuffled before the cut below, so the wrong options are a random choice from the whole list
    // and not its first entries.
    wrong = RandomizeGlobal::ShuffleListString(wrong, 2);
    std::vector<std::string> result{theCORRECT};
    // The subtraction is made only above 1, because a negative result would turn into a huge
    // size_t. The minimum keeps the copied range inside `wrong`.
    const size_t more = oAMOUNT > 1 ? std::min(size_t(oAMOUNT - 1), wrong.size()) : 0;
    result.insert(result.end(), wrong.begin(), wrong.begin() + long(more));
    return result;
}

eng::Vec2 MyUtilities::GetUIScreenSize(const eng::Canvas& cvs) {
    return GetUIScreenSize(cvs.screenSize(), eng::Canvas::kReference.y);
}
