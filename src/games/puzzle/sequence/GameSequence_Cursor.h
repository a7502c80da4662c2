#pragma once
// The play cursor: a line over the board, dragged by its handle. A drag pauses the sweep and
// moves the cursor along the board (kept between its ends); playing resumes from there.
#include "platform/scene/Component.h"
#include "platform/ui/Events.h"

namespace eng {
class RectTransform;
}

class GameSequence_Control;

class GameSequence_Cursor : public eng::Component, public eng::DragHandler {
public:
    GameSequence_Control* theControl = nullptr;
    eng::RectTransform* myRECT = nullptr;

    // Sets the cursor's x on the board (0 at its left edge).
    void ToNewAnchorPostion(float x);
    float x() const;

    void OnCreate() override;
    void OnBeginDrag(const eng::UiPointer& p) override;
    void OnDrag(const eng::UiPointer& p) override;
};
