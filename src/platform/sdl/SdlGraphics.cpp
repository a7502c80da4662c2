#include "platform/sdl/SdlGraphics.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/scene/Log.h"

namespace eng {

namespace {
uint8_t Byte(float v) {
    return uint8_t(Clamp01(v) * 255.0f + 0.5f);
}

bool SameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
    return std::memcmp(&a, &b, sizeof(SDL_Vertex)) == 0;
}

int64_t Area(const SDL_Rect& r) {
    return int64_t(r.w) * int64_t(r.h);
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}

// Rectangles that overlap or touch: drawing them as one costs no more.
bool Touch(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

// Two damage rectangles are drawn as one when that adds little area: each rectangle drawn
// again costs a pass over the frame's batches.
constexpr int64_t kMergeSlack = 48 * 48;
constexpr size_t kMostRects = 8;

// Parts of a frame for a software driver, in indices: a small first one (500 sprites), so
// that its threads start early, then 2,000 sprites a part (about 2 ms of binning). Smaller
// parts cost more in hand-overs than they gain.
constexpr int kFirstPart = 3000;
constexpr int kPartIndices = 12000;

// Whether the renderer draws through a software GL driver that rasterizes on threads of its
// own, and so gains from being handed a large frame in parts.
bool SoftwareGl() {
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return false;
    const unsigned char* name = getString(0x1F01);  // GL_RENDERER
    return name && std::strstr(reinterpret_cast<const char*>(name), "llvmpipe") != nullptr;
}
}  // namespace

SdlGraphics::SdlGraphics(SDL_Renderer* renderer) : renderer_(renderer) {
    white_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (white_) {
        const uint8_t px[4] = {255, 255, 255, 255};
        SDL_UpdateTexture(white_, nullptr, px, 4);
        SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    viewport_ = {0, 0, w, h};
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    const std::string name = info.name ? info.name : "";
    glRenderer_ = name.rfind("opengl", 0) == 0;
    if (glRenderer_ && SoftwareGl())
        glFlush_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFlush"));
    const char* onePart = std::getenv("FAN_DRAW_ONE_PART");
    SetHandOverInParts(!onePart || !*onePart || *onePart == '0');
    // A renderer that cannot draw into textures draws every frame straight.
    kept_ = (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
    if (const char* off = std::getenv("FAN_DRAW_UNKEPT"); off && *off && *off != '0') kept_ = false;
}

SdlGraphics::~SdlGraphics() {
    for (auto& [serial, e] : cache_) {
        if (e.texture) SDL_DestroyTexture(e.texture);
        if (e.staging) SDL_DestroyTexture(e.staging);
    }
    if (keptTarget_) SDL_DestroyTexture(keptTarget_);
    if (white_) SDL_DestroyTexture(white_);
}

void SdlGraphics::SetViewport(const SDL_Rect& r) {
    EndBatch();
    viewport_ = r;
    if (gathering_) {
        // One viewport a gathered frame; a change inside it draws the frame straight.
        if (!cur_.calls.empty() || r.x != cur_.viewport.x || r.y != cur_.viewport.y ||
            r.w != cur_.viewport.w || r.h != cur_.viewport.h)
            Flush();
        else
            return;
    }
    SDL_RenderSetViewport(renderer_, &viewport_);
}

SDL_Texture* SdlGraphics::MakeTexture(const Picture& pic) {
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       pic.width(), pic.height());
    if (!t) {
        log::Error("sdl", "cannot make a texture for picture '" + pic.name + "' (" +
                              std::to_string(pic.width()) + " x " + std::to_string(pic.height()) +
                              "): " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

void SdlGraphics::SetUploadBudget(size_t budget, size_t threshold) {
    uploadBudget_ = budget;
    stripeThreshold_ = threshold;
}

SDL_Texture* SdlGraphics::TextureOf(const Picture& pic) {
    if (pic.width() <= 0 || pic.height() <= 0) return nullptr;
    Entry& e = cache_[pic.serial()];
    e.lastUsed = frame_;
    // A picture the renderer refused stays refused until it changes: no retry and no log line
    // every frame.
    if ((e.texture || e.failed) && e.version == pic.version()) {
        textureUpload_ = e.upload;
        return e.texture;
    }
    const size_t bytes = size_t(pic.width()) * size_t(pic.height()) * 4;
    if (uploadBudget_ > 0 && bytes > stripeThreshold_) {
        SDL_Texture* t = StagedTextureOf(pic, e);
        textureUpload_ = e.upload;
        return t;
    }
    if (e.staging) {
        SDL_DestroyTexture(e.staging);
        e.staging = nullptr;
    }
    if (e.texture) ReleaseUse(e.texture);
    if (e.texture && (e.w != pic.width() || e.h != pic.height())) {
        SDL_DestroyTexture(e.texture);
        e.texture = nullptr;
    }
    if (!e.texture) {
        e.texture = MakeTexture(pic);
        e.failed = !e.texture;
        if (!e.texture) {
            e.version = pic.version();
            return nullptr;
        }
        e.w = pic.width();
        e.h = pic.height();
    }
    SDL_UpdateTexture(e.texture, nullptr, pic.data(), pic.width() * 4);
    uploadedThisFrame_ += bytes;
    e.version = pic.version();
    e.upload = ++uploads_;
    textureUpload_ = e.upload;
    return e.texture;
}

// A large picture goes up a stripe of rows a frame into a texture of its own; the one drawn
// meanwhile is the previous version (or none), so no frame shows half of each.
SDL_Texture* SdlGraphics::StagedTextureOf(const Picture& pic, Entry& e) {
    if (e.staging && e.stagingVersion != pic.version()) {
        // Changed again while uploading: start over.
        SDL_DestroyTexture(e.staging);
        e.staging = nullptr;
    }
    if (!e.staging) {
        e.staging = MakeTexture(pic);
        if (!e.staging) {
            e.failed = true;
            e.version = pic.version();
            if (e.texture) ReleaseUse(e.texture);
            if (e.texture) SDL_DestroyTexture(e.texture);
            e.texture = nullptr;
            return nullptr;
        }
        e.stagingVersion = pic.version();
        e.stagingRows = 0;
    }
    const size_t pitch = size_t(pic.width()) * 4;
    const size_t left = uploadBudget_ > uploadedThisFrame_ ? uploadBudget_ - uploadedThisFrame_ : 0;
    int rows = int(std::min<size_t>(left / pitch, size_t(pic.height() - e.stagingRows)));
    if (rows == 0 && uploadedThisFrame_ == 0) rows = 1;  // a picture wider than the budget
    if (rows > 0) {
        const SDL_Rect stripe{0, e.stagingRows, pic.width(), rows};
        SDL_UpdateTexture(e.staging, &stripe, pic.data() + size_t(e.stagingRows) * pitch,
                          int(pitch));
        e.stagingRows += rows;
        uploadedThisFrame_ += size_t(rows) * pitch;
    }
    if (e.stagingRows < pic.height()) return e.texture;
    if (e.texture) {
        ReleaseUse(e.texture);
        SDL_DestroyTexture(e.texture);
    }
    e.texture = e.staging;
    e.staging = nullptr;
    e.w = pic.width();
    e.h = pic.height();
    e.failed = false;
    e.version = pic.version();
    e.upload = ++uploads_;
    return e.texture;
}

void SdlGraphics::Sweep(uint64_t frames) {
    Flush();
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (frame_ - it->second.lastUsed > frames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            if (it->second.staging) SDL_DestroyTexture(it->second.staging);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlGraphics::Batch(SDL_Texture* texture, uint64_t upload, SDL_BlendMode blend) {
    if (!batchIdx_.empty()) {
        if (texture != batchTexture_ || blend != batchBlend_) {
            EndBatch();
        } else if (streaming_ && parts_ && int(batchIdx_.size()) >= partLeft_) {
            // A streamed frame's batches go over in parts as they are made, so the driver
            // starts on the first while the rest are being made; gathered, they stay one.
            EndBatch();
            joinNext_ = true;
        }
    }
    batchTexture_ = texture;
    batchUpload_ = upload;
    batchBlend_ = blend;
}

void SdlGraphics::ReleaseUse(SDL_Texture* texture) {
    if (!batchIdx_.empty() && batchTexture_ == texture) EndBatch();
    if (gathering_ && !streaming_)
        for (const Call& c : cur_.calls)
            if (c.texture == texture) {
                Flush();  // what was gathered is drawn with the texture as it is now
                return;
            }
}

void SdlGraphics::EndBatch() {
    if (batchIdx_.empty()) return;
    if (gathering_) {
        Call c{batchTexture_,
               batchUpload_,
               batchBlend_,
               clipped_,
               clip_,
               cur_.verts.size(),
               batchVerts_.size(),
               cur_.idx.size(),
               batchIdx_.size(),
               batchVerts_[0].position.x,
               batchVerts_[0].position.y,
               batchVerts_[0].position.x,
               batchVerts_[0].position.y};
        for (const SDL_Vertex& v : batchVerts_) {
            c.x0 = std::min(c.x0, v.position.x);
            c.y0 = std::min(c.y0, v.position.y);
            c.x1 = std::max(c.x1, v.position.x);
            c.y1 = std::max(c.y1, v.position.y);
        }
        cur_.verts.insert(cur_.verts.end(), batchVerts_.begin(), batchVerts_.end());
        cur_.idx.insert(cur_.idx.end(), batchIdx_.begin(), batchIdx_.end());
        if (streaming_) DrawCall(c, cur_.verts.data(), nullptr, streamClip_);
        if (joinNext_ && !cur_.calls.empty()) {
            // The rest of a batch streamed in parts.
            Call& whole = cur_.calls.back();
            for (size_t i = c.i0; i < c.i0 + c.ni; ++i) cur_.idx[i] += int(whole.nv);
            whole.nv += c.nv;
            whole.ni += c.ni;
            whole.x0 = std::min(whole.x0, c.x0);
            whole.y0 = std::min(whole.y0, c.y0);
            whole.x1 = std::max(whole.x1, c.x1);
            whole.y1 = std::max(whole.y1, c.y1);
        } else {
            cur_.calls.push_back(c);
        }
        joinNext_ = false;
    } else {
        if (batchTexture_) {
            // The vertex colours carry the tint; an unbatched copy may have left one on the
            // texture.
            SDL_SetTextureColorMod(batchTexture_, 255, 255, 255);
            SDL_SetTextureAlphaMod(batchTexture_, 255);
        } else {
            SDL_SetRenderDrawBlendMode(renderer_, batchBlend_);
        }
        Geometry(batchTexture_, batchVerts_.data(), int(batchVerts_.size()), batchIdx_.data(),
                 int(batchIdx_.size()));
        ++drawCalls_;
    }
    batchVerts_.clear();
    batchIdx_.clear();
}

void SdlGraphics::Flush() {
    EndBatch();
    if (!gathering_) return;
    // Someone needs the renderer as it would be: the frame so far goes to the window now and
    // the rest is drawn as it comes.
    gathering_ = false;
    if (streaming_) {
        streaming_ = false;
        SDL_RenderSetClipRect(renderer_, nullptr);
    } else {
        SubmitStraight(cur_.verts.data());
    }
    if (clipped_) SDL_RenderSetClipRect(renderer_, &clip_);
    cur_.Clear();
    lastValid_ = false;
    keptValid_ = false;
}

void SdlGraphics::SetBatching(bool on) {
    // Shapes gathered so far go out first, so they stay beneath those drawn after the switch.
    Flush();
    batching_ = on;
}

void SdlGraphics::SetHandOverInParts(bool on) {
    Flush();
    parts_ = on && glFlush_;
    partLeft_ = kPartIndices;
}

void SdlGraphics::SetKeptFrames(bool on) {
    Flush();
    kept_ = on;
    keptValid_ = lastValid_ = false;
}

void SdlGraphics::DrawQuad(const Picture* pic, Rect src, Vec2 centre, Vec2 size, float degrees,
                           Color tint) {
    if (tint.a <= 0 || size.x == 0 || size.y == 0) return;
    SDL_Texture* tex = nullptr;
    if (pic) {
        tex = TextureOf(*pic);
        if (!tex) return;
    }
    if (!batching_) {
        DrawQuadNow(tex, pic, src, centre, size, degrees, tint);
        return;
    }
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (pic && src.w > 0 && src.h > 0) {
        // Whole source pixels, as the copies of unbatched drawing take them.
        const float pw = float(pic->width()), ph = float(pic->height());
        const float sx = float(std::lround(src.x)), sy = float(std::lround(src.y));
        u0 = sx / pw;
        v0 = sy / ph;
        u1 = (sx + float(std::lround(src.w))) / pw;
        v1 = (sy + float(std::lround(src.h))) / ph;
    }
    if (size.x < 0) std::swap(u0, u1);
    if (size.y < 0) std::swap(v0, v1);
    const float hw = std::fabs(size.x) / 2, hh = std::fabs(size.y) / 2;
    // Ours turn counter-clockwise on screen, and y points down.
    float c = 1, s = 0;
    if (degrees != 0) {
        const double a = -double(degrees) * double(kDeg2Rad);
        c = float(std::cos(a));
        s = float(std::sin(a));
    }
    const SDL_Color col{Byte(tint.r), Byte(tint.g), Byte(tint.b), Byte(tint.a)};
    const float corner[4][2] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    const float uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    SDL_FPoint at[4];
    for (int i = 0; i < 4; ++i) {
        const float x = corner[i][0], y = corner[i][1];
        at[i] = {c * x - s * y + centre.x, s * x + c * y + centre.y};
    }
    if (Unseen(at, 4)) return;
    // Opaque plain rectangles (backgrounds, bars) draw without blending, which software
    // rasterizers do far faster.
    Batch(tex, tex ? textureUpload_ : 0,
          !tex && tint.a >= 1 && degrees == 0 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const int base = int(batchVerts_.size());
    for (int i = 0; i < 4; ++i) batchVerts_.push_back(SDL_Vertex{at[i], col, {uv[i][0], uv[i][1]}});
    for (int k : {0, 1, 2, 0, 2, 3}) batchIdx_.push_back(base + k);
}

// Wholly outside the viewport or the clip: it would not touch a pixel, and left out it does
// not end the batch either (lists scrolled far, pieces of a long page).
bool SdlGraphics::Unseen(const SDL_FPoint* p, int n) const {
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (int i = 1; i < n; ++i) {
        x0 = std::min(x0, p[i].x);
        x1 = std::max(x1, p[i].x);
        y0 = std::min(y0, p[i].y);
        y1 = std::max(y1, p[i].y);
    }
    if (x1 <= 0 || y1 <= 0 || x0 >= float(viewport_.w) || y0 >= float(viewport_.h)) return true;
    return clipped_ && (x1 <= float(clip_.x) || y1 <= float(clip_.y) ||
                        x0 >= float(clip_.x + clip_.w) || y0 >= float(clip_.y + clip_.h));
}

void SdlGraphics::DrawTriangles(const Picture* pic, const Vertex* v, int nv, const int* idx,
                                int ni) {
    if (nv <= 0) return;
    SDL_Texture* tex = nullptr;
    if (pic) {
        tex = TextureOf(*pic);
        if (!tex) return;
    }
    if (!batching_) {
        DrawTrianglesNow(tex, v, nv, idx, ni);
        return;
    }
    // What SDL would refuse as one call is refused whole here too, not let into the batch.
    const bool indexed = ni > 0;
    if ((indexed ? ni : nv) % 3 != 0) return;
    if (indexed)
        for (int i = 0; i < ni; ++i)
            if (idx[i] < 0 || idx[i] >= nv) return;
    bool opaque = !tex;
    float x0 = v[0].pos.x, x1 = x0, y0 = v[0].pos.y, y1 = y0;
    for (int i = 0; i < nv; ++i) {
        x0 = std::min(x0, v[i].pos.x);
        x1 = std::max(x1, v[i].pos.x);
        y0 = std::min(y0, v[i].pos.y);
        y1 = std::max(y1, v[i].pos.y);
        opaque = opaque && v[i].color.a >= 1;
    }
    const SDL_FPoint box[2] = {{x0, y0}, {x1, y1}};
    if (Unseen(box, 2)) return;
    // Plain opaque geometry (gradient backgrounds) needs no blending either.
    Batch(tex, tex ? textureUpload_ : 0, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const int base = int(batchVerts_.size());
    for (int i = 0; i < nv; ++i) {
        const Vertex& a = v[i];
        batchVerts_.push_back(
            SDL_Vertex{{a.pos.x, a.pos.y},
                       {Byte(a.color.r), Byte(a.color.g), Byte(a.color.b), Byte(a.color.a)},
                       {a.uv.x, a.uv.y}});
    }
    if (indexed) {
        for (int i = 0; i < ni; ++i) batchIdx_.push_back(base + idx[i]);
    } else {
        for (int i = 0; i < nv; ++i) batchIdx_.push_back(base + i);
    }
}

void SdlGraphics::DrawQuadNow(SDL_Texture* tex, const Picture* pic, Rect src, Vec2 centre,
                              Vec2 size, float degrees, Color tint) {
    if (!tex && degrees == 0) {
        // Plain rectangles: filled without a texture, opaque ones without blending.
        float w = std::fabs(size.x), h = std::fabs(size.y);
        SDL_FRect r{centre.x - w / 2, centre.y - h / 2, w, h};
        SDL_SetRenderDrawBlendMode(renderer_,
                                   tint.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, Byte(tint.r), Byte(tint.g), Byte(tint.b), Byte(tint.a));
        SDL_RenderFillRectF(renderer_, &r);
        ++drawCalls_;
        return;
    }
    if (!tex) tex = white_;
    if (!tex) return;
    // This tint stays on the texture after the copy, which is why Flush and DrawTrianglesNow reset
    // it to white.
    SDL_SetTextureColorMod(tex, Byte(tint.r), Byte(tint.g), Byte(tint.b));
    SDL_SetTextureAlphaMod(tex, Byte(tint.a));
    int flip = SDL_FLIP_NONE;
    if (size.x < 0) flip |= SDL_FLIP_HORIZONTAL;
    if (size.y < 0) flip |= SDL_FLIP_VERTICAL;
    float w = std::fabs(size.x), h = std::fabs(size.y);
    SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
    SDL_Rect s;
    const SDL_Rect* sp = nullptr;
    if (pic && src.w > 0 && src.h > 0) {
        s = {int(std::lround(src.x)), int(std::lround(src.y)), int(std::lround(src.w)),
             int(std::lround(src.h))};
        sp = &s;
    }
    // SDL turns clockwise on screen; ours turn counter-clockwise.
    SDL_RenderCopyExF(renderer_, tex, sp, &dst, -double(degrees), nullptr, SDL_RendererFlip(flip));
    ++drawCalls_;
}

void SdlGraphics::DrawTrianglesNow(SDL_Texture* tex, const Vertex* v, int nv, const int* idx,
                                   int ni) {
    if (tex) {
        // The vertex colours carry the tint; clear what DrawQuad may have left on the texture.
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
    } else {
        // Untextured geometry blends by the renderer's draw mode, which an opaque plain
        // rectangle may have switched off.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    // verts_ is kept between calls so its storage can be reused.
    verts_.resize(size_t(nv));
    for (int i = 0; i < nv; ++i) {
        const Vertex& a = v[i];
        verts_[size_t(i)] =
            SDL_Vertex{{a.pos.x, a.pos.y},
                       {Byte(a.color.r), Byte(a.color.g), Byte(a.color.b), Byte(a.color.a)},
                       {a.uv.x, a.uv.y}};
    }
    SDL_RenderGeometry(renderer_, tex, verts_.data(), nv, ni > 0 ? idx : nullptr, ni);
    ++drawCalls_;
}

void SdlGraphics::SetClip(const Rect* r) {
    EndBatch();
    if (!r) {
        clipped_ = false;
        if (!gathering_) SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // Outward to whole pixels, so that a clip never eats a row of what it contains.
    int x0 = int(std::floor(r->x)), y0 = int(std::floor(r->y));
    int x1 = int(std::ceil(r->x + r->w)), y1 = int(std::ceil(r->y + r->h));
    SDL_Rect c{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    // SDL takes an empty rect as "no clip": clip to a pixel off the viewport instead.
    if (c.w == 0 || c.h == 0) c = {-2, -2, 1, 1};
    clipped_ = true;
    clip_ = c;
    if (!gathering_) SDL_RenderSetClipRect(renderer_, &c);
}

// ---- Kept frames ----

void SdlGraphics::StartWindowFrame() {
    partLeft_ = kFirstPart;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderSetViewport(renderer_, &viewport_);
}

void SdlGraphics::BeginFrame(const SDL_Rect& viewport) {
    EndBatch();
    gathering_ = false;
    streaming_ = false;
    joinNext_ = false;
    viewport_ = viewport;
    clipped_ = false;
    cur_.Clear();
    cur_.viewport = viewport;
    if (kept_ && batching_) {
        gathering_ = true;
        // Most of the last frame changed: this one is likely to as well, so its batches go to
        // the window as they come (a driver that rasterizes on threads of its own starts on
        // them while the rest of the frame is made) and are still gathered, to be compared
        // with the next frame's.
        if (streamNext_ && lastValid_) {
            streaming_ = true;
            streamClip_ = false;
            StartWindowFrame();
        }
        return;
    }
    StartWindowFrame();
    keptValid_ = lastValid_ = false;
}

bool SdlGraphics::EnsureKeptTarget() {
    int w = 0, h = 0;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (keptTarget_ && (w != keptW_ || h != keptH_)) {
        SDL_DestroyTexture(keptTarget_);
        keptTarget_ = nullptr;
    }
    if (!keptTarget_) {
        keptValid_ = false;
        keptTarget_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!keptTarget_) {
            log::Warn("sdl",
                      std::string("no kept frame, every frame drawn whole: ") + SDL_GetError());
            kept_ = false;
            return false;
        }
        SDL_SetTextureBlendMode(keptTarget_, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(keptTarget_, SDL_ScaleModeNearest);
        keptW_ = w;
        keptH_ = h;
    }
    return true;
}

void SdlGraphics::AddDamage(float fx0, float fy0, float fx1, float fy1) {
    // A pixel more on each side: filtering and the rasterizer's rounding reach that far.
    const int x0 = std::max(0, int(std::floor(fx0)) - 1);
    const int y0 = std::max(0, int(std::floor(fy0)) - 1);
    const int x1 = std::min(cur_.viewport.w, int(std::ceil(fx1)) + 1);
    const int y1 = std::min(cur_.viewport.h, int(std::ceil(fy1)) + 1);
    if (x1 <= x0 || y1 <= y0) return;
    SDL_Rect n{x0, y0, x1 - x0, y1 - y0};
    for (;;) {
        bool merged = false;
        for (size_t i = 0; i < damage_.size(); ++i) {
            const SDL_Rect u = Union(damage_[i], n);
            if (Touch(damage_[i], n) || Area(u) <= Area(damage_[i]) + Area(n) + kMergeSlack) {
                n = u;
                damage_.erase(damage_.begin() + long(i));
                merged = true;
                break;
            }
        }
        if (!merged) break;
    }
    damage_.push_back(n);
    if (damage_.size() <= kMostRects) return;
    // Too many: join the two that waste the least.
    size_t bi = 0, bj = 1;
    int64_t best = INT64_MAX;
    for (size_t i = 0; i < damage_.size(); ++i)
        for (size_t j = i + 1; j < damage_.size(); ++j) {
            const int64_t waste =
                Area(Union(damage_[i], damage_[j])) - Area(damage_[i]) - Area(damage_[j]);
            if (waste < best) {
                best = waste;
                bi = i;
                bj = j;
            }
        }
    const SDL_Rect u = Union(damage_[bi], damage_[bj]);
    damage_.erase(damage_.begin() + long(bj));
    damage_.erase(damage_.begin() + long(bi));
    // Joined, it may touch others: add it again.
    AddDamage(float(u.x + 1), float(u.y + 1), float(u.x + u.w - 1), float(u.y + u.h - 1));
}

bool SdlGraphics::FindDamage() {
    damage_.clear();
    const int64_t half = Area(cur_.viewport) / 2;
    auto tooMuch = [&] {
        int64_t a = 0;
        for (const SDL_Rect& r : damage_) a += Area(r);
        return a > half;
    };
    auto sameKey = [](const Call& a, const Call& b) {
        return a.upload == b.upload && a.texture == b.texture && a.blend == b.blend &&
               a.clipped == b.clipped &&
               (!a.clipped || (a.clip.x == b.clip.x && a.clip.y == b.clip.y &&
                               a.clip.w == b.clip.w && a.clip.h == b.clip.h));
    };
    // A triangle of a call, where it may have changed pixels.
    auto addTriangle = [this](const Frame& f, const Call& c, size_t t) {
        const int* ix = &f.idx[c.i0 + t * 3];
        const SDL_Vertex* v = &f.verts[c.v0];
        float x0 = v[ix[0]].position.x, x1 = x0, y0 = v[ix[0]].position.y, y1 = y0;
        for (int k = 1; k < 3; ++k) {
            x0 = std::min(x0, v[ix[k]].position.x);
            x1 = std::max(x1, v[ix[k]].position.x);
            y0 = std::min(y0, v[ix[k]].position.y);
            y1 = std::max(y1, v[ix[k]].position.y);
        }
        if (c.clipped) {
            x0 = std::max(x0, float(c.clip.x));
            y0 = std::max(y0, float(c.clip.y));
            x1 = std::min(x1, float(c.clip.x + c.clip.w));
            y1 = std::min(y1, float(c.clip.y + c.clip.h));
        }
        AddDamage(x0, y0, x1, y1);
    };
    auto addAll = [&](const Frame& f, const Call& c) {
        for (size_t t = 0; t < c.ni / 3; ++t) {
            addTriangle(f, c, t);
            if (tooMuch()) return false;
        }
        return true;
    };
    auto compare = [&](const Call& a, const Call& b) {
        const SDL_Vertex* va = &last_.verts[a.v0];
        const SDL_Vertex* vb = &cur_.verts[b.v0];
        const int* ia = &last_.idx[a.i0];
        const int* ib = &cur_.idx[b.i0];
        if (a.nv == b.nv && a.ni == b.ni && std::memcmp(va, vb, a.nv * sizeof(SDL_Vertex)) == 0 &&
            std::memcmp(ia, ib, a.ni * sizeof(int)) == 0)
            return true;
        const size_t ta = a.ni / 3, tb = b.ni / 3;
        for (size_t t = 0; t < std::max(ta, tb); ++t) {
            bool same = t < ta && t < tb;
            for (size_t k = 0; same && k < 3; ++k)
                same = SameVertex(va[ia[t * 3 + k]], vb[ib[t * 3 + k]]);
            if (same) continue;
            if (t < ta) addTriangle(last_, a, t);
            if (t < tb) addTriangle(cur_, b, t);
            if (tooMuch()) return false;  // a frame that moves much stops here
        }
        return !tooMuch();
    };
    const std::vector<Call>& A = last_.calls;
    const std::vector<Call>& B = cur_.calls;
    // Calls matched from the front and from the back; those between them, added or gone or
    // changed, are damage whole.
    size_t pre = 0;
    while (pre < A.size() && pre < B.size() && sameKey(A[pre], B[pre])) {
        if (!compare(A[pre], B[pre])) return false;
        ++pre;
    }
    size_t ea = A.size(), eb = B.size();
    while (ea > pre && eb > pre && sameKey(A[ea - 1], B[eb - 1])) {
        --ea;
        --eb;
        if (!compare(A[ea], B[eb])) return false;
    }
    for (size_t k = pre; k < ea; ++k)
        if (!addAll(last_, A[k])) return false;
    for (size_t k = pre; k < eb; ++k)
        if (!addAll(cur_, B[k])) return false;
    return true;
}

// Draws the gathered frame (with `verts` for its vertices) into the current target, all of it
// or only within a rectangle.
void SdlGraphics::DrawGathered(const SDL_Rect* within, const SDL_Vertex* verts) {
    if (within) {
        // What lies under the frame's drawing: the black the window is cleared to.
        SDL_RenderSetClipRect(renderer_, within);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderFillRect(renderer_, within);
        ++drawCalls_;
    }
    bool clipSet = within != nullptr;
    for (const Call& c : cur_.calls) DrawCall(c, verts, within, clipSet);
    SDL_RenderSetClipRect(renderer_, nullptr);
}

// One gathered call, into the current target: all of it or only within a rectangle.
// `clipSet`: whether the renderer has a clip rectangle set now (updated).
void SdlGraphics::DrawCall(const Call& c, const SDL_Vertex* verts, const SDL_Rect* within,
                           bool& clipSet) {
    SDL_Rect clip{0, 0, 0, 0};
    bool useClip = c.clipped;
    if (c.clipped) clip = c.clip;
    if (within) {
        // Calls wholly outside the rectangle are left out.
        const SDL_Rect bounds{int(std::floor(c.x0)) - 1, int(std::floor(c.y0)) - 1,
                              int(std::ceil(c.x1 - c.x0)) + 3, int(std::ceil(c.y1 - c.y0)) + 3};
        if (!SDL_HasIntersection(&bounds, within)) return;
        if (c.clipped) {
            if (!SDL_IntersectRect(&c.clip, within, &clip)) return;
        } else {
            clip = *within;
        }
        useClip = true;
    }
    if (useClip) {
        SDL_RenderSetClipRect(renderer_, &clip);
        clipSet = true;
    } else if (clipSet) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        clipSet = false;
    }
    if (c.texture) {
        SDL_SetTextureColorMod(c.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(c.texture, 255);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, c.blend);
    }
    Geometry(c.texture, verts + c.v0, int(c.nv), &cur_.idx[c.i0], int(c.ni));
    ++drawCalls_;
}

void SdlGraphics::Geometry(SDL_Texture* texture, const SDL_Vertex* v, int nv, const int* idx,
                           int ni) {
    if (!parts_) {
        SDL_RenderGeometry(renderer_, texture, v, nv, idx, ni);
        return;
    }
    // Parts end on whole triangles.
    while (ni > 0) {
        int n = std::min(ni, partLeft_);
        if (n < ni && n % 3 != 0) n -= n % 3;
        if (n == 0) n = ni;
        SDL_RenderGeometry(renderer_, texture, v, nv, idx, n);
        idx += n;
        ni -= n;
        partLeft_ -= n;
        if (partLeft_ <= 0) {
            SDL_RenderFlush(renderer_);  // our commands reach GL before the hand-over
            glFlush_();
            ++counts_.handOvers;
            partLeft_ = kPartIndices;
        }
    }
}

void SdlGraphics::SubmitStraight(const SDL_Vertex* verts) {
    StartWindowFrame();
    DrawGathered(nullptr, verts);
}

SdlGraphics::Drawn SdlGraphics::FinishFrame(bool needPicture, bool whole) {
    EndBatch();
    if (!gathering_) {
        // Drawn as it came (unbatched, or flushed part way).
        SDL_RenderSetClipRect(renderer_, nullptr);
        damage_.clear();
        ++counts_.straight;
        return Drawn::Straight;
    }
    gathering_ = false;
    const SDL_Rect& vp = cur_.viewport;
    const bool sameView = lastValid_ && last_.viewport.x == vp.x && last_.viewport.y == vp.y &&
                          last_.viewport.w == vp.w && last_.viewport.h == vp.h;
    bool small = false;
    if (sameView && !whole) {
        small = FindDamage();
    } else {
        damage_.clear();
    }
    streamNext_ = sameView && !whole && !small;
    const bool unchanged = small && damage_.empty();
    Drawn drawn;
    if (streaming_) {
        // Already in the window, whole.
        ++counts_.streamed;
        streaming_ = false;
        SDL_RenderSetClipRect(renderer_, nullptr);
        damage_.clear();
        keptValid_ = false;
        drawn = Drawn::Straight;
    } else if (unchanged && !needPicture) {
        drawn = Drawn::Nothing;
    } else if (small && EnsureKeptTarget()) {
        // The kept copy: upside down on OpenGL, where an edge right on a pixel centre would
        // fall to the other row than in the window; a nudge down keeps them on the same row.
        const SDL_Vertex* verts = cur_.verts.data();
        if (glRenderer_) {
            verts_.assign(cur_.verts.begin(), cur_.verts.end());
            for (SDL_Vertex& v : verts_) v.position.y += 1.0f / 256;
            verts = verts_.data();
        }
        SDL_SetRenderTarget(renderer_, keptTarget_);
        SDL_RenderSetViewport(renderer_, nullptr);
        SDL_RenderSetClipRect(renderer_, nullptr);
        if (!keptValid_) {
            damage_.clear();
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            SDL_RenderClear(renderer_);
            SDL_RenderSetViewport(renderer_, &vp);
            DrawGathered(nullptr, verts);
        } else {
            SDL_RenderSetViewport(renderer_, &vp);
            for (const SDL_Rect& r : damage_) DrawGathered(&r, verts);
        }
        keptValid_ = true;
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderSetViewport(renderer_, nullptr);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderCopy(renderer_, keptTarget_, nullptr, nullptr);
        ++drawCalls_;
        SDL_RenderSetViewport(renderer_, &vp);
        drawn = Drawn::Kept;
    } else {
        damage_.clear();
        SubmitStraight(cur_.verts.data());
        keptValid_ = false;
        drawn = Drawn::Straight;
    }
    std::swap(cur_, last_);
    cur_.Clear();
    lastValid_ = true;
    ++(drawn == Drawn::Nothing ? counts_.nothing
       : drawn == Drawn::Kept  ? counts_.kept
                               : counts_.straight);
    return drawn;
}

}  // namespace eng
