#pragma once
// A game's glyph: the white shape a game's icon shows on its kind's tile. Each game draws its
// own (beside its scene) through this pen; the group home paints the tile and calls it.
#include "platform/gfx/Picture.h"
#include "platform/gfx/SpriteFactory.h"

struct GlyphPen {
    eng::Painter& p;
    float size;   // the icon's width in pixels
    float u;      // one of the 100 units a glyph is laid out on, in pixels
    eng::Vec2 c;  // the icon's centre
    int g;        // half the icon's width: the usual size of a stamped sprite-factory shape
    eng::Color ink = eng::Color::White();
    eng::Color soft = eng::Color::White().WithAlpha(0.55f);

    GlyphPen(eng::Painter& painter, float iconSize)
        : p(painter),
          size(iconSize),
          u(iconSize / 100),
          c{iconSize / 2, iconSize / 2},
          g(int(iconSize * 0.5f)) {}
    // A point of the 100-unit layout, in pixels.
    eng::Vec2 at(float x, float y) const { return {x * u, y * u}; }
    // Blends a sprite-factory picture (white shapes), tinted, centred on `centre`.
    void StampAt(const eng::PictureRef& glyph, eng::Vec2 centre) { StampAt(glyph, centre, ink); }
    void StampAt(const eng::PictureRef& glyph, eng::Vec2 centre, eng::Color tint);
};

using GlyphDraw = void (*)(GlyphPen&);
