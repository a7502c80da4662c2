/*
 * Checks the readers that turn feed replies into news posts and promotion items, and the helpers
 * that build picture and query addresses. Replies are written as JSON text, good and broken.
 * Single bad entries are dropped, while a reply with no usable entry yields no list at all.
 */
#include "shell/FeedItems.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Titles of the posts a reply yields, or "OFF" when the feed stays off.
std::vector<std::string> Titles(const std::string& reply) {
    auto items = ReadNewsItems(reply);
    if (!items) return {"OFF"};
    std::vector<std::string> out;
    for (const DataItem& d : *items) out.push_back(d.yoast_head_json.title);
    return out;
}

// The title is inserted as raw JSON, so callers add the quotes themselves and can also pass 7 or
// null to make a malformed post. Extra text has to start with its own comma.
std::string Post(const std::string& title, const std::string& extra = "") {
    return R"({"link":"https://n.example.org/p","jetpack_featured_media_url":"https://n.example.org/a.jpg",)"
           R"("yoast_head_json":{"title":)" +
           title + "}" + extra + "}";
}

TEST(FeedItems, NewsRepliesGiveEveryWellFormedPostInOrderOrNothing) {
    std::string deep = std::string(200, '[') + std::string(200, ']');
    struct Case {
        std::string reply;
        std::vector<std::string> titles;
    } cases[] = {
        {"[" + Post("\"A\"") + "," + Post("\"B\"") + "]", {"A", "B"}},
        // Text that would fool a split at "},{".
        {"[" + Post(R"("x},{y")") + "," + Post(R"("{[\"q\"]}")") + "]", {"x},{y", "{[\"q\"]}"}},
        {"[" + Post(R"("Caf\u00e9 \u2605 \ud83c\udfb5")") + "]", {"Café ★ 🎵"}},
        {"  \n[" + Post("\"A\"", R"(,"date":5,"more":{"x":[1,2]})") + "]\n", {"A"}},
        // Posts of the wrong shape are skipped, the rest kept.
        {"[" + Post("7") + "," + Post("\"B\"") + ",null,3,\"s\"," + Post("null") + "]", {"B"}},
        {R"([{"link":null,"jetpack_featured_media_url":"u","yoast_head_json":{"title":"T"}},)" +
             Post("\"C\"") + "]",
         {"C"}},
        {R"([{"link":"l","jetpack_featured_media_url":"u","yoast_head_json":"T"}])", {"OFF"}},
        {"[]", {"OFF"}},
        {"null", {"OFF"}},
        {"{}", {"OFF"}},
        {"", {"OFF"}},
        {"<html>503 Service Unavailable</html>", {"OFF"}},
        {"[" + Post("\"A\""), {"OFF"}},  // cut short
        {deep, {"OFF"}},                 // nested past the limit
    };
    for (const Case& c : cases) {
        // Names the failing reply, cut to 120 characters because the nested one is 400 long.
        SCOPED_TRACE(c.reply.substr(0, 120));
        EXPECT_EQ(Titles(c.reply), c.titles);
    }
}

TEST(FeedItems, PromotionItemsKeepTheirLinksAndPickOneByPlatform) {
    // Only the picture link is required, and it must be a string: the third entry has a number and
    // the fourth has none, so both are dropped. A missing platform link reads as empty.
    auto items = ReadCrossItems(
        R"([{"AdCode":"A1","ImageLink":"p1.jpg","Android":"https://play/1","iOS":"https://apps/1"},)"
        R"({"ImageLink":"p2.jpg","iOS":"https://apps/2","extra":[1]},)"
        R"({"ImageLink":42,"Android":"x"},{"Android":"no picture"}])");
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), 2u);
    EXPECT_EQ((*items)[0].AdCode, "A1");
    EXPECT_EQ((*items)[0].LinkFor(true), "https://play/1");
    EXPECT_EQ((*items)[0].LinkFor(false), "https://apps/1");
    EXPECT_EQ((*items)[1].ImageLink, "p2.jpg");
    EXPECT_EQ((*items)[1].LinkFor(false), "https://apps/2");
    EXPECT_EQ((*items)[1].LinkFor(true), "");

    std::string why;
    EXPECT_FALSE(ReadCrossItems("[]", &why));
    EXPECT_EQ(why, "an empty list");
    EXPECT_FALSE(ReadCrossItems("not json", &why));
    // For a parse failure only the presence of a reason is checked, not its wording.
    EXPECT_FALSE(why.empty());
}

TEST(FeedItems, ThumbnailsAndQueries) {
    EXPECT_EQ(ThumbnailAddress("https://n.example.org/a.jpg"),
              "https://n.example.org/a-150x150.jpg");
    // Each ".jpg" is replaced, not just the last one, and other extensions are left alone.
    EXPECT_EQ(ThumbnailAddress("https://n.example.org/a.jpg.jpg"),
              "https://n.example.org/a-150x150.jpg-150x150.jpg");
    EXPECT_EQ(ThumbnailAddress("https://n.example.org/a.png"), "https://n.example.org/a.png");
    EXPECT_EQ(WithQuery("https://s.example.org/exec", "action=GetMyAd&self="),
              "https://s.example.org/exec?action=GetMyAd&self=");
    // The address already has a query, so the addition is joined with "&" where the one above gets
    // "?".
    EXPECT_EQ(WithQuery("https://s.example.org/wp-json/wp/v2/posts?lang=en", "_fields=link"),
              "https://s.example.org/wp-json/wp/v2/posts?lang=en&_fields=link");
}

}  // namespace
