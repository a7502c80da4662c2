#pragma once
// A text label: one font (DejaVu Sans, found through fontconfig, regular or bold), wrapped
// inside its rect, aligned nine ways, optionally shrunk until it fits.
//
// The text is rendered (SDL_ttf) into a cached white picture only when drawing finds that the
// text, font size, bold flag, wrapping or the rect's width (and height, when shrinking)
// changed; the colour is applied as a tint, so colour changes and fades never re-render.
// Nothing is rendered until the label is drawn. Font size is in canvas units.
//
// The quad the picture is drawn on is kept in screen pixels and laid again only when the rect,
// the rendered size, the alignment, the label's place on the canvas (moved, turned, scaled, a
// parent moved) or the screen changed; a new colour only recolours it.
#include <string>

#include "platform/gfx/Picture.h"
#include "platform/ui/Align.h"
#include "platform/ui/Graphic.h"

namespace eng {

class TextLabel : public Graphic {
public:
    TextLabel() { raycastTarget = false; }

    std::string text;
    float fontSize = 48;
    bool bold = false;
    Align alignment = Align::MiddleCenter;
    // Break lines at spaces (and inside words longer than a line) to fit the rect's width.
    bool wrap = true;
    // Lower the font size (not below minFontSize) until the text fits the rect.
    bool shrinkToFit = false;
    float minFontSize = 10;

    void Draw(const UiDrawState& st) override;

    // Renders now when something changed; the picture (null for empty text or no font).
    const Picture* EnsureRendered();
    // The size used by the last render (below fontSize after shrinking).
    float renderedFontSize() const { return renderedSize_; }
    // Size of the rendered text block in canvas units.
    Vec2 renderedSize() const;
    int renderCount() const { return renders_; }
    static int TotalRenders();
    // How many times the drawn quad was laid out (not counting draws that reused it).
    int quadLayouts() const { return quadLayouts_; }

private:
    // What the picture depends on besides the text.
    struct Key {
        float size = 0, width = 0, height = 0, minSize = 0;
        bool bold = false, wrap = false, shrink = false;
        bool operator==(const Key&) const = default;
    };
    Key CurrentKey() const;
    // What the quad's corners depend on.
    struct QuadKey {
        Rect rect;
        Vec2 size;
        Align alignment = Align::MiddleCenter;
        UiTransform transform;
        float scale = 0, screenHeight = 0;
        bool operator==(const QuadKey&) const = default;
    };

    Key rendered_;
    std::string renderedText_;
    bool hasRendered_ = false;
    QuadKey laid_;
    bool hasQuad_ = false;
    Vertex quad_[4];
    int quadLayouts_ = 0;
    PictureRef picture_;
    float renderedSize_ = 0;
    int renders_ = 0;
};

// One line of text rendered now in `color` on a transparent picture just big enough for it
// (pictures drawn by tools, not widgets); null for empty text or no font. Any thread: the
// font engine is shared, so this and every label's rendering take one lock.
PictureRef RenderTextPicture(const std::string& text, float pixelSize, bool bold, Color color);

}  // namespace eng
