/*
 * Stamps a glyph's picture onto the icon, multiplying its colours by the tint and blending by its
 * own alpha.
 */
#include "core/GameGlyph.h"

void GlyphPen::StampAt(const eng::PictureRef& glyph, eng::Vec2 centre, eng::Color tint) {
    if (!glyph) return;
    // The added half rounds: width 31 centred on 50 starts at 35.
    const int ox = int(centre.x - glyph->width() / 2.0f + 0.5f);
    const int oy = int(centre.y - glyph->height() / 2.0f + 0.5f);
    for (int gy = 0; gy < glyph->height(); ++gy)
        for (int gx = 0; gx < glyph->width(); ++gx) {
            const eng::Color px = glyph->GetPixel(gx, gy);
            if (px.a <= 0) continue;
            p.BlendPixel(ox + gx, oy + gy, {px.r * tint.r, px.g * tint.g, px.b * tint.b, tint.a},
                         px.a);
        }
}
