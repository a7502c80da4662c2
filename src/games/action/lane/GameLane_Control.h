#pragma once
// The lane game: two member avatars run up two roads of two lanes each; a tap on the left
// half of the screen switches the left avatar's lane, on the right half the right one's.
// Touching an obstacle ends the game; every road block passed is a point, and every third
// point the run gets faster. Road blocks and obstacles come from fixed pools and are moved
// ahead again by the spawn sensor once they are behind the avatars.
//
// Pieces move by setting positions; physics only reports contacts (gravity is zero).
// World units, y up. Lanes at x = -xRight, -xLeft (left road) and xLeft, xRight (right road).
#include <array>
#include <string>
#include <vector>

#include "platform/gfx/Picture.h"
#include "platform/scene/Engine.h"

namespace eng {
class SpriteRenderer;
class TrailRenderer;
}  // namespace eng

class MyTRIGGER2D;

class GameLane_Control : public eng::Component {
public:
    // ---- set by the scene ----
    eng::Object* _Pregame = nullptr;
    eng::Object* _PlayGround = nullptr;
    eng::Object* _Loading = nullptr;

    bool _ImPlaying = false;
    eng::Object* _CAM_Tran = nullptr;  // the main camera, taken when the scene starts
    int _SCORE = 0;                    // road blocks passed in this game
    std::string _NForObstacle = "OBSTACLE";
    std::string _NForRoadBlocks = "RoadBlock";
    eng::Object* _OContainer = nullptr;
    eng::Object* _RContainer = nullptr;
    eng::Template _PRFRoad, _PRFObs;
    std::vector<eng::Object*> _PoolRoad;
    std::array<std::vector<eng::Object*>, 2> _POOL_OBs;  // road 0, road 1
    int _Preload_Amount_Obstacle = 30;                   // per road
    int _Preload_Amount_Road = 10;
    std::array<int, 2> _SpawnObsCount{};
    float yValForNextRoadblock = -3.8f;
    float yValDistanceForRoadblock = 2.55f;
    // Gap between obstacles, one range shared by both roads; narrows as obstacles are placed.
    std::array<float, 2> yDistanceForObsRange{3, 6};
    std::array<float, 2> horizontalMoveVal{};
    std::array<float, 2> yValueForNextObstacle{};
    MyTRIGGER2D* _SpawnTrigger = nullptr;
    std::vector<eng::PictureRef> _MemsAvatars;
    std::array<eng::Object*, 2> _CHA_OBJs{};
    std::array<eng::Object*, 2> _CHA_Trans{};
    std::array<eng::TrailRenderer*, 2> _CHA_Trails{};
    std::array<MyTRIGGER2D*, 2> _CHA_Trigger{};
    std::array<eng::SpriteRenderer*, 2> _CHA_Avatars{};
    float xLeft = 0.55f;
    float xRight = 1.75f;
    float _SP_Curent = 4.8f;  // units per second, forward and sideways
    float _SP_Ori = 4.8f;
    float _SP_Add = 0.1f;
    float _SP_Max = 8;
    std::array<bool, 2> _CHA_ChanginLane{};
    std::array<bool, 2> _CHA_FromLeftToRight{};  // heading toward +x

    // ---- operations ----
    // Prepares a new game and shows the pre-game panel; also the panel's replay call.
    void MakeANewGame();
    // The pre-game panel's start button.
    void ClickStartGame();
    // An avatar's relay saw an obstacle.
    void YouFailed();
    // The spawn sensor's exit call: `theOBJ` has just left its area.
    void AnObjectNeedRespawn(eng::Object& theOBJ);

    // Game-over sequences started since the scene began.
    int gamesLost() const { return gamesLost_; }

    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    eng::FrameTask RunSceneStart();
    eng::FrameTask RunStartGame();
    eng::FrameTask RunGameOver();
    void SwitchLane(int i);
    void PlaceRoadBlock(eng::Object& block);
    void PlaceObstacle(int road, eng::Object& obstacle);

    int gamesLost_ = 0;
};
