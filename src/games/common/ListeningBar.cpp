/*
 * Kills the tweens on the bar's object, so none competes with the new linear one.
 */
#include "games/common/ListeningBar.h"

#include "platform/ui/Image.h"
#include "platform/ui/UiTweens.h"

eng::Tween RunListeningBarDown(eng::Image& bar, float seconds) {
    bar.object().engine().service<eng::Tweens>().Kill(bar.object());
    return eng::ui::FillTo(bar, 0, seconds).SetEase(eng::Ease::Linear);
}
