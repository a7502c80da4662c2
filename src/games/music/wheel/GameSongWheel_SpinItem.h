#pragma once
// One segment of the song wheel. Its trigger area notices the fixed pointer while the wheel
// spins: the segment the pointer enters sets the listening time to its number + 1 seconds and
// grows until the pointer leaves it, so the one under the pointer when the ring stops (the
// last one entered) decides the time.
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace eng {
class RectTransform;
}

class GameSongWheel_Control;

class GameSongWheel_SpinItem : public eng::Component {
public:
    static constexpr float kScaleUnderPointer = 1.2f;

    GameSongWheel_Control* _GControl = nullptr;
    eng::RectTransform* myRECT = nullptr;
    int myID = 0;
    eng::ObjRef theClockHand;
    bool needChecking = false;  // react to the pointer (only while the wheel spins)

    void SetMeUp(int iid, eng::Object* clh, GameSongWheel_Control* theCTRL);
    void ScaleMyRect(float sRate);

    void OnTriggerEnter(eng::Object& other) override;
    void OnTriggerExit(eng::Object& other) override;

private:
    bool IsTheClockHand(const eng::Object& other) const;
};
