/*
 * Classifies address strings by scheme, percent-encodes and decodes them, and converts between
 * local paths and file addresses. SchemeOf is the gate: PathFromFileUrl and LocalPathOf branch on
 * its answer before touching the rest of the string. Encoding goes segment by segment, so a "/"
 * inside a path survives as a separator, and decoding reports bad input as an empty optional
 * rather than guessing. All functions are stateless and can be called in any order.
 */
#include "platform/net/Address.h"

#include <filesystem>

namespace eng {

namespace {
// Folds ASCII capitals in `s` but not in `prefix`, so the prefix has to be given in lower case to
// match at all.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

Scheme SchemeOf(std::string_view url) {
    if (StartsWithNoCase(url, "https://")) return Scheme::Https;
    if (StartsWithNoCase(url, "http://")) return Scheme::Http;
    if (StartsWithNoCase(url, "file://")) return Scheme::File;
    return Scheme::Other;
}

std::string PercentEncode(std::string_view segment) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    out.reserve(segment.size());
    for (unsigned char c : segment) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                          (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += char(c);
        } else {
            out += '%';
            // The unsigned loop variable keeps both halves within 0 to 15: a space, 0x20, gives
            // digits 2 and 0, so "%20".
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string PercentEncodePath(std::string_view path) {
    std::string out;
    size_t start = 0;
    for (;;) {
        size_t slash = path.find('/', start);
        // On the last part `slash` is npos, and the huge count that results is clamped by substr
        // to the end of the string.
        out += PercentEncode(path.substr(start, slash - start));
        if (slash == std::string_view::npos) break;
        out += '/';
        start = slash + 1;
    }
    return out;
}

std::optional<std::string> PercentDecode(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            out += s[i];
            continue;
        }
        // Both digits must exist: "%4" has size 2, so at i = 0 the test 2 >= 2 refuses it, while
        // "%41" passes.
        if (i + 2 >= s.size()) return std::nullopt;
        int hi = HexValue(s[i + 1]), lo = HexValue(s[i + 2]);
        if (hi < 0 || lo < 0 || (hi == 0 && lo == 0)) return std::nullopt;
        out += char(hi * 16 + lo);
        i += 2;
    }
    return out;
}

std::string FileUrlFromPath(const std::string& path) {
    std::string abs = std::filesystem::absolute(path).lexically_normal().string();
    return "file://" + PercentEncodePath(abs);
}

std::optional<std::string> PathFromFileUrl(std::string_view url) {
    if (SchemeOf(url) != Scheme::File) return std::nullopt;
    std::string_view rest = url.substr(7);
    // Drops the nine letters of "localhost" and keeps the "/", so the rest still begins as an
    // absolute path.
    if (StartsWithNoCase(rest, "localhost/")) rest.remove_prefix(9);
    if (rest.empty() || rest[0] != '/') return std::nullopt;  // another host: not ours
    // A query or fragment is no part of the file's name (the local cloud answers the feeds'
    // queries with the whole file); a "?" or "#" in a name is percent-encoded.
    rest = rest.substr(0, rest.find_first_of("?#"));
    return PercentDecode(rest);
}

std::optional<std::string> LocalPathOf(std::string_view address) {
    switch (SchemeOf(address)) {
        case Scheme::File:
            return PathFromFileUrl(address);
        case Scheme::Other:
            // A bare path comes back undecoded, so a "%" in it stays a literal character, unlike
            // in a file address.
            if (!address.empty() && address.find("://") == std::string_view::npos)
                return std::string(address);
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

std::vector<std::string> SplitPath(std::string_view path) {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    if (!path.empty() && path.back() == '/') path.remove_suffix(1);
    std::vector<std::string> out;
    // Without this return the loop would push one empty segment for the root.
    if (path.empty()) return out;
    size_t start = 0;
    for (;;) {
        size_t slash = path.find('/', start);
        out.emplace_back(path.substr(start, slash - start));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return out;
}

}  // namespace eng
