/*
 * Fixes the behaviour of the small text, number, random, quiz, date and canvas helpers, largely
 * through tables of inputs and expected results. Many rows are edge cases whose answers callers
 * may rely on, such as what an empty text or an unknown format gives. Shuffles and quiz options
 * vary between runs, so they are checked by what they contain and not by an exact order. The date
 * tests build their moments with At, and one of them replaces the clock shared through UtcMoment,
 * which it has to put back before it ends.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <optional>

#include <algorithm>
#include <chrono>
#include <set>

#include "core/MyContanst.h"
#include "core/MyUtilities.h"
#include "core/MyVari.h"
#include "core/RandomizeGlobal.h"
#include "core/UTIL_Numbers.h"
#include "core/UtcMoment.h"
#include "platform/scene/Random.h"

using Strings = std::vector<std::string>;

namespace {

// Midnight UTC of the given day plus hours and minutes; no local time zone enters into it.
UtcMoment::TimePoint At(int y, unsigned m, unsigned d, int hh = 0, int mm = 0) {
    using namespace std::chrono;
    return UtcMoment::TimePoint(sys_days{year{y} / month{m} / day{d}} + hours{hh} + minutes{mm});
}

// A carriage return followed by a newline is one break, while two of the same kind are two. A
// break closes its line and does not open another, so "a\rb\r" gives two lines, "\n" gives one
// empty line and an empty text gives none.
TEST(TextHelpers, LinesEndAtEveryKindOfBreak) {
    struct Case {
        std::string text;
        Strings lines;
    } cases[] = {
        {"x\r\ny\n\nz\n", {"x", "y", "", "z"}},
        {"", {}},
        {"a", {"a"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\rb", {"a", "", "b"}},
        {"\n", {""}},
        {"a\n\r\nb", {"a", "", "b"}},
        {"a\r\n\r\n", {"a", ""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MyUtilities::ExtractListFromTxt(c.text), c.lines) << "text: " << c.text;
}

// Unlike line reading, a separator at the end leaves an empty last piece, and an empty text gives
// one empty piece. Matching runs from the left without overlap: "aaa" cut at "aa" gives "" and
// "a". An empty separator cuts nothing.
TEST(TextHelpers, SplitCutsAtTheWholeSeparator) {
    struct Case {
        std::string text, sep;
        Strings pieces;
    } cases[] = {
        {"a_SPLIT_b_SPLIT_", "_SPLIT_", {"a", "b", ""}},
        {"_SPLIT_a", "_SPLIT_", {"", "a"}},
        {"a_SPLIT__SPLIT_b", "_SPLIT_", {"a", "", "b"}},
        {"a_S_P_b", "_SPLIT_", {"a_S_P_b"}},
        {"", "_SPLIT_", {""}},
        {"a,b", "", {"a,b"}},
        {"aaa", "aa", {"", "a"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MyUtilities::GetStringArrayBySplitAString(c.text, c.sep), c.pieces)
            << c.text << " / " << c.sep;
}

// Only the last digit counts, with no exception for the teens: 11 ends in 1 and gives 11st, 30
// ends in 0 and gives 30th. A month outside 1 to 12 gives an empty text.
TEST(TextHelpers, ShortDatesTakeTheSuffixOfTheLastDigit) {
    struct Case {
        int month, day;
        const char* text;
    } cases[] = {
        {1, 1, "Jan 1st"},    {1, 22, "Jan 22nd"}, {1, 23, "Jan 23rd"}, {1, 4, "Jan 4th"},
        {1, 11, "Jan 11st"},  {1, 12, "Jan 12nd"}, {1, 13, "Jan 13rd"}, {2, 10, "Feb 10th"},
        {12, 31, "Dec 31st"}, {6, 30, "Jun 30th"}, {0, 5, ""},          {13, 5, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MyUtilities::GetDateTextFromNums(c.month, c.day), c.text)
            << c.month << "/" << c.day;
}

// The pad is a least width, so 1234 padded to 3 keeps all its digits, and a width of zero or less
// adds nothing. Each brace is added only where it is missing: "{" gains just the closing one, "}"
// just the opening one.
TEST(TextHelpers, PaddingAndBraces) {
    struct Pad {
        int n, pad;
        const char* text;
    } pads[] = {{7, 3, "007"}, {1234, 3, "1234"}, {5, 0, "5"},
                {5, 1, "5"},   {0, 2, "00"},      {28, -4, "28"}};
    for (const auto& p : pads) EXPECT_EQ(MyUtilities::StringFromANumber(p.n, p.pad), p.text);

    struct Quote {
        const char* in;
        const char* out;
    } quotes[] = {{"{\"a\":1}", "{\"a\":1}"},
                  {"", "{}"},
                  {"\"a\":1", "{\"a\":1}"},
                  {"{", "{}"},
                  {"}", "{}"},
                  {"{x", "{x}"}};
    for (const auto& q : quotes) EXPECT_EQ(MyUtilities::PutInJSonformatQuote(q.in), q.out);
}

// The float 1.1 is slightly above 1.1. Times ten in single precision it rounds to exactly 11 and
// stays 1.1, but in double it remains just over 11 and would be raised to 12. Up means towards
// positive infinity, so -2.05 becomes -2.0.
TEST(TextHelpers, RoundsUpInSinglePrecision) {
    struct Case {
        float value;
        int digits;
        float expected;
    } cases[] = {
        {2.0f, 1, 2.0f}, {2.01f, 1, 2.1f},     {1.1f, 1, 1.1f},  // double maths would give 1.2
        {0.0f, 1, 0.0f}, {3.14159f, 2, 3.15f}, {-2.05f, 1, -2.0f}, {2.4f, 0, 3.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(MyUtilities::AFloatToCeil(c.value, c.digits), c.expected)
            << c.value << " to " << c.digits;
}

// Takes the first run of digits that follows some other character: "12ab34" gives 34, "x1y2" gives
// 1 and "123" gives nothing. The answer is 0 when there is no such run or it is too big for an
// int, so 0 alone does not prove that a number was found.
TEST(TextHelpers, NumberInAnIdentifier) {
    struct Case {
        const char* text;
        int n;
    } cases[] = {{"gr005", 5}, {"gr022", 22},     {"abc", 0}, {"gr", 0},
                 {"", 0},      {"12ab34", 34},    {"123", 0}, {"gr99999999999", 0},
                 {"x1y2", 1},  {"gr028_song", 28}};
    for (const auto& c : cases)
        EXPECT_EQ(UTIL_Numbers::ExtractIntFromAString(c.text), c.n) << c.text;
}

// Strict where the identifier helper is lenient: the whole text must be one number, with at most
// one sign and blanks only around it. Failure is an empty optional, which keeps it apart from a
// real 0. Both ends of the int range are accepted, and one past the upper end is refused.
TEST(TextHelpers, DecimalTextAsAnIntWithinTheIntRange) {
    struct Case {
        const char* text;
        std::optional<int> n;
    } cases[] = {{"20201225", 20201225},
                 {" 20201225\n", 20201225},
                 {"+7", 7},
                 {"-7", -7},
                 {"2147483647", 2147483647},
                 {"-2147483648", INT32_MIN},
                 {"2147483648", std::nullopt},
                 {"99999999999", std::nullopt},
                 {"", std::nullopt},
                 {" ", std::nullopt},
                 {"+", std::nullopt},
                 {"+-1", std::nullopt},
                 {"--1", std::nullopt},
                 {"12a", std::nullopt},
                 {"1 2", std::nullopt},
                 {"0x10", std::nullopt},
                 {"1e3", std::nullopt},
                 {"3.0", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(UTIL_Numbers::ParseDecimalInt(c.text), c.n) << c.text;
}

TEST(RandomHelpers, ShufflesKeepTheElementsAndLeaveTheInputAlone) {
    const std::vector<int> ints = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    const Strings strs = {"a", "b", "c", "d", "e", "f", "g", "h"};
    std::set<std::vector<int>> orders;
    for (int i = 0; i < 20; ++i) {
        // Passed as a named variable so that a shuffle done in place would show up in the next
        // comparison.
        auto copy = ints;
        auto s = RandomizeGlobal::ShuffleInt(copy, 2);
        EXPECT_EQ(copy, ints);
        EXPECT_TRUE(std::is_permutation(s.begin(), s.end(), ints.begin(), ints.end()));
        orders.insert(s);

        auto scopy = strs;
        for (auto shuffled : {RandomizeGlobal::ShuffleStringArray(scopy, 2),
                              RandomizeGlobal::ShuffleListString(scopy, 1)}) {
            EXPECT_EQ(scopy, strs);
            EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), strs.begin()));
        }
    }
    // Calls in quick succession are unrelated: twenty shuffles of ten are not all one order.
    EXPECT_GT(orders.size(), 1u);

    EXPECT_TRUE(RandomizeGlobal::ShuffleListString({}, 2).empty());
    EXPECT_EQ(RandomizeGlobal::ShuffleStringArray({"only"}, 2), Strings{"only"});
    EXPECT_TRUE(RandomizeGlobal::CreatAnSimpleIntArray(0, true).empty());
    EXPECT_EQ(RandomizeGlobal::CreatAnSimpleIntArray(4, false), (std::vector<int>{0, 1, 2, 3}));
    auto shuffled = RandomizeGlobal::CreatAnSimpleIntArray(4, true);
    // The order is random, so sorting is what allows an exact comparison of the contents.
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, (std::vector<int>{0, 1, 2, 3}));
}

// At 0 or below the roll must fail and at 100 or above it must succeed, whatever the generator
// returns. For 50 only a mix is required: 200 equal results in a row would mean that the roll is
// ignored.
TEST(RandomHelpers, PercentageRollBounds) {
    eng::Random random(7);
    int hits = 0;
    for (int i = 0; i < 200; ++i) {
        EXPECT_FALSE(MyUtilities::ChanceByPercentage(0, random));
        EXPECT_FALSE(MyUtilities::ChanceByPercentage(-5, random));
        EXPECT_TRUE(MyUtilities::ChanceByPercentage(100, random));
        EXPECT_TRUE(MyUtilities::ChanceByPercentage(250, random));
        hits += MyUtilities::ChanceByPercentage(50, random);
    }
    EXPECT_GT(hits, 0);
    EXPECT_LT(hits, 200);
}

TEST(QuizOptionBuilding, NeverRepeatsTheCorrectAnswer) {
    // The answer stands here three times, so drawing without filtering would soon repeat it. The
    // comparison is exact, which makes "song a" a valid wrong option. Four wrong titles remain for
    // the three places.
    const Strings lib = {"Song A", "Song B", "Song A", "Song C", "Song A", "Song D", "song a"};
    for (int i = 0; i < 30; ++i) {
        auto opts = MyUtilities::MakeQuizOptionsFromList("Song A", lib, 4);
        ASSERT_EQ(opts.size(), 4u);
        EXPECT_EQ(opts[0], "Song A");
        EXPECT_EQ(std::count(opts.begin(), opts.end(), "Song A"), 1);
        for (size_t k = 1; k < opts.size(); ++k)
            EXPECT_NE(std::find(lib.begin(), lib.end(), opts[k]), lib.end());
    }
    EXPECT_EQ(MyUtilities::MakeQuizOptionsFromList("Song A", lib, 1), Strings{"Song A"});
    // A library too small for the count gives what it has; an empty one just the answer.
    EXPECT_EQ(MyUtilities::MakeQuizOptionsFromList("X", {"Y", "X"}, 4), (Strings{"X", "Y"}));
    EXPECT_EQ(MyUtilities::MakeQuizOptionsFromList("X", {}, 4), Strings{"X"});
    // The answer is returned even when zero options are asked for.
    EXPECT_EQ(MyUtilities::MakeQuizOptionsFromList("X", {"Y"}, 0), Strings{"X"});
}

TEST(Dates, FormatsFollowTheUtcCalendar) {
    // Late in the evening on purpose: in a time zone an hour ahead this would already be the 26th.
    // Types outside 0 to 5 fall back to the year.
    const auto christmas = At(2020, 12, 25, 23, 30);
    struct Case {
        int type;
        const char* text;
    } cases[] = {{0, "20201225"}, {1, "2020"}, {2, "12"},    {3, "25"},   {4, "December 2020"},
                 {5, "1225"},     {6, "2020"}, {-1, "2020"}, {99, "2020"}};
    for (const auto& c : cases)
        EXPECT_EQ(MyUtilities::GetStringDate(c.type, christmas), c.text) << c.type;
    EXPECT_EQ(MyUtilities::GetStringDate(0, At(2021, 1, 1)), "20210101");
    EXPECT_EQ(MyUtilities::GetStringDate(4, At(2021, 3, 9)), "March 2021");
    EXPECT_EQ(MyUtilities::GetStringDate(5, At(2021, 3, 9)), "0309");

    // Replaces the clock for the whole process, here with the last minute of a leap day, so that
    // the stored date of today is predictable.
    UtcMoment::SetClockForTests([] { return At(2024, 2, 29, 23, 59); });
    MyVari::PreapareTheConvenience();
    EXPECT_EQ(MyVari::_TIME_TodayFullString, "20240229");
    EXPECT_EQ(MyVari::_TIME_TodayFullInt, 20240229);
    // Clears the replacement, or later tests in the same run would still see 2024. The checks
    // above don't stop the test on failure, so this line is reached.
    UtcMoment::SetClockForTests({});
}

TEST(Moments, BinaryDateValuesBothWays) {
    // The mark for UTC sits in bit 62, above the ticks, so adding it equals setting the bit. For
    // Christmas 2020, 637444512000000000 + 4611686018427387904 = 5249130530427387904, the text
    // expected further down.
    constexpr int64_t kUtc = int64_t(1) << 62;
    struct Case {
        UtcMoment::TimePoint at;
        // Steps of 100 nanoseconds since the first day of year 1. The 13:20 row is 48000 seconds
        // after the midnight row, so it is 480000000000 ticks higher.
        int64_t ticks;
    } cases[] = {
        {At(2020, 12, 25), 637444512000000000},
        {At(2020, 12, 25, 13, 20), 637444992000000000},
        {At(1970, 1, 1), 621355968000000000},
        {At(1, 1, 1), 0},
        {At(2024, 2, 29, 12), 638448048000000000},
        {At(9999, 12, 31, 23, 59) + std::chrono::seconds(59) + UtcMoment::Ticks(9999999),
         UtcMoment::kMaxTicks},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UtcMoment::ToTicks(c.at), c.ticks);
        EXPECT_EQ(UtcMoment::ToText(c.at), std::to_string(c.ticks + kUtc));
        EXPECT_EQ(UtcMoment::FromText(std::to_string(c.ticks + kUtc)), c.at);
        EXPECT_EQ(UtcMoment::FromText(std::to_string(c.ticks)), c.at);  // unmarked: UTC
    }
    EXPECT_EQ(UtcMoment::ToText(At(2020, 12, 25)), "5249130530427387904");
    // Sub-second parts survive to the tick.
    const auto t = At(2021, 6, 1) + UtcMoment::Ticks(12345671);
    // 12345671 ticks are 1.2345671 seconds, so passing through microseconds would lose the final
    // digit.
    EXPECT_EQ(UtcMoment::FromBinary(UtcMoment::ToBinary(t)), t);
    // Local-marked values hold UTC ticks.
    EXPECT_EQ(UtcMoment::FromBinary(int64_t(uint64_t(637444512000000000) | (uint64_t(1) << 63))),
              At(2020, 12, 25));

    // 9223372036854775807 fits in 64 bits, but without its marks it leaves 2^62 - 1 ticks, which
    // is beyond kMaxTicks. The longer row of nines does not fit at all.
    for (const char* bad : {"", "abc", "12x", "-1", "9223372036854775807", "99999999999999999999"})
        EXPECT_FALSE(UtcMoment::FromText(bad).has_value()) << bad;
}

TEST(Constants, ValuesAndPlatform) {
    // Matches group numbers 0 to 28.
    EXPECT_EQ(MyContanst::_AmountOfGroup, 29);
    EXPECT_EQ(MyContanst::_SCN_PrefixGameSceneName[1] + std::to_string(2), "Game_Art_2");
    EXPECT_EQ(MyUtilities::CurrentPlatformID(), 2);
    // Has to agree with the ending that the cloud layout gives its Android bundles.
    EXPECT_EQ(MyContanst::_AB_SuffixForPlatformOfBundle(), "_android");
}

// Both sides are scaled by reference height over screen height: 540 x 960 against 1920 doubles to
// 1080 x 1920. The width is free to exceed the usual one, as on a landscape screen, and a
// reference height of 0 gives an empty size.
TEST(CanvasSize, MatchesTheScreenHeight) {
    struct Case {
        eng::Vec2 screen;
        float refHeight;
        eng::Vec2 size;
    } cases[] = {{{1080, 1920}, 1920, {1080, 1920}},
                 {{540, 960}, 1920, {1080, 1920}},
                 {{1280, 720}, 1920, {1280 * 1920 / 720.0f, 1920}},
                 {{1440, 1920}, 1920, {1440, 1920}},
                 {{1080, 1920}, 0, {0, 0}}};
    for (const auto& c : cases) {
        const eng::Vec2 s = MyUtilities::GetUIScreenSize(c.screen, c.refHeight);
        // A tolerance is needed because widths such as 1280 * 1920 / 720, about 3413.33, have no
        // exact float.
        EXPECT_NEAR(s.x, c.size.x, 1e-2);
        EXPECT_NEAR(s.y, c.size.y, 1e-2);
    }
}

}  // namespace
