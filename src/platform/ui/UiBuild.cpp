/*
 * Describes where widgets sit and builds the objects that carry them. A Place is plain data until
 * ApplyTo writes it to a RectTransform. MakeRect creates the child object and applies the place;
 * the panel and text makers build on it, and the button and list makers build on the panel, so a
 * widget has its RectTransform before its visible components are added.
 */
#include "platform/ui/UiBuild.h"

#include "platform/scene/Object.h"

namespace eng::ui {

Place Place::At(Vec2 anchor, Vec2 size, Vec2 pos) {
    return At(anchor, size, pos, anchor);
}

Place Place::At(Vec2 anchor, Vec2 size, Vec2 pos, Vec2 pivot) {
    return {anchor, anchor, pivot, pos, size};
}

Place Place::Centre(Vec2 size, Vec2 pos) {
    return At({0.5f, 0.5f}, size, pos);
}

Place Place::Fill(float inset) {
    return Fill(Padding{inset, inset, inset, inset});
}

Place Place::Fill(Padding in) {
    // The anchors span the whole parent, so size is a difference from the parent's size, hence
    // negative, and pos moves the centre by half the imbalance between opposite sides. Left 30,
    // right 10, top 0, bottom 20 gives pos (10, 10) and size (-40, -20), which leaves exactly
    // those margins.
    return {{0, 0},
            {1, 1},
            {0.5f, 0.5f},
            {(in.left - in.right) / 2, (in.bottom - in.top) / 2},
            {-(in.left + in.right), -(in.top + in.bottom)}};
}

Place Place::Stretch(Vec2 anchorMin, Vec2 anchorMax, Vec2 sizeDelta, Vec2 pos, Vec2 pivot) {
    return {anchorMin, anchorMax, pivot, pos, sizeDelta};
}

Place Place::Band(float anchorY, float height, float y) {
    // The x anchors span the parent, so a width of 0 means full width, while the y anchors
    // coincide, so height is absolute. With the pivot at the same fraction, Band(1, 120) hangs
    // inside the top edge and Band(0, 120) stands on the bottom one.
    return {{0, anchorY}, {1, anchorY}, {0.5f, anchorY}, {0, y}, {0, height}};
}

void Place::ApplyTo(RectTransform& rt) const {
    rt.SetAnchors(anchorMin, anchorMax);
    rt.SetPivot(pivot);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(pos);
}

Canvas& MakeCanvas(Engine& engine, std::string name, int sortOrder) {
    Object& o = engine.CreateObject(std::move(name));
    auto& c = o.add<Canvas>(sortOrder);
    o.add<RectTransform>();
    return c;
}

RectTransform& MakeRect(Parent parent, std::string name, const Place& place) {
    Object& o = parent.object.CreateChild(std::move(name));
    auto& rt = o.add<RectTransform>();
    place.ApplyTo(rt);
    return rt;
}

Image& MakePanel(Parent parent, std::string name, const Place& place, Color colour,
                 PictureRef picture) {
    Object& o = MakeRect(parent, std::move(name), place).object();
    auto& img = o.add<Image>();
    img.color = colour;
    img.picture = std::move(picture);
    return img;
}

TextLabel& MakeText(Parent parent, std::string name, std::string text, float size, Color colour,
                    Align align, const Place& place) {
    Object& o = MakeRect(parent, std::move(name), place).object();
    auto& t = o.add<TextLabel>();
    t.text = std::move(text);
    t.fontSize = size;
    t.color = colour;
    t.alignment = align;
    return t;
}

Button& MakeButton(Parent parent, std::string name, const Place& place, Color colour,
                   PictureRef picture, std::string label, float labelSize, Color labelColour) {
    Image& img = MakePanel(parent, std::move(name), place, colour, std::move(picture));
    auto& b = img.object().add<Button>();
    // The label is a child of the button's image, placed by MakeText's default Fill. With an empty
    // label there is no "Label" child to look up later.
    if (!label.empty())
        MakeText(img, "Label", std::move(label), labelSize, labelColour, Align::MiddleCenter);
    return b;
}

ScrollList& MakeScrollList(Parent parent, std::string name, const Place& place, bool vertical,
                           Color background) {
    Image& bg = MakePanel(parent, std::move(name), place, background);
    auto& list = bg.object().add<ScrollList>();
    list.vertical = vertical;
    list.horizontal = !vertical;
    list.SetViewport(bg.object());
    // The content starts with no extent along the scroll axis and follows the list across it. The
    // pivot on the top (or left) edge keeps that edge in place when the content grows, so rows
    // extend downwards (or to the right).
    Place content = vertical ? Place::Stretch({0, 1}, {1, 1}, {0, 0}, {}, {0.5f, 1})
                             : Place::Stretch({0, 0}, {0, 1}, {0, 0}, {}, {0, 0.5f});
    list.SetContent(MakeRect(bg, "Content", content).object());
    return list;
}

}  // namespace eng::ui
