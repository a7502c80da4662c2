/*
 * Tests the JSON reader's limits on nesting and error length, and the UTF-8 checks. Texts come
 * from small tables that hold the expected verdict and, for failures, part of the reason or the
 * position.
 */
#include "platform/storage/JsonText.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/storage/Utf8.h"

namespace {

// Wraps the value 1 in depth layers: Nested(2) is [[1]], and with the object strings of the table
// it is {"a":{"a":1}}.
std::string Nested(int depth, const char* open = "[", const char* close = "]") {
    std::string s;
    for (int i = 0; i < depth; ++i) s += open;
    s += "1";
    for (int i = 0; i < depth; ++i) s += close;
    return s;
}

TEST(JsonText, ReadsDocumentsAndRefusesDeepNestingBeforeAnyValueExists) {
    struct Case {
        std::string text;
        bool ok;
        const char* error;  // part of the reason, when refused
    };
    // The unclosed run of brackets must be refused for its depth, not as a parse error, so depth
    // is judged before the missing ends are noticed. Brackets inside a string don't count.
    const Case cases[] = {
        {R"({"Brightarc":{"gr003":{"SongUpdate":"20201225"}}})", true, ""},
        {Nested(eng::kJsonMaxDepth), true, ""},
        {Nested(eng::kJsonMaxDepth + 1), false, "nested deeper"},
        // A database answer that would overflow the stack when copied or dumped.
        {Nested(100'000), false, "nested deeper"},
        {std::string(100'000, '['), false, "nested deeper"},
        {Nested(40, "{\"a\":", "}"), false, "nested deeper"},
        {"[\"[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[\"]", true, ""},  // brackets in a string
        {"{\"a\": 1,}", false, "parse error"},
        {"", false, ""},
        {"null", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60));
        std::string error;
        auto value = eng::ParseJson(c.text, &error);
        EXPECT_EQ(value.has_value(), c.ok) << error;
        if (!c.ok) {
            // An empty expected reason is found in any text, so such a case checks only the
            // refusal.
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
    EXPECT_EQ((*eng::ParseJson(R"({"k":[1,2]})"))["k"][1], 2);
}

TEST(JsonText, AnErrorQuotesAtMostTheStartOfAHugeToken) {
    std::string error;
    // An unterminated string of 10 MiB; the message may not carry it along.
    EXPECT_FALSE(eng::ParseJson("[\"" + std::string(10 << 20, 'x'), &error));
    EXPECT_LE(error.size(), 200u);
    EXPECT_FALSE(error.empty());
}

TEST(Utf8, WellFormedTextAndCutsAtCharacterBoundaries) {
    struct Case {
        std::string text;
        bool ok;
        size_t badAt;
    };
    const Case cases[] = {
        {"plain", true, 0},          {"caf\xC3\xA9 \xE2\x80\xA6 \xF0\x9F\x8E\xB5", true, 0},
        {"ab\xFF", false, 2},        {"\xC0\xAF", false, 0},          // overlong
        {"x\xED\xA0\x80", false, 1}, {"\xF4\x90\x80\x80", false, 0},  // surrogate, too high
        {"\xE2\x80", false, 0},      {"a\x80", false, 1},
    };
    for (const Case& c : cases) {
        // No case expects 99, so a position left unwritten would be noticed. The position is where
        // the bad sequence starts: a cut-off E2 80 gives 0, not 2.
        size_t bad = 99;
        EXPECT_EQ(eng::IsUtf8(c.text, &bad), c.ok) << c.text;
        if (!c.ok) {
            EXPECT_EQ(bad, c.badAt) << c.text;
        }
    }
    const std::string s = "ab\xE2\x80\xA6";  // 'a', 'b', an ellipsis of three bytes
    // Four bytes would end inside the ellipsis, which fills bytes 2 to 4, so the cut moves back to
    // 2.
    EXPECT_EQ(eng::CutUtf8(s, 4), "ab");
    EXPECT_EQ(eng::CutUtf8(s, 5), s);
    EXPECT_EQ(eng::CutUtf8(s, 1), "a");
}

}  // namespace
