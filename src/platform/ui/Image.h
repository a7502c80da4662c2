#pragma once
// An image widget: a picture (or a plain colour when null) tinted by `color`, drawn whole or
// partly filled. A Gradient on the same object tints its vertices with two colours.
#include <vector>

#include "platform/gfx/Picture.h"
#include "platform/ui/Graphic.h"

namespace eng {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// fillOrigin values by method.
namespace fill_origin {
constexpr int kLeft = 0, kRight = 1;                                                 // Horizontal
constexpr int kBottom = 0, kTop = 1;                                                 // Vertical
constexpr int kRadialBottom = 0, kRadialRight = 1, kRadialTop = 2, kRadialLeft = 3;  // Radial360
}  // namespace fill_origin

// Triangles in the object's local space (canvas units, origin at the pivot).
struct UiMesh {
    std::vector<Vertex> vertices;  // pos local, uv 0..1 (v down), colour white
    std::vector<int> indices;
    float Area() const;
};

class Image : public Graphic {
public:
    PictureRef picture;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;
    // Keep the picture's aspect ratio, centred inside the rect.
    bool preserveAspect = false;

    // The rect actually covered (after preserveAspect), in local space.
    Rect DrawRect() const;
    // The geometry drawn with the current settings (tests read it too).
    UiMesh BuildMesh() const;
    void Draw(const UiDrawState& st) override;

private:
    void BuildMeshInto(UiMesh& m) const;
    UiMesh mesh_;  // reused from frame to frame
    SiblingRef<class Gradient> gradient_;
};

// Two-colour tint of an Image's vertices along a direction. `angle` 0: color1 on the left, color2
// on the right; 90: color1 at the bottom, color2 at the top.
class Gradient : public Component {
public:
    Color color1 = Color::White();
    Color color2 = Color::Black();
    float angle = 90;

    Color At(Vec2 local, const Rect& r) const;
};

// The radial fill polygon of `r` for `amount` (0..1), as a fan: centre first, then the points
// along the border in fill order. Points are mapped as if the rect were a square stretched to
// its size, so each eighth of the turn covers an eighth of the area.
std::vector<Vec2> RadialFillPolygon(const Rect& r, float amount, int origin, bool clockwise);

}  // namespace eng
