#pragma once
// Graphics on an SDL renderer. Pictures become textures on first draw and again when their
// version changes; a texture not drawn for a while is freed (Sweep), so pictures that are gone
// do not keep video memory.
#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/gfx/Graphics.h"

namespace eng {

class SdlGraphics : public Graphics {
public:
    explicit SdlGraphics(SDL_Renderer* renderer);
    ~SdlGraphics() override;
    SdlGraphics(const SdlGraphics&) = delete;
    SdlGraphics& operator=(const SdlGraphics&) = delete;

    // The game's viewport inside the window, in output pixels. Drawing coordinates are relative
    // to its top-left corner.
    void SetViewport(const SDL_Rect& r);
    const SDL_Rect& viewport() const { return viewport_; }

    Vec2 size() const override { return {float(viewport_.w), float(viewport_.h)}; }
    void DrawQuad(const Picture* pic, Rect src, Vec2 centre, Vec2 size, float degrees,
                  Color tint) override;
    void DrawTriangles(const Picture* pic, const Vertex* v, int nv, const int* idx,
                       int ni) override;
    void SetClip(const Rect* r) override;

    // The texture of a picture, uploaded or refreshed as needed (null on failure).
    SDL_Texture* TextureOf(const Picture& pic);
    // Frees the textures of pictures not drawn during the last `frames` frames.
    void Sweep(uint64_t frames);
    // Counts frames for Sweep; call once a frame.
    void EndFrame() { ++frame_; }
    size_t cachedTextures() const { return cache_.size(); }
    SDL_Renderer* renderer() const { return renderer_; }

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        uint32_t version = 0;
        uint64_t lastUsed = 0;
        bool failed = false;  // the renderer refused this version of the picture
    };
    SDL_Renderer* renderer_;
    SDL_Texture* white_ = nullptr;  // 1 x 1 for plain colours
    SDL_Rect viewport_{0, 0, 0, 0};
    std::unordered_map<uint64_t, Entry> cache_;  // by Picture::serial
    std::vector<SDL_Vertex> verts_;
    uint64_t frame_ = 0;
};

}  // namespace eng
