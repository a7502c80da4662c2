/*
 * Turns text into pictures with SDL_ttf and draws a label's picture as one textured quad. Drawing
 * first asks for the picture, which is rendered again when the text or a setting in its key has
 * changed: the text is wrapped and measured, at smaller sizes if it must shrink, then its lines
 * are copied in white into one picture. Colour goes into the quad's vertices, so fading or moving
 * a label needs no new text rendering. A separate function renders a single line with the colour
 * in its pixels. Both rendering paths hold the font mutex; the helpers they call do not lock, so
 * take it before calling them.
 */
#include "platform/ui/TextLabel.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"
#include "platform/scene/Object.h"
#include "platform/storage/Utf8.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace eng {
namespace {

int gTotalRenders = 0;

// Returns the file of fontconfig's closest match, which can be another family when the named one
// is not installed. An empty path means fontconfig did not start or gave no file.
std::string MatchFont(bool bold) {
    std::string path;
    if (!FcInit()) return path;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans"));
    if (!pat) return path;
    FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    // Both substitutions must come before the match: they apply the user's configuration and fill
    // in the properties the pattern leaves open.
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res;
    if (FcPattern* m = FcFontMatch(nullptr, pat, &res)) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(m, FC_FILE, 0, &file) == FcResultMatch && file)
            path = reinterpret_cast<const char*>(file);
        // The file name belongs to the matched pattern, so it has to be copied into `path` before
        // this.
        FcPatternDestroy(m);
    }
    FcPatternDestroy(pat);
    return path;
}

// Font files are looked up once per process; TTF_Init runs once and stays.
const std::string& FontPath(bool bold) {
    static std::once_flag once;
    static std::string paths[2];
    std::call_once(once, [] {
        paths[0] = MatchFont(false);
        paths[1] = MatchFont(true);
        if (paths[0].empty()) log::Error("ui", "no font found for \"DejaVu Sans\" (fontconfig)");
    });
    return paths[bold ? 1 : 0];
}

// The font files' bytes, read once per process and never changed: fonts open from memory, so
// FreeType reads each glyph with a copy instead of a seek and a read on the file.
const std::vector<uint8_t>& FontBytes(bool bold) {
    static std::once_flag once;
    static std::vector<uint8_t> bytes[2];
    std::call_once(once, [] {
        for (int b = 0; b < 2; ++b) {
            const std::string& path = FontPath(b == 1);
            if (path.empty()) continue;
            SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
            // A file that did not open gets size -1, skips the read and ends at the empty check
            // below with a log line.
            const Sint64 size = rw ? SDL_RWsize(rw) : -1;
            if (size > 0) {
                bytes[b].resize(size_t(size));
                // A short read empties the buffer again, so OpenFont sees either the whole file or
                // nothing.
                if (SDL_RWread(rw, bytes[b].data(), 1, size_t(size)) != size_t(size))
                    bytes[b].clear();
            }
            if (rw) SDL_RWclose(rw);
            if (bytes[b].empty()) log::Error("ui", "cannot read the font file " + path);
        }
    });
    return bytes[bold ? 1 : 0];
}

// The static initialiser runs once, so a failed TTF_Init is logged once and remembered, not
// retried. A library that is already initialised is accepted as it is.
bool TtfReady() {
    static bool ok = [] {
        if (TTF_WasInit() || TTF_Init() == 0) return true;
        log::Error("ui", std::string("TTF_Init failed: ") + TTF_GetError());
        return false;
    }();
    return ok;
}

// FreeType is not safe from two threads at once.
std::mutex& FontMutex() {
    static std::mutex mu;
    return mu;
}

// The open font keeps reading from the shared bytes, so that buffer must outlive it and stay
// unchanged. The argument 1 makes SDL_ttf free the stream together with the font. Returns null on
// failure.
TTF_Font* OpenFont(int px, bool bold) {
    const std::vector<uint8_t>& bytes = FontBytes(bold);
    if (!TtfReady() || bytes.empty()) return nullptr;
    TTF_Font* f = TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1, px);
    if (!f) log::Error("ui", std::string("cannot open font: ") + TTF_GetError());
    return f;
}

}  // namespace

