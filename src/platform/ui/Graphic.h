#pragma once
// Base of the widgets that draw something inside their rect (Image, TextLabel) and can be hit.
#include <vector>

#include "platform/gfx/Graphics.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/scene/Object.h"

namespace eng {

class Canvas;
class RectTransform;

// An object's local space -> canvas units, as Object::TransformPoint computes it (the world
// position, then the summed rotation and the product of the scales), resolved once per object
// by the canvas's drawing walk instead of up the tree for every point.
struct UiTransform {
    Vec3 position;
    float rotation = 0;
    Vec2 scale{1, 1};
    float cos = 1, sin = 0;  // of rotation

    static UiTransform Of(Vec3 position, float rotation, Vec2 scale);
    // A child object's transform, from its local fields.
    UiTransform Child(const Object& child) const;
    Vec2 Apply(Vec2 local) const {
        Vec2 v = Vec2::Scale(local, scale);
        return {position.x + (v.x * cos - v.y * sin), position.y + (v.x * sin + v.y * cos)};
    }
    bool operator==(const UiTransform&) const = default;
};

// A component of the same object, looked up again only when the tree changed.
template <class T>
class SiblingRef {
public:
    T* get(const Object& o) const {
        if (version_ != Object::treeVersion()) {
            p_ = o.get<T>();
            version_ = Object::treeVersion();
        }
        return p_;
    }

private:
    mutable T* p_ = nullptr;
    mutable uint64_t version_ = 0;
};

// What the canvas hands to each graphic while drawing.
struct UiDrawState {
    Graphics& g;
    const Canvas& canvas;
    float alpha;                             // product of the opacity groups above
    const UiTransform* transform = nullptr;  // of the drawn object; null: from its Object
};

class Graphic : public Component {
public:
    Color color = Color::White();
    // Hit tests see only raycast targets.
    bool raycastTarget = true;
    // Multiplied into the colour by the owning widget's state (a button's pressed tint).
    Color stateTint = Color::White();

    virtual void Draw(const UiDrawState& st) = 0;

    // The colour to draw with, after the state tint and the opacity groups.
    Color FinalColor(float groupAlpha) const;
    RectTransform* rectTransform() const;
    // True when a canvas point falls inside this object's rect (rotation and scale applied).
    bool Contains(Vec2 canvasPoint) const;

protected:
    // Emits triangles whose positions are in this object's local space (canvas units,
    // origin at the pivot); they are transformed to the screen here.
    void Submit(const UiDrawState& st, const Picture* pic, std::vector<Vertex>& localVerts,
                const std::vector<int>& idx) const;
    // Local space (canvas units) -> drawing pixels.
    Vec2 ToScreen(const UiDrawState& st, Vec2 local) const;

private:
    SiblingRef<RectTransform> rect_;
};

}  // namespace eng
