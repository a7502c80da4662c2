/*
 * Paints the duet game's sprites in code, in white or grey so that a renderer's colour can tint
 * them. Bars come from one static store that is asked by world size, the hub is painted on the
 * first request and then kept, and the sparkle is ordered from SpriteFactory on each call.
 */
#include "games/action/duet/DuetArt.h"

#include <cmath>

#include "games/common/BarPictures.h"
#include "platform/gfx/SpriteFactory.h"

namespace duet {

using namespace eng;

namespace {
// Pixels per world unit of the bar pictures: sharp at the 540 x 960 window and above.
constexpr float kBarPixelsPerUnit = 160;
}  // namespace

PictureRef BarPicture(Vec2 size) {
    static gamekit::BarPictures bars(
        "duet bar", kBarPixelsPerUnit, [](Painter& p, int w, int h, Vec2 half) {
            const float r = float(std::min(w, h)) * 0.5f;
            // The radius is half the shorter side, so the bar ends in half circles: 416 x 48
            // pixels gives r = 24.
            p.FillShapeWith([&](Vec2 q) { return sdf::Box(q, half, half, r); },
                            [&](Vec2 q, float d) {
                                // Rim, then a lighter core line along the bar's length.
                                if (d > -5) return Color::White();
                                // across is 0 on the centre line and 1 at the long edges, so the
                                // grey falls from 0.9 to 0.55 between them.
                                const float across = std::abs(q.y - half.y) / half.y;
                                const float glow = 0.55f + 0.35f * (1 - across);
                                return Color{glow, glow, glow, 1};
                            });
        });
    return bars.For(size);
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
