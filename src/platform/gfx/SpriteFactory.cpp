/*
 * Paints shapes and icons from signed distances and shares the results through one cache for the
 * whole process. A request builds a text key from its parameters; Cached() returns the picture
 * under that key or stores a new one whose drawing is a deferred lambda. Schedule() then paints it
 * on the spot or adds it to the thread's PaintAhead list, which is handed to the workers when that
 * scope ends. Because the lambdas may run later on another thread, they hold their parameters by
 * value. One mutex guards the cache, and painting happens outside it.
 */
#include "platform/gfx/SpriteFactory.h"

#include <array>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <functional>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/scene/Log.h"
#include "platform/scene/Workers.h"

namespace eng {

// The innermost PaintAhead of a thread, with the pictures asked for in it.
struct detail::AheadScope {
    // Borrowed, so the Workers must outlive the scope: the jobs are handed over in ~PaintAhead.
    Workers* workers = nullptr;
    std::vector<PictureRef> asked;
};

// ---------------------------------------------------------------- distances

float sdf::Polygon(Vec2 p, std::span<const Vec2> v) {
    // Too few points for an area: the huge distance reads as far outside, so nothing is painted.
    if (v.size() < 3) return 1e9f;
    float d = Dot(p - v[0], p - v[0]);
    float s = 1.0f;
    // j trails i by one, starting at the last vertex, so the first edge handled is the one that
    // closes the polygon.
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        Vec2 e = v[j] - v[i], w = p - v[i];
        // The projection is clamped to the edge's ends, so beyond a corner the distance is to the
        // corner itself.
        float h = std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
        Vec2 b = w - e * h;
        d = std::min(d, Dot(b, b));
        // Count crossings of a ray to the right for the inside test.
        bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    // d held squared distances, so a single root is enough; s is -1 after an odd number of
    // crossings, which means inside.
    return s * std::sqrt(d);
}

float sdf::Heart(Vec2 p) {
    // The heart is symmetric, so the right half answers for both.
    p.x = std::abs(p.x);
    // Above the line x + y = 1 the nearest outline is the lobe, an arc of radius sqrt(2)/4 around
    // (0.25, 0.75).
    if (p.y + p.x > 1.0f) return Length(p - Vec2{0.25f, 0.75f}) - std::sqrt(2.0f) / 4.0f;
    // Below that line the candidates are the notch at (0, 1) and the straight side along y = x.
    // (m, m) is the point's projection on that side, held at the tip for points below it. For (0,
    // 0.5), m is 0.25 and the squared distances are 0.25 and 0.125, giving -0.354: inside, as x <
    // y.
    float m = 0.5f * std::max(p.x + p.y, 0.0f);
    float d2 = std::min(Dot(p - Vec2{0, 1}, p - Vec2{0, 1}), Dot(p - Vec2{m, m}, p - Vec2{m, m}));
    return std::sqrt(d2) * (p.x - p.y < 0 ? -1.0f : 1.0f);
}

// ---------------------------------------------------------------- painting

Color MixColors(Color a, Color b, float t) {
    float alpha = Lerp(a.a, b.a, t);
    // With no alpha there is nothing to divide by, so the colour is mixed plainly and stays usable
    // for filtering.
    if (alpha <= 0) return Lerp(a, b, t).WithAlpha(0);
    // Each channel is weighted by its own alpha. Halfway between opaque red and transparent white,
    // alpha is 0.5 and red is 0.5 / 0.5 = 1, while green and blue stay 0: the invisible white does
    // not leak in.
    auto ch = [&](float x, float y) { return (Lerp(x * a.a, y * b.a, t)) / alpha; };
    return {ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b), alpha};
}

void Painter::Clear(Color c) {
    if (pic_.width() < 1 || pic_.height() < 1) return;
    // SetPixel does the rounding once; the loop copies its four bytes to the rest. This overwrites
    // instead of blending, which is how a colour with zero alpha can be laid down at all.
    pic_.SetPixel(0, 0, c);
    uint8_t* px = pic_.data();
    for (size_t i = 4; i < pic_.bytes().size(); i += 4) std::memcpy(px + i, px, 4);
}

