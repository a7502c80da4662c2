#include "games/common/TimedPlay.h"

#include <string>

#include "core/SoundManager.h"
#include "core/TimerControl.h"
#include "economy/GameOver.h"
#include "platform/gfx/SpriteFactory.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"
#include "shell/GlobalUIManager.h"

namespace timed {

using namespace eng;

TimerControl& MakeTimerBadge(ui::Parent parent, const ui::Place& place, Object& control,
                             const TimerBadgeLook& look) {
    RectTransform& box = ui::MakeRect(parent, "Timer", place);
    auto& timer = box.object().add<TimerControl>();
    timer.theControl = control.ref();
    const float d = place.size.x;
    auto decor = [](ui::Parent p, const char* name, const ui::Place& at, Color c,
                    PictureRef pic) -> Image& {
        Image& img = ui::MakePanel(p, name, at, c, std::move(pic));
        img.raycastTarget = false;
        return img;
    };
    decor(box, "TimerBack", ui::Place::Fill(), look.back, SpriteFactory::Circle(int(d)));
    const float inset = d * 0.04f, ringD = d - 2 * inset, width = d * 0.095f;
    decor(box, "TimerTrack", ui::Place::Fill(inset), look.track,
          SpriteFactory::Ring(int(ringD), width));
    Image& ring = decor(box, "TimerRing", ui::Place::Fill(inset), look.ring,
                        SpriteFactory::Ring(int(ringD), width));
    ring.type = ImageType::Filled;
    ring.fillMethod = FillMethod::Radial360;
    ring.fillOrigin = fill_origin::kRadialTop;
    ring.fillClockwise = false;
    timer.radialTimer = &ring;
    TextLabel& count = ui::MakeText(box, "TimerCount", "30", d * 0.4f, look.text,
                                    Align::MiddleCenter, ui::Place::Fill(d * 0.14f));
    count.bold = true;
    count.wrap = false;
    count.shrinkToFit = true;
    timer.txtCount = &count;
    return timer;
}

void ShowScoreHeader(int score) {
    if (GlobalUIManager* ui = GlobalUIManager::Instance())
        ui->ShowScoreHeaderValue(std::to_string(score));
}

void PlayCorrect() {
    if (SoundManager* s = SoundManager::Instance()) s->PlaySoundCorrect();
}

void PlayWrong() {
    if (SoundManager* s = SoundManager::Instance()) s->PlaySoundWrong1();
}

void PlayError() {
    if (SoundManager* s = SoundManager::Instance()) s->PlaySoundError();
}

Tween PunchScale(Object& o, float seconds) {
    return ShakeScale(o, seconds, 1, 10, 90, true);
}

void CompleteAllTweens(Engine& engine) {
    engine.service<Tweens>().KillAll(true);
}

void EndOnGameOverPanel(Object* playUI, int score) {
    if (playUI) playUI->SetActive(false);
    GlobalUIManager* ui = GlobalUIManager::Instance();
    if (ui) ui->UIGlobalElementToShow({GlobalUIManager::_UINameGameOver});
    if (GameOver* panel = ui ? ui->_GOverManager : nullptr) {
        panel->CallToShowGameOver(score);
    } else {
        log::Warn("game", "no game-over panel to show the score " + std::to_string(score));
    }
}

}  // namespace timed
