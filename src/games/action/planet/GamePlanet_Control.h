#pragma once
// The planet game: a member avatar jumps upward from planet to planet. It flies in a straight
// line at constant speed; touching a planet it lands, settles into the planet's middle and
// turns with it while the planet spins. A tap launches it again the way the planet's arrow
// points at that moment. Some planets patrol sideways; from the ninth planet on some are traps
// marked with a skull, and landing on one ends the game, as does flying out of the view. The
// score is the height reached. Thirty planets are reused: one that has dropped out below the
// view is placed again above the others.
//
// World units, y up. The avatar is moved by setting its position; the planets spin on 2D
// bodies in a world without gravity.
#include <string>
#include <vector>

#include "platform/gfx/Picture.h"
#include "platform/scene/Engine.h"

namespace eng {
class SpriteRenderer;
}

class GamePlanet_Planet;

class GamePlanet_Control : public eng::Component {
public:
    // ---- set by the scene ----
    eng::Object* _Pregame = nullptr;     // a tap on it starts the game
    eng::Object* _PlayGround = nullptr;  // the avatar's parent while it flies
    eng::Object* _Loading = nullptr;

    bool _ImPlaying = false;
    bool _JumpAble = false;  // landed, and the landing is over
    bool _Flying = false;
    eng::Object* _CAM_Tran = nullptr;  // the main camera, taken when the scene starts
    float _DuraForAvatarToScale = 0.6f;
    eng::Object* _PalanetsContainer = nullptr;
    std::vector<GamePlanet_Planet*> _PoolBlock;
    eng::Template _PRFPlanet;
    eng::Vec3 _PForTheBlock;              // where the next planet goes
    eng::Vec3 _StationPosition{0, 1, 0};  // the first planet's place
    int _AmountOfPool = 30;
    int _SpawnCounter = 0;                   // planets placed in this game
    std::vector<eng::Color> _CLRForPlanets;  // entry 0 the traps' colour, the others normal
    std::vector<eng::PictureRef> _MemsAvatars;
    eng::PictureRef _PickedAVATAR;
    eng::Object* _CHA_OBJ = nullptr;
    eng::Object* _CHA_Tran = nullptr;
    eng::Vec3 _CHA_JumpVector{0, 6, 0};  // units per second, in the avatar's own axes
    eng::Vec2 _CHA_ScaleFree{0.1f, 0.1f};
    eng::Vec2 _CHA_ScaleLanded{0.9f, 0.9f};  // relative to the planet
    eng::SpriteRenderer* _CHA_Avatar = nullptr;

    // ---- hooks: the scene-start task, the launch taps, the per-frame moves ----
    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

    // ---- operations ----
    // Prepares a new game on the pre-game panel; also the game-over panel's replay call.
    void MakeANewGame();
    // Places and dresses a planet above the last one (the first one at the station).
    void PutAPlanetOn(GamePlanet_Planet& thatPLANET, bool theFirstOne);
    // The avatar has landed on a normal planet.
    void APlanetLanded(GamePlanet_Planet& landedPLANET);
    // Ends the game (only while one is running).
    void YouFailed();

    // The score the avatar's height gives now: whole units above y = 0.
    int HeightScore() const;
    // The planet the avatar stands on, or null in flight.
    GamePlanet_Planet* planetUnderAvatar() const { return landedOn_; }
    int gamesLost() const { return gamesLost_; }

private:
    eng::FrameTask RunSceneStart();
    eng::FrameTask RunLanding();
    eng::FrameTask RunGameOver();
    void LaunchTheBall(bool fromAPlanet);

    GamePlanet_Planet* landedOn_ = nullptr;
    eng::TaskHandle landing_;
    int gamesLost_ = 0;
};
