/*
 * Reports to the round controller which member's avatar the clock hand is over, and keeps the
 * avatar upright.
 */
#include "games/action/round/GameRoundCharacter.h"

#include "games/action/round/GameRoundControl.h"
#include "platform/scene/Object.h"
#include "platform/ui/Image.h"

void GameRoundCharacter::SetMeUp(int mID, eng::PictureRef mAVA) {
    myMemID = mID;
    if (myAvatar) myAvatar->picture = std::move(mAVA);
}

void GameRoundCharacter::OnTriggerEnter(eng::Object& other) {
    if (needChecking && &other == _CLOCKHAND && _CONTROL) _CONTROL->_CurrentPointingID = myMemID;
}

void GameRoundCharacter::OnTriggerExit(eng::Object& other) {
    if (needChecking && &other == _CLOCKHAND && _CONTROL) _CONTROL->_CurrentPointingID = -1;
}

void GameRoundCharacter::OnLateUpdate() {
    // Runs late, to undo the turn the slot takes from its spoke and the spinning ring.
    if (myAvatar) myAvatar->object().SetRotation(0);
}
