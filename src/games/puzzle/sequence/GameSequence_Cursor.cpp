/*
 * Lets the player drag the cursor along the board to choose where the sweep goes on. A drag pauses
 * playback and leaves the cursor where it was dropped.
 */
#include "games/puzzle/sequence/GameSequence_Cursor.h"

#include <algorithm>

#include "games/puzzle/sequence/GameSequence_Control.h"
#include "platform/ui/RectTransform.h"

void GameSequence_Cursor::OnCreate() {
    myRECT = object().get<eng::RectTransform>();
}

void GameSequence_Cursor::ToNewAnchorPostion(float x) {
    if (myRECT) myRECT->SetAnchoredPosition({x, myRECT->anchoredPosition().y});
}

float GameSequence_Cursor::x() const {
    return myRECT ? myRECT->anchoredPosition().x : 0;
}

void GameSequence_Cursor::OnBeginDrag(const eng::UiPointer& p) {
    // Pausing first keeps OnUpdate from moving the cursor against the finger.
    if (theControl) theControl->AllBlockToPause();
    OnDrag(p);
}

void GameSequence_Cursor::OnDrag(const eng::UiPointer& p) {
    if (!myRECT || !theControl) return;
    // The finger's x on the board, kept between its ends; the height stays.
    const eng::Vec2 at = myRECT->WorldPosition();
    myRECT->SetWorldPosition({p.position.x, at.y});
    // Read back as an anchored position, the unit BoardWidth uses.
    ToNewAnchorPostion(std::clamp(x(), 0.0f, theControl->BoardWidth()));
}