void Painter::BlendPixel(int x, int y, Color c, float coverage) {
    if (x < 0 || y < 0 || x >= pic_.width() || y >= pic_.height()) return;
    float sa = Clamp01(c.a) * Clamp01(coverage);
    // Leaving here also keeps `oa` above zero for the division below.
    if (sa <= 0) return;
    uint8_t* px = pic_.data() + (size_t(y) * pic_.width() + x) * 4;
    float da = px[3] / 255.0f;
    // What still shows of the old pixel. Opaque white at coverage 0.5 over a transparent pixel
    // gives sa 0.5, keep 0 and oa 0.5, so the colour stays full white and alpha is stored as 128.
    float keep = da * (1 - sa);
    float oa = sa + keep;
    auto ch = [&](float src, uint8_t dst) {
        float v = (Clamp01(src) * sa + dst / 255.0f * keep) / oa;
        return uint8_t(Clamp01(v) * 255 + 0.5f);
    };
    px[0] = ch(c.r, px[0]);
    px[1] = ch(c.g, px[1]);
    px[2] = ch(c.b, px[2]);
    px[3] = uint8_t(Clamp01(oa) * 255 + 0.5f);
}

// Rounds the area outwards to whole pixels and cuts it to the picture. An area wholly outside
// comes back with its end before its start, and the fill loops then run zero times.
Painter::Bounds Painter::Clip(std::optional<Bounds> area) const {
    Bounds b{0, 0, float(pic_.width()), float(pic_.height())};
    if (area) {
        b.x0 = std::max(b.x0, std::floor(area->x0));
        b.y0 = std::max(b.y0, std::floor(area->y0));
        b.x1 = std::min(b.x1, std::ceil(area->x1));
        b.y1 = std::min(b.y1, std::ceil(area->y1));
    }
    return b;
}

void Painter::FillRect(float x, float y, float w, float h, Color c) {
    FillRoundedRect(x, y, w, h, 0, c);
}

// The bounds reach one pixel past the shape because coverage fades out half a pixel beyond the
// edge; tighter ones could cut the soft rim.
void Painter::FillRoundedRect(float x, float y, float w, float h, float radius, Color c) {
    Vec2 half{w / 2, h / 2}, centre{x + half.x, y + half.y};
    FillShape([&](Vec2 p) { return sdf::Box(p, centre, half, radius); }, c,
              Bounds{x - 1, y - 1, x + w + 1, y + h + 1});
}

void Painter::FillCircle(Vec2 centre, float radius, Color c) {
    float r = radius + 1;
    FillShape([&](Vec2 p) { return sdf::Circle(p, centre, radius); }, c,
              Bounds{centre.x - r, centre.y - r, centre.x + r, centre.y + r});
}

// The band lies half on each side of `radius`: radius 10 and thickness 4 cover 8 to 12, and the
// bounds extend to 13.
void Painter::Ring(Vec2 centre, float radius, float thickness, Color c) {
    float r = radius + thickness / 2 + 1;
    FillShape([&](Vec2 p) { return sdf::Outline(sdf::Circle(p, centre, radius), thickness); }, c,
              Bounds{centre.x - r, centre.y - r, centre.x + r, centre.y + r});
}

// The distance to a bare segment less half the thickness gives the stroke, and rounds its ends.
void Painter::Line(Vec2 a, Vec2 b, float thickness, Color c) {
    float m = thickness / 2 + 1;
    FillShape([&](Vec2 p) { return sdf::Segment(p, a, b) - thickness / 2; }, c,
              Bounds{std::min(a.x, b.x) - m, std::min(a.y, b.y) - m, std::max(a.x, b.x) + m,
                     std::max(a.y, b.y) + m});
}

void Painter::FillPolygon(std::span<const Vec2> points, Color c) {
    if (points.size() < 3) return;
    // Starts as a single point; the loop visits that point too, so it gets its pixel of margin
    // like the others.
    Bounds b{points[0].x, points[0].y, points[0].x, points[0].y};
    for (Vec2 q : points) {
        b.x0 = std::min(b.x0, q.x - 1);
        b.y0 = std::min(b.y0, q.y - 1);
        b.x1 = std::max(b.x1, q.x + 1);
        b.y1 = std::max(b.y1, q.y + 1);
    }
    FillShape([&](Vec2 p) { return sdf::Polygon(p, points); }, c, b);
}

// ---------------------------------------------------------------- the cache

