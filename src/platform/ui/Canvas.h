#pragma once
// The root of a UI tree. A canvas draws its subtree in hierarchy order (later siblings on top)
// as one layer of DrawLayers at layer::kCanvasBase + sortOrder, above the world's sprites.
//
// Scaler: reference resolution 1080 x 1920, matching height. scale = screen height / 1920
// pixels per canvas unit, and the canvas is (screen width / scale) x 1920 units. The screen
// size is engine.input().screenSize().
//
// A canvas object is a root object; its own transform is kept at the origin, unrotated and
// unscaled, so that world positions of its UI objects are canvas units. Canvases inside
// canvases are not supported: a nested one is skipped by its parent's drawing and hit tests.
#include <cstdint>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace eng {

class Graphics;
class LayoutGroup;
class Object;
class RectTransform;
struct UiTransform;

class Canvas : public Component {
public:
    static constexpr Vec2 kReference{1080, 1920};

    explicit Canvas(int sortOrder = 0) : sortOrder_(sortOrder) {}

    int sortOrder() const { return sortOrder_; }
    void SetSortOrder(int order);

    // Screen pixels per canvas unit.
    float scale() const;
    // Canvas size in canvas units.
    Vec2 size() const;
    Vec2 screenSize() const;

    // Canvas units <-> Input screen pixels (origin bottom-left, y up).
    Vec2 ToInputScreen(Vec2 canvasPoint) const { return canvasPoint * scale(); }
    Vec2 FromInputScreen(Vec2 pixels) const { return pixels / scale(); }
    // Canvas units -> drawing pixels (origin top-left, y down).
    Vec2 ToDrawScreen(Vec2 canvasPoint) const;

    // Runs the layout groups and refreshes the localPosition of every rect below.
    void Layout();
    // Draws the subtree (the DrawLayers layer calls this).
    void Draw(Graphics& g);

    void OnCreate() override;
    void OnDestroy() override;

private:
    // The subtree flattened in drawing order (nested canvases left out), with what each object
    // has that the layout and the drawing use; rebuilt when the tree's shape changes.
    struct Node {
        Object* object;
        RectTransform* rect;
        uint32_t end;                   // one past the last node of this subtree
        uint32_t partsBegin, partsEnd;  // into parts_
        bool hasGroups;
    };
    struct Part {
        enum Kind : uint8_t { kGraphic, kOpacity, kClip, kGroup } kind;
        Component* component;
    };
    void BuildNodes();
    void DrawNode(Graphics& g, uint32_t i, float alpha, const UiTransform& parent);

    std::vector<Node> nodes_;
    std::vector<Part> parts_;
    uint64_t nodesVersion_ = 0;
    bool anyGroups_ = false;
    Rect clip_{};
    bool clipped_ = false;

    int sortOrder_;
    int layerId_ = 0;
    bool registered_ = false;
};

}  // namespace eng
