#pragma once
// The one way outside JSON text becomes a value (database answers and files, settings,
// catalogue records, feeds). Nesting deeper than a small limit is refused while parsing,
// before any value exists: copying, dumping and destroying a value all recurse, so a deeply
// nested answer would otherwise overflow the stack.
//
//   std::string error;
//   std::optional<nlohmann::json> doc = eng::ParseJson(text, &error);
//   if (!doc) log::Warn(kTag, source + ": " + error);
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

// Far deeper than any document the game reads (the database tree is four levels deep, a feed
// item five), far shallower than what the stack survives.
inline constexpr int kJsonMaxDepth = 32;

// The value of `text`, or nothing (with the reason in `error`) when it is not JSON or nests
// arrays and objects more than `maxDepth` deep.
std::optional<nlohmann::json> ParseJson(std::string_view text, std::string* error = nullptr,
                                        int maxDepth = kJsonMaxDepth);

}  // namespace eng