namespace {

// Same value as kLargestTextureSide in Picture.h, the limit for textures.
constexpr int kMaxSide = 4096;

// `mu` guards the map. The map holds a counted reference to each picture, which TrimUnused()
// relies on to tell which ones are unused.
struct Cache {
    std::mutex mu;
    std::unordered_map<std::string, PictureRef> pictures;
};
// Built on first use, which C++ makes thread-safe for a local static.
Cache& TheCache() {
    static Cache c;
    return c;
}

std::string Hex(Color c) {
    auto b = [](float v) { return unsigned(Clamp01(v) * 255 + 0.5f); };
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02x%02x%02x%02x", b(c.r), b(c.g), b(c.b), b(c.a));
    return buf;
}
// %g keeps six significant digits, so 24 gives "24" and sizes that differ only beyond that share a
// picture.
std::string Num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

using detail::AheadScope;
// One pointer per thread, so a scope on one thread does not delay painting for requests made on
// another, and no lock is needed.
thread_local AheadScope* tPaintAhead = nullptr;
std::atomic<size_t> gPainted{0};

// Paints `pic` now, or notes it for the thread's PaintAhead.
void Schedule(const PictureRef& pic) {
    // The list's reference keeps the picture alive until the scope ends, even if the asker drops
    // it.
    if (tPaintAhead)
        tPaintAhead->asked.push_back(pic);
    else
        pic->WaitPainted();
}

// Makes (or finds) the picture for `key`. The picture starts transparent in `base`'s colour
// so filtering at the shape's edge blends towards the shape, not towards black. The cache's
// lock is not held while painting: a key asked for again meanwhile gets the same picture,
// whose readers wait for its pixels.
PictureRef Cached(const std::string& key, int w, int h, Color base,
                  std::function<void(Painter&)> draw) {
    Cache& cache = TheCache();
    PictureRef pic;
    {
        std::lock_guard lock(cache.mu);
        // A hit may still be unpainted. It is not scheduled again: whoever made it has that in
        // hand, and a reader who comes first paints it.
        if (auto it = cache.pictures.find(key); it != cache.pictures.end()) return it->second;
        if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) {
            // The key keeps the size asked for, so a repeat finds the clamped picture above and
            // does not warn again.
            log::Warn("sprite", key + ": size out of range, clamped");
            w = std::clamp(w, 1, kMaxSide);
            h = std::clamp(h, 1, kMaxSide);
        }
        pic = Picture::Later(w, h, [base, draw = std::move(draw)](Picture& fresh) {
            // Counted when the drawing runs, not when it is asked for, so a picture dropped
            // unpainted adds nothing.
            gPainted.fetch_add(1, std::memory_order_relaxed);
            Painter p(fresh);
            p.Clear(base.WithAlpha(0));
            draw(p);
        });
        // Set before the lock is released, while no other thread can have the picture; Settle()
        // reads the name if painting fails.
        pic->name = key;
        cache.pictures.emplace(key, pic);
    }
    Schedule(pic);
    return pic;
}

}  // namespace

// Remembers the scope it replaces, so scopes nest. Each must end on the thread that made it,
// innermost first, or the thread's pointer would be left on a dead scope.
SpriteFactory::PaintAhead::PaintAhead(Workers& workers)
    : scope_(std::make_unique<AheadScope>()), outer_(tPaintAhead) {
    scope_->workers = &workers;
    tPaintAhead = scope_.get();
}

SpriteFactory::PaintAhead::~PaintAhead() {
    tPaintAhead = outer_;
    // Last asked, first painted: a build makes what shows at once (its loading view, drawn
    // over the rest) last. What is drawn before its job runs is painted by the drawing.
    for (auto it = scope_->asked.rbegin(); it != scope_->asked.rend(); ++it) {
        // A reader got there first, so there is no work left to hand over.
        if ((*it)->painted()) continue;
        (*it)->HoldPainter(scope_->workers->Run([weak = std::weak_ptr<Picture>(*it)] {
            if (PictureRef p = weak.lock()) p->WaitPainted();
            return true;
        }));
    }
}

PictureRef SpriteFactory::Later(int w, int h, std::string name,
                                std::function<void(Picture&)> paint) {
    PictureRef pic = Picture::Later(w, h, std::move(paint));
    // The name must be in place before Schedule, which may paint at once and log it on failure.
    // Nothing goes into the cache, so each call makes a new picture.
    pic->name = std::move(name);
    Schedule(pic);
    return pic;
}

