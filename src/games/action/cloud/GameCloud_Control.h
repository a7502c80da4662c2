#pragma once
// The cloud game: a member avatar falls under gravity through a column of clouds. While a
// finger is held, every cloud tilts by the same angle, clockwise when held on the right half
// of the screen and counter-clockwise on the left; the avatar bounces and rolls from cloud to
// cloud. Deeper down more clouds carry a moving kid. The game is lost when the avatar leaves
// the view; the score is the depth reached. Thirty clouds are reused: one that has scrolled
// out above the view is placed again below the others.
//
// World units, y up. The clouds are kinematic bodies: the tilt is set on their objects each
// frame and their bodies carry the matching angular velocity, so a contact turns the avatar
// as a turning surface would instead of the cloud jumping under it.
#include <array>
#include <string>
#include <vector>

#include "platform/gfx/Picture.h"
#include "platform/scene/Engine.h"

namespace eng {
class ParticleSpawner;
class RigidBody2D;
class SpriteRenderer;
}  // namespace eng

class GameCloud_Cloud;
class MyTRIGGER2D;

class GameCloud_Control : public eng::Component {
public:
    // ---- set by the scene ----
    eng::Object* _Pregame = nullptr;  // a touch on it starts the game
    eng::Object* _PlayGround = nullptr;
    eng::Object* _Loading = nullptr;

    bool _ImPlaying = false;
    bool _FingerHolding = false;        // the primary pointer is down
    eng::Object* _CAM_Tran = nullptr;   // the main camera, taken when the scene starts
    std::string _NForClouds = "CLOUD";  // the avatar's relay knows clouds by this name
    eng::Object* _CContainer = nullptr;
    eng::Template _PRFCloud;                   // a cloud with its four kids
    eng::ParticleSpawner* _SmokeFX = nullptr;  // the pooled landing puffs
    std::vector<GameCloud_Cloud*> _PoolObs;
    int _PoolAmountPreload = 30;
    int _PoolArrangedCount = 0;  // clouds placed in this game
    std::array<float, 3> _XValueForClouds{-1.8f, 0, 1.8f};
    std::vector<float> _AvaiXValue;
    float yValueForNextCloud = 0;
    float yDistanceForCloud = 1.5f;
    float _LastPosiXOfCloud = 0;
    float _CurrentAngle = 0;     // degrees, the common tilt of every cloud
    float _GainAngleOnHold = 1;  // degrees per frame while held
    std::vector<eng::PictureRef> _MemsAvatars;
    eng::Object* _CHA_OBJ = nullptr;
    eng::Object* _CHA_Tran = nullptr;
    eng::RigidBody2D* _CHA_Bodie = nullptr;
    MyTRIGGER2D* _CHA_Trigger = nullptr;
    eng::SpriteRenderer* _CHA_Avatar = nullptr;

    // ---- hooks: the scene-start task, the finger held or not, the per-frame moves ----
    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

    // ---- operations ----
    // Prepares a new game on the pre-game panel; also the game-over panel's replay call.
    void MakeANewGame();
    // The avatar's relay saw it enter a cloud: a puff of smoke where it landed.
    void OneMoreCloudLanded();
    // Places a cloud below the last one (the first one at the top, in the middle).
    void ArrangeThisObstaclesGroup(GameCloud_Cloud& oCloud, bool firstCLOUD);
    // Ends the game (only while one is running): the avatar stops, the kids stop, the camera
    // shakes and the game-over panel opens with the depth.
    void YouFailed();

    // The score the avatar's depth gives now: whole units below y = 0.
    int DepthScore() const;
    // Game-over sequences started since the scene began.
    int gamesLost() const { return gamesLost_; }

private:
    eng::FrameTask RunSceneStart();
    eng::FrameTask RunGameOver();
    void StartTheGame();
    // Sets every cloud's tilt and the angular velocity its body turns with (degrees/second).
    void TiltClouds(float angularVelocity);

    int gamesLost_ = 0;
};
