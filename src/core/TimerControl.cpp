/*
 * Counts down towards a fixed end time on the engine's clock instead of adding up frame steps, so
 * uneven frames cause no drift. StartCountDown sets the end, onResume moves it later by the length
 * of the pause, and penaltyTime moves it nearer. OnUpdate redraws from the difference until the
 * end is reached, then TimeUp informs the controller.
 */
#include "core/TimerControl.h"

#include <charconv>
#include <cmath>
#include <string>

#include "platform/scene/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

namespace {
// 60 -> "60", 7.5 -> "7.5".
std::string Shortest(float v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::to_string(v);
}
}  // namespace

float TimerControl::Now() const {
    return float(engine().time());
}

void TimerControl::TakeFullScale() {
    // Keeps the first positive width it meets. Redraw shrinks the bar, so measuring again later
    // would take a shortened bar for the full one.
    if (theScale && fullScale <= 0) fullScale = theScale->sizeDelta().x;
}

void TimerControl::OnCreate() {
    TakeFullScale();
}

void TimerControl::OnStart() {
    TakeFullScale();
}

void TimerControl::MyDisplayReset(float ttTime) {
    totalTime = ttTime;
    if (txtCount) txtCount->text = Shortest(ttTime);
    if (radialTimer) radialTimer->fillAmount = 1;
}

void TimerControl::StartCountDown(float limit) {
    TakeFullScale();
    MyDisplayReset(limit);
    endTime = Now() + totalTime;
    if (theScale) theScale->SetSizeDelta({fullScale, theScale->sizeDelta().y});
    // Replaces the decimal text from MyDisplayReset with whole seconds: a limit of 7.5 shows 7
    // here.
    if (txtCount) txtCount->text = std::to_string(int(totalTime));
    if (radialTimer) radialTimer->fillAmount = 1;
    counting = true;
    // The clock does not move within a frame: redrawing now would show one second too many.
    startedFrame_ = engine().frameCount();
}

void TimerControl::onPause() {
    counting = false;
    pauseTime = Now();
}

void TimerControl::onResume() {
    // Paused at 10 with the end at 30 and resumed at 14, the end moves to 34 and 20 seconds are
    // still left.
    endTime += Now() - pauseTime;
    Redraw(endTime - Now());
    counting = true;
}

void TimerControl::penaltyTime(float amout) {
    if (endTime - Now() <= amout) {
        TimeUp();
        return;
    }
    endTime -= amout;
}

float TimerControl::TimeLeft() const {
    const float left = endTime - Now();
    return left > 0 ? left : 0;
}

void TimerControl::TimeUp() {
    // Cleared before the call, so a controller that starts a new countdown inside onTimeUp keeps
    // it running.
    counting = false;
    if (eng::Object* c = theControl.get()) c->Call("onTimeUp");
}

void TimerControl::Redraw(float left) {
    const float frac = totalTime > 0 ? left / totalTime : 0;
    if (theScale) theScale->SetSizeDelta({frac * fullScale, theScale->sizeDelta().y});
    // Counts the second in progress: 9.2 left shows 10 and 0.4 shows 1, so the label does not
    // reach 0 while time remains.
    if (txtCount) txtCount->text = std::to_string(int(std::trunc(left)) + 1);
    if (radialTimer) radialTimer->fillAmount = frac;
}

void TimerControl::OnUpdate() {
    if (!counting) return;
    if (endTime <= Now()) {
        TimeUp();
        return;
    }
    if (engine().frameCount() == startedFrame_) return;
    Redraw(endTime - Now());
}
