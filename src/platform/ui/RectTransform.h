#pragma once
// The rectangle of a UI object, laid out inside its parent's rectangle.
//
// Canvas units: the canvas is (screen width / scale) x 1920 units with its origin at the
// bottom-left, y up. A UI object's local space has its origin at its pivot, so
// Object::localPosition of a UI object is its pivot in the parent's local space and
// Object::position() is the pivot in canvas units. Rotation and scale are the Object's own
// localRotation / localScale and turn the rect about its pivot.
//
// localPosition is derived from the layout fields: every setter here refreshes what it moves at
// once (a new anchoredPosition moves only this object; a new size or pivot also its UI
// descendants), and the canvas refreshes its whole tree before it handles input and before it
// draws (screen size changes, layout groups). Do not write localPosition of a UI object
// directly; use SetAnchoredPosition or SetWorldPosition.
//
// Sizes are resolved once and kept: a rect's size, its parent's frame and its pivot are cached
// until a layout version moves (a size, anchor or pivot set anywhere, the tree's shape changed,
// the screen resized), so asking for a size is cheap however deep the rect sits.
#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace eng {

class Canvas;
class Object;

class RectTransform : public Component {
public:
    RectTransform() = default;

    // Anchors: fractions of the parent rect. anchoredPosition: the pivot's offset from the
    // anchor reference point (the anchors' box interpolated by the pivot). sizeDelta: the
    // size beyond the anchors' span.
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const;
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vec2 a);
    void SetAnchorMax(Vec2 a);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 p);
    void SetAnchoredPosition(Vec2 p);
    void SetSizeDelta(Vec2 d);
    // Sets sizeDelta so that the rect has this size with the current anchors.
    void SetSize(Vec2 size);
    void SetWidth(float w);
    void SetHeight(float h);

    // Size of the rect in its own (unscaled) units.
    Vec2 size() const;
    // The rect in local space: bottom-left corner relative to the pivot, and size.
    Rect rect() const;
    // Corners in canvas units: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vec2 out[4]) const;
    // Pivot in canvas units (origin at the canvas's bottom-left).
    Vec2 WorldPosition() const;
    // Moves the pivot there by changing anchoredPosition.
    void SetWorldPosition(Vec2 canvasPoint);

    // Moves the object under another parent; with keepWorldPosition the pivot stays where it
    // is on the canvas (anchoredPosition is recomputed; size settings are kept as they are).
    void Reparent(Object* newParent, bool keepWorldPosition = true);

    // The nearest canvas above (or on) this object; null outside a canvas.
    Canvas* canvas() const;
    // Recomputes localPosition of this object and of its UI descendants.
    void Refresh();

    // Bumped by every change that can resize a rect anywhere; cached sizes compare against it.
    static uint64_t layoutVersion();

private:
    friend class Canvas;
    struct Frame {
        Vec2 min, size;  // parent's rect in the parent's local space
    };
    // What the rect's placement is computed from, kept while the versions it was made at hold.
    struct Resolved {
        uint64_t tree = 0, layout = 0;
        Vec2 screen{-1, -1};
        const Canvas* canvas = nullptr;  // on this object
        const RectTransform* parentRect = nullptr;
        const Canvas* parentCanvas = nullptr;
        Frame frame;
        Vec2 size, pivot;
    };
    const Resolved& resolved() const;
    Frame ParentFrame() const { return resolved().frame; }
    Vec2 LocalPivotPosition() const;
    // This object's localPosition from its fields (a canvas keeps its own).
    void PlaceSelf() const;
    void RefreshAncestors() const;
    static void RefreshTree(Object& o);
    // A size, anchor or pivot changed: caches everywhere are stale, the subtree moves.
    void Resized();

    Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{}, sizeDelta_{100, 100};
    mutable Resolved resolved_;
};

}  // namespace eng
