#pragma once
// Layout groups for a content object: they place its active UI children and, when asked,
// make the object's own size follow them. The canvas runs them before input and before drawing:
// first every group fits its size (innermost first), then every group places its children
// (outermost first). Children are given top-left anchors, so place them through the group.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/ui/Align.h"

namespace eng {

class RectTransform;

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
public:
    Padding padding;
    Align childAlignment = Align::UpperLeft;
    bool fitWidth = false;
    bool fitHeight = true;

    void Fit();
    virtual void Arrange() = 0;

protected:
    // The size the children need, padding included.
    virtual Vec2 PreferredSize() = 0;
    std::vector<RectTransform*> LaidOutChildren() const;
    // Places a child by its top-left corner, measured from the group's top-left (down positive).
    static void Place(RectTransform& child, Vec2 topLeft, Vec2 size);
};

class VerticalLayout : public LayoutGroup {
public:
    float spacing = 0;
    // Stretch every child to the group's width inside the padding.
    bool controlChildWidth = false;
    void Arrange() override;

protected:
    Vec2 PreferredSize() override;
};

class GridLayout : public LayoutGroup {
public:
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    int columns = 3;  // fixed column count
    void Arrange() override;

protected:
    Vec2 PreferredSize() override;
};

}  // namespace eng
