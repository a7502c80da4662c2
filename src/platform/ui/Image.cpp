/*
 * Turns an image's rect, fill settings and tint into coloured triangles. Draw rebuilds the mesh in
 * local space, where the aspect-fitted rect sets the area and the fill decides how much of it gets
 * geometry, then colours the vertices and hands them to Submit. A Gradient samples positions in
 * that local space, so colouring has to come before Submit moves them.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Object.h"
#include "platform/ui/RectTransform.h"

namespace eng {

float UiMesh::Area() const {
    float a = 0;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        Vec2 p = vertices[indices[i]].pos, q = vertices[indices[i + 1]].pos,
             r = vertices[indices[i + 2]].pos;
        a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
    }
    return a;
}

namespace {

void AddQuad(UiMesh& m, Rect r, Rect uv) {
    int b = int(m.vertices.size());
    // uv rect: x, y = left, top in picture space (v down).
    m.vertices.push_back({{r.x, r.y}, {uv.x, uv.y + uv.h}, Color::White()});
    m.vertices.push_back({{r.x, r.y + r.h}, {uv.x, uv.y}, Color::White()});
    m.vertices.push_back({{r.x + r.w, r.y + r.h}, {uv.x + uv.w, uv.y}, Color::White()});
    m.vertices.push_back({{r.x + r.w, r.y}, {uv.x + uv.w, uv.y + uv.h}, Color::White()});
    for (int i : {0, 1, 2, 0, 2, 3}) m.indices.push_back(b + i);
}

// Dividing by the larger component, never below about 0.7, pushes the direction out to the border
// of the -1..1 square: 45 degrees gives (1, 1).
Vec2 SquareBorder(float degrees) {
    float c = std::cos(degrees * kDeg2Rad), s = std::sin(degrees * kDeg2Rad);
    float m = std::max(std::fabs(c), std::fabs(s));
    return {c / m, s / m};
}

}  // namespace

// A quarter fill clockwise from the bottom sweeps 90 degrees: its points are the centre, bottom
// middle, bottom-left corner and left middle.
std::vector<Vec2> RadialFillPolygon(const Rect& r, float amount, int origin, bool clockwise) {
    amount = Clamp01(amount);
    std::vector<Vec2> pts;
    if (amount <= 0) return pts;
    Vec2 c = r.Center(), half{r.w / 2, r.h / 2};
    auto at = [&](float deg) {
        Vec2 q = SquareBorder(deg);
        return Vec2{c.x + q.x * half.x, c.y + q.y * half.y};
    };
    static constexpr float kStart[4] = {-90, 0, 90, 180};  // bottom, right, top, left
    float start = kStart[std::clamp(origin, 0, 3)];
    float sign = clockwise ? -1.0f : 1.0f;
    float sweep = amount * 360;
    pts.push_back(c);
    pts.push_back(at(start));
    // Start angles are multiples of 90, so the corners come every 90 degrees from 45.
    for (float t = 45; t < sweep; t += 90) pts.push_back(at(start + sign * t));
    // The loop stops short of sweep, so a fill ending on a corner (amount 0.125) adds that corner
    // only here.
    pts.push_back(at(start + sign * sweep));
    return pts;
}

Rect Image::DrawRect() const {
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    if (preserveAspect && picture && picture->width() > 0 && picture->height() > 0 && r.h > 0) {
        // A 200 x 100 picture in a 100 x 100 rect has pa 2, so the height shrinks to 50 and y
        // rises by 25.
        float pa = float(picture->width()) / float(picture->height());
        if (r.w / r.h > pa) {
            float w = r.h * pa;
            r.x += (r.w - w) / 2;
            r.w = w;
        } else {
            float h = r.w / pa;
            r.y += (r.h - h) / 2;
            r.h = h;
        }
    }
    return r;
}

UiMesh Image::BuildMesh() const {
    UiMesh m;
    BuildMeshInto(m);
    return m;
}

void Image::BuildMeshInto(UiMesh& m) const {
    m.vertices.clear();
    m.indices.clear();
    Rect r = DrawRect();
    // Also keeps the radial case from dividing by a zero width or height.
    if (r.w <= 0 || r.h <= 0) return;
    float a = Clamp01(fillAmount);
    if (type == ImageType::Simple || a >= 1) {
        AddQuad(m, r, {0, 0, 1, 1});
        return;
    }
    if (a <= 0) return;
    switch (fillMethod) {
        case FillMethod::Horizontal:
            if (fillOrigin == fill_origin::kRight) {
                // Rect and uv are cut together, so the picture is revealed, not squeezed: a = 0.25
                // covers the right quarter and samples u from 0.75 to 1.
                AddQuad(m, {r.x + r.w * (1 - a), r.y, r.w * a, r.h}, {1 - a, 0, a, 1});
            } else {
                AddQuad(m, {r.x, r.y, r.w * a, r.h}, {0, 0, a, 1});
            }
            break;
        case FillMethod::Vertical:
            if (fillOrigin == fill_origin::kTop) {
                AddQuad(m, {r.x, r.y + r.h * (1 - a), r.w, r.h * a}, {0, 0, 1, a});
            } else {
                // v runs down, so the bottom part samples from 1 - a to 1.
                AddQuad(m, {r.x, r.y, r.w, r.h * a}, {0, 1 - a, 1, a});
            }
            break;
        case FillMethod::Radial360: {
            auto pts = RadialFillPolygon(r, a, fillOrigin, fillClockwise);
            for (Vec2 p : pts)
                m.vertices.push_back(
                    {p, {(p.x - r.x) / r.w, 1 - (p.y - r.y) / r.h}, Color::White()});
            for (int i = 1; i + 1 < int(pts.size()); ++i)
                for (int k : {0, i, i + 1}) m.indices.push_back(k);
            break;
        }
    }
}

void Image::Draw(const UiDrawState& st) {
    Color c = FinalColor(st.alpha);
    if (c.a <= 0) return;
    UiMesh& m = mesh_;
    BuildMeshInto(m);
    if (m.indices.empty()) return;
    const Gradient* grad = gradient_.get(object());
    if (grad && !grad->enabled) grad = nullptr;
    // The gradient spans the whole covered rect, so a partial fill shows only its share of the
    // tint.
    Rect r = DrawRect();
    for (Vertex& v : m.vertices) {
        Color k = c;
        if (grad) {
            Color gc = grad->At(v.pos, r);
            k = {c.r * gc.r, c.g * gc.g, c.b * gc.b, c.a * gc.a};
        }
        v.color = k;
    }
    Submit(st, picture.get(), m.vertices, m.indices);
}

Color Gradient::At(Vec2 local, const Rect& r) const {
    Vec2 dir{std::cos(angle * kDeg2Rad), std::sin(angle * kDeg2Rad)};
    Vec2 c = r.Center();
    // Half the rect's length along dir, which brings t / ext to -1..1 inside the rect. At angle 0
    // and width 100, a point 25 right of centre gives f = 0.75; a rect without extent gives the
    // midpoint.
    float ext = (std::fabs(dir.x) * r.w + std::fabs(dir.y) * r.h) / 2;
    float t = (local.x - c.x) * dir.x + (local.y - c.y) * dir.y;
    float f = ext > 0 ? Clamp01((t / ext + 1) / 2) : 0.5f;
    return Lerp(color1, color2, f);
}

}  // namespace eng
