/*
 * Paints the game's pictures in code and keeps them in function statics, so later calls reuse the
 * first result. Bars are handed out by size from one shared set, while the rivet and the cloud are
 * single pictures.
 */
#include "games/action/jumpy/JumpyArt.h"

#include <cmath>

#include "games/common/BarPictures.h"
#include "platform/gfx/SpriteFactory.h"

namespace jumpy {

using namespace eng;

namespace {
constexpr float kPixelsPerUnit = 160;
}

PictureRef StripedBar(Vec2 size) {
    static gamekit::BarPictures bars(
        "jumpy bar", kPixelsPerUnit, [](Painter& p, int /*w*/, int h, Vec2 half) {
            const float radius = std::min(half.x, half.y) * 0.6f;
            const float band = std::min(float(h), 40.0f);
            p.FillShapeWith([&](Vec2 q) { return sdf::Box(q, half, half, radius); },
                            [&](Vec2 q, float d) {
                                // A darker outline, then slanted stripes; a light top edge
                                // reads as a rounded bar.
                                if (d > -4) return Color{0.45f, 0.45f, 0.45f, 1};
                                if (q.y < 10) return Color{1, 1, 1, 1};
                                // fmod keeps the sign of its first argument, so the 4000 holds the
                                // sum above zero. With a band of 40 the period is 80: a sum of 30
                                // gives 30 and is light, 50 gives 50 and is grey.
                                const bool light = std::fmod(q.x + q.y + 4000.0f, 2 * band) < band;
                                return light ? Color{1, 1, 1, 1} : Color{0.78f, 0.78f, 0.78f, 1};
                            });
        });
    return bars.For(size);
}

PictureRef RivetPicture() {
    static PictureRef pic;
    if (!pic) {
        pic = MakePicture(96, 96);
        pic->name = "jumpy rivet";
        Painter p(*pic);
        // Each circle covers part of the one before, so the order matters; radii 46 and 36 leave a
        // 10-pixel rim.
        p.FillCircle({48, 48}, 46, Color::RGB(0x5a4a6e));
        p.FillCircle({48, 48}, 36, Color::RGB(0xfff4d6));
        p.FillCircle({40, 40}, 12, Color::White());
    }
    return pic;
}

PictureRef CloudPicture() {
    static PictureRef pic;
    if (!pic) {
        pic = MakePicture(320, 160);
        pic->name = "jumpy cloud";
        Painter p(*pic);
        const Color c = Color::White().WithAlpha(0.55f);
        p.FillShape(
            [](Vec2 q) {
                // The puffs and the flat base are joined into one shape before filling. Filled one
                // by one, the half-transparent white would build up where they overlap.
                float d = sdf::Circle(q, {110, 95}, 55);
                d = sdf::Union(d, sdf::Circle(q, {180, 75}, 65));
                d = sdf::Union(d, sdf::Circle(q, {245, 100}, 45));
                return sdf::Union(d, sdf::Box(q, {175, 125}, {120, 28}, 28));
            },
            c);
    }
    return pic;
}

}  // namespace jumpy
