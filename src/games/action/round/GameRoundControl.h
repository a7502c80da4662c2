#pragma once
// The round game: a ring of member avatars turns one way and a clock hand the other, both
// spun by torque on zero-gravity bodies that then coast and slow down. The name of one
// member on the ring is shown; a tap while the hand points at that member scores a point and
// spins both again a little harder, and more members join the ring as the score grows. A tap
// anywhere else, or the end of the 30-second round timer, ends the game.
//
// Each slot's own trigger area (GameRoundCharacter) tells the controller which member the
// hand is over. Everything lives on the scene's canvas: the bodies turn in canvas units.
#include <vector>

#include "platform/gfx/Picture.h"
#include "platform/scene/Engine.h"

namespace eng {
class RigidBody2D;
class TextLabel;
}  // namespace eng

class GameRoundCharacter;
class TimerControl;

class GameRoundControl : public eng::Component {
public:
    // Pointing ids that match no member: the hand has just left a slot, or has not yet
    // entered one in this scene.
    static constexpr int kPointingNone = -1;
    static constexpr int kPointingNever = 100;

    // ---- set by the scene ----
    eng::Object* _Pregame = nullptr;
    eng::Object* _PlayUI = nullptr;
    eng::Object* _Loading = nullptr;
    std::vector<eng::Object*> _Characters;  // the slots, each with a GameRoundCharacter
    std::vector<eng::PictureRef> _MemsAvatars;
    TimerControl* theTimer = nullptr;
    float totalTime = 30;
    float _FORCE_Current = 90;
    eng::Object* _MemGroup = nullptr;     // the ring: turns, and shrinks when members join
    eng::Object* _ClockCircle = nullptr;  // the hand's turning holder
    eng::RigidBody2D* _BodyMems = nullptr;
    eng::RigidBody2D* _BodyClock = nullptr;
    std::vector<eng::Object*> _MemCircles;  // the spokes, one per slot
    eng::TextLabel* _OrderText = nullptr;

    // ---- game state ----
    int _CurrentPointingID = kPointingNever;
    int currentMemOrder = 0;
    int currentAmount = 3;
    int theSCORE = 0;
    bool canTap = false;
    bool wePlaying = false;
    bool clWise = true;  // not reset between games
    float fxTime = 0.2f;
    std::vector<int> rdArray;
    float _FORCE_Ori = 90;
    float _FORCE_Max = 180;
    float _FORCE_Vari = 15;
    int _AmountMinimum = 3;
    int _AmountMaximum = 0;
    std::vector<std::string> _NamesOfMember;

    // ---- operations ----
    // Prepares a new game on the pre-game panel; also the game-over panel's replay call.
    void MakeANewGame();
    // The pre-game panel's start button.
    void ClickStartGame();
    // The round timer's call by name.
    void onTimeUp();

    // Game-over sequences started since the scene began.
    int gamesOver() const { return gamesOver_; }
    GameRoundCharacter* Slot(size_t i) const;

    void OnStart() override;
    void OnUpdate() override;

private:
    eng::FrameTask RunSceneStart();
    eng::FrameTask RunSuccess();
    eng::FrameTask RunGameOver();
    void MakeGameOver();
    void RemixCharacter();
    void OrderAMember();
    void ArrangeMemsCircle();
    void RotateThem();
    void StopBodies();
    void SetChecking(bool on);

    eng::TaskHandle success_;
    int gamesOver_ = 0;
};