namespace {

// Fills a freshly cleared picture with a convex shape. Each row's solid middle (deeper
// inside than `solidDepth`) takes the row's colour as it is (over a transparent pixel that is
// the blend's result anyway); only the pixels towards the edges are blended by coverage. This
// keeps large panels cheap.
template <class Sdf, class Paint, class RowColour>
void FillFresh(Painter& p, Sdf&& distance, Paint&& paint, float solidDepth, RowColour&& row) {
    Picture& pic = p.picture();
    const int w = pic.width();
    // Both tests and paints: true means the pixel is in the solid middle and is left alone;
    // otherwise it is blended here if the shape touches it.
    auto edge = [&](int x, int y) {
        Vec2 q{x + 0.5f, y + 0.5f};
        float d = distance(q);
        if (d <= -solidDepth) return true;
        if (d < 0.5f) p.BlendPixel(x, y, paint(q, d), Clamp01(0.5f - d));
        return false;
    };
    for (int y = 0; y < pic.height(); ++y) {
        int left = 0, right = w - 1;
        while (left < w && !edge(left, y)) ++left;
        // No solid pixel in this row; the scan has already blended all of it.
        if (left == w) continue;
        while (right > left && !edge(right, y)) --right;
        // The right scan stops at `left`, so no pixel was blended twice, which would have
        // thickened the edge. As the shape is convex, all between the two stops is solid, and one
        // converted colour can be copied across.
        pic.SetPixel(left, y, row(y + 0.5f));
        const uint8_t* px = pic.data() + (size_t(y) * w + left) * 4;
        uint8_t* out = pic.data() + (size_t(y) * w) * 4;
        for (int x = left + 1; x <= right; ++x) std::memcpy(out + size_t(x) * 4, px, 4);
    }
}

// Shapes designed in a unit square (y down) and scaled to `size` pixels.
template <class UnitSdf>
void FillUnit(Painter& p, float size, UnitSdf&& unit, Color c) {
    // Scaling the result back to pixels keeps the edge one pixel soft at any size: a rounding of
    // 0.04 is 2.56 pixels at size 64.
    p.FillShape([&](Vec2 q) { return unit(q / size) * size; }, c);
}

// Turns a point so that a shape designed pointing right points along `dir` (unit square).
Vec2 TurnFrom(Direction dir, Vec2 q) {
    Vec2 d = q - Vec2{0.5f, 0.5f};
    switch (dir) {
        case Direction::Right:
            break;
        case Direction::Left:
            d = {-d.x, d.y};
            break;
        case Direction::Up:
            d = {-d.y, d.x};
            break;  // y down: up is -y
        case Direction::Down:
            d = {d.y, d.x};
            break;
    }
    return d + Vec2{0.5f, 0.5f};
}

// ---- icons, each in the unit square ----

float IconPlay(Vec2 q) {
    static const std::array<Vec2, 3> tri{{{0.33f, 0.24f}, {0.33f, 0.76f}, {0.77f, 0.5f}}};
    // Subtracting from a distance grows the shape by that much and rounds its corners; other icons
    // use the same step.
    return sdf::Polygon(q, tri) - 0.04f;
}

float IconPause(Vec2 q) {
    return sdf::Union(sdf::Box(q, {0.34f, 0.5f}, {0.09f, 0.3f}, 0.04f),
                      sdf::Box(q, {0.66f, 0.5f}, {0.09f, 0.3f}, 0.04f));
}

float IconHome(Vec2 q) {
    static const std::array<Vec2, 3> roof{{{0.5f, 0.14f}, {0.88f, 0.5f}, {0.12f, 0.5f}}};
    float shape =
        sdf::Union(sdf::Polygon(q, roof) - 0.03f, sdf::Box(q, {0.5f, 0.66f}, {0.27f, 0.2f}, 0.03f));
    shape = sdf::Union(shape, sdf::Box(q, {0.72f, 0.25f}, {0.05f, 0.1f}, 0.01f));
    // The door is cut last, through walls and roof alike. It reaches down to 0.89, past the walls'
    // end at 0.86, so it is open at the bottom.
    return sdf::Subtract(shape, sdf::Box(q, {0.5f, 0.76f}, {0.08f, 0.13f}, 0.03f));
}

float IconBack(Vec2 q) {
    float a = sdf::Segment(q, {0.62f, 0.2f}, {0.34f, 0.5f});
    float b = sdf::Segment(q, {0.34f, 0.5f}, {0.62f, 0.8f});
    // Both strokes end at (0.34, 0.5), where their round caps merge into a smooth corner.
    return std::min(a, b) - 0.07f;
}

float IconMusic(Vec2 q) {
    auto head = [&](Vec2 c) {
        Vec2 d = Rotate(q - c, 25.0f);  // tilted up to the right (y down)
        return sdf::Ellipse(d, {0, 0}, 0.13f, 0.095f);
    };
    float heads = sdf::Union(head({0.29f, 0.74f}), head({0.69f, 0.66f}));
    // Each stem runs from the beam down to the height of its head's centre. The beam's ends, 0.365
    // and 0.825, are the stems' outer sides, so moving a stem means moving the beam.
    float stems = sdf::Union(sdf::Box(q, {0.395f, 0.46f}, {0.03f, 0.28f}),
                             sdf::Box(q, {0.795f, 0.38f}, {0.03f, 0.28f}));
    static const std::array<Vec2, 4> beam{
        {{0.365f, 0.18f}, {0.825f, 0.1f}, {0.825f, 0.22f}, {0.365f, 0.3f}}};
    return sdf::Union(heads, sdf::Union(stems, sdf::Polygon(q, beam)));
}

float IconGear(Vec2 q) {
    constexpr int kTeeth = 8;
    Vec2 d = q - Vec2{0.5f, 0.5f};
    float sector = 2 * kPi / kTeeth;
    // Rounds the angle to the nearest of eight tooth directions, so a single box serves for all
    // teeth. A point at 50 degrees goes to the tooth at 45 and is turned back to 5.
    float a = std::round(std::atan2(d.y, d.x) / sector) * sector;
    Vec2 t = Rotate(d, -a * kRad2Deg);  // into the nearest tooth's frame
    // The tooth spans 0.28 to 0.46 from the centre and so overlaps the 0.33 disc, leaving no seam.
    float teeth = sdf::Box(t, {0.37f, 0}, {0.09f, 0.075f}, 0.025f);
    float body = sdf::Union(sdf::Circle(d, {0, 0}, 0.33f), teeth);
    return sdf::Subtract(body, sdf::Circle(d, {0, 0}, 0.13f));
}

float IconInfo(Vec2 q) {
    float mark = sdf::Union(sdf::Circle(q, {0.5f, 0.28f}, 0.07f),
                            sdf::Box(q, {0.5f, 0.62f}, {0.055f, 0.17f}, 0.04f));
    // The mark is a hole in the disc, so whatever lies behind the icon shows through it.
    return sdf::Subtract(sdf::Circle(q, {0.5f, 0.5f}, 0.47f), mark);
}

float IconLock(Vec2 q) {
    float body = sdf::Box(q, {0.5f, 0.66f}, {0.3f, 0.23f}, 0.06f);
    // A corner radius equal to the half width makes the box a capsule. The lower end of its band
    // is hidden in the body.
    float shackle = sdf::Outline(sdf::Box(q, {0.5f, 0.42f}, {0.19f, 0.26f}, 0.19f), 0.09f);
    float keyhole = sdf::Union(sdf::Circle(q, {0.5f, 0.62f}, 0.06f),
                               sdf::Box(q, {0.5f, 0.7f}, {0.025f, 0.08f}, 0.02f));
    // The keyhole is cut after the union; otherwise the hidden lower end of the shackle would fill
    // part of it.
    return sdf::Subtract(sdf::Union(body, shackle), keyhole);
}

float IconTrophy(Vec2 q) {
    // 0.13 - q.y is negative below that height, so the intersection slices the top off the circle
    // and leaves a flat rim.
    float bowl = sdf::Intersect(sdf::Circle(q, {0.5f, 0.2f}, 0.29f), 0.13f - q.y);
    float handles = sdf::Union(sdf::Outline(sdf::Circle(q, {0.24f, 0.3f}, 0.1f), 0.05f),
                               sdf::Outline(sdf::Circle(q, {0.76f, 0.3f}, 0.1f), 0.05f));
    float stem = sdf::Box(q, {0.5f, 0.6f}, {0.05f, 0.12f});
    float base = sdf::Union(sdf::Box(q, {0.5f, 0.83f}, {0.21f, 0.06f}, 0.03f),
                            sdf::Box(q, {0.5f, 0.74f}, {0.12f, 0.04f}, 0.02f));
    return sdf::Union(sdf::Union(bowl, handles), sdf::Union(stem, base));
}

float IconCrown(Vec2 q) {
    static const std::array<Vec2, 7> crown{{{0.12f, 0.3f},
                                            {0.32f, 0.52f},
                                            {0.5f, 0.22f},
                                            {0.68f, 0.52f},
                                            {0.88f, 0.3f},
                                            {0.82f, 0.72f},
                                            {0.18f, 0.72f}}};
    float tips = sdf::Union(
        sdf::Circle(q, {0.12f, 0.27f}, 0.065f),
        sdf::Union(sdf::Circle(q, {0.5f, 0.19f}, 0.065f), sdf::Circle(q, {0.88f, 0.27f}, 0.065f)));
    // The band starts at 0.765 and the crown, with its rounding, ends at 0.735, which leaves a
    // thin gap between them.
    float band = sdf::Box(q, {0.5f, 0.81f}, {0.32f, 0.045f}, 0.02f);
    return sdf::Union(sdf::Polygon(q, crown) - 0.015f, sdf::Union(tips, band));
}

float IconPhoto(Vec2 q) {
    float outer = sdf::Box(q, {0.5f, 0.5f}, {0.42f, 0.34f}, 0.07f);
    // Keeps the outer 0.07 of the box as the frame.
    float frame = sdf::Subtract(outer, outer + 0.07f);
    static const std::array<Vec2, 5> hills{
        {{0.16f, 0.76f}, {0.39f, 0.47f}, {0.54f, 0.64f}, {0.66f, 0.53f}, {0.84f, 0.76f}}};
    float inside = sdf::Union(sdf::Polygon(q, hills), sdf::Circle(q, {0.67f, 0.34f}, 0.07f));
    // The scene is limited to points at least 0.1 inside the box, so a gap of 0.03 separates it
    // from the frame.
    return sdf::Union(frame, sdf::Intersect(inside, outer + 0.1f));
}

float IconReplay(Vec2 q) {
    Vec2 d = q - Vec2{0.5f, 0.53f};
    float ring = sdf::Outline(sdf::Circle(d, {0, 0}, 0.3f), 0.1f);
    // The arc leaves a gap at the upper right; its top end carries the head, turning clockwise.
    static const std::array<Vec2, 3> gap{{{0, 0}, {0, -0.6f}, {0.56f, -0.2f}}};
    static const std::array<Vec2, 3> head{{{0.17f, -0.3f}, {0.0f, -0.45f}, {0.0f, -0.15f}}};
    // The head lies within the wedge that is cut away, so it has to be added after the cut.
    return sdf::Union(sdf::Subtract(ring, sdf::Polygon(d, gap)), sdf::Polygon(d, head) - 0.015f);
}

float IconDistance(Icon icon, Vec2 q) {
    switch (icon) {
        case Icon::Play:
            return IconPlay(q);
        case Icon::Pause:
            return IconPause(q);
        case Icon::Home:
            return IconHome(q);
        case Icon::Back:
            return IconBack(q);
        case Icon::Music:
            return IconMusic(q);
        case Icon::Gear:
            return IconGear(q);
        case Icon::Info:
            return IconInfo(q);
        case Icon::Lock:
            return IconLock(q);
        case Icon::Trophy:
            return IconTrophy(q);
        case Icon::Crown:
            return IconCrown(q);
        case Icon::Photo:
            return IconPhoto(q);
        case Icon::Replay:
            return IconReplay(q);
    }
    // A value outside the enum gives an empty, transparent icon.
    return 1e9f;
}

}  // namespace

