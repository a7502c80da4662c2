/*
 * Make builds the widget tree and hands its pointers to a MyButton component, whose ApplyLook
 * later copies the settings into those widgets. Fields set between the two calls therefore decide
 * the look, and changing them afterwards needs another ApplyLook.
 */
#include "core/MyButton.h"

#include <algorithm>

#include "platform/scene/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

void MyButton::ApplyLook() {
    if (_BackgroundGradi) {
        _BackgroundGradi->color1 = _GColors[0];
        _BackgroundGradi->color2 = _GColors[1];
        _BackgroundGradi->angle = float(_GAngle);
    }
    // The base shares the gradient's second colour, so the rim follows any change to _GColors[1].
    if (_BaseColor) _BaseColor->color = _GColors[1];
    if (_Icon) {
        _Icon->object().SetActive(_ShowIcon);
        // With no sprite set, the icon stays active but keeps the picture and colour it already
        // had.
        if (_ShowIcon && iSprite) {
            _Icon->picture = iSprite;
            _Icon->color = _IColor;
        }
    }
    if (_BTNText) {
        _BTNText->object().SetActive(_ShowText);
        // An empty tString likewise leaves the label's text and colour untouched.
        if (_ShowText && !tString.empty()) {
            _BTNText->text = tString;
            _BTNText->color = _TColor;
        }
    }
}

MyButton& MyButton::Make(eng::ui::Parent parent, std::string name, const eng::ui::Place& place,
                         float rim, float captionSize) {
    namespace ui = eng::ui;
    eng::Button& btn = ui::MakeButton(parent, std::move(name), place, eng::Color::White());
    eng::Object& o = btn.object();
    auto* base = o.get<eng::Image>();
    eng::Image& face = ui::MakePanel(o, "Face", ui::Place::Fill(rim), eng::Color::White());
    face.raycastTarget = false;  // taps land on the button's own rect
    auto& gradient = face.object().add<eng::Gradient>();
    btn.SetTarget(face);
    const eng::Vec2 full = o.get<eng::RectTransform>()->size();
    // Square side from the shorter edge less 4 * rim: 200 by 100 with rim 6 gives 76. Tiny buttons
    // clamp to 0 rather than going negative.
    const float side = std::max(0.0f, std::min(full.x, full.y) - 4 * rim);
    eng::Image& icon =
        ui::MakePanel(o, "Icon", ui::Place::Centre({side, side}), eng::Color::White());
    icon.raycastTarget = false;
    icon.preserveAspect = true;
    eng::TextLabel& text = ui::MakeText(o, "Text", "", captionSize, eng::Color::White(),
                                        eng::Align::MiddleCenter, ui::Place::Fill(2 * rim));
    auto& look = o.add<MyButton>();
    look._BackgroundGradi = &gradient;
    look._BaseColor = base;
    look._Icon = &icon;
    look._BTNText = &text;
    return look;
}

eng::Button* MyButton::button() const {
    return object().get<eng::Button>();
}
