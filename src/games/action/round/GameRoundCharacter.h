#pragma once
// One avatar slot on the round game's ring. Its trigger area reports the clock hand: while the
// slot is checking, the hand entering the area makes this slot's member the one pointed at,
// and the hand leaving it clears the pointing to -1. Other objects are ignored.
//
// The avatar picture is kept upright while the ring turns, so faces stay readable.
#include "platform/gfx/Picture.h"
#include "platform/scene/Component.h"

namespace eng {
class Image;
class Object;
}  // namespace eng

class GameRoundControl;

class GameRoundCharacter : public eng::Component {
public:
    GameRoundControl* _CONTROL = nullptr;
    int myMemID = 0;
    eng::Image* myAvatar = nullptr;
    eng::Object* _CLOCKHAND = nullptr;  // the clock hand's collider object
    bool needChecking = false;

    void SetMeUp(int mID, eng::PictureRef mAVA);

    void OnTriggerEnter(eng::Object& other) override;
    void OnTriggerExit(eng::Object& other) override;
    void OnLateUpdate() override;
};