// ---------------------------------------------------------------- shapes

PictureRef SpriteFactory::Panel(int w, int h, const PanelStyle& s) {
    // The key must name each parameter the drawing uses; one left out would let different panels
    // share a picture.
    std::string key = "panel|" + std::to_string(w) + "x" + std::to_string(h) + "|" + Num(s.radius) +
                      "|" + Hex(s.fill) + "|" + (s.fillBottom ? Hex(*s.fillBottom) : "-") + "|" +
                      Hex(s.border) + "|" + Num(s.borderWidth);
    return Cached(key, w, h, s.fill, [=](Painter& p) {
        Vec2 half{w / 2.0f, h / 2.0f};
        float radius = std::min(s.radius, std::min(half.x, half.y));
        float bw = std::max(0.0f, s.borderWidth);
        auto rowFill = [&](float y) {
            return s.fillBottom ? MixColors(s.fill, *s.fillBottom, y / h) : s.fill;
        };
        // The solid middle starts at bw + 0.5 deep, where the border has faded out fully. With a
        // border of 4, the mix is 0.5 at depth 4 and 1 at depth 4.5, so from there on the colour
        // depends on the row alone, as FillFresh needs.
        FillFresh(
            p, [&](Vec2 q) { return sdf::Box(q, half, half, radius); },
            [&](Vec2 q, float d) {
                // Inside the band the border shows; the fill starts bw inside.
                if (bw <= 0) return rowFill(q.y);
                return MixColors(s.border, rowFill(q.y), Clamp01(0.5f - (d + bw)));
            },
            bw + 0.5f, rowFill);
    });
}

