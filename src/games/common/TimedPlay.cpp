/*
 * Gives timed games their countdown badge and small helpers for tweens and the end of play. The
 * badge is built from back to front, and its timer component receives the ring and the count label
 * it drives.
 */
#include "games/common/TimedPlay.h"

#include <string>

#include "core/TimerControl.h"
#include "games/common/GameOverHandOver.h"
#include "platform/gfx/SpriteFactory.h"
#include "platform/scene/Engine.h"

namespace gamekit {

using namespace eng;

TimerControl& MakeTimerBadge(ui::Parent parent, const ui::Place& place, Object& control,
                             const TimerBadgeLook& look) {
    RectTransform& box = ui::MakeRect(parent, "Timer", place);
    auto& timer = box.object().add<TimerControl>();
    timer.theControl = control.ref();
    // Everything inside scales with the width alone; the height is not read, so the place needs an
    // explicit, square size for the badge to be round.
    const float d = place.size.x;
    auto decor = [](ui::Parent p, const char* name, const ui::Place& at, Color c,
                    PictureRef pic) -> Image& {
        Image& img = ui::MakePanel(p, name, at, c, std::move(pic));
        // The pictures are only decoration and must not catch taps meant for what lies beneath.
        img.raycastTarget = false;
        return img;
    };
    decor(box, "TimerBack", ui::Place::Fill(), look.back, SpriteFactory::Circle(int(d)));
    // For a badge 200 wide the inset is 8, the ring's diameter 184 and its band 19.
    const float inset = d * 0.04f, ringD = d - 2 * inset, width = d * 0.095f;
    decor(box, "TimerTrack", ui::Place::Fill(inset), look.track,
          SpriteFactory::Ring(int(ringD), width));
    // Same inset, diameter and band as the track, so the ring covers it exactly and the track
    // shows wherever the ring is not filled.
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

Tween PunchScale(Object& o, float seconds) {
    return ShakeScale(o, seconds, 1, 10, 90, true);
}

void CompleteAllTweens(Engine& engine) {
    // Works on the engine's shared tween service, so it reaches the tweens of other objects too,
    // not just those of one game.
    engine.service<Tweens>().KillAll(true);
}

void EndOnGameOverPanel(Object* playUI, int score) {
    // The play screen is hidden before the panel is asked for; a game without one passes null and
    // still gets its panel.
    if (playUI) playUI->SetActive(false);
    ShowGameOverPanel(score);
}

}  // namespace gamekit
