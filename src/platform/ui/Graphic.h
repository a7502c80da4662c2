#pragma once
// Base of the widgets that draw something inside their rect (Image, TextLabel) and can be hit.
#include <vector>

#include "platform/gfx/Graphics.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace eng {

class Canvas;
class RectTransform;

// What the canvas hands to each graphic while drawing.
struct UiDrawState {
    Graphics& g;
    const Canvas& canvas;
    float alpha;  // product of the opacity groups above
};

class Graphic : public Component {
public:
    Color color = Color::White();
    // Hit tests see only raycast targets.
    bool raycastTarget = true;
    // Multiplied into the colour by the owning widget's state (a button's pressed tint).
    Color stateTint = Color::White();

    virtual void Draw(const UiDrawState& st) = 0;

    // The colour to draw with, after the state tint and the opacity groups.
    Color FinalColor(float groupAlpha) const;
    RectTransform* rectTransform() const;
    // True when a canvas point falls inside this object's rect (rotation and scale applied).
    bool Contains(Vec2 canvasPoint) const;

protected:
    // Emits triangles whose positions are in this object's local space (canvas units,
    // origin at the pivot); they are transformed to the screen here.
    void Submit(const UiDrawState& st, const Picture* pic, std::vector<Vertex>& localVerts,
                const std::vector<int>& idx) const;
};

}  // namespace eng