// Goes through Panel, so a pill and a panel with the same values share one picture.
PictureRef SpriteFactory::Pill(int w, int h, Color fill, Color border, float borderWidth) {
    PanelStyle s;
    s.radius = std::min(w, h) / 2.0f;
    s.fill = fill;
    s.border = border;
    s.borderWidth = borderWidth;
    return Panel(w, h, s);
}

PictureRef SpriteFactory::SoftPanel(int w, int h, float radius, float blur, Color c) {
    std::string key = "softpanel|" + std::to_string(w) + "x" + std::to_string(h) + "|" +
                      Num(radius) + "|" + Num(blur) + "|" + Hex(c);
    return Cached(key, w, h, c, [=](Painter& p) {
        Vec2 half{w / 2.0f, h / 2.0f};
        // At least one pixel, as alphaAt divides by it.
        float b = std::max(blur, 1.0f);
        // The solid core sits `blur` inside the edge; alpha eases out to zero at the edge.
        Vec2 core{std::max(half.x - b, 0.0f), std::max(half.y - b, 0.0f)};
        auto alphaAt = [&](float d) {
            float t = Clamp01(-d / b);
            // Smoothstep: flat at both ends, so neither the core nor the outer edge shows a line.
            // Halfway through the blur it gives half the alpha.
            return c.WithAlpha(c.a * t * t * (3 - 2 * t));
        };
        FillFresh(
            p, [&](Vec2 q) { return sdf::Box(q, half, core, radius) - b; },
            [&](Vec2, float d) { return alphaAt(d); }, b, [&](float) { return c; });
    });
}

