/*
 * Builds a set of sample feeds in memory and returns them as a list of paths and bytes; writing
 * them out is left to the caller. The news and promotion parts paint their pictures in the same
 * loop that fills the JSON, so the addresses in a reply match the picture paths in the list. The
 * horoscope is assembled as RSS text, with sentences picked by a generator derived from the seed.
 */
#include "content/pack/SampleFeeds.h"

#include <array>
#include <nlohmann/json.hpp>

#include "content/pack/CloudLayout.h"
#include "content/pack/PackArt.h"
#include "content/pack/PackFiles.h"

namespace contentpack {
namespace {

std::vector<uint8_t> Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

// Works character by character in one pass, so the ampersands it inserts are not escaped again: "A
// & B" becomes "A &amp; B". Bytes of multi-byte UTF-8 characters pass through unchanged.
std::string XmlEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

const std::array<const char*, 12> kSigns = {"Aries",       "Taurus",    "Gemini",   "Cancer",
                                            "Leo",         "Virgo",     "Libra",    "Scorpio",
                                            "Sagittarius", "Capricorn", "Aquarius", "Pisces"};

// The seed selects sentences by index, so reordering or resizing either table changes the
// horoscopes an existing seed gives.
const std::array<const char*, 8> kOpenings = {
    "A bright melody follows you today.",    "Someone close has good news to share.",
    "Your patience pays off before sunset.", "Small steps bring a big surprise.",
    "A familiar song lifts the mood.",       "Today favours new friendships.",
    "Trust your first idea this morning.",   "An old plan finds a new stage."};
const std::array<const char*, 8> kAdvice = {"Keep an hour for yourself.",
                                            "Say yes to an invitation.",
                                            "Tidy one corner of your room.",
                                            "Call a friend you miss.",
                                            "Try the song you skipped.",
                                            "Let someone else lead the dance.",
                                            "Write the idea down before it fades.",
                                            "Rest early and dream loud."};

}  // namespace

std::vector<FeedFile> MakeSampleFeeds(const std::string& base, uint64_t seed) {
    std::vector<FeedFile> files;
    auto addPicture = [&](const std::string& path, int w, int h, const std::string& text,
                          int index) {
        auto pic = PaintFeedPicture(w, h, text, index, seed);
        auto jpeg = EncodeJpeg(*pic, 82);
        // A picture that fails to encode still gets its entry, with no bytes, so the list keeps
        // the same paths in the same order.
        files.push_back({path, jpeg ? *jpeg : std::vector<uint8_t>{}});
    };

    // News: the site's full pictures and the 150 x 150 thumbnails the game asks for.
    static const std::array<const char*, 6> kNews = {
        "Summer stage tour dates announced",   "Fan meeting photos are here",
        "New single tops the weekly chart",    "Behind the scenes of the MV shoot",
        "Charity concert raises record funds", "Five groups join the winter festival"};
    // The ordered variant keeps keys in the order they are inserted, which fixes the layout of the
    // dumped text.
    nlohmann::ordered_json news = nlohmann::ordered_json::array();
    for (size_t i = 0; i < kNews.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        const std::string pic = "feeds/news/post_" + n;
        // One post keeps a PNG picture: the game shows it full size, as the site would.
        const bool png = i == 3;
        nlohmann::ordered_json post;
        post["link"] = "https://news.example.org/posts/" + n;
        // The address is the base joined directly to the relative path, so the base has to bring
        // its own slash. The extension must agree with the file added below: the fourth post links
        // to post_4.png, the others to .jpg files.
        post["jetpack_featured_media_url"] = base + pic + (png ? ".png" : ".jpg");
        // The inner braces form one key and value pair, so this becomes an object holding just a
        // title.
        post["yoast_head_json"] = {{"title", kNews[i]}};
        news.push_back(std::move(post));
        if (png) {
            auto p = PaintFeedPicture(600, 400, kNews[i], int(i), seed);
            auto bytes = EncodePng(*p);
            files.push_back({pic + ".png", bytes ? *bytes : std::vector<uint8_t>{}});
        } else {
            addPicture(pic + ".jpg", 600, 400, kNews[i], int(i));
            // The thumbnail is not linked in the reply; its name is the full picture's with
            // "-150x150" before the extension. It is painted anew at the small size from the same
            // headline and index, not scaled down. The PNG post gets no thumbnail.
            addPicture(pic + "-150x150.jpg", 150, 150, kNews[i], int(i));
        }
    }
    // Added after the loop, once the array holds all the posts.
    files.push_back({std::string(kNewsFeedFile), Bytes(news.dump())});

    // Cross-promotion: posters and store links of the maker's other apps.
    static const std::array<const char*, 3> kApps = {"Rhythm Garden", "Star Sticker Studio",
                                                     "Quiz Parade"};
    nlohmann::ordered_json promo = nlohmann::ordered_json::array();
    for (size_t i = 0; i < kApps.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        const std::string poster = "feeds/promotion/poster_" + n + ".jpg";
        nlohmann::ordered_json item;
        item["AdCode"] = "VO" + n;
        item["ImageLink"] = base + poster;
        item["Android"] = "https://play.example.org/store/apps/details?id=org.example.app" + n;
        item["iOS"] = "https://apps.example.org/app/id10000000" + n;
        promo.push_back(std::move(item));
        // Indexes 10 to 12 keep the posters apart from the news pictures, which use 0 to 5 with
        // the same seed.
        addPicture(poster, 720, 360, kApps[i], int(10 + i));
    }
    files.push_back({std::string(kPromotionFeedFile), Bytes(promo.dump())});

    // Horoscope: one item per sign, as a daily horoscope service publishes it.
    PackRng rng = PackRng::For(seed, 6);
    // The channel stays open here; the items are appended in the loop and the closing tags follow
    // it.
    std::string rss =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss version=\"2.0\">\n<channel>\n"
        "<title>Daily Horoscopes</title>\n<link>https://stars.example.org/</link>\n"
        "<description>Horoscopes for every sign, every day</description>\n";
    for (const char* sign : kSigns) {
        // The upper bound of Int is exclusive, so passing the table size keeps the index valid.
        // With eight openings and eight pieces of advice there are 64 possible texts, and two
        // signs may share one.
        std::string text = std::string(kOpenings[size_t(rng.Int(0, int(kOpenings.size())))]) + " " +
                           kAdvice[size_t(rng.Int(0, int(kAdvice.size())))];
        // Title and description are escaped as text, while the sign goes into the link as it
        // stands, which works because the names in the table are plain letters.
        rss += "<item>\n<title>" + XmlEscape(std::string(sign) + " Daily Horoscope") +
               "</title>\n<link>https://stars.example.org/" + sign + "</link>\n<description>" +
               XmlEscape(text) + "</description>\n</item>\n";
    }
    rss += "</channel>\n</rss>\n";
    files.push_back({std::string(kHoroscopeFeedFile), Bytes(rss)});
    return files;
}

}  // namespace contentpack
