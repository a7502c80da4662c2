/*
 * Sizes and places child rects in a column or a grid. Fit asks PreferredSize for the space the
 * children take and resizes the group's own rect; Arrange reads that rect, aligns the children as
 * one block inside the padding and positions each through Place. Both work from the active
 * children alone, so hidden ones leave no gap.
 */
#include "platform/ui/Layout.h"

#include <algorithm>

#include "platform/scene/Object.h"
#include "platform/ui/RectTransform.h"

namespace eng {

std::vector<RectTransform*> LayoutGroup::LaidOutChildren() const {
    std::vector<RectTransform*> out;
    for (auto& c : object().children())
        if (c->activeSelf())
            if (auto* rt = c->get<RectTransform>()) out.push_back(rt);
    return out;
}

// Equal anchors leave no span, so sizeDelta is the size itself. Setters are skipped when nothing
// changes, since a resize outdates every cached rect.
void LayoutGroup::Place(RectTransform& child, Vec2 topLeft, Vec2 size) {
    const Vec2 corner{0, 1};
    if (child.anchorMin() != corner || child.anchorMax() != corner)
        child.SetAnchors(corner, corner);
    if (child.sizeDelta() != size) child.SetSizeDelta(size);
    Vec2 p = child.pivot();
    // y is up here but down in topLeft: corner (10, 20), size (100, 40) and a centred pivot give
    // (60, -40).
    Vec2 pos{topLeft.x + p.x * size.x, -topLeft.y - (1 - p.y) * size.y};
    if (child.anchoredPosition() != pos) child.SetAnchoredPosition(pos);
}

void LayoutGroup::Fit() {
    if (!fitWidth && !fitHeight) return;
    auto* rt = object().get<RectTransform>();
    if (!rt) return;
    Vec2 want = PreferredSize(), have = rt->size();
    Vec2 s{fitWidth ? want.x : have.x, fitHeight ? want.y : have.y};
    if (s != have) rt->SetSize(s);
}

Vec2 VerticalLayout::PreferredSize() {
    auto kids = LaidOutChildren();
    float h = 0, w = 0;
    for (auto* k : kids) {
        Vec2 s = k->size();
        h += s.y;
        w = std::max(w, s.x);
    }
    // The count is unsigned, so an empty list must not reach size() - 1.
    if (!kids.empty()) h += spacing * float(kids.size() - 1);
    return {w + padding.left + padding.right, h + padding.top + padding.bottom};
}

void VerticalLayout::Arrange() {
    auto* rt = object().get<RectTransform>();
    if (!rt) return;
    Vec2 own = rt->size();
    Vec2 f = AlignFractions(childAlignment);
    float availW = own.x - padding.left - padding.right;
    float availH = own.y - padding.top - padding.bottom;
    auto kids = LaidOutChildren();
    float blockH = 0;
    for (auto* k : kids) blockH += k->size().y;
    if (!kids.empty()) blockH += spacing * float(kids.size() - 1);
    // Leftover height is shared out by f.y: 300 available, a 200 block and 0.5 start 50 below the
    // padding. Too tall a block makes the leftover negative.
    float y = padding.top + (availH - blockH) * f.y;
    for (auto* k : kids) {
        Vec2 s = k->size();
        if (controlChildWidth) s.x = availW;
        float x = padding.left + (availW - s.x) * f.x;
        Place(*k, {x, y}, s);
        y += s.y + spacing;
    }
}

Vec2 GridLayout::PreferredSize() {
    int n = int(LaidOutChildren().size());
    int cols = std::max(1, columns);
    // Rows round up: 7 children in 3 columns need 3. With no children both counts are 0, and the
    // max calls below keep spacing from going negative.
    int usedCols = std::min(cols, n), rows = (n + cols - 1) / cols;
    float w = usedCols * cellSize.x + std::max(0, usedCols - 1) * spacing.x;
    float h = rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
    return {w + padding.left + padding.right, h + padding.top + padding.bottom};
}

void GridLayout::Arrange() {
    auto* rt = object().get<RectTransform>();
    if (!rt) return;
    auto kids = LaidOutChildren();
    int n = int(kids.size());
    int cols = std::max(1, columns);
    int usedCols = std::min(cols, n), rows = (n + cols - 1) / cols;
    float blockW = usedCols * cellSize.x + std::max(0, usedCols - 1) * spacing.x;
    float blockH = rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
    Vec2 own = rt->size();
    Vec2 f = AlignFractions(childAlignment);
    float x0 = padding.left + (own.x - padding.left - padding.right - blockW) * f.x;
    float y0 = padding.top + (own.y - padding.top - padding.bottom - blockH) * f.y;
    for (int i = 0; i < n; ++i) {
        // Cells fill row by row; a short last row starts at x0 like the others.
        int r = i / cols, c = i % cols;
        Place(*kids[i], {x0 + c * (cellSize.x + spacing.x), y0 + r * (cellSize.y + spacing.y)},
              cellSize);
    }
}

}  // namespace eng
