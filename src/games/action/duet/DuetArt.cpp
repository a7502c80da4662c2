#include "games/action/duet/DuetArt.h"

#include <cmath>
#include <map>
#include <utility>

#include "platform/gfx/SpriteFactory.h"

namespace duet {

using namespace eng;

namespace {
// Pixels per world unit of the bar pictures: sharp at the 540 x 960 window and above.
constexpr float kBarPixelsPerUnit = 160;
}  // namespace

PictureRef BarPicture(Vec2 size) {
    static std::map<std::pair<int, int>, PictureRef> made;
    const int w = std::max(8, int(size.x * kBarPixelsPerUnit));
    const int h = std::max(8, int(size.y * kBarPixelsPerUnit));
    PictureRef& pic = made[{w, h}];
    if (pic) return pic;
    pic = MakePicture(w, h);
    pic->name = "duet bar";
    Painter p(*pic);
    const float r = std::min(float(w), float(h)) * 0.5f;
    const Vec2 half{float(w) * 0.5f, float(h) * 0.5f};
    p.FillShapeWith([&](Vec2 q) { return sdf::Box(q, half, half, r); },
                    [&](Vec2 q, float d) {
                        // Rim, then a lighter core line along the bar's length.
                        if (d > -5) return Color::White();
                        const float across = std::abs(q.y - half.y) / half.y;
                        const float glow = 0.55f + 0.35f * (1 - across);
                        return Color{glow, glow, glow, 1};
                    });
    return pic;
}

PictureRef HubPicture() {
    static PictureRef pic;
    if (!pic) {
        pic = MakePicture(96, 96);
        pic->name = "duet hub";
        Painter p(*pic);
        p.FillCircle({48, 48}, 46, Color::White());
        p.FillCircle({48, 48}, 30, Color::RGB(0x1b0f3d));
        p.FillCircle({48, 48}, 14, Color::White());
    }
    return pic;
}

PictureRef SparklePicture() {
    return SpriteFactory::Star(64, 4, 0.3f, Color::White());
}

}  // namespace duet
