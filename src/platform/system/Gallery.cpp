/*
 * Finds the pictures folder from environment variables and the user-dirs file, turns the requested
 * name into a plain one, and writes the JPEG there. The direct save and the worker save both end
 * in SaveInFolder, so checks, error texts and log lines are the same for both. Nothing is
 * remembered between calls: the folder is worked out anew for each save.
 */
#include "platform/system/Gallery.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/scene/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PictureCodec.h"

namespace eng {
namespace {
constexpr const char* kTag = "gallery";
constexpr const char* kSubfolder = "FanGame";

// An unset variable and an empty one look the same to callers, so both fall through to the next
// choice.
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// XDG_PICTURES_DIR="$HOME/Pictures" from user-dirs.dirs; read here rather than by running
// xdg-user-dir, so no other program is started.
std::optional<std::string> PicturesFromUserDirs(const std::string& home) {
    std::string config = Env("XDG_CONFIG_HOME");
    if (config.empty()) config = JoinPath(home, ".config");
    auto text = ReadTextFile(JoinPath(config, "user-dirs.dirs"));
    if (!text) return std::nullopt;
    size_t pos = 0;
    while (pos < text->size()) {
        size_t end = text->find('\n', pos);
        if (end == std::string::npos) end = text->size();
        std::string line = text->substr(pos, end - pos);
        pos = end + 1;
        const std::string key = "XDG_PICTURES_DIR=\"";
        if (line.rfind(key, 0) != 0 || line.size() < key.size() + 1 || line.back() != '"') continue;
        // The size check above matters here: a line holding just the key also ends in a quote, the
        // opening one, and this length would wrap around below zero.
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        // With home "/home/u", "$HOME/Pictures" loses its first five characters and becomes
        // "/home/u/Pictures".
        if (value.rfind("$HOME", 0) == 0)
            value = home + value.substr(5);
        else if (value.empty() || value[0] != '/')
            continue;  // the format allows only $HOME-relative or absolute paths
        // A pictures folder equal to home means "not set up" by the XDG convention.
        if (value == home || value == home + "/") return std::nullopt;
        return value;
    }
    return std::nullopt;
}
}  // namespace

std::string GalleryFolder() {
    if (std::string dir = Env("FANGAME_GALLERY_DIR"); !dir.empty()) return dir;
    if (std::string dir = Env("XDG_PICTURES_DIR"); !dir.empty()) return JoinPath(dir, kSubfolder);
    std::string home = Env("HOME");
    if (auto dir = PicturesFromUserDirs(home)) return JoinPath(*dir, kSubfolder);
    // Without HOME the path starts at ".", the working directory.
    return JoinPath(JoinPath(home.empty() ? "." : home, "Pictures"), kSubfolder);
}

// Works byte by byte, so a two-byte UTF-8 letter becomes two underscores. "My Photo.PNG" turns
// into "My_Photo.PNG", loses its ending and comes back as "My_Photo.jpg".
std::string SanitiseGalleryFileName(const std::string& fileName) {
    std::string name;
    for (char c : fileName) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                     c == '-' || c == '_' || c == '.';
        name += plain ? c : '_';
    }
    // No hidden files, no "." or "..".
    while (!name.empty() && name.front() == '.') name.erase(name.begin());
    auto endsWith = [&](const char* ext) {
        std::string e = ext;
        if (name.size() < e.size()) return false;
        std::string tail = name.substr(name.size() - e.size());
        for (char& c : tail) c = char(std::tolower(static_cast<unsigned char>(c)));
        return tail == e;
    };
    // The picture is stored as JPEG whatever it was called.
    for (const char* ext : {".jpg", ".jpeg", ".png"})
        if (endsWith(ext)) {
            // One ending is removed at most: "a.png.jpg" is cut to "a.png" and returned as
            // "a.png.jpg".
            name.resize(name.size() - std::strlen(ext));
            break;
        }
    // 96 characters plus the four of ".jpg" give the promised limit of 100.
    if (name.size() > 96) name.resize(96);
    while (!name.empty() && name.back() == '.') name.pop_back();
    // A name of dots alone, such as "...", has nothing left by now.
    if (name.empty()) name = "picture";
    return name + ".jpg";
}

namespace {
// Any thread.
GallerySaveResult SaveInFolder(const Picture* picture, const std::string& folder,
                               const std::string& fileName) {
    GallerySaveResult r;
    if (!picture || picture->width() <= 0 || picture->height() <= 0) {
        r.error = "the picture is empty";
    } else if (!MakeFolders(folder)) {
        r.error = "cannot create the folder " + folder;
    } else {
        // The path is filled in before the write, so after a failed write it still names the
        // target; go by ok, not by a non-empty path.
        r.path = JoinPath(folder, SanitiseGalleryFileName(fileName));
        r.ok = SaveJpeg(*picture, r.path, 90);
        if (!r.ok) r.error = "cannot write " + r.path;
    }
    if (r.ok)
        log::Info(kTag, "saved " + r.path);
    else
        log::Error(kTag, "save failed: " + r.error);
    return r;
}
}  // namespace

GallerySaveResult SaveToGallery(const Picture& picture, const std::string& fileName) {
    return SaveInFolder(&picture, GalleryFolder(), fileName);
}

JobRef<GallerySaveResult> SaveToGalleryAsync(Workers& workers, PictureRef picture,
                                             std::string fileName) {
    // The captures are made on the calling thread, so the environment and user-dirs.dirs are read
    // before the job starts. The captured reference keeps the picture alive until the job is done
    // with it.
    return workers.Run(
        [picture = std::move(picture), folder = GalleryFolder(), name = std::move(fileName)] {
            return SaveInFolder(picture.get(), folder, name);
        });
}

}  // namespace eng
