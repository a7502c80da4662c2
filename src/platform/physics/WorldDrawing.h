#pragma once
// The world's drawing: one DrawLayers layer at layer::kWorld that clears to the main camera's
// background colour and draws every active renderer through the main camera, sorted by
// sortingOrder and then by hierarchy order (later in the tree on top). Nothing is drawn
// without an active camera.
#include <unordered_map>
#include <vector>

#include "platform/physics/Camera.h"
#include "platform/scene/Engine.h"

namespace eng {

class Graphics;

// Something drawn in the world. Subclasses that override OnCreate/OnDestroy call these.
class Renderer2D : public Component {
public:
    ~Renderer2D() override;
    int sortingOrder = 0;

    virtual void Draw(Graphics& g, const CameraView& view) = 0;
    // World box of what would be drawn now; false when nothing would be.
    virtual bool WorldBounds(Rect& out) const = 0;

    void OnCreate() override;
    void OnDestroy() override;

private:
    bool registered_ = false;
};

class WorldDrawing : public Service {
public:
    explicit WorldDrawing(Engine& engine);
    ~WorldDrawing() override;

    void Add(Camera& c);
    void Remove(Camera& c);
    void Add(Renderer2D& r);
    void Remove(Renderer2D& r);

    const std::vector<Camera*>& cameras() const { return cameras_; }
    Camera* mainCamera() const;
    // Active renderers in drawing order.
    void CollectInOrder(std::vector<Renderer2D*>& out) const;
    void Draw(Graphics& g);

private:
    void Collect(const Object& o, std::vector<Renderer2D*>& out) const;

    Engine* engine_;
    int layer_ = 0;
    std::vector<Camera*> cameras_;
    std::unordered_map<const Object*, int> renderObjects_;  // objects with renderers: count
    std::vector<Renderer2D*> scratch_;
};

}  // namespace eng