// Fonts opened per (size, bold), kept for the engine's life.
class FontLibrary : public Service {
public:
    explicit FontLibrary(Engine&) {}
    ~FontLibrary() override {
        for (auto& [k, f] : fonts_)
            if (f) TTF_CloseFont(f);
    }
    TTF_Font* Get(int px, bool bold) {
        auto key = std::make_pair(px, bold);
        if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
        TTF_Font* f = OpenFont(px, bold);
        // A failed open is stored as null too, so a size that cannot be opened is tried and logged
        // once per library instead of at each request.
        fonts_[key] = f;
        return f;
    }

private:
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
};

namespace {

// Width in pixels. Empty text and measuring errors count as 0, so they pass the width tests in
// WrapLines.
int TextWidth(TTF_Font* f, const std::string& s) {
    int w = 0, h = 0;
    if (s.empty() || TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Index of the character after the one at `i`: it steps one byte, then skips UTF-8 continuation
// bytes (10xxxxxx). From the start of a two-byte character at 0 it returns 2.
size_t NextCodepoint(const std::string& s, size_t i) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    return i;
}

// Greedy wrapping at spaces; a word wider than the line is cut between characters.
std::vector<std::string> WrapLines(TTF_Font* f, const std::string& text, bool wrap, float maxW) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        // One pass per paragraph. Text ending in a newline gives a last empty line, and empty text
        // gives one empty line, so the result has at least one entry.
        size_t nl = text.find('\n', start);
        std::string para =
            text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!wrap || maxW <= 0) {
            lines.push_back(para);
        } else {
            std::string line;
            size_t p = 0;
            // The bound includes size() so that the empty word after a trailing space gets its
            // turn; "ab " keeps its space if it fits.
            while (p <= para.size()) {
                size_t sp = para.find(' ', p);
                std::string word =
                    para.substr(p, sp == std::string::npos ? std::string::npos : sp - p);
                // An empty line takes the word without a space, so leading spaces vanish when
                // wrapping, while double spaces inside a line survive as empty words.
                std::string cand = line.empty() ? word : line + " " + word;
                if (TextWidth(f, cand) <= maxW) {
                    line = cand;
                } else {
                    // The check avoids a blank line when the first word alone is too wide.
                    if (!line.empty()) lines.push_back(line);
                    line = word;
                    // Cuts full lines off an overlong word. The remainder stays in `line`, so the
                    // next word can still join it.
                    while (TextWidth(f, line) > maxW) {
                        // Longest prefix, one character at least, that fits.
                        size_t cut = NextCodepoint(line, 0);
                        for (size_t n = NextCodepoint(line, cut); n < line.size();
                             n = NextCodepoint(line, n)) {
                            if (TextWidth(f, line.substr(0, n)) > maxW) break;
                            cut = n;
                        }
                        if (cut >= line.size()) break;  // one character wider than the line
                        lines.push_back(line.substr(0, cut));
                        line = line.substr(cut);
                    }
                }
                if (sp == std::string::npos) break;
                p = sp + 1;
            }
            lines.push_back(line);
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

// Text laid out at one font size: picture width and height in pixels, and `skip`, the distance
// from one line's top to the next.
struct Block {
    std::vector<std::string> lines;
    int width = 0, height = 0, skip = 0;
};

// Text beyond this is never laid out: no label shows that much, and wrapping costs grow
// with the square of a line's length.
constexpr size_t kMaxLaidOutBytes = 16 * 1024;
const std::string kEllipsis = "\xE2\x80\xA6";

// The longest start of `line` that, followed by an ellipsis, is at most `maxW` wide.
std::string Ellipsized(TTF_Font* f, const std::string& line, int maxW) {
    auto with = [&](size_t n) { return std::string(CutUtf8(line, n)) + kEllipsis; };
    size_t lo = 0, hi = line.size();  // the answer lies in [lo, hi]
    while (lo < hi) {
        // Rounding up keeps `mid` above `lo`. With lo 4 and hi 5 it gives 5; rounding down would
        // give 4 and could loop forever.
        const size_t mid = lo + (hi - lo + 1) / 2;
        if (TextWidth(f, with(mid)) <= maxW)
            lo = mid;
        else
            hi = mid - 1;
    }
    // When no part of the line fits, `lo` ends at 0 and the ellipsis stands alone, even if it is
    // wider than `maxW`.
    return with(lo);
}

// Lays out without drawing, so the shrink search can call it for several sizes.
Block Measure(TTF_Font* f, const std::string& fullText, bool wrap, float maxW) {
    Block b;
    const std::string text = fullText.size() > kMaxLaidOutBytes
                                 ? std::string(CutUtf8(fullText, kMaxLaidOutBytes)) + kEllipsis
                                 : fullText;
    b.lines = WrapLines(f, text, wrap, maxW);
    // At least 1, because the line limit below divides by it.
    b.skip = std::max(1, TTF_FontLineSkip(f));
    // The picture must stay a texture: lines past its height go, and a line past its width
    // (or the last one kept) ends in an ellipsis.
    const int side = kLargestTextureSide;
    // The first line needs the font's height and each further one a skip. With a side of 100,
    // height 20 and skip 16 that is 80 / 16 + 1 = 6 lines, exactly 5 * 16 + 20 = 100 pixels. One
    // line is kept even if the font is taller than the side.
    const size_t maxLines = size_t(std::max(1, (side - TTF_FontHeight(f)) / b.skip + 1));
    const bool cutLines = b.lines.size() > maxLines;
    if (cutLines) b.lines.resize(maxLines);
    for (size_t i = 0; i < b.lines.size(); ++i) {
        std::string& l = b.lines[i];
        int w = TextWidth(f, l);
        // When lines were dropped, the last one kept gets the ellipsis even if it is narrow, to
        // show that text is missing.
        if (w > side || (cutLines && i + 1 == b.lines.size())) {
            l = Ellipsized(f, l, side);
            w = TextWidth(f, l);
        }
        b.width = std::max(b.width, w);
    }
    // Three lines with skip 16 and height 20 need 2 * 16 + 20 = 52. The subtraction cannot wrap
    // around, as there is at least one line.
    b.height = std::min(side, b.skip * int(b.lines.size() - 1) + TTF_FontHeight(f));
    return b;
}

}  // namespace

int TextLabel::TotalRenders() {
    return gTotalRenders;
}

TextLabel::Key TextLabel::CurrentKey() const {
    Key k;
    k.size = fontSize;
    k.bold = bold;
    k.wrap = wrap;
    k.shrink = shrinkToFit;
    RectTransform* rt = rectTransform();
    Vec2 s = rt ? rt->size() : Vec2{};
    // The rect's size enters the key where it affects layout: width for wrapping or shrinking,
    // height for shrinking. Otherwise it keeps its default, and resizing the rect causes no
    // render.
    if (wrap || shrinkToFit) k.width = s.x;
    if (shrinkToFit) {
        k.height = s.y;
        k.minSize = minFontSize;
    }
    return k;
}

Vec2 TextLabel::renderedSize() const {
    return picture_ ? Vec2{float(picture_->width()), float(picture_->height())} : Vec2{};
}

const Picture* TextLabel::EnsureRendered() {
    Key k = CurrentKey();
    if (hasRendered_ && k == rendered_ && renderedText_ == text) return picture_.get();
    // Recorded before any work, so the early null returns are remembered as well: a label without
    // a font is not tried again until its text or key changes.
    rendered_ = k;
    renderedText_ = text;
    hasRendered_ = true;
    std::lock_guard lock(FontMutex());
    if (text.empty()) {
        picture_.reset();
        return nullptr;
    }
    FontLibrary& fonts = engine().service<FontLibrary>();
    // Fonts open at whole sizes of at least 1, so 27.5 becomes 28.
    int size = std::max(1, int(std::lround(k.size)));
    TTF_Font* font = fonts.Get(size, k.bold);
    if (!font) {
        picture_.reset();
        return nullptr;
    }
    Block block = Measure(font, text, k.wrap, k.width);
    if (k.shrink) {
        // Half a pixel of slack allows for fractional rects: a block 40 high fits a rect of 39.6.
        // With wrapping on, height alone decides, since the lines were already broken to the
        // width.
        auto fits = [&](const Block& b) {
            return b.height <= k.height + 0.5f && (k.wrap || b.width <= k.width + 0.5f);
        };
        if (!fits(block)) {
            // Largest whole size that fits, found by halving.
            int lo = std::max(1, int(std::lround(k.minSize))), hi = size - 1;
            // The minimum is the fallback when nothing fits, even if the text then overflows. From
            // size 40 with minimum 20, the search covers 20 to 39 and tries 29 first; if that
            // fits, it goes on with 30 to 39.
            int best = lo;
            while (lo <= hi) {
                int mid = (lo + hi) / 2;
                TTF_Font* f = fonts.Get(mid, k.bold);
                // A size whose font cannot be opened counts as too large.
                if (f && fits(Measure(f, text, k.wrap, k.width))) {
                    best = mid;
                    lo = mid + 1;
                } else {
                    hi = mid - 1;
                }
            }
            size = best;
            if (TTF_Font* f = fonts.Get(size, k.bold)) font = f;
            block = Measure(font, text, k.wrap, k.width);
        }
    }
    renderedSize_ = float(size);

    // At least 1 x 1, because text made of newlines alone has width 0.
    int w = std::max(1, block.width), h = std::max(1, block.height);
    if (!picture_ || picture_->width() != w || picture_->height() != h) {
        picture_ = MakePicture(w, h);
        picture_->name = "text";
    } else {
        // A picture of the same size is reused. It must be cleared first, since the lines
        // overwrite just their own area and old glyphs would show beside them.
        std::fill(picture_->bytes().begin(), picture_->bytes().end(), uint8_t(0));
        picture_->Touch();
    }
    float hx = AlignFractions(alignment).x;
    const SDL_Color white{255, 255, 255, 255};
    for (size_t i = 0; i < block.lines.size(); ++i) {
        const std::string& line = block.lines[i];
        // An empty line draws nothing but keeps its place, because `y0` comes from the index.
        if (line.empty()) continue;
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, line.c_str(), white);
        if (!s) continue;
        // Blended text comes as ARGB8888 and is copied over as it is read, without a
        // converted copy of the line.
        SDL_Surface* argb = s->format->format == SDL_PIXELFORMAT_ARGB8888
                                ? s
                                : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        if (!argb) {
            SDL_FreeSurface(s);
            continue;
        }
        // Shares out the free width: a 120-pixel line in a 200-pixel picture starts at 40 when
        // centred.
        int x0 = int(std::lround((w - argb->w) * hx)), y0 = int(i) * block.skip;
        // Clips columns to the picture, since a rendered surface need not match the measured
        // width. An `x0` of -3 starts reading at column 3.
        const int from = std::max(0, -x0), to = std::min(argb->w, w - x0);
        uint8_t* out = picture_->data();
        SDL_LockSurface(argb);
        for (int y = 0; y < argb->h; ++y) {
            int ty = y0 + y;
            if (ty < 0 || ty >= h) continue;
            const auto* row = reinterpret_cast<const uint32_t*>(
                static_cast<const uint8_t*>(argb->pixels) + size_t(y) * argb->pitch);
            // Picture rows are packed at 4 bytes per pixel, while surface rows are stepped by
            // their pitch, which may include padding.
            uint8_t* dst = out + size_t(ty) * w * 4;
            for (int x = from; x < to; ++x) {
                const uint32_t px = row[x];
                uint8_t* d = dst + size_t(x0 + x) * 4;
                // Unpacks by shifting, so byte order does not matter: 0x80FFFFFF becomes 255, 255,
                // 255, 128.
                d[0] = uint8_t(px >> 16);
                d[1] = uint8_t(px >> 8);
                d[2] = uint8_t(px);
                d[3] = uint8_t(px >> 24);
            }
        }
        SDL_UnlockSurface(argb);
        // Without a conversion both names are the same surface, which must be freed once.
        if (argb != s) SDL_FreeSurface(argb);
        SDL_FreeSurface(s);
    }
    ++renders_;
    ++gTotalRenders;
    return picture_.get();
}

