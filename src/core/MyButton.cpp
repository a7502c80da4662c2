#include "core/MyButton.h"

#include "platform/scene/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

void MyButton::ApplyLook() {
    if (_BackgroundGradi) {
        _BackgroundGradi->color1 = _GColors[0];
        _BackgroundGradi->color2 = _GColors[1];
        _BackgroundGradi->angle = float(_GAngle);
    }
    if (_BaseColor) _BaseColor->color = _GColors[1];
    if (_Icon) {
        _Icon->object().SetActive(_ShowIcon);
        if (_ShowIcon && iSprite) {
            _Icon->picture = iSprite;
            _Icon->color = _IColor;
        }
    }
    if (_BTNText) {
        _BTNText->object().SetActive(_ShowText);
        if (_ShowText && !tString.empty()) {
            _BTNText->text = tString;
            _BTNText->color = _TColor;
        }
    }
}
