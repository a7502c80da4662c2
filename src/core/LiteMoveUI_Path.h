#pragma once
// Moves a UI element along a list of anchored positions (canvas units) at a constant speed.
// Without _LoopMove it stops on the last point, switches itself off and invokes _EVEndPosition
// once; with it, it starts over at the first point and invokes _EVEndPosition every lap.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/scene/Notification.h"

namespace eng {
class RectTransform;
}

class LiteMoveUI_Path : public eng::Component {
public:
    eng::RectTransform* myRECT = nullptr;  // found on the object when created
    bool _ENABLE = false;
    float _SPEED = 320;  // canvas units per second
    std::vector<eng::Vec2> _PathPoint;
    int pCOUNT = 0;
    bool _LoopMove = false;
    eng::Notification _EVEndPosition;

    void ChangeMyStatus(bool nStatus) { _ENABLE = nStatus; }
    void ResetToFirstPoint();

    void OnCreate() override;
    void OnLateUpdate() override;
};
