#pragma once
// Art drawn in code: anti-aliased shapes and icons as Pictures, so screens need no image
// files.
//
// Everything is drawn from signed distances (pixels, negative inside): a pixel's coverage is
// 0.5 - distance at its centre, clamped to 0..1. Pictures hold straight (not premultiplied)
// alpha, which is what SDL's default blend expects; colours are mixed premultiplied and
// divided back, and transparent pixels around a shape keep the shape's colour so that linear
// filtering never darkens the edges.
//
// Painter coordinates are picture pixels: origin at the top-left, y down, pixel (x, y)
// covering [x, x+1) x [y, y+1).
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/gfx/Picture.h"

namespace eng {

class Workers;
namespace detail {
struct AheadScope;
}

// ---- signed distances (pixels or any unit; negative inside) ----
namespace sdf {
inline float Length(Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}
inline float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

inline float Circle(Vec2 p, Vec2 centre, float r) {
    return Length(p - centre) - r;
}
// Axis-aligned box by centre and half size, corners rounded by `radius`.
inline float Box(Vec2 p, Vec2 centre, Vec2 half, float radius = 0) {
    radius = std::min({radius, half.x, half.y});
    Vec2 q{std::abs(p.x - centre.x) - half.x + radius, std::abs(p.y - centre.y) - half.y + radius};
    Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}
// Distance to the segment a-b (zero width: subtract half a thickness).
inline float Segment(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 pa = p - a, ba = b - a;
    float len2 = Dot(ba, ba);
    float h = len2 > 0 ? std::clamp(Dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return Length(pa - ba * h);
}
// Exact distance to a closed polygon (even-odd rule, any vertex order).
float Polygon(Vec2 p, std::span<const Vec2> v);
// Heart with its tip at the origin, lobes up (y up), about 1.2 wide and 1.1 tall.
float Heart(Vec2 p);
// Ellipse with semi-axes a, b (an approximation, good near the edge).
inline float Ellipse(Vec2 p, Vec2 centre, float a, float b) {
    Vec2 q{(p.x - centre.x) / a, (p.y - centre.y) / b};
    return (Length(q) - 1.0f) * std::min(a, b);
}

inline float Union(float a, float b) {
    return std::min(a, b);
}
inline float Subtract(float a, float b) {
    return std::max(a, -b);
}
inline float Intersect(float a, float b) {
    return std::max(a, b);
}
// A band of `thickness` centred on the outline of the shape.
inline float Outline(float d, float thickness) {
    return std::abs(d) - thickness * 0.5f;
}
// The shape hollowed out, leaving a band of `thickness` inside its edge (none: as it is).
inline float Hollow(float d, float thickness) {
    return thickness > 0 ? std::max(d, -(d + thickness)) : d;
}
}  // namespace sdf

// Mixes two straight-alpha colours as premultiplied ones would mix.
Color MixColors(Color a, Color b, float t);

// Canvas painting on a Picture. Shapes blend over what is there ("over", straight alpha).
// The picture's version is bumped when the painter goes, so a drawn texture is refreshed.
class Painter {
public:
    explicit Painter(Picture& pic) : pic_(pic) {}
    ~Painter() { pic_.Touch(); }
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;
    Picture& picture() { return pic_; }

    // Area limits for the fills below, in pixels (x0, y0 inclusive; x1, y1 exclusive).
    struct Bounds {
        float x0, y0, x1, y1;
    };

    void Clear(Color c);
    void BlendPixel(int x, int y, Color c, float coverage = 1.0f);
    void FillRect(float x, float y, float w, float h, Color c);
    void FillRoundedRect(float x, float y, float w, float h, float radius, Color c);
    void FillCircle(Vec2 centre, float radius, Color c);
    void Ring(Vec2 centre, float radius, float thickness, Color c);  // radius of the band's middle
    void Line(Vec2 a, Vec2 b, float thickness, Color c);             // round caps
    void FillPolygon(std::span<const Vec2> points, Color c);

