#include "games/common/SkyBackdrop.h"

#include <random>

#include "platform/gfx/SpriteFactory.h"
#include "platform/physics/SpriteRenderer.h"
#include "platform/scene/Object.h"

namespace games {

using namespace eng;

namespace {

PictureRef DrawSky(const SkyLook& look) {
    // A small picture stretched over the view: the gradient needs no more pixels than this,
    // and the stars stay round at the scale it is drawn.
    constexpr int kW = 270, kH = 480;
    auto pic = MakePicture(kW, kH);
    pic->name = "sky";
    Painter p(*pic);
    for (int y = 0; y < kH; ++y)
        p.FillRect(0, float(y), kW, 1, MixColors(look.top, look.bottom, float(y) / (kH - 1)));
    std::minstd_rand rng(4242u);  // the same sky every time
    std::uniform_real_distribution<float> u(0, 1);
    for (int i = 0; i < look.twinkles; ++i) {
        const Vec2 c{u(rng) * kW, u(rng) * kH};
        const float r = 0.6f + 1.4f * u(rng) * u(rng);
        p.FillCircle(c, r * 2.2f, Color::White().WithAlpha(0.12f));
        p.FillCircle(c, r, Color::White().WithAlpha(0.55f + 0.45f * u(rng)));
    }
    return pic;
}

}  // namespace

Object& MakeSkyBackdrop(Object& camera, const SkyLook& look) {
    Object& sky = camera.CreateChild("Sky");
    sky.localPosition = {0, 0, 50};  // back at z = 0 with the world; the order puts it behind
    auto& s = sky.add<SpriteRenderer>(DrawSky(look));
    s.size = look.size;
    s.sortingOrder = look.sortingOrder;
    return sky;
}

}  // namespace games
