#pragma once
// The JSON-tree database model shared by the local database file and the test server: nodes
// addressed by "/"-separated keys, null meaning absent, multi-path updates.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

using DbPath = std::vector<std::string>;

// Splits a database path into keys. "" and "/" are the root. Refuses empty keys and keys
// holding "..", "#", "$", "[", "]" or control characters (the hosted database refuses them
// too, and they would change the meaning of a REST address).
std::optional<DbPath> ParseDbPath(std::string_view path, std::string* error = nullptr);

// The node at `path`, or null when it (or any parent) is absent. A null value is absent.
const nlohmann::json* FindDbNode(const nlohmann::json& root, const DbPath& path);

// Checks a multi-path update: an object whose keys are valid, non-root paths none of which
// lies inside another.
bool CheckDbUpdate(const nlohmann::json& changes, std::string* error = nullptr);

// Applies a checked update below `at`: each path gets its value, null removes it, and objects
// left empty vanish. Parents that are not objects are replaced by objects.
void ApplyDbUpdate(nlohmann::json& root, const DbPath& at, const nlohmann::json& changes);

}  // namespace eng