    // Any shape given by a signed distance in pixels; `paint(p, d)` gives the colour at a
    // point (for gradients and borders).
    template <class Sdf, class Paint>
    void FillShapeWith(Sdf&& distance, Paint&& paint, std::optional<Bounds> area = {}) {
        Bounds b = Clip(area);
        for (int y = int(b.y0); y < int(std::ceil(b.y1)); ++y)
            for (int x = int(b.x0); x < int(std::ceil(b.x1)); ++x) {
                Vec2 p{x + 0.5f, y + 0.5f};
                float d = distance(p);
                float cover = Clamp01(0.5f - d);
                if (cover > 0) BlendPixel(x, y, paint(p, d), cover);
            }
    }
    template <class Sdf>
    void FillShape(Sdf&& distance, Color c, std::optional<Bounds> area = {}) {
        FillShapeWith(
            distance, [c](Vec2, float) { return c; }, area);
    }

private:
    Bounds Clip(std::optional<Bounds> area) const;
    Picture& pic_;
};

enum class Direction { Up, Down, Left, Right };

enum class Icon {
    Play,
    Pause,
    Home,
    Back,  // a chevron pointing left
    Music,
    Gear,
    Info,
    Lock,
    Trophy,
    Crown,
    Photo,
    Replay,
};

struct PanelStyle {
    float radius = 24;                // clamped to half the shorter side
    Color fill = Color::White();      // the top colour when a gradient is set
    std::optional<Color> fillBottom;  // vertical two-colour gradient, top to bottom
    Color border = Color::Clear();
    float borderWidth = 0;  // drawn inside the panel's edge
};

// Made-on-demand shared pictures. Sizes are in pixels; shapes fill their picture (a circle of
// diameter d touches all four sides). Results are kept for the process, keyed by the
// parameters, so equal requests share one Picture: treat the pictures as read-only.
// Colours default to white so widgets can tint them.
//
// Any thread may ask. A new picture is painted at once, by the asking thread, unless a
// PaintAhead lives on that thread: then it is painted on the workers (or by its first reader,
// see Picture::WaitPainted), and the asker goes on at once.
class SpriteFactory {
public:
    // While it lives, the pictures this thread asks for are painted on `workers`, so that a
    // scene's build does not paint the art of all its hidden views in its one frame.
    class PaintAhead {
    public:
        explicit PaintAhead(Workers& workers);
        ~PaintAhead();
        PaintAhead(const PaintAhead&) = delete;
        PaintAhead& operator=(const PaintAhead&) = delete;

    private:
        std::unique_ptr<detail::AheadScope> scope_;
        detail::AheadScope* outer_;
    };
    // A w x h picture painted by `paint` (given a new transparent one), now or ahead as above;
    // not kept by the factory. `paint` runs on any thread: it captures what it needs by value.
    static PictureRef Later(int w, int h, std::string name, std::function<void(Picture&)> paint);

    static PictureRef Panel(int w, int h, const PanelStyle& style = {});
    static PictureRef Pill(int w, int h, Color fill = Color::White(), Color border = Color::Clear(),
                           float borderWidth = 0);
    // A rounded rectangle whose edge fades out over `blur` pixels (shadows, glows).
    static PictureRef SoftPanel(int w, int h, float radius, float blur, Color c = Color::White());
    static PictureRef Circle(int diameter, Color c = Color::White());
    static PictureRef Ring(int diameter, float thickness, Color c = Color::White());
    // Alpha falls from full at the centre to none at the edge over `softness` (0..1) of the
    // radius: 1 is a glow fading from the middle, 0.2 a disc with a soft rim.
    static PictureRef SoftCircle(int diameter, float softness = 1.0f, Color c = Color::White());
    // `outline` > 0: only a band that thick inside the edge (an empty star or heart).
    static PictureRef Star(int size, int points = 5, float innerRatio = 0.45f,
                           Color c = Color::White(), float outline = 0);
    static PictureRef Heart(int size, Color c = Color::White(), float outline = 0);
    static PictureRef Arrow(int size, Direction dir, Color c = Color::White());
    static PictureRef Check(int size, Color c = Color::White());
    static PictureRef Cross(int size, Color c = Color::White());
    static PictureRef MakeIcon(Icon icon, int size, Color c = Color::White());

    static size_t CacheSize();
    // Pictures painted since the process started (tests: what a build paints itself).
    static size_t PaintedCount();
    static void ClearCache();
    // Drops the pictures nobody else holds any more (for one-off sizes such as a dialog
    // panel grown to its text); returns how many went.
    static size_t TrimUnused();
};

}  // namespace eng
