/*
 * Answers where a UI object is on screen, what lies under a point and whether an object is shown.
 * The rectangle comes from the object's corners mapped through its canvas, and the point query is
 * passed on to the engine's UiSystem.
 */
#include "platform/ui/UiQuery.h"

#include <algorithm>

#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace eng::ui {

bool ScreenRectOf(const Object& o, Rect& out) {
    auto* rt = o.get<RectTransform>();
    Canvas* c = rt ? rt->canvas() : nullptr;
    // `out` is left untouched on failure.
    if (!c) return false;
    Vec2 w[4];
    rt->GetWorldCorners(w);
    // Starting from a real corner, not from zero, keeps the screen origin out of the bounds. After
    // a rotation any corner can be the extreme one, so all four are compared.
    Vec2 lo = c->ToInputScreen(w[0]), hi = lo;
    for (Vec2 p : w) {
        Vec2 s = c->ToInputScreen(p);
        lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
        hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
    }
    out = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    return true;
}

Vec2 ScreenCentreOf(const Object& o) {
    Rect r;
    return ScreenRectOf(o, r) ? r.Center() : Vec2{-1, -1};
}

std::vector<Object*> ObjectsUnder(Engine& engine, Vec2 screenPixels) {
    return engine.service<UiSystem>().RaycastAll(screenPixels);
}

bool IsShown(const Object& o) {
    auto* rt = o.get<RectTransform>();
    Canvas* c = rt ? rt->canvas() : nullptr;
    // Position is not considered: an object off screen or covered by another still counts as
    // shown.
    return c && c->enabled && o.activeInHierarchy() && GroupAlpha(o) > 0;
}

}  // namespace eng::ui
