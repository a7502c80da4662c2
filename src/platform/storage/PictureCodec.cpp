/*
 * Turns encoded pictures into RGBA pixels and back, and reads picture dimensions straight from
 * header bytes. Decoding checks the header size first, and only then hands the bytes to SDL_image,
 * converts the result to RGBA32 and copies it into a new picture. Both save functions share one
 * helper, which takes the encoder as a callable, writes to a neighbouring file and renames it over
 * the target. The only shared state is a once-flag guarding the codec start-up, which the decode
 * and save paths pass through first.
 */
#include "platform/storage/PictureCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "platform/scene/Log.h"
#include "platform/storage/DataFolder.h"

namespace eng {
namespace {
constexpr const char* kTag = "picture";

// The once-flag lets several threads arrive together: one runs IMG_Init while the others wait for
// it to finish.
void InitCodecs() {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

// A surface that borrows the picture's pixels (no copy).
SDL_Surface* WrapPicture(const Picture& pic) {
    // SDL takes a non-const pointer even for pixels that are only read, hence the cast. The pitch
    // of width * 4 means rows without padding, so a 100-pixel row takes 400 bytes. The picture
    // must outlive the surface.
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pic.data()), pic.width(),
                                              pic.height(), 32, pic.width() * 4,
                                              SDL_PIXELFORMAT_RGBA32);
}

template <class SaveFn>
bool SaveThroughTemp(const Picture& pic, const std::string& path, SaveFn save) {
    InitCodecs();
    SDL_Surface* s = WrapPicture(pic);
    if (!s) {
        log::Error(kTag, std::string("cannot wrap picture: ") + SDL_GetError());
        return false;
    }
    // Encoding goes to a second name, so a failed encode leaves an existing file at path as it
    // was.
    std::string tmp = path + ".part";
    // The callable follows the SDL_image convention: 0 means success.
    bool ok = save(s, tmp.c_str()) == 0;
    SDL_FreeSurface(s);
    if (ok) ok = std::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) {
        log::Error(kTag, "cannot write " + path + ": " + SDL_GetError());
        DeleteFile(tmp);
    }
    return ok;
}
}  // namespace

// Needs no codec start-up, since it only looks at bytes. The outputs are written only on success,
// and a zero side still counts as success here, so DecodePicture tests for that itself.
bool PictureHeaderSize(const uint8_t* data, size_t size, int& width, int& height) {
    // Big-endian reads: bytes 0x02 0x80 give 640. Neither lambda checks bounds, so each caller
    // tests the size beforehand.
    auto be16 = [&](size_t i) { return (uint32_t(data[i]) << 8) | data[i + 1]; };
    auto be32 = [&](size_t i) { return (be16(i) << 16) | be16(i + 2); };
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The signature fills bytes 0-7, the chunk length 8-11, its type 12-15, the width 16-19 and
    // the height 20-23, hence at least 24 bytes.
    if (size >= 24 && std::memcmp(data, kPng, 8) == 0 && std::memcmp(data + 12, "IHDR", 4) == 0) {
        const uint32_t w = be32(16), h = be32(20);
        // Anything larger would not fit the int outputs.
        if (w > 0x7fffffff || h > 0x7fffffff) return false;
        width = int(w);
        height = int(h);
        return true;
    }
    // The last field read is the height at bytes 22-25, hence 26.
    if (size >= 26 && data[0] == 'B' && data[1] == 'M') {
        auto le32 = [&](size_t i) {
            return int32_t(uint32_t(data[i]) | uint32_t(data[i + 1]) << 8 |
                           uint32_t(data[i + 2]) << 16 | uint32_t(data[i + 3]) << 24);
        };
        const int32_t w = le32(18), h = le32(22);  // a negative height runs top-down
        // INT32_MIN has no positive counterpart in 32 bits, so the negation below would overflow.
        if (w < 0 || h == INT32_MIN) return false;
        width = w;
        height = h < 0 ? -h : h;
        return true;
    }
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8) return false;
    // JPEG: walk the segments to the first start-of-frame marker.
    size_t i = 2;
    while (i + 4 <= size) {
        if (data[i] != 0xFF) return false;
        const uint8_t marker = data[i + 1];
        if (marker == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        // These markers stand alone with no length field, so only their two bytes are skipped.
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            i += 2;
            continue;
        }
        const size_t length = be16(i + 2);
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // From the marker at i, the length is at i + 2, the precision at i + 4, the height at
            // i + 5 and the width at i + 7 to i + 8: nine bytes. The length counts itself but not
            // the marker, so it must be at least 7.
            if (i + 9 > size || length < 7) return false;
            height = int(be16(i + 5));
            width = int(be16(i + 7));
            return true;
        }
        // A length below 2 could not even cover its own field. A segment at 2 with length 16 puts
        // the next marker at 2 + 2 + 16 = 20.
        if (length < 2) return false;
        i += 2 + length;
    }
    return false;
}

PictureRef DecodePicture(const uint8_t* data, size_t size, std::string name) {
    InitCodecs();
    // Must precede PictureHeaderSize, which reads through the pointer without testing it.
    if (!data || size == 0) {
        log::Warn(kTag, "empty picture data: " + name);
        return nullptr;
    }
    int w = 0, h = 0;
    if (!PictureHeaderSize(data, size, w, h)) {
        log::Warn(kTag, "not a PNG, JPEG or BMP picture: " + name);
        return nullptr;
    }
    // Refused before decoding: the pixels of a forged header could take gigabytes.
    if (w <= 0 || h <= 0 || w > kLargestTextureSide || h > kLargestTextureSide) {
        log::Warn(kTag, "picture " + name + " is " + std::to_string(w) + " x " + std::to_string(h) +
                            ", larger than " + std::to_string(kLargestTextureSide) +
                            " a side: refused");
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(data, int(size));
    // The 1 makes SDL_image close the stream itself, on failure too.
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) {
        log::Warn(kTag, "cannot decode picture " + name + ": " + IMG_GetError());
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        log::Warn(kTag, "cannot convert picture " + name + ": " + SDL_GetError());
        return nullptr;
    }
    auto pic = MakePicture(rgba->w, rgba->h);
    pic->name = std::move(name);
    SDL_LockSurface(rgba);
    // Copied row by row because the surface's pitch may include padding, while the picture's rows
    // are packed.
    const size_t row = size_t(rgba->w) * 4;
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(pic->data() + row * y,
                    static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch, row);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return pic;
}

bool SavePng(const Picture& pic, const std::string& path) {
    return SaveThroughTemp(pic, path,
                           [](SDL_Surface* s, const char* p) { return IMG_SavePNG(s, p); });
}

bool SaveJpeg(const Picture& pic, const std::string& path, int quality) {
    return SaveThroughTemp(
        pic, path, [quality](SDL_Surface* s, const char* p) { return IMG_SaveJPG(s, p, quality); });
}

}  // namespace eng