// Renders without wrapping. Returns null for empty text, a missing font or a failed SDL step.
PictureRef RenderTextPicture(const std::string& text, float pixelSize, bool bold, Color color) {
    if (text.empty()) return nullptr;
    std::lock_guard lock(FontMutex());
    // Tool pictures outlive any engine, so their fonts are kept for the process.
    static std::map<std::pair<int, bool>, TTF_Font*> fonts;
    const int px = std::max(1, int(std::lround(pixelSize)));
    // A reference into the map, so a newly opened font is stored at once. A failed open leaves
    // null there and is tried again on the next call.
    TTF_Font*& font = fonts[{px, bold}];
    if (!font) font = OpenFont(px, bold);
    if (!font) return nullptr;
    const SDL_Color white{255, 255, 255, 255};
    std::string line(CutUtf8(text, kMaxLaidOutBytes));
    if (line.size() < text.size() || TextWidth(font, line) > kLargestTextureSide)
        line = Ellipsized(font, line, kLargestTextureSide);
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, line.c_str(), white);
    if (!s) return nullptr;
    // This format puts bytes in R, G, B, A order on any platform, so the alpha read below is byte
    // 3.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return nullptr;
    auto pic = MakePicture(rgba->w, rgba->h);
    pic->name = "text";
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        const uint8_t* src = static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch;
        uint8_t* dst = pic->data() + size_t(y) * rgba->w * 4;
        for (int x = 0; x < rgba->w; ++x) {
            // Colour comes from the argument and just the coverage from the glyphs. Clear pixels
            // get the colour too, so filtered edges do not darken. Alpha is scaled: coverage 128
            // at alpha 0.5 gives 64.
            dst[x * 4 + 0] = uint8_t(Clamp01(color.r) * 255 + 0.5f);
            dst[x * 4 + 1] = uint8_t(Clamp01(color.g) * 255 + 0.5f);
            dst[x * 4 + 2] = uint8_t(Clamp01(color.b) * 255 + 0.5f);
            dst[x * 4 + 3] = uint8_t(src[x * 4 + 3] * Clamp01(color.a) + 0.5f);
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return pic;
}

