/*
 * Reports the segment that the pointer enters to the game controller and enlarges it until the
 * pointer leaves, ignoring other objects and contacts made while needChecking is false.
 */
#include "games/music/wheel/GameSongWheel_SpinItem.h"

#include "games/music/wheel/GameSongWheel_Control.h"
#include "platform/ui/RectTransform.h"

void GameSongWheel_SpinItem::SetMeUp(int iid, eng::Object* clh, GameSongWheel_Control* theCTRL) {
    myID = iid;
    theClockHand = clh ? clh->ref() : eng::ObjRef{};
    _GControl = theCTRL;
    myRECT = object().get<eng::RectTransform>();
}

void GameSongWheel_SpinItem::ScaleMyRect(float sRate) {
    object().localScale = {sRate, sRate};
}

bool GameSongWheel_SpinItem::IsTheClockHand(const eng::Object& other) const {
    return theClockHand.get() == &other;
}

void GameSongWheel_SpinItem::OnTriggerEnter(eng::Object& other) {
    if (!needChecking || !IsTheClockHand(other)) return;
    if (_GControl) _GControl->ImOnThisID(myID);
    ScaleMyRect(kScaleUnderPointer);
}

void GameSongWheel_SpinItem::OnTriggerExit(eng::Object& other) {
    // Once needChecking is off, leaving no longer shrinks the segment, so it stays enlarged until
    // ScaleMyRect(1) is called.
    if (!needChecking || !IsTheClockHand(other)) return;
    ScaleMyRect(1);
}
