#pragma once
// The up-down game: a member avatar runs straight up or down the middle of the screen and
// every tap turns it round. A coin waits at the top or at the bottom; touching it scores a
// point, sends it to the other end and makes the avatar a little faster. Monsters cross the
// screen sideways at random heights, more often and faster as the score grows; touching one
// ends the game.
//
// Laid out on a canvas: every position is an anchored position in canvas units, y up, 0 at
// the middle. The avatar is a UI element with a 2D physics body (gravity zero) pushed by
// single-step forces; the monsters come from a pool and cross on their LiteMoveUI_Path.
#include <string>
#include <vector>

#include "platform/gfx/Picture.h"
#include "platform/scene/Engine.h"

namespace eng {
class Canvas;
class Image;
class RectTransform;
class RigidBody2D;
}  // namespace eng

class MyTRIGGER2D;

class GameUpDown_Control : public eng::Component {
public:
    // ---- set by the scene ----
    eng::Object* _Pregame = nullptr;
    eng::Object* _PlayGround = nullptr;
    eng::Object* _Loading = nullptr;

    bool _ImPlaying = false;
    bool _GoingUp = true;  // direction of the next push
    int _SCORE = 0;        // coins collected in this game
    std::string _NForObstacle = "MONSTER";
    std::string _NForCharacter = "CHARACTER";
    eng::Object* _COIN_OBject = nullptr;
    eng::RectTransform* _COIN_Rect = nullptr;
    MyTRIGGER2D* _COIN_Trigger = nullptr;
    float yForTheCoin = 480;  // distance of the coin from the middle
    float _MON_Size = 80;     // margin outside the canvas width where a monster starts
    float _MON_maxY = 410;    // monsters cross at heights from -410 to 410
    eng::Vec2 _TargetPostion;
    std::vector<eng::PictureRef> _MemsAvatars;
    eng::Object* _CHA_OBJ = nullptr;
    eng::RigidBody2D* _CHA_Bodie = nullptr;
    eng::RectTransform* _CHA_Tran = nullptr;
    MyTRIGGER2D* _CHA_Trigger = nullptr;
    float _FORCE_Current = 220;
    float _FORCE_Ori = 220;
    float _FORCE_Add = 10;
    float _FORCE_Max = 500;
    eng::Image* _CHA_Avatar = nullptr;
    eng::Vec2 _ChaSize_Ori{180, 180};
    eng::Vec2 _ChaSize_Play{80, 80};
    eng::Object* _OContainer = nullptr;
    eng::Template _PRFPbstacle;
    std::vector<eng::Object*> _PoolObs;
    int _PoolAmountPreload = 30;
    eng::Canvas* _CScaler = nullptr;
    float _SCR_Width = 0;

    // The monsters' pace for a score: the wait before the next one and its speed, each drawn
    // uniformly from its range (both ends included).
    struct SpawnTier {
        float waitMin, waitMax;    // seconds
        float speedMin, speedMax;  // canvas units per second
    };
    static SpawnTier TierFor(int score);

    // ---- operations ----
    // Prepares a new game on the pre-game panel; also the game-over panel's replay call.
    void MakeANewGame();
    // The coin's relay: the avatar has entered the coin.
    void CoinCollected();
    // The avatar's relay: a monster has touched the avatar.
    void YouFailed();

    // Game-over sequences started since the scene began; spawns skipped because every
    // monster of the pool was crossing.
    int gamesLost() const { return gamesLost_; }
    int spawnsSkipped() const { return spawnsSkipped_; }

    void OnStart() override;
    void OnUpdate() override;

private:
    eng::FrameTask RunSceneStart();
    eng::FrameTask RunSpawner(float firstWait, int game);
    eng::FrameTask RunGameOver();
    void StartPlaying();
    void PushTheCharacter();
    void SpawnAMonster();

    int game_ = 0;  // counts new games, so a spawner chain left from the last game stops
    int gamesLost_ = 0;
    int spawnsSkipped_ = 0;
};
