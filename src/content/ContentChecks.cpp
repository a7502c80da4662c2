/*
 * Decides whether downloaded data is usable, before the content loader relies on it. Bundles are
 * judged by their first bytes, puzzle text by its whole content, and CheckContentFile picks the
 * test from the content kind. The checks answer with an empty string for acceptable data and a
 * short reason otherwise, while VersionOf falls back to 0.
 */
#include "content/ContentChecks.h"

#include <cctype>
#include <fstream>
#include <optional>

#include "core/UTIL_Numbers.h"
#include "platform/scene/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Utf8.h"

namespace content {

namespace {
// Only a '<' directly followed by a letter, '!', '/' or '?' counts, so "<b" is markup while "a <
// 3" and "<3" are not.
bool LooksLikeMarkup(std::string_view text) {
    for (size_t i = text.find('<'); i != std::string_view::npos; i = text.find('<', i + 1)) {
        if (i + 1 >= text.size()) break;
        const unsigned char next = static_cast<unsigned char>(text[i + 1]);
        if (std::isalpha(next) || next == '!' || next == '/' || next == '?') return true;
    }
    return false;
}
}  // namespace

int VersionOf(const nlohmann::json& node, const std::string& key) {
    if (!node.is_object()) return 0;
    auto it = node.find(key);
    if (it == node.end()) return 0;
    // Read as text, whichever way it is stored.
    std::optional<int> v;
    // Numbers go through the same text parser as strings, so both meet the same range check.
    if (it->is_number_integer())
        v = UTIL_Numbers::ParseDecimalInt(it->dump());
    else if (it->is_string())
        v = UTIL_Numbers::ParseDecimalInt(it->get_ref<const std::string&>());
    if (v) return *v;
    constexpr size_t kShown = 200;
    std::string shown(it->is_string() ? eng::CutUtf8(it->get_ref<const std::string&>(), kShown)
                                      : std::string_view());
    if (!it->is_string()) {
        // dump() throws when a string inside the value is not UTF-8; a log line must not end the
        // version check.
        try {
            shown = it->dump().substr(0, kShown);
        } catch (const nlohmann::json::exception&) {
            shown = "(not UTF-8)";
        }
    }
    eng::log::Warn("content", "version '" + key + "' is not an integer: " + shown +
                                  (shown.size() >= kShown ? "..." : ""));
    return 0;
}

std::string CheckBundleStart(std::string_view bytes) {
    // A local file header, or the end record of an archive with no entries.
    if (bytes.substr(0, 4) == std::string_view("PK\x03\x04", 4) ||
        bytes.substr(0, 4) == std::string_view("PK\x05\x06", 4))
        return {};
    if (LooksLikeMarkup(bytes.substr(0, 512))) return "a web page, not a bundle";
    return "not a bundle";
}

std::string CheckPuzzleText(std::string_view text) {
    if (text.size() > kMaxPuzzleTextBytes) return "larger than any puzzle text";
    size_t bad = 0;
    if (!eng::IsUtf8(text, &bad)) return "not UTF-8 text (byte " + std::to_string(bad) + ")";
    // A NUL byte is valid UTF-8, so the test above lets it through.
    if (size_t nul = text.find('\0'); nul != std::string_view::npos)
        return "not text (a NUL byte at " + std::to_string(nul) + ")";
    if (LooksLikeMarkup(text)) return "a web page, not puzzle text";
    return {};
}

std::string CheckContentFile(int kind, const std::string& path) {
    if (kind == 2) {
        const int64_t size = eng::FileSize(path);
        if (size < 0) return "missing";
        // The size is tested before reading, so an oversized file is never loaded into memory.
        if (size > int64_t(kMaxPuzzleTextBytes)) return "larger than any puzzle text";
        auto text = eng::ReadTextFile(path);
        return text ? CheckPuzzleText(*text) : "unreadable";
    }
    std::ifstream in(path, std::ios::binary);
    char head[512] = {};
    in.read(head, sizeof head);
    // gcount() limits the view to what was read; an absent or empty file gives no bytes and so
    // "not a bundle".
    return CheckBundleStart(std::string_view(head, size_t(in.gcount())));
}

}  // namespace content