void TextLabel::Draw(const UiDrawState& st) {
    Color c = FinalColor(st.alpha);
    // An invisible label returns before its text is rendered.
    if (c.a <= 0) return;
    const Picture* pic = EnsureRendered();
    RectTransform* rt = rectTransform();
    if (!pic || !rt) return;
    // Holds what the corner positions depend on. Colour is left out because it is updated
    // separately below; the final 0 is the screen height, set on the next line.
    QuadKey key{rt->rect(), renderedSize(), alignment, {}, st.canvas.scale(), 0};
    key.screenHeight = st.canvas.screenSize().y;
    if (st.transform) key.transform = *st.transform;
    // Without the canvas's transform the place cannot be compared: lay the quad every time.
    if (!hasQuad_ || !st.transform || !(key == laid_)) {
        const Rect& r = key.rect;
        const Vec2 size = key.size;
        const Vec2 f = AlignFractions(alignment);
        const float x = r.x + (r.w - size.x) * f.x;
        // Local y points up, so the free height is taken off the rect's top. A rect from -50 to 50
        // with text 40 high, aligned to the middle, gives 50 - 60 * 0.5 = 20, and the bottom lands
        // at -20.
        const float top = r.y + r.h - (r.h - size.y) * f.y;
        const Vec2 local[4] = {
            {x, top - size.y}, {x, top}, {x + size.x, top}, {x + size.x, top - size.y}};
        // Same corner order as `local`, from bottom-left clockwise. The picture's v runs downward,
        // so the bottom corners have v = 1.
        const Vec2 uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
        for (int i = 0; i < 4; ++i) quad_[i] = {ToScreen(st, local[i]), uv[i], c};
        laid_ = key;
        hasQuad_ = true;
        ++quadLayouts_;
    } else if (!(quad_[0].color == c)) {
        // The place is unchanged, as in a fade, so the corners stay and take the new colour.
        for (Vertex& v : quad_) v.color = c;
    }
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    st.g.DrawTriangles(pic, quad_, 4, kIndices, 6);
}

}  // namespace eng
