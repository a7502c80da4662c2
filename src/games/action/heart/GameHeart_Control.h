#pragma once
// The heart pick game: a sample shows one to three hearts at some of a fixed set of places
// around a member's avatar, and the player taps the heart buttons at the same places around
// the same avatar on the board below. All hearts picked is a point and the next member's
// question. The first question is a free tutorial; solving it starts a 30-second countdown,
// and each wrong pick then costs 3 seconds. From the fifth question the board turns, from
// the eighth it also changes direction by itself. The game ends when the time is up.
//
// Plain UI, no physics: the pick buttons call UserPickAHeart with their own place.
#include <string>
#include <vector>

#include "platform/gfx/Picture.h"
#include "platform/scene/Engine.h"

namespace eng {
class Button;
class Image;
}  // namespace eng

class LiteMove_RotateFull;
class TimerControl;

class GameHeart_Control : public eng::Component {
public:
    // ---- set by the scene ----
    eng::Object* _Instruction = nullptr;
    eng::Object* _PlayUI = nullptr;
    eng::Object* _Loading = nullptr;
    std::vector<eng::PictureRef> _MemsAvatars;
    std::vector<eng::Image*> _CAvatars;  // every place the current member's avatar shows
    TimerControl* theTimer = nullptr;
    // Heart id i: place i of the sample, its picked mark and its pick button.
    std::vector<eng::Object*> _SampleHearts;
    std::vector<eng::Object*> _PLHearts;
    std::vector<eng::Button*> _BTNHeartPicker;
    LiteMove_RotateFull* _RotatingScript = nullptr;  // turns the board
    float totalTime = 30;
    float penaltySeconds = 3;

    // ---- game state ----
    bool canTap = false;
    std::vector<int> _ChosenIDs;  // still to pick in this question
    int _SCORE = 0;
    int _AvaChangeCount = 0;
    int _HAmount = 1;
    std::vector<float> _RAngle;  // degrees per frame to choose from
    float _NAngle = 0;
    std::vector<int> rdArray;  // the member cycle

    // ---- operations ----
    // Prepares a new game on the tutorial question; also the game-over panel's replay call.
    void MakeANewGame();
    // A pick button was tapped.
    void UserPickAHeart(int hID);
    // The countdown's call by name.
    void onTimeUp();

    // The member shown in the current question.
    int currentMember() const { return currentMember_; }
    // Game-over panels shown since the scene began.
    int gamesOver() const { return gamesOver_; }

    void OnStart() override;

private:
    eng::FrameTask RunSceneStart();
    eng::FrameTask RunPick();
    void CreatAQuestion();
    void ChangeTheAvatar();

    eng::TaskHandle pick_;
    int currentMember_ = -1;
    int gamesOver_ = 0;
};