PictureRef SpriteFactory::Circle(int diameter, Color c) {
    return Cached("circle|" + std::to_string(diameter) + "|" + Hex(c), diameter, diameter, c,
                  [=](Painter& p) {
                      float r = diameter / 2.0f;
                      p.FillCircle({r, r}, r, c);
                  });
}

PictureRef SpriteFactory::Ring(int diameter, float thickness, Color c) {
    std::string key = "ring|" + std::to_string(diameter) + "|" + Num(thickness) + "|" + Hex(c);
    return Cached(key, diameter, diameter, c, [=](Painter& p) {
        float r = diameter / 2.0f;
        float t = std::clamp(thickness, 0.0f, r);
        // Painter::Ring takes the middle of the band. Diameter 100 and thickness 10 give 45, so
        // the band covers 40 to 50 and touches the sides; a thickness of r fills the disc.
        p.Ring({r, r}, r - t / 2, t, c);
    });
}

PictureRef SpriteFactory::SoftCircle(int diameter, float softness, Color c) {
    std::string key = "soft|" + std::to_string(diameter) + "|" + Num(softness) + "|" + Hex(c);
    return Cached(key, diameter, diameter, c, [=](Painter& p) {
        float r = diameter / 2.0f;
        float inner = r * (1 - std::clamp(softness, 0.0f, 1.0f));
        for (int y = 0; y < diameter; ++y)
            for (int x = 0; x < diameter; ++x) {
                float dist = sdf::Length(Vec2{x + 0.5f, y + 0.5f} - Vec2{r, r});
                // Without softness, inner equals r and the division is impossible, so a plain
                // one-pixel edge is used. With diameter 100 and softness 0.2, the fade runs from
                // 40 to 50 and t is 0.5 at 45.
                float t = r > inner ? Clamp01((r - dist) / (r - inner)) : Clamp01(r - dist + 0.5f);
                p.BlendPixel(x, y, c, t * t * (3 - 2 * t));
            }
    });
}

PictureRef SpriteFactory::Star(int size, int points, float innerRatio, Color c, float outline) {
    // Clamped before the key is built, so requests that end up alike share a picture: 2 points and
    // 3 points are the same star.
    points = std::clamp(points, 3, 64);
    innerRatio = std::clamp(innerRatio, 0.05f, 1.0f);
    std::string key = "star|" + std::to_string(size) + "|" + std::to_string(points) + "|" +
                      Num(innerRatio) + "|" + Hex(c) + "|" + Num(outline);
    return Cached(key, size, size, c, [=](Painter& p) {
        // Unit star with its first point up, then fitted into the square and centred.
        std::vector<Vec2> v;
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        // Tips and inner corners alternate, half a tip's spacing apart. The angle starts at -90
        // degrees, which is up as y points down.
        for (int i = 0; i < points * 2; ++i) {
            float a = -kPi / 2 + i * kPi / points;
            float r = i % 2 ? innerRatio : 1.0f;
            Vec2 q{r * std::cos(a), r * std::sin(a)};
            x0 = std::min(x0, q.x), y0 = std::min(y0, q.y);
            x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
            v.push_back(q);
        }
        float round = 0.03f * size;  // softened tips
        // Room is left for the rounding, which is added back on drawing: at size 100 the star is
        // fitted into 94 and grows by 3 on each side. The larger extent sets the scale, so the
        // proportions hold.
        float scale = (size - 2 * round) / std::max(x1 - x0, y1 - y0);
        // Centres the star by its bounding box, not its middle point, since a star with an odd
        // number of points is not even about that.
        Vec2 offset{(size - (x1 - x0) * scale) / 2 - x0 * scale,
                    (size - (y1 - y0) * scale) / 2 - y0 * scale};
        for (Vec2& q : v) q = q * scale + offset;
        p.FillShape([&](Vec2 q) { return sdf::Hollow(sdf::Polygon(q, v) - round, outline); }, c);
    });
}

