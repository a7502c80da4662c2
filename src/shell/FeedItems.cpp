/*
 * Reads feed replies into item lists and builds the addresses used to fetch things. ReadArray does
 * the parsing and the checks on the list as a whole, while CrossOf and PostOf each judge one
 * element. A malformed element costs only itself; the reply fails when it does not parse, is not
 * an array or yields no item.
 */
#include "shell/FeedItems.h"

#include <nlohmann/json.hpp>

#include "platform/storage/JsonText.h"

namespace {
using nlohmann::json;

// Copies member `key` when it is text; false when it is absent and required, or not text.
bool Take(const json& o, const char* key, std::string& out, bool required) {
    auto it = o.find(key);
    // An absent optional member leaves `out` as it was, which is empty for the fresh items built
    // below. A member that is present must be text even when optional, so "iOS": null rejects the
    // whole promotion.
    if (it == o.end()) return !required;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

std::optional<CrossItem> CrossOf(const json& e) {
    CrossItem item;
    if (!e.is_object() || !Take(e, "ImageLink", item.ImageLink, true) ||
        !Take(e, "Android", item.Android, false) || !Take(e, "iOS", item.iOS, false) ||
        !Take(e, "AdCode", item.AdCode, false))
        return std::nullopt;
    return item;
}

std::optional<DataItem> PostOf(const json& e) {
    DataItem item;
    if (!e.is_object() || !Take(e, "link", item.link, true) ||
        !Take(e, "jetpack_featured_media_url", item.jetpack_featured_media_url, true))
        return std::nullopt;
    // The title sits one level down, so the nested object is checked before Take looks inside it.
    auto head = e.find("yoast_head_json");
    if (head == e.end() || !head->is_object() ||
        !Take(*head, "title", item.yoast_head_json.title, true))
        return std::nullopt;
    return item;
}

template <class Item, class Read>
std::optional<std::vector<Item>> ReadArray(std::string_view reply, std::string* error, Read read) {
    // The parser's reason is collected locally because `error` may be null.
    std::string why;
    std::optional<json> doc = eng::ParseJson(reply, &why);
    if (!doc) {
        if (error) *error = why;
        return std::nullopt;
    }
    if (!doc->is_array()) {
        if (error) *error = "not a list";
        return std::nullopt;
    }
    std::vector<Item> items;
    for (const json& e : *doc)
        if (std::optional<Item> item = read(e)) items.push_back(std::move(*item));
    // The two causes get different reasons: [] reports "an empty list", while [1, 2] reports "no
    // item it can show".
    if (items.empty()) {
        if (error) *error = doc->empty() ? "an empty list" : "no item it can show";
        return std::nullopt;
    }
    return items;
}

}  // namespace

std::optional<std::vector<CrossItem>> ReadCrossItems(std::string_view reply, std::string* error) {
    return ReadArray<CrossItem>(reply, error, CrossOf);
}

std::optional<std::vector<DataItem>> ReadNewsItems(std::string_view reply, std::string* error) {
    return ReadArray<DataItem>(reply, error, PostOf);
}

std::string ThumbnailAddress(std::string_view pictureUrl) {
    std::string out;
    size_t at = 0;
    // Each pass copies the text before a match, writes the replacement and steps past the 4
    // characters of ".jpg"; the tail is added after the loop. "a.jpg?x=1" becomes
    // "a-150x150.jpg?x=1". The search is case-sensitive, so ".JPG" stays as it is.
    for (size_t hit; (hit = pictureUrl.find(".jpg", at)) != std::string_view::npos; at = hit + 4) {
        out += pictureUrl.substr(at, hit - at);
        out += "-150x150.jpg";
    }
    out += pictureUrl.substr(at);
    return out;
}

std::string WithQuery(std::string_view base, std::string_view query) {
    std::string out(base);
    // Any "?" in the base selects "&", even one at its end. The query is appended as given, so the
    // caller must have escaped it.
    out += base.find('?') == std::string_view::npos ? '?' : '&';
    out += query;
    return out;
}
