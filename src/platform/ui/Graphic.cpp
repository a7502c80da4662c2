#include "platform/ui/Graphic.h"

#include "platform/scene/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace eng {

Color Graphic::FinalColor(float groupAlpha) const {
    return {color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b,
            color.a * stateTint.a * groupAlpha};
}

RectTransform* Graphic::rectTransform() const {
    return object().get<RectTransform>();
}

bool Graphic::Contains(Vec2 canvasPoint) const {
    RectTransform* rt = rectTransform();
    if (!rt) return false;
    Vec3 local = object().InverseTransformPoint(canvasPoint);
    return rt->rect().Contains(local.xy());
}

void Graphic::Submit(const UiDrawState& st, const Picture* pic, std::vector<Vertex>& v,
                     const std::vector<int>& idx) const {
    if (v.empty() || idx.empty()) return;
    for (Vertex& x : v) x.pos = st.canvas.ToDrawScreen(object().TransformPoint(x.pos).xy());
    st.g.DrawTriangles(pic, v.data(), int(v.size()), idx.data(), int(idx.size()));
}

}  // namespace eng
