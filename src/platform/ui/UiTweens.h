#pragma once
// Tweens of UI values, on top of the engine's Tweens: the widget's object is the target, so
// destroying it ends the tween, and KillTweens(object) stops them.
//
//   ui::AnchorPosTo(*panel.object().get<RectTransform>(), {0, -300}, 0.4f);
//   ui::FadeTo(group, 0, 0.25f).OnComplete([&] { group.object().SetActive(false); });
#include "platform/scene/Tween.h"

namespace eng {
class Graphic;
class Image;
class OpacityGroup;
class RectTransform;
class TextLabel;
}  // namespace eng

namespace eng::ui {

Tween AnchorPosTo(RectTransform& rt, Vec2 anchoredPosition, float duration);
Tween SizeDeltaTo(RectTransform& rt, Vec2 sizeDelta, float duration);
Tween FillTo(Image& image, float fillAmount, float duration);
// Fades change only the alpha of the colour (or of the group).
Tween FadeTo(Image& image, float alpha, float duration);
Tween FadeTo(TextLabel& label, float alpha, float duration);
Tween FadeTo(OpacityGroup& group, float alpha, float duration);
Tween ColorTo(Graphic& graphic, Color colour, float duration);
// Shakes anchoredPosition; it is back at its start when the shake ends.
Tween ShakeAnchorPos(RectTransform& rt, float duration, const ShakeSettings& s = {});

}  // namespace eng::ui
