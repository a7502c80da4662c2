#pragma once
// The lane game's pictures, drawn once per process: the road pieces, the obstacles and the
// ring around an avatar. World sizes live in the scene; these are pixels.
#include "core/GameGlyph.h"
#include "platform/gfx/Picture.h"

namespace lane {

// Pixels per world unit of the road and obstacle pictures.
inline constexpr float kArtPixelsPerUnit = 200;
// A road block covers the view's width and one block's length.
inline constexpr float kRoadBlockWidth = 5.6f;
inline constexpr float kRoadBlockLength = 2.55f;
// Half the width of one road, around its middle at +-(xLeft + xRight) / 2.
inline constexpr float kRoadHalfWidth = 1.05f;
inline constexpr float kRoadMiddle = 1.15f;

// Two looks that alternate along the road (lighter and darker grass).
eng::PictureRef RoadBlockPicture(int variant);
// 0: a striped barrier, 1: a traffic cone.
eng::PictureRef ObstaclePicture(int variant);
eng::PictureRef AvatarRing();
// The group home icon's glyph: three lanes and a runner heading up them.
void Glyph(GlyphPen& g);

}  // namespace lane
