#pragma once
// Moves its object along a list of local positions at a constant speed, looping forever
// (A, B, C, A, B, ...; two points run back and forth). Moves in the late update, after every
// ordinary update of the frame.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

class LiteMove_PathMove : public eng::Component {
public:
    bool _ENABLE = false;
    float _SPEED = 0.5f;                // units per second
    std::vector<eng::Vec3> _PathPoint;  // in the parent's space
    int pCOUNT = 0;                     // the point being approached

    void ChangeMyStatus(bool nStatus) { _ENABLE = nStatus; }
    // The same points in reverse order, then back to the (new) first point.
    void ReverseMyPoint();
    // Puts the object on the first point at once.
    void ResetToFirstPoint();

    void OnLateUpdate() override;
};
