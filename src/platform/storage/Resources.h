#pragma once
// Built-in resources: files shipped with the app, found by path without extension
// ("GroupJSON/gr000" finds GroupJSON/gr000.json, "GroupLogo/GroupLogo000" finds its .png).
//
// The folder is FANGAME_RESOURCE_DIR when set, else the build's staging folder.
// Paths must stay inside it: "..", absolute and empty parts are refused.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/Picture.h"

namespace eng {

const std::string& ResourceFolder();
void SetResourceFolder(std::string path);  // tests

// The file a resource path names: the exact name first, then the known extensions
// (texts: .txt .json .xml .csv .bytes; pictures: .png .jpg .jpeg).
std::optional<std::string> FindTextResource(std::string_view path);
std::optional<std::string> FindPictureResource(std::string_view path);

// Nothing/null (and a log line) when the resource is missing or unreadable.
std::optional<std::string> LoadResourceText(std::string_view path);
PictureRef LoadResourcePicture(std::string_view path);

// Names (without extension) of the files in a resource folder, sorted.
std::vector<std::string> ListResources(std::string_view folder);

}  // namespace eng
