#pragma once
// Graphics on an SDL renderer. Pictures become textures on first draw and again when their
// version changes; a texture not drawn for a while is freed (Sweep), so pictures that are gone
// do not keep video memory.
//
// Draws are batched: consecutive draws with the same texture and blending go to the renderer
// as one SDL_RenderGeometry call, in the order they were asked for. A batch ends when the
// texture, the blending or the clip changes, or when something reads or presents the frame
// (Flush), so the picture is the one unbatched drawing makes.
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

    // Hands what is batched to the renderer. Call before anything else uses the renderer
    // (reading pixels, presenting, drawing with SDL directly).
    void Flush();
    // Off: every draw is its own SDL call (copies, filled rectangles), as a reference picture
    // for the batched one and for measuring what batching saves.
    void SetBatching(bool on);
    bool batching() const { return batching_; }
    // SDL draw calls made so far (a batch is one).
    uint64_t drawCalls() const { return drawCalls_; }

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
    uint64_t drawCalls_ = 0;

    // The batch being gathered: its texture (null: plain colour) and blending.
    void Batch(SDL_Texture* texture, SDL_BlendMode blend);
    void FlushIfUsing(SDL_Texture* texture);
    void DrawQuadNow(SDL_Texture* tex, const Picture* pic, Rect src, Vec2 centre, Vec2 size,
                     float degrees, Color tint);
    void DrawTrianglesNow(SDL_Texture* tex, const Vertex* v, int nv, const int* idx, int ni);
    bool batching_ = true;
    SDL_Texture* batchTexture_ = nullptr;
    SDL_BlendMode batchBlend_ = SDL_BLENDMODE_BLEND;
    std::vector<SDL_Vertex> batchVerts_;
    std::vector<int> batchIdx_;
};

}  // namespace eng
