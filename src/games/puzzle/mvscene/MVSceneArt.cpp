#include "games/puzzle/mvscene/MVSceneArt.h"

#include "games/common/DrawnPicture.h"
#include "platform/gfx/SpriteFactory.h"

namespace mvscene {

using eng::Color;

namespace {
constexpr Color Grey(float v) {
    return {v, v, v, 1};
}
}  // namespace

eng::PictureRef BlockPicture() {
    // 64 pixels stretched over a 95-unit block: the shading is smooth, the rim stays crisp
    // enough at phone sizes.
    constexpr int kSize = 64;
    static const eng::PictureRef pic =
        gamekit::DrawPicture(kSize, kSize, "mv block", [](eng::Painter& p) {
            p.Clear(Grey(0.6f));
            // The face, lit from the upper left: a bright band along its top and left edges.
            p.FillRoundedRect(3, 3, kSize - 6, kSize - 6, 9, Color::White());
            p.FillRoundedRect(8, 8, kSize - 13, kSize - 13, 7, Grey(0.86f));
            p.FillCircle({17, 17}, 4, Color::White());
        });
    return pic;
}

}  // namespace mvscene
