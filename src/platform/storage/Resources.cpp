/*
 * Maps extensionless resource paths to files below one folder and loads them as text or pictures.
 * Lookups go through one helper that confines the path to the folder and then tries the extensions
 * in order; the load functions read the file found, and pictures continue to DecodePicture. The
 * folder is a single shared string, chosen on first use and replaceable afterwards.
 */
#include "platform/storage/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>

#include "platform/scene/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PictureCodec.h"

#ifndef FAN_RESOURCE_DIR
#define FAN_RESOURCE_DIR "res"
#endif

namespace eng {
namespace fs = std::filesystem;
namespace {
constexpr const char* kTag = "resources";

std::string& Folder() {
    static std::string folder = [] {
        // The environment is read once, on the first call. A variable that is set but empty counts
        // as unset.
        const char* env = std::getenv("FANGAME_RESOURCE_DIR");
        return std::string(env && *env ? env : FAN_RESOURCE_DIR);
    }();
    return folder;
}

std::optional<std::string> FindWith(std::string_view path,
                                    std::initializer_list<const char*> extensions) {
    auto base = SafeJoin(ResourceFolder(), path);
    if (!base) {
        log::Warn(kTag, "refused resource path " + std::string(path));
        return std::nullopt;
    }
    std::error_code ec;
    if (fs::is_regular_file(*base, ec)) return base;
    // The first match wins, so the order of the list decides between a.json and a.xml. Extensions
    // are appended, not substituted: "map.v2" is tried as "map.v2.json".
    for (const char* ext : extensions) {
        std::string candidate = *base + ext;
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}
}  // namespace

const std::string& ResourceFolder() {
    return Folder();
}
void SetResourceFolder(std::string path) {
    Folder() = std::move(path);
}

std::optional<std::string> FindTextResource(std::string_view path) {
    return FindWith(path, {".txt", ".json", ".xml", ".csv", ".bytes"});
}

std::optional<std::string> FindPictureResource(std::string_view path) {
    return FindWith(path, {".png", ".jpg", ".jpeg"});
}

std::optional<std::string> LoadResourceText(std::string_view path) {
    auto file = FindTextResource(path);
    std::optional<std::string> text = file ? ReadTextFile(*file) : std::nullopt;
    if (!text) log::Warn(kTag, "no text resource " + std::string(path));
    return text;
}

PictureRef LoadResourcePicture(std::string_view path) {
    auto file = FindPictureResource(path);
    auto bytes = file ? ReadBinaryFile(*file) : std::nullopt;
    if (!bytes) {
        log::Warn(kTag, "no picture resource " + std::string(path));
        return nullptr;
    }
    return DecodePicture(bytes->data(), bytes->size(), std::string(path));
}

std::vector<std::string> ListResources(std::string_view folder) {
    std::vector<std::string> names;
    auto dir = SafeJoin(ResourceFolder(), folder);
    // A refused folder gives an empty list, as does one that cannot be opened, since the error
    // code stops the loop without an exception.
    if (!dir) return names;
    std::error_code ec;
    for (auto it = fs::directory_iterator(*dir, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        // Only files directly in the folder count; subfolders are not entered.
        if (it->is_regular_file(ec)) names.push_back(it->path().stem().string());
    }
    std::sort(names.begin(), names.end());
    // Files such as a.png and a.json share the name "a". unique drops only neighbouring
    // duplicates, so the sort has to come first.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

}  // namespace eng
