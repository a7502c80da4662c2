#pragma once
// Graphics on an SDL renderer. Pictures become textures on first draw and again when their
// version changes; a texture not drawn for a while is freed (Sweep), so pictures that are gone
// do not keep video memory. Large pictures upload in row stripes within a budget a frame and
// show once complete (until then the previous version of the picture, if any).
//
// Draws are batched: consecutive draws with the same texture and blending go to the renderer
// as one SDL_RenderGeometry call, in the order they were asked for. A batch ends when the
// texture, the blending or the clip changes, or when something reads or presents the frame
// (Flush), so the picture is the one unbatched drawing makes.
//
// Kept frames: between BeginFrame and FinishFrame the batches are gathered, not drawn, and
// compared with the last frame's. Where only some of them moved or a texture changed, only
// the rectangles around the change are drawn again, into a kept copy of the frame that is
// then copied to the window; a frame with nothing changed is not drawn at all. Frames
// changing much of the screen are drawn straight to the window; after one of those, the next
// frame's batches go to the window as they are made (and are still gathered, to be compared
// with the frame after).
//
// A software GL driver (llvmpipe) bins what it is given on this thread and rasterizes it on
// threads of its own only when handed over: a large frame goes over in parts, so that they
// rasterize while the rest is being made and binned.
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
    // (reading pixels, presenting, drawing with SDL directly); inside a gathered frame this
    // draws the frame so far straight to the window and the rest of it as it comes.
    void Flush();
    // Off: every draw is its own SDL call (copies, filled rectangles), as a reference picture
    // for the batched one and for measuring what batching saves. Frames are then drawn whole.
    void SetBatching(bool on);
    bool batching() const { return batching_; }
    // SDL draw calls made so far (a batch is one; drawn again in two damaged rectangles, two).
    uint64_t drawCalls() const { return drawCalls_; }

    // One frame: the window cleared to black, the viewport set, the game's drawing, then
    // FinishFrame. With kept frames on and batching on, the drawing is gathered.
    void BeginFrame(const SDL_Rect& viewport);
    enum class Drawn {
        Nothing,  // nothing changed and nobody needs the window's back buffer: do not present
        Kept,     // drawn into the kept copy (the changes, or whole) and copied to the window
        Straight  // drawn straight to the window
    };
    // `needPicture`: the window's back buffer must hold the frame afterwards (a screenshot, a
    // read-back, a window that lost its content). `whole`: draw every pixel again.
    Drawn FinishFrame(bool needPicture, bool whole);
    // On by default; FAN_DRAW_UNKEPT=1 in the environment turns it off.
    void SetKeptFrames(bool on);
    bool keptFrames() const { return kept_; }
    // The kept copy's pixels are gone (the renderer reset its targets): the next frame is
    // drawn whole.
    void ForgetKeptFrame() { keptValid_ = false; }
    // The rectangles the last kept frame drew again, in viewport pixels (empty after a whole
    // or skipped frame).
    const std::vector<SDL_Rect>& damage() const { return damage_; }
    // Frames finished so far, by how they were drawn.
    struct FrameCounts {
        uint64_t nothing = 0, kept = 0, straight = 0;
        uint64_t handOvers = 0;  // parts of frames handed to a software driver early
        uint64_t streamed = 0;   // straight frames whose batches went out as they were made
    };
    const FrameCounts& frameCounts() const { return counts_; }
    // Large frames go to a software GL driver in parts (on by default where it has one;
    // FAN_DRAW_ONE_PART=1 turns it off).
    void SetHandOverInParts(bool on);
    bool handsOverInParts() const { return parts_; }
    // Batches of the last gathered frame (what one whole frame takes).
    size_t batchesOfLastFrame() const { return last_.calls.size(); }

    // The texture of a picture, uploaded or refreshed as needed (null on failure, and while a
    // large picture's first upload is still in progress).
    SDL_Texture* TextureOf(const Picture& pic);
    // Pictures of more than `threshold` bytes upload at most `budget` bytes a frame (at least
    // one row a frame); 0 uploads everything at once.
    void SetUploadBudget(size_t budget, size_t threshold);
    size_t uploadedThisFrame() const { return uploadedThisFrame_; }
    // Frees the textures of pictures not drawn during the last `frames` frames.
    void Sweep(uint64_t frames);
    // Counts frames for Sweep and the upload budget; call once a frame.
    void EndFrame() {
        ++frame_;
        uploadedThisFrame_ = 0;
    }
    size_t cachedTextures() const { return cache_.size(); }
    SDL_Renderer* renderer() const { return renderer_; }

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        uint32_t version = 0;
        uint64_t upload = 0;  // which upload the texture holds (unique in this process)
        uint64_t lastUsed = 0;
        bool failed = false;  // the renderer refused this version of the picture
        // A large picture's next version, uploading stripe by stripe.
        SDL_Texture* staging = nullptr;
        uint32_t stagingVersion = 0;
        int stagingRows = 0;
    };
    // One SDL_RenderGeometry call of a gathered frame.
    struct Call {
        SDL_Texture* texture;
        uint64_t upload;  // of the texture; 0 plain colour
        SDL_BlendMode blend;
        bool clipped;
        SDL_Rect clip;
        size_t v0, nv, i0, ni;  // in the frame's vertices and indices (indices batch-relative)
        float x0, y0, x1, y1;   // bounds of its vertices
    };
    struct Frame {
        SDL_Rect viewport{0, 0, 0, 0};
        std::vector<Call> calls;
        std::vector<SDL_Vertex> verts;
        std::vector<int> idx;
        void Clear() {
            calls.clear();
            verts.clear();
            idx.clear();
        }
    };

    SDL_Renderer* renderer_;
    SDL_Texture* white_ = nullptr;  // 1 x 1 for plain colours
    SDL_Rect viewport_{0, 0, 0, 0};
    std::unordered_map<uint64_t, Entry> cache_;  // by Picture::serial
    std::vector<SDL_Vertex> verts_;
    uint64_t frame_ = 0;
    uint64_t drawCalls_ = 0;
    uint64_t uploads_ = 1;
    uint64_t textureUpload_ = 0;  // of the texture TextureOf returned last

    size_t uploadBudget_ = 1 << 20;
    size_t stripeThreshold_ = 1 << 20;
    size_t uploadedThisFrame_ = 0;

    // The batch being gathered: its texture (null: plain colour) and blending.
    void Batch(SDL_Texture* texture, uint64_t upload, SDL_BlendMode blend);
    bool Unseen(const SDL_FPoint* p, int n) const;
    // Ends the batch being gathered: drawn now, or added to the gathered frame.
    void EndBatch();
    // Before `texture` changes or goes: nothing gathered may still draw with it.
    void ReleaseUse(SDL_Texture* texture);
    SDL_Texture* StagedTextureOf(const Picture& pic, Entry& e);
    SDL_Texture* MakeTexture(const Picture& pic);
    void DrawQuadNow(SDL_Texture* tex, const Picture* pic, Rect src, Vec2 centre, Vec2 size,
                     float degrees, Color tint);
    void DrawTrianglesNow(SDL_Texture* tex, const Vertex* v, int nv, const int* idx, int ni);
    bool batching_ = true;
    SDL_Texture* batchTexture_ = nullptr;
    uint64_t batchUpload_ = 0;
    SDL_BlendMode batchBlend_ = SDL_BLENDMODE_BLEND;
    std::vector<SDL_Vertex> batchVerts_;
    std::vector<int> batchIdx_;
    bool clipped_ = false;
    SDL_Rect clip_{0, 0, 0, 0};

    // Kept frames.
    bool kept_ = true;
    bool gathering_ = false;   // between BeginFrame and FinishFrame, drawing gathered
    bool keptValid_ = false;   // keptTarget_ holds the last frame
    bool lastValid_ = false;   // last_ is the frame the window or the kept copy shows
    bool glRenderer_ = false;  // draws into textures upside down
    SDL_Texture* keptTarget_ = nullptr;
    int keptW_ = 0, keptH_ = 0;
    Frame cur_, last_;
    std::vector<SDL_Rect> damage_;
    FrameCounts counts_;
    void StartWindowFrame();
    bool EnsureKeptTarget();
    // Adds the changes between the last frame and this one to damage_; false when too much
    // changed to be worth drawing in parts.
    bool FindDamage();
    void AddDamage(float x0, float y0, float x1, float y1);
    void DrawGathered(const SDL_Rect* within, const SDL_Vertex* verts);
    void DrawCall(const Call& c, const SDL_Vertex* verts, const SDL_Rect* within, bool& clipSet);
    // Gathered batches also drawn to the window as they come (the last frame changed much).
    bool streaming_ = false;
    bool streamClip_ = false;  // a clip rectangle is set while streaming
    bool streamNext_ = false;  // the next frame streams
    bool joinNext_ = false;    // the next batch ends one that went out in parts
    void SubmitStraight(const SDL_Vertex* verts);

    // A software GL driver bins a frame on this thread and rasterizes it on its own threads
    // only once handed over; a large frame goes over in parts, so that they rasterize while
    // the rest is binned.
    void Geometry(SDL_Texture* texture, const SDL_Vertex* v, int nv, const int* idx, int ni);
    void (*glFlush_)() = nullptr;  // set for a software driver
    bool parts_ = false;
    int partLeft_ = 0;  // indices until the next hand-over
};

}  // namespace eng
