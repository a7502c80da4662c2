#pragma once
// Small helpers for the addresses the web, database and storage clients build.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class Scheme { Http, Https, File, Other };

// The scheme of an address, case-insensitive; Other for anything but http, https and file.
Scheme SchemeOf(std::string_view url);

// Percent-encodes bytes outside the unreserved set (A-Z a-z 0-9 - . _ ~), "/" included, so
// the result is safe as a single path segment.
std::string PercentEncode(std::string_view segment);
// Each "/"-separated part encoded, the separators kept.
std::string PercentEncodePath(std::string_view path);
// Decodes %XX; nothing when an escape is malformed or decodes to NUL.
std::optional<std::string> PercentDecode(std::string_view s);

// "file://" + the encoded absolute form of `path`.
std::string FileUrlFromPath(const std::string& path);
// The local path of a "file://" (or "file://localhost") address, without its query and
// fragment; nothing for other addresses.
std::optional<std::string> PathFromFileUrl(std::string_view url);

// The local path an address names: the path of a "file://" address, or the address itself
// when it has no scheme at all; nothing for web addresses, other schemes and other hosts.
std::optional<std::string> LocalPathOf(std::string_view address);

// Splits on "/", dropping one leading and one trailing "/"; "" and "/" give no segments.
// Empty segments in the middle are kept (as "") so callers can refuse them.
std::vector<std::string> SplitPath(std::string_view path);

}  // namespace eng
