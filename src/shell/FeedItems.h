#pragma once
// The news and cross-promotion replies as the game-over banners use them, and the addresses
// they come from. Replies are read whole with the one JSON reader (its nesting limit
// included): each well-formed element becomes an item in reply order, and a reply that is not
// an array of them gives nothing, which leaves that feed off.
//
//   std::string why;
//   if (auto items = ReadCrossItems(req->text(), &why)) ...; else log::Warn(tag, why);
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One promoted app.
struct CrossItem {
    std::string AdCode;  // not used by the game
    std::string ImageLink;
    std::string Android;
    std::string iOS;

    // The store link for the device: the Android one on Android, the iOS one anywhere else
    // (this desktop build included).
    const std::string& LinkFor(bool onAndroid) const { return onAndroid ? Android : iOS; }
};

struct YoastHeadJson {
    std::string title;
    std::string description;  // not requested, stays empty
};

// One news post.
struct DataItem {
    std::string link;
    std::string date;  // not requested, stays empty
    std::string jetpack_featured_media_url;
    YoastHeadJson yoast_head_json;
};

// An element is well-formed when it is an object whose members the game reads are text:
// "ImageLink" (and "Android", "iOS", "AdCode" when present) for a promotion; "link",
// "jetpack_featured_media_url" and "yoast_head_json" with its "title" for a post. Other
// elements are skipped; extra members are ignored. Nothing (with the reason) when the reply
// is not a JSON array or holds no well-formed element.
std::optional<std::vector<CrossItem>> ReadCrossItems(std::string_view reply,
                                                     std::string* error = nullptr);
std::optional<std::vector<DataItem>> ReadNewsItems(std::string_view reply,
                                                   std::string* error = nullptr);

// The news site's small square thumbnail of a featured picture: every ".jpg" becomes
// "-150x150.jpg"; other pictures are fetched whole.
std::string ThumbnailAddress(std::string_view pictureUrl);

// `base` with `query` appended after "?" (or "&" when `base` has a query already).
std::string WithQuery(std::string_view base, std::string_view query);
