#include "games/puzzle/sequence/GameSequence_Option.h"

#include <algorithm>

#include "games/puzzle/sequence/GameSequence_Block.h"
#include "games/puzzle/sequence/GameSequence_Control.h"
#include "platform/scene/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiTweens.h"

const std::string& GameSequence_Option::name() const {
    static const std::string none;
    return oName ? oName->text : none;
}

void GameSequence_Option::MoveToMyOriginPostion() {
    eng::KillTweens(object());
    eng::ui::AnchorPosTo(*object().get<eng::RectTransform>(), myOriginPostion, kGlideHomeSeconds)
        .SetEase(eng::Ease::OutQuad);
}

void GameSequence_Option::JumpToMyOriginPostion() {
    eng::KillTweens(object());
    object().get<eng::RectTransform>()->SetAnchoredPosition(myOriginPostion);
}

GameSequence_Block* GameSequence_Option::BlockOf(eng::Object& other) const {
    return other.name() == _Label_BlockName ? other.get<GameSequence_Block>() : nullptr;
}

void GameSequence_Option::Forget() {
    if (myCurrentTARGET) myCurrentTARGET->ChangeTouching(false);
    myCurrentTARGET = nullptr;
}

void GameSequence_Option::OnBeginDrag(const eng::UiPointer& p) {
    // One name at a time: a second finger on another name is ignored until the first drops.
    if (dragging_ || !theControl || !theControl->TakeDrag(*this)) return;
    dragging_ = true;
    pointer_ = p.id;
    myCurrentTARGET = nullptr;
    TargetOneUnder();  // picked up where it already overlaps a block (still gliding home)
    eng::KillTweens(object());
    object().SetAsLastSibling();                           // drawn over the other names
    object().localScale = {kDraggedScale, kDraggedScale};  // the block under it stays in view
    OnDrag(p);
}

void GameSequence_Option::OnDrag(const eng::UiPointer& p) {
    if (!dragging_ || p.id != pointer_) return;
    object().get<eng::RectTransform>()->SetWorldPosition(p.position);
}

void GameSequence_Option::OnEndDrag(const eng::UiPointer& p) {
    if (!dragging_ || p.id != pointer_) return;
    dragging_ = false;
    pointer_ = -1;
    object().localScale = {1, 1};
    theControl->DropDrag(*this);
    GameSequence_Block* target = theControl->TargetOfDraggName();
    if (!target) {
        myCurrentTARGET = nullptr;
        MoveToMyOriginPostion();
        return;
    }
    // Hidden, the name leaves the block's trigger without hearing it: the highlight goes here.
    target->ChangeMyStatus(true, name());
    myCurrentTARGET = target;
    Forget();
    object().SetActive(false);
}

void GameSequence_Option::OnTriggerEnter(eng::Object& other) {
    GameSequence_Block* block = BlockOf(other);
    if (!block) return;
    if (std::find(under_.begin(), under_.end(), block) == under_.end()) under_.push_back(block);
    if (dragging_) Target(block);
}

void GameSequence_Option::OnTriggerExit(eng::Object& other) {
    GameSequence_Block* block = BlockOf(other);
    if (!block) return;
    std::erase(under_, block);
    if (!dragging_ || block != myCurrentTARGET) return;
    Forget();
    TargetOneUnder();  // still over another block (the name crossed a border)
}

void GameSequence_Option::TargetOneUnder() {
    for (auto it = under_.rbegin(); it != under_.rend() && !myCurrentTARGET; ++it) Target(*it);
}

void GameSequence_Option::Target(GameSequence_Block* block) {
    if (block->imNamed || block == myCurrentTARGET) return;
    if (myCurrentTARGET) myCurrentTARGET->ChangeTouching(false);
    myCurrentTARGET = block;
    block->ChangeTouching(true);
}

void GameSequence_Option::OnDisable() {
    under_.clear();  // hidden, it hears no exits
    // Hidden while dragged (the round ended under the finger): the drag is over.
    if (!dragging_) return;
    dragging_ = false;
    pointer_ = -1;
    object().localScale = {1, 1};
    Forget();
    if (theControl) theControl->DropDrag(*this);
}
