/*
 * Animates single values of UI components through the engine's Tweens service. Each tween gets the
 * component's object as its target, a pair of lambdas that read and write the value, an end value
 * and a duration. The shake passes its settings in place of an end value.
 */
#include "platform/ui/UiTweens.h"

#include "platform/ui/Image.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

namespace eng::ui {
namespace {

Tweens& Of(Component& c) {
    // The service comes from the component's own engine, so callers need not pass one.
    return c.engine().service<Tweens>();
}

// Components live as long as their object, and a tween with a target ends with it, so the
// raw pointers below never outlive what they point at.
Tween FadeGraphic(Graphic& g, float alpha, float duration) {
    // The lambdas outlive this call, so they hold a copy of the pointer. They touch only `a`, so
    // red, green and blue can change while the fade runs.
    Graphic* p = &g;
    return Of(g).To<float>(
        &g.object(), [p] { return p->color.a; }, [p](float a) { p->color.a = a; }, alpha, duration);
}

}  // namespace

Tween AnchorPosTo(RectTransform& rt, Vec2 pos, float duration) {
    RectTransform* p = &rt;
    return Of(rt).To<Vec2>(
        &rt.object(), [p] { return p->anchoredPosition(); },
        [p](Vec2 v) { p->SetAnchoredPosition(v); }, pos, duration);
}

Tween SizeDeltaTo(RectTransform& rt, Vec2 size, float duration) {
    RectTransform* p = &rt;
    return Of(rt).To<Vec2>(
        &rt.object(), [p] { return p->sizeDelta(); }, [p](Vec2 v) { p->SetSizeDelta(v); }, size,
        duration);
}

// The amount is handed on as given; nothing here limits it to a range.
Tween FillTo(Image& image, float amount, float duration) {
    Image* p = &image;
    return Of(image).To<float>(
        &image.object(), [p] { return p->fillAmount; }, [p](float a) { p->fillAmount = a; }, amount,
        duration);
}

Tween FadeTo(Image& image, float alpha, float duration) {
    return FadeGraphic(image, alpha, duration);
}

Tween FadeTo(TextLabel& label, float alpha, float duration) {
    return FadeGraphic(label, alpha, duration);
}

// This changes the group's own alpha and leaves the colours of the graphics under it alone, so
// their individual alphas survive a fade out and back in.
Tween FadeTo(OpacityGroup& group, float alpha, float duration) {
    OpacityGroup* p = &group;
    return Of(group).To<float>(
        &group.object(), [p] { return p->alpha; }, [p](float a) { p->alpha = a; }, alpha, duration);
}

// The whole colour is written, alpha included, so this and a FadeTo on the same graphic both write
// its alpha.
Tween ColorTo(Graphic& graphic, Color colour, float duration) {
    Graphic* p = &graphic;
    return Of(graphic).To<Color>(
        &graphic.object(), [p] { return p->color; }, [p](Color c) { p->color = c; }, colour,
        duration);
}

// This writes the same anchoredPosition as AnchorPosTo, so the two are not independent when run on
// one rect.
Tween ShakeAnchorPos(RectTransform& rt, float duration, const ShakeSettings& s) {
    RectTransform* p = &rt;
    return Shake(
        &rt.object(), Of(rt), [p] { return p->anchoredPosition(); },
        [p](Vec2 v) { p->SetAnchoredPosition(v); }, duration, s);
}

}  // namespace eng::ui
