/*
 * Implements the tree model on plain JSON values: path parsing, lookup, validation of multi-path
 * updates and their application. CheckDbUpdate has to run before ApplyDbUpdate, which reports no
 * errors itself. Because checked paths do not overlap, the order in which an update's entries are
 * applied does not alter the result. Removing a value also removes parents left without children,
 * so an empty branch and an absent one look the same.
 */
#include "platform/net/JsonTree.h"

#include <algorithm>

#include "platform/net/Address.h"

namespace eng {

using nlohmann::json;

namespace {
bool SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

bool KeyAllowed(std::string_view key) {
    if (key.empty() || key == "." || key.find("..") != std::string_view::npos) return false;
    for (unsigned char c : key)
        if (c < 0x20 || c == 0x7f || c == '#' || c == '$' || c == '[' || c == ']') return false;
    return true;
}

// Removes the value at path[0..n) and then every object that became empty on the way up.
void EraseAt(json& root, const DbPath& path) {
    if (path.empty()) {
        root = nullptr;
        return;
    }
    // Holds the nodes from the root down to the parent of the target, so chain[i] is the value
    // stored under path[i - 1].
    std::vector<json*> chain{&root};
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        json& cur = *chain.back();
        // A missing or non-object parent means there is nothing to remove, so the tree stays as it
        // was.
        if (!cur.is_object()) return;
        auto it = cur.find(path[i]);
        if (it == cur.end()) return;
        chain.push_back(&*it);
    }
    if (!chain.back()->is_object()) return;
    chain.back()->erase(path.back());
    // Removing a/b/c from {"a":{"b":{"c":1}}} empties b, so b is erased from a, then a from the
    // root. The walk stops at the first node that still has children.
    for (size_t i = chain.size() - 1; i > 0; --i) {
        if (!chain[i]->empty()) break;
        chain[i - 1]->erase(path[i - 1]);
    }
}

void SetAt(json& root, const DbPath& path, const json& value) {
    json* cur = &root;
    for (const auto& key : path) {
        // A scalar in the way is discarded, because a node holds either a value or children.
        if (!cur->is_object()) *cur = json::object();
        // Indexing creates a missing key with a null value, which the next round turns into an
        // object.
        cur = &(*cur)[key];
    }
    *cur = value;
}
}  // namespace

std::optional<DbPath> ParseDbPath(std::string_view path, std::string* error) {
    DbPath keys = SplitPath(path);
    for (const auto& k : keys)
        if (!KeyAllowed(k)) {
            SetError(error, "refused database path \"" + std::string(path) + "\"");
            return std::nullopt;
        }
    return keys;
}

const json* FindDbNode(const json& root, const DbPath& path) {
    const json* cur = &root;
    for (const auto& key : path) {
        if (!cur->is_object()) return nullptr;
        auto it = cur->find(key);
        if (it == cur->end()) return nullptr;
        cur = &*it;
    }
    // A stored null is reported as absent, matching its meaning in updates.
    return cur->is_null() ? nullptr : cur;
}

bool CheckDbUpdate(const json& changes, std::string* error) {
    if (!changes.is_object()) return SetError(error, "an update must map paths to values");
    std::vector<std::string> paths;
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        auto keys = ParseDbPath(it.key(), error);
        if (!keys) return false;
        if (keys->empty()) return SetError(error, "an update path must not be the root");
        std::string joined;
        // The closing "/" limits matches to whole keys: "ab/" does not start with "a/", but "a/b/"
        // does. Two spellings of one path, "a" and "/a", become equal and count as overlapping.
        for (const auto& k : *keys) joined += k + "/";
        paths.push_back(std::move(joined));
    }
    std::sort(paths.begin(), paths.end());
    // Sorted, a path inside another follows it directly (or after other paths inside it).
    for (size_t i = 1; i < paths.size(); ++i)
        if (paths[i].starts_with(paths[i - 1]))
            return SetError(error, "update paths overlap: " + paths[i - 1] + " and " + paths[i]);
    return true;
}

void ApplyDbUpdate(json& root, const DbPath& at, const json& changes) {
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        DbPath full = at;
        std::optional<DbPath> keys = ParseDbPath(it.key());
        if (!keys) continue;  // CheckDbUpdate refuses these
        full.insert(full.end(), keys->begin(), keys->end());
        if (it.value().is_null())
            EraseAt(root, full);
        else
            SetAt(root, full, it.value());
    }
    // EraseAt does not drop the root itself, so an emptied tree is turned into null here.
    if (root.is_object() && root.empty()) root = nullptr;
}

}  // namespace eng
