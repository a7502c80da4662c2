#pragma once
// The round timer: counts down on the game clock, shows the time left as a shrinking bar, a
// number and a ring (each optional), can be paused, resumed and cut short by a penalty, and
// calls "onTimeUp" by name on its controller when the time runs out. It never starts by itself.
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace eng {
class RectTransform;
class Image;
class TextLabel;
}  // namespace eng

class TimerControl : public eng::Component {
public:
    float endTime = 0;       // game-clock seconds at which the countdown ends
    float pauseTime = 0;     // game-clock seconds of the last pause
    float totalTime = 0;     // length of the current countdown; the displays scale by it
    eng::ObjRef theControl;  // receives "onTimeUp"
    float fullScale = 0;     // the bar's full width, taken when the scene starts
    eng::RectTransform* theScale = nullptr;  // optional bar
    eng::Image* radialTimer = nullptr;       // optional ring (fill fraction)
    bool counting = false;
    eng::TextLabel* txtCount = nullptr;  // optional seconds label

    // Shows ttTime (shortest decimal form) and a full ring; starts nothing.
    void MyDisplayReset(float ttTime);
    void StartCountDown(float limit);
    void onPause();
    void onResume();  // only meaningful after onPause
    // Takes `amout` seconds off; when that uses up the time left the countdown ends at once.
    void penaltyTime(float amout);

    // Seconds left as the displays show them (0 once the countdown has ended).
    float TimeLeft() const;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    float Now() const;
    void TakeFullScale();
    void Redraw(float left);
    void TimeUp();
    uint64_t startedFrame_ = 0;
};
