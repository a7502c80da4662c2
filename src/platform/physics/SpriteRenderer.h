#pragma once
// A picture in the world, centred on its object, turned and scaled with it. Its size in world
// units is the picture's pixels / pixelsPerUnit unless `size` is set; a negative object scale
// mirrors it like flipX / flipY.
#include "platform/gfx/Picture.h"
#include "platform/physics/WorldDrawing.h"

namespace eng {

class SpriteRenderer : public Renderer2D {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(PictureRef pic) : picture(std::move(pic)) {}

    PictureRef picture;
    Color color = Color::White();
    bool flipX = false, flipY = false;
    float pixelsPerUnit = 100;
    Vec2 size{0, 0};  // world units before the object's scale; 0: from the picture

    // World units before the object's scale.
    Vec2 drawSize() const;
    bool isVisible() const { return IsVisibleToAnyCamera(*this); }

    void Draw(Graphics& g, const CameraView& view) override;
    bool WorldBounds(Rect& out) const override;

private:
    void Corners(Vec2 out[4]) const;  // world: top-left, top-right, bottom-right, bottom-left
};

}  // namespace eng
