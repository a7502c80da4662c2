/*
 * Checks how the horoscope reader turns an RSS reply into texts indexed by zodiac sign, from Aries
 * at 0 to Pisces at 11. The two helpers build small feeds by plain string joining, and the tests
 * read the result by index. They cover title matching, markup clean-up, very deep nesting, and
 * replies that must be refused with a reason.
 */
#include "shell/HoroscopeFeed.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Rss(const std::string& items) {
    return "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>Daily</title>" + items +
           "</channel></rss>";
}
// Both strings go in unescaped, so a caller can pass CDATA, entities or child elements as they
// would stand in a feed.
std::string Item(const std::string& title, const std::string& description) {
    return "<item><title>" + title + "</title><description>" + description +
           "</description></item>";
}

TEST(HoroscopeFeed, ItemsFillTheirSignsByTitle) {
    const auto texts = ReadHoroscopeFeed(
        Rss(Item("Scorpio Daily Horoscope", "Sting and shine.") +
            Item("Notes from the full moon", "No sign here.") + Item("LEO daily", "First.") +
            Item("Leo - today", "<![CDATA[<p>Second &amp; <b>last</b>.</p>]]>") +
            Item("Pisces", "Swim &lt;i&gt;free&lt;/i&gt; &#8212; caf&#xe9;\n\n  today") +
            "<item><description>No title at all.</description></item>"));
    ASSERT_TRUE(texts);
    EXPECT_EQ((*texts)[7], "Sting and shine.");
    EXPECT_EQ((*texts)[0], "No title at all.");  // the later item for Aries wins too
    // Leo has two items and the later one replaces "First." XML leaves &amp; alone inside CDATA,
    // so the reader has to decode it and drop the tags itself.
    EXPECT_EQ((*texts)[4], "Second & last.");
    // The escaped <i> tags become markup once decoded and are dropped, and the run of newlines and
    // spaces shrinks to one space.
    EXPECT_EQ((*texts)[11], "Swim free \u2014 caf\u00e9 today");
    EXPECT_EQ((*texts)[2], "");                                 // Gemini has no item
    EXPECT_EQ(IDOfZodiacByTittle("Sagittarius and Aries"), 0);  // first in sign order
    EXPECT_EQ(IDOfZodiacByTittle("capricorn"), 9);
}

TEST(HoroscopeFeed, TheLastRssAndChannelAreRead) {
    const std::string doc = "<rss><channel>" + Item("Aries", "old") + "</channel><channel>" +
                            Item("Aries", "new") + "</channel></rss>";
    const auto texts = ReadHoroscopeFeed(doc);
    ASSERT_TRUE(texts);
    EXPECT_EQ((*texts)[0], "new");
}

TEST(HoroscopeFeed, DeeplyNestedTextIsReadInOrder) {
    // 200,000 nested elements ran the game thread out of stack when text was gathered by
    // recursion.
    const int depth = 200000;
    auto nest = [](const std::string& tag, int n, const std::string& inner) {
        std::string s;
        // An opening and a closing tag together take twice the tag's length plus five characters:
        // "<b>" and "</b>" make 7.
        s.reserve(size_t(n) * (tag.size() * 2 + 5) + inner.size());
        for (int i = 0; i < n; ++i) s += "<" + tag + ">";
        s += inner;
        for (int i = 0; i < n; ++i) s += "</" + tag + ">";
        return s;
    };
    // The pieces must join without a gap: "Sco" and "rpio" have to read as Scorpio, sign 7. A
    // title that failed to match would leave index 7 empty.
    const std::string title = nest("b", depth, "Sco") + "rpio <i/>daily";
    const std::string description =
        "A " + nest("p", depth / 2, nest("q", depth / 2, "deep") + " and") + "<br/> wide text";
    const auto texts = ReadHoroscopeFeed(Rss(Item(title, description)));
    ASSERT_TRUE(texts);
    EXPECT_EQ((*texts)[7], "A deep and wide text");
    EXPECT_EQ((*texts)[0], "");
}

TEST(HoroscopeFeed, RepliesThatAreNoFeedGiveNothing) {
    const char* const bad[] = {
        "",
        "<html><body>503</body>",  // not well-formed
        "<rss><channel><item><title>Leo</title></channel></rss>",
        "{\"error\": \"rate limited\"}",
        "<feed><entry/></feed>",  // no rss
        "<rss><item/></rss>",     // no channel
    };
    for (const char* reply : bad) {
        SCOPED_TRACE(reply);
        std::string why;
        EXPECT_FALSE(ReadHoroscopeFeed(reply, &why));
        // A refusal must also fill in the reason.
        EXPECT_FALSE(why.empty());
    }
    // A channel without items is a feed, only an empty one.
    EXPECT_TRUE(ReadHoroscopeFeed("<rss><channel/></rss>"));
}

}  // namespace