PictureRef SpriteFactory::Heart(int size, Color c, float outline) {
    std::string key = "heart|" + std::to_string(size) + "|" + Hex(c) + "|" + Num(outline);
    return Cached(key, size, size, c, [=](Painter& p) {
        constexpr float kW = 1.2072f, kH = 1.1036f;  // extent of sdf::Heart
        float k = size * 0.98f / kW;
        p.FillShape(
            [&](Vec2 q) {
                // Flips y, as sdf::Heart has y up and its tip at the origin, and puts half the
                // heart's height at the picture's centre. k is pixels per heart unit, so the
                // distance is multiplied by it to get pixels again.
                Vec2 h{(q.x - size / 2.0f) / k, (size / 2.0f - q.y) / k + kH / 2};
                return sdf::Hollow(sdf::Heart(h) * k, outline);
            },
            c);
    });
}

PictureRef SpriteFactory::Arrow(int size, Direction dir, Color c) {
    std::string key =
        "arrow|" + std::to_string(size) + "|" + std::to_string(int(dir)) + "|" + Hex(c);
    return Cached(key, size, size, c, [=](Painter& p) {
        FillUnit(
            p, float(size),
            [dir](Vec2 q) {
                // Designed pointing right and symmetric about y = 0.5, as TurnFrom needs. The
                // shaft ends at 0.52, just inside the head.
                static const std::array<Vec2, 3> head{{{0.5f, 0.16f}, {0.9f, 0.5f}, {0.5f, 0.84f}}};
                Vec2 t = TurnFrom(dir, q);
                return sdf::Union(sdf::Polygon(t, head) - 0.03f,
                                  sdf::Box(t, {0.32f, 0.5f}, {0.2f, 0.1f}, 0.04f));
            },
            c);
    });
}

PictureRef SpriteFactory::Check(int size, Color c) {
    return Cached("check|" + std::to_string(size) + "|" + Hex(c), size, size, c, [=](Painter& p) {
        FillUnit(
            p, float(size),
            [](Vec2 q) {
                // The strokes share the point (0.41, 0.75), and 0.08 is half their thickness.
                return std::min(sdf::Segment(q, {0.18f, 0.52f}, {0.41f, 0.75f}),
                                sdf::Segment(q, {0.41f, 0.75f}, {0.84f, 0.27f})) -
                       0.08f;
            },
            c);
    });
}

PictureRef SpriteFactory::Cross(int size, Color c) {
    return Cached("cross|" + std::to_string(size) + "|" + Hex(c), size, size, c, [=](Painter& p) {
        FillUnit(
            p, float(size),
            [](Vec2 q) {
                return std::min(sdf::Segment(q, {0.22f, 0.22f}, {0.78f, 0.78f}),
                                sdf::Segment(q, {0.78f, 0.22f}, {0.22f, 0.78f})) -
                       0.08f;
            },
            c);
    });
}

PictureRef SpriteFactory::MakeIcon(Icon icon, int size, Color c) {
    std::string key =
        "icon|" + std::to_string(int(icon)) + "|" + std::to_string(size) + "|" + Hex(c);
    return Cached(key, size, size, c, [=](Painter& p) {
        FillUnit(
            p, float(size), [icon](Vec2 q) { return IconDistance(icon, q); }, c);
    });
}

size_t SpriteFactory::PaintedCount() {
    return gPainted.load(std::memory_order_relaxed);
}

// Pictures still waiting to be painted count too, since they enter the map when asked for.
size_t SpriteFactory::CacheSize() {
    Cache& cache = TheCache();
    std::lock_guard lock(cache.mu);
    return cache.pictures.size();
}

// Pictures in use elsewhere live on with their holders, but the next request for the same key
// makes and paints a new one.
void SpriteFactory::ClearCache() {
    Cache& cache = TheCache();
    std::lock_guard lock(cache.mu);
    cache.pictures.clear();
}

size_t SpriteFactory::TrimUnused() {
    Cache& cache = TheCache();
    std::lock_guard lock(cache.mu);
    // A count of 1 is the map's own reference. The lock stops Cached() from handing out another
    // between the test and the erase. Pictures listed by a living PaintAhead have a higher count
    // and stay.
    return std::erase_if(cache.pictures, [](const auto& kv) { return kv.second.use_count() == 1; });
}

}  // namespace eng
