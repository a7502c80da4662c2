/*
 * Draws the game's quads and triangle lists through an SDL renderer, keeping one texture per
 * picture serial and uploading pixels again when the picture's version changes. With batching on,
 * consecutive shapes that share a texture and blend mode gather in one vertex and index list,
 * which Flush submits as a single geometry call; with batching off, each shape is drawn at once.
 * Draw order is kept because a change of texture or blend mode flushes first. Whatever alters
 * renderer state or a texture in use must flush too, since pending shapes have not reached SDL
 * yet.
 */
#include "platform/sdl/SdlGraphics.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/scene/Log.h"

namespace eng {

namespace {
// Clamps, then rounds to the nearest step: 0.5 becomes 127.5 + 0.5 = 128, and 1 becomes 255.
uint8_t Byte(float v) {
    return uint8_t(Clamp01(v) * 255.0f + 0.5f);
}
}  // namespace

SdlGraphics::SdlGraphics(SDL_Renderer* renderer) : renderer_(renderer) {
    // One white pixel, stretched and tinted, stands in for a missing picture when an unbatched
    // plain quad is rotated, because SDL_RenderFillRectF cannot turn a rectangle.
    white_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (white_) {
        const uint8_t px[4] = {255, 255, 255, 255};
        SDL_UpdateTexture(white_, nullptr, px, 4);
        SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    viewport_ = {0, 0, w, h};
}

SdlGraphics::~SdlGraphics() {
    for (auto& [serial, e] : cache_)
        if (e.texture) SDL_DestroyTexture(e.texture);
    if (white_) SDL_DestroyTexture(white_);
}

void SdlGraphics::SetViewport(const SDL_Rect& r) {
    // Vertices are relative to the viewport, so pending shapes must be drawn under the old one.
    Flush();
    viewport_ = r;
    SDL_RenderSetViewport(renderer_, &viewport_);
}

// Returns the picture's texture, created or refreshed as needed, or null if the picture is empty
// or SDL refused it. The cache owns the texture; callers must not destroy it. Each call also
// stamps the entry as used, which is what Sweep goes by.
SDL_Texture* SdlGraphics::TextureOf(const Picture& pic) {
    if (pic.width() <= 0 || pic.height() <= 0) return nullptr;
    Entry& e = cache_[pic.serial()];
    e.lastUsed = frame_;
    // A picture the renderer refused stays refused until it changes: no retry and no log line
    // every frame.
    if ((e.texture || e.failed) && e.version == pic.version()) return e.texture;
    // The pending batch draws with this texture's old pixels.
    if (e.texture) FlushIfUsing(e.texture);
    // SDL textures have a fixed size, so a resized picture needs a new one; same-sized changes
    // reuse the old one.
    if (e.texture && (e.w != pic.width() || e.h != pic.height())) {
        SDL_DestroyTexture(e.texture);
        e.texture = nullptr;
    }
    if (!e.texture) {
        e.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                      pic.width(), pic.height());
        if (!e.texture) {
            log::Error("sdl", "cannot make a texture for picture '" + pic.name + "' (" +
                                  std::to_string(pic.width()) + " x " +
                                  std::to_string(pic.height()) + "): " + SDL_GetError());
            e.failed = true;
            e.version = pic.version();
            return nullptr;
        }
        e.failed = false;
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
        e.w = pic.width();
        e.h = pic.height();
    }
    SDL_UpdateTexture(e.texture, nullptr, pic.data(), pic.width() * 4);
    e.version = pic.version();
    return e.texture;
}

void SdlGraphics::Sweep(uint64_t frames) {
    // The pending batch holds a bare texture pointer, which must be drawn before that texture can
    // be destroyed.
    Flush();
    for (auto it = cache_.begin(); it != cache_.end();) {
        // An entry goes once it has been idle for more than `frames`: with a limit of 2 at frame
        // 10, one last used at 8 stays and one last used at 7 is dropped. A dropped picture is
        // uploaded again at its next use.
        if (frame_ - it->second.lastUsed > frames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

// Must run before the caller reads batchVerts_.size() as its base index, because a flush here
// empties the list.
void SdlGraphics::Batch(SDL_Texture* texture, SDL_BlendMode blend) {
    if (!batchIdx_.empty() && (texture != batchTexture_ || blend != batchBlend_)) Flush();
    batchTexture_ = texture;
    batchBlend_ = blend;
}

void SdlGraphics::FlushIfUsing(SDL_Texture* texture) {
    if (!batchIdx_.empty() && batchTexture_ == texture) Flush();
}

void SdlGraphics::Flush() {
    if (batchIdx_.empty()) return;
    if (batchTexture_) {
        // The vertex colours carry the tint; an unbatched copy may have left one on the texture.
        SDL_SetTextureColorMod(batchTexture_, 255, 255, 255);
        SDL_SetTextureAlphaMod(batchTexture_, 255);
    } else {
        // Geometry without a texture blends by the renderer's draw mode; textured geometry uses
        // the mode set on the texture in TextureOf.
        SDL_SetRenderDrawBlendMode(renderer_, batchBlend_);
    }
    SDL_RenderGeometry(renderer_, batchTexture_, batchVerts_.data(), int(batchVerts_.size()),
                       batchIdx_.data(), int(batchIdx_.size()));
    ++drawCalls_;
    batchVerts_.clear();
    batchIdx_.clear();
}

void SdlGraphics::SetBatching(bool on) {
    // Shapes gathered so far go out first, so they stay beneath those drawn after the switch.
    Flush();
    batching_ = on;
}

void SdlGraphics::DrawQuad(const Picture* pic, Rect src, Vec2 centre, Vec2 size, float degrees,
                           Color tint) {
    // A negative size is valid and mirrors the picture; only zero sizes and fully transparent
    // tints are skipped.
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
    // Opaque plain rectangles (backgrounds, bars) draw without blending, which software
    // rasterizers do far faster.
    Batch(tex, !tex && tint.a >= 1 && degrees == 0 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    // An empty src means the whole picture. Otherwise pixels become fractions: x 16 and width 32
    // in a 64-pixel-wide picture give u from 0.25 to 0.75.
    if (pic && src.w > 0 && src.h > 0) {
        // Whole source pixels, as the copies of unbatched drawing take them.
        const float pw = float(pic->width()), ph = float(pic->height());
        const float sx = float(std::lround(src.x)), sy = float(std::lround(src.y));
        u0 = sx / pw;
        v0 = sy / ph;
        u1 = (sx + float(std::lround(src.w))) / pw;
        v1 = (sy + float(std::lround(src.h))) / ph;
    }
    // Swapping the texture coordinates mirrors the image while the corners keep their winding and
    // position.
    if (size.x < 0) std::swap(u0, u1);
    if (size.y < 0) std::swap(v0, v1);
    const float hw = std::fabs(size.x) / 2, hh = std::fabs(size.y) / 2;
    // Ours turn counter-clockwise on screen, and y points down.
    float c = 1, s = 0;
    if (degrees != 0) {
        // The negated angle gives the counter-clockwise turn. At 90 degrees c is 0 and s is -1, so
        // the top right corner (10, -5) moves to (-5, -10), the top left.
        const double a = -double(degrees) * double(kDeg2Rad);
        c = float(std::cos(a));
        s = float(std::sin(a));
    }
    const SDL_Color col{Byte(tint.r), Byte(tint.g), Byte(tint.b), Byte(tint.a)};
    const float corner[4][2] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    const float uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    const int base = int(batchVerts_.size());
    for (int i = 0; i < 4; ++i) {
        const float x = corner[i][0], y = corner[i][1];
        batchVerts_.push_back(SDL_Vertex{
            {c * x - s * y + centre.x, s * x + c * y + centre.y}, col, {uv[i][0], uv[i][1]}});
    }
    // Two triangles share the diagonal from corner 0 to corner 2. Indices count from base, so a
    // second quad in the batch uses 4, 5, 6, 4, 6, 7.
    for (int k : {0, 1, 2, 0, 2, 3}) batchIdx_.push_back(base + k);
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
    // Without indices the vertices themselves are taken in threes, so their count must divide by
    // three instead.
    if ((indexed ? ni : nv) % 3 != 0) return;
    if (indexed)
        for (int i = 0; i < ni; ++i)
            if (idx[i] < 0 || idx[i] >= nv) return;
    Batch(tex, SDL_BLENDMODE_BLEND);
    const int base = int(batchVerts_.size());
    for (int i = 0; i < nv; ++i) {
        const Vertex& a = v[i];
        batchVerts_.push_back(
            SDL_Vertex{{a.pos.x, a.pos.y},
                       {Byte(a.color.r), Byte(a.color.g), Byte(a.color.b), Byte(a.color.a)},
                       {a.uv.x, a.uv.y}});
    }
    if (indexed) {
        // The caller's indices start at 0 for its own vertices; adding base shifts them past those
        // already in the batch.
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
    // Pending shapes belong to the old clip and must be drawn before it changes.
    Flush();
    if (!r) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // Outward to whole pixels, so that a clip never eats a row of what it contains.
    int x0 = int(std::floor(r->x)), y0 = int(std::floor(r->y));
    // Rounding both edges rather than the width keeps partly covered pixels: x 1.5 with width 3
    // spans 1.5 to 4.5, which becomes 1 to 5, four pixels. A negative width or height ends up as
    // 0.
    int x1 = int(std::ceil(r->x + r->w)), y1 = int(std::ceil(r->y + r->h));
    SDL_Rect c{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    // SDL takes an empty rect as "no clip": clip to a pixel off the viewport instead.
    if (c.w == 0 || c.h == 0) c = {-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &c);
}

}  // namespace eng
