#pragma once
// Short forms for building UI trees in scene builders:
//
//   auto& canvas = ui::MakeCanvas(engine, "Canvas", 0);
//   auto& panel  = ui::MakePanel(canvas, "Panel", ui::Place::Fill(40), Color::RGB(0x202040));
//   ui::MakeText(panel, "Title", "LOADING", 72, Color::White(), Align::UpperCenter,
//                ui::Place::At({0.5f, 1}, {900, 120}, {0, -40}));
//   auto& ok = ui::MakeButton(panel, "OK", ui::Place::Centre({400, 140}), Color::RGB(0x30a050),
//                             nullptr, "OK", 56);
//   ok.onClick.Add([&] { ... });
//
// Every maker takes the parent as an Object or as any component on it, and returns the
// widget's main component (its object is `.object()`).
#include <string>

#include "platform/gfx/Picture.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Align.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/TextLabel.h"

namespace eng::ui {

// Where a widget sits in its parent's rect (the RectTransform fields).
struct Place {
    Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
    Vec2 pos{};           // anchoredPosition
    Vec2 size{100, 100};  // sizeDelta

    // A box of fixed size at one point of the parent (fractions); the pivot defaults to the
    // same point, so At({0, 1}, s) sits inside the top-left corner.
    static Place At(Vec2 anchor, Vec2 size, Vec2 pos = {});
    static Place At(Vec2 anchor, Vec2 size, Vec2 pos, Vec2 pivot);
    static Place Centre(Vec2 size, Vec2 pos = {});
    // The parent's whole rect, less an inset on every side (or per side).
    static Place Fill(float inset = 0);
    static Place Fill(Padding inset);
    // Anchors spanning part of the parent; size and pos as sizeDelta and anchoredPosition.
    static Place Stretch(Vec2 anchorMin, Vec2 anchorMax, Vec2 sizeDelta = {}, Vec2 pos = {},
                         Vec2 pivot = {0.5f, 0.5f});
    // A full-width band at height fraction `anchorY` (pivot on the same line), `height` tall.
    static Place Band(float anchorY, float height, float y = 0);

    void ApplyTo(RectTransform& rt) const;
};

// The parent of a new widget: an object or any component on it.
struct Parent {
    Object& object;
    Parent(Object& o) : object(o) {}                    // NOLINT: implicit on purpose
    Parent(const Component& c) : object(c.object()) {}  // NOLINT
};

// A root object with a Canvas (sort order: higher draws above) and its RectTransform.
Canvas& MakeCanvas(Engine& engine, std::string name, int sortOrder = 0);
// An empty rect (a container).
RectTransform& MakeRect(Parent parent, std::string name, const Place& place);
// An Image: a plain colour (picture null) or a tinted picture.
Image& MakePanel(Parent parent, std::string name, const Place& place, Color colour,
                 PictureRef picture = nullptr);
TextLabel& MakeText(Parent parent, std::string name, std::string text, float size, Color colour,
                    Align align = Align::MiddleCenter, const Place& place = Place::Fill());
// A button on an Image; a non-empty label adds a child "Label" TextLabel filling it.
Button& MakeButton(Parent parent, std::string name, const Place& place, Color colour,
                   PictureRef picture = nullptr, std::string label = {}, float labelSize = 48,
                   Color labelColour = Color::White());
// A scroll list: the object (its own viewport, with a raycast-target background that may be
// clear) and a child "Content" spanning its width (vertical) or height (horizontal), pinned
// to the top / left. Add a VerticalLayout or GridLayout to the content for its rows.
ScrollList& MakeScrollList(Parent parent, std::string name, const Place& place,
                           bool vertical = true, Color background = Color::Clear());

}  // namespace eng::ui
