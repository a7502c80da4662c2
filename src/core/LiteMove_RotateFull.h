#pragma once
// Turns its object about the screen axis by a fixed angle every frame, optionally reversing
// at random intervals. The step is per frame, not per second, so the speed follows the frame
// rate (0.2 degrees a frame is 12 degrees a second at 60 frames per second).
#include "platform/scene/Component.h"

class LiteMove_RotateFull : public eng::Component {
public:
    bool _ENABLE = false;
    bool _VariDirection = false;
    float rAngle = 0.2f;             // degrees per frame; positive is counter-clockwise
    float _TForChangeDirection = 0;  // game-clock time of the next reversal
    float _StepChangeDirectionMin = 0.6f;
    float _StepChangeDirectionMax = 1.6f;

    void ChangeMyStatus(bool nStatus) { _ENABLE = nStatus; }
    void ReverseMyAnge() { rAngle = -rAngle; }
    // World rotation, in degrees.
    void SetMyAngle(float _Ang);

    void OnLateUpdate() override;
};
