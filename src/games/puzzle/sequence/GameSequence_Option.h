#pragma once
// One draggable name (a pill under the board). Dragged, it follows the finger and highlights
// the unnamed block it hovers; dropped on that block it names it and hides, dropped anywhere
// else it glides home.
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/ui/Events.h"

namespace eng {
class TextLabel;
}

class GameSequence_Control;
class GameSequence_Block;

class GameSequence_Option : public eng::Component, public eng::DragHandler {
public:
    static constexpr float kGlideHomeSeconds = 0.2f;
    static constexpr float kDraggedScale = 0.8f;

    GameSequence_Control* theControl = nullptr;
    eng::TextLabel* oName = nullptr;
    eng::Vec2 myOriginPostion;  // its home, as an anchored position in the options container
    GameSequence_Block* myCurrentTARGET = nullptr;
    std::string _Label_BlockName = "BLOCK";

    void MoveToMyOriginPostion();
    // Home at once, with no glide (a block cleared by a tap gives its name back so).
    void JumpToMyOriginPostion();
    const std::string& name() const;
    bool dragging() const { return dragging_; }

    void OnBeginDrag(const eng::UiPointer& p) override;
    void OnDrag(const eng::UiPointer& p) override;
    void OnEndDrag(const eng::UiPointer& p) override;
    void OnTriggerEnter(eng::Object& other) override;
    void OnTriggerExit(eng::Object& other) override;
    void OnDisable() override;

private:
    GameSequence_Block* BlockOf(eng::Object& other) const;
    void Forget();
    // Makes an unnamed block the target, highlighted.
    void Target(GameSequence_Block* block);
    // The unnamed block it entered last among those still under it, if any.
    void TargetOneUnder();
    bool dragging_ = false;
    std::vector<GameSequence_Block*> under_;  // blocks under its area, in the order entered
    eng::PointerId pointer_ = -1;
};
