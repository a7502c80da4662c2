#include "games/puzzle/cocktail/CocktailArt.h"

#include <map>
#include <utility>

#include "platform/gfx/SpriteFactory.h"

namespace cocktail {

using namespace eng;

namespace {

// The bowl as fractions of the picture: a wide rim narrowing to the stem.
constexpr float kRimY = 0.06f, kBowlBottomY = 0.55f, kRimHalf = 0.46f;

PictureRef Draw(int w, int h, bool drink) {
    auto pic = MakePicture(w, h);
    pic->name = drink ? "cocktail drink" : "cocktail glass";
    Painter p(*pic);
    const float W = float(w), H = float(h), cx = W * 0.5f;
    const Color white = Color::White();
    if (drink) {
        // The drink's surface a little below the rim, inside the glass's line on both sides.
        const float surface = kRimY + 0.1f;
        const float along = (surface - kRimY) / (kBowlBottomY - kRimY);
        const float half = W * kRimHalf * (1 - along) - W * 0.045f;
        const Vec2 bowl[] = {
            {cx - half, H * surface}, {cx + half, H * surface}, {cx, H * kBowlBottomY - W * 0.06f}};
        p.FillPolygon(bowl, white);
        return pic;
    }
    const float t = W * 0.035f;  // the glass's line
    const Vec2 a{cx - W * kRimHalf, H * kRimY}, b{cx + W * kRimHalf, H * kRimY},
        c{cx, H * kBowlBottomY};
    p.Line(a, b, t, white);
    p.Line(a, c, t, white);
    p.Line(b, c, t, white);
    p.Line(c, {cx, H * 0.9f}, t, white);
    p.FillRoundedRect(cx - W * 0.2f, H * 0.9f - t * 0.5f, W * 0.4f, t * 1.4f, t * 0.7f, white);
    // A shine on the bowl's left side.
    p.Line({cx - W * 0.3f, H * (kRimY + 0.08f)}, {cx - W * 0.12f, H * 0.38f}, t * 0.6f,
           Color::White().WithAlpha(0.55f));
    return pic;
}

}  // namespace

PictureRef GlassPicture(int w, int h) {
    static std::map<std::pair<int, int>, PictureRef> made;
    auto& pic = made[{w, h}];
    if (!pic) pic = Draw(w, h, false);
    return pic;
}

PictureRef DrinkPicture(int w, int h) {
    static std::map<std::pair<int, int>, PictureRef> made;
    auto& pic = made[{w, h}];
    if (!pic) pic = Draw(w, h, true);
    return pic;
}

}  // namespace cocktail
