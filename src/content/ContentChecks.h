#pragma once
// What a downloaded content file must look like before it replaces the group's working file.
// A server can answer 200 with something else (a captive portal's page, a host's error page):
// that must never be stored as a bundle or as puzzle text.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace content {

// The puzzle text is small; anything much larger is not one.
inline constexpr size_t kMaxPuzzleTextBytes = 4u << 20;

// The version under `key` of a group's database node: a number or its decimal text (white
// space and a sign accepted), within the int range; anything else reads as 0, with a log
// line that shows at most the value's start.
int VersionOf(const nlohmann::json& node, const std::string& key);

// "" when `bytes` start like a bundle (a zip archive), else what they look like.
std::string CheckBundleStart(std::string_view bytes);
// "" when `text` is puzzle text: UTF-8 lines without markup, not over the size limit.
std::string CheckPuzzleText(std::string_view text);
// The check of content kind 0, 1 (bundles) or 2 (puzzle text) on the file at `path`.
std::string CheckContentFile(int kind, const std::string& path);

}  // namespace content
