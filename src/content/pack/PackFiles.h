#pragma once
// Writing a cloud folder's files: content bundles (zip archives through libzip), pictures
// encoded in memory, and whole files written through a temporary name.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/Picture.h"

namespace contentpack {

struct BundleEntry {
    std::string name;  // the asset name, as the game asks for it
    std::vector<uint8_t> bytes;
    // Ogg, PNG and JPEG are compressed already: stored as they are, so reading one is a copy.
    bool compress = false;
};

// Writes a zip archive with the entries in order and a fixed timestamp, so equal entries
// give equal bytes. libzip writes to a temporary file and renames it into place on close.
// False (and *error) on failure; nothing is left behind then.
bool WriteBundle(const std::string& path, const std::vector<BundleEntry>& entries,
                 std::string* error = nullptr);

// PNG / JPEG bytes of a picture (any thread); nothing when encoding fails.
std::optional<std::vector<uint8_t>> EncodePng(const eng::Picture& pic);
std::optional<std::vector<uint8_t>> EncodeJpeg(const eng::Picture& pic, int quality);

// Creates the parent folders and writes through a temporary file renamed into place.
bool WriteWholeFile(const std::string& path, const void* data, size_t size);
inline bool WriteWholeFile(const std::string& path, const std::string& text) {
    return WriteWholeFile(path, text.data(), text.size());
}
inline bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    return WriteWholeFile(path, bytes.data(), bytes.size());
}

}  // namespace contentpack
