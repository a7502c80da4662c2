/*
 * Gives widgets their tinted colour, their hit test and their route to the screen. Submit takes
 * vertices in local space through the drawing walk's UiTransform, or the object's own transform
 * when none was handed in, then through the canvas to drawing pixels. Contains goes the other way,
 * from canvas units back to local space.
 */
#include "platform/ui/Graphic.h"

#include <cmath>

#include "platform/scene/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace eng {

Color Graphic::FinalColor(float groupAlpha) const {
    return {color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b,
            color.a * stateTint.a * groupAlpha};
}

RectTransform* Graphic::rectTransform() const {
    return rect_.get(object());
}

bool Graphic::Contains(Vec2 canvasPoint) const {
    RectTransform* rt = rectTransform();
    if (!rt) return false;
    Vec3 local = object().InverseTransformPoint(canvasPoint);
    return rt->rect().Contains(local.xy());
}

UiTransform UiTransform::Of(Vec3 position, float rotation, Vec2 scale) {
    // Computed as Rotate does, so the points come out as TransformPoint's to the bit.
    const float r = rotation * kDeg2Rad;
    return {position, rotation, scale, std::cos(r), std::sin(r)};
}

// Under a parent turned 90 degrees with scale 2, a child at (10, 0) lands 20 units above the
// parent.
UiTransform UiTransform::Child(const Object& c) const {
    Vec2 p = Apply(c.localPosition.xy());
    return Of({p.x, p.y, position.z + c.localPosition.z}, rotation + c.localRotation,
              Vec2::Scale(scale, c.localScale));
}

Vec2 Graphic::ToScreen(const UiDrawState& st, Vec2 local) const {
    Vec2 canvasPoint =
        st.transform ? st.transform->Apply(local) : object().TransformPoint(local).xy();
    return st.canvas.ToDrawScreen(canvasPoint);
}

void Graphic::Submit(const UiDrawState& st, const Picture* pic, std::vector<Vertex>& v,
                     const std::vector<int>& idx) const {
    if (v.empty() || idx.empty()) return;
    // Overwrites the caller's vertices, so a mesh must be rebuilt before it is submitted again.
    for (Vertex& x : v) x.pos = ToScreen(st, x.pos);
    st.g.DrawTriangles(pic, v.data(), int(v.size()), idx.data(), int(idx.size()));
}

}  // namespace eng
