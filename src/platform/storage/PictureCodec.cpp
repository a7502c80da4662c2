#include "platform/storage/PictureCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <mutex>

#include "platform/scene/Log.h"
#include "platform/storage/DataFolder.h"

namespace eng {
namespace {
constexpr const char* kTag = "picture";

void InitCodecs() {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

// A surface that borrows the picture's pixels (no copy).
SDL_Surface* WrapPicture(const Picture& pic) {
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
    std::string tmp = path + ".part";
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

PictureRef DecodePicture(const uint8_t* data, size_t size, std::string name) {
    InitCodecs();
    if (!data || size == 0) {
        log::Warn(kTag, "empty picture data: " + name);
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(data, int(size));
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
