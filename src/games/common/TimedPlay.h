#pragma once
// What the games played against the round timer share: the countdown badge on their play
// screen, the small scale shake that marks a change, and the end that completes every tween
// and hands the score to the game-over panel.
#include "platform/scene/Math.h"
#include "platform/scene/Tween.h"
#include "platform/ui/UiBuild.h"

class TimerControl;

namespace gamekit {

struct TimerBadgeLook {
    eng::Color back = eng::Color::RGB(0x1f0f35, 0.95f);
    eng::Color track = eng::Color::RGB(0xc9b3ff, 0.22f);
    eng::Color ring = eng::Color::RGB(0xff5f9e);
    eng::Color text = eng::Color::White();
};

// A round badge on `parent`, named "Timer": a dark disc, a ring whose fill runs out with the
// time (radialTimer) and the seconds left in the middle (txtCount). Its onTimeUp goes to
// `control`.
TimerControl& MakeTimerBadge(eng::ui::Parent parent, const eng::ui::Place& place,
                             eng::Object& control, const TimerBadgeLook& look = {});

// Shakes the scale of `o` for `seconds`: strength 1, vibrato 10, randomness 90, fading out.
eng::Tween PunchScale(eng::Object& o, float seconds);

// Every running tween jumps to its end (their OnComplete runs).
void CompleteAllTweens(eng::Engine& engine);
// The end of a timed game: `playUI` (may be null) is hidden, and the overlay shows only the
// game-over panel, opened with the score.
void EndOnGameOverPanel(eng::Object* playUI, int score);

}  // namespace gamekit
