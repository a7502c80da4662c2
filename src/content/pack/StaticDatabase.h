#pragma once
// The cloud database as static files, so that any static web server or CDN can serve a whole
// cloud: every node of the tree is written at its path + ".json" below a folder, holding the
// node with its children, which is what the game's database reads ask for (GET
// base/Brightarc/gr003.json). The root is the folder's ".json".
#include <string>

#include <nlohmann/json.hpp>

namespace contentpack {

// False (with the reason in *error) when a key cannot be a file name or a file cannot be
// written; files already written stay.
bool WriteStaticDatabase(const nlohmann::json& tree, const std::string& folder,
                         std::string* error = nullptr);

}  // namespace contentpack
