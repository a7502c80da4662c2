#pragma once
// The zigzag game: a path of square blocks climbs the screen in a zigzag, each block one step
// up and one step to the left or right of the one before, turning back near the sides. A
// member avatar runs diagonally up the path; each tap switches it between up-left and
// up-right. Every block left behind scores a point, shrinks away and goes back to the top of
// the path; every fourth point the avatar runs a little faster. Running off the path ends it.
//
// World units, y up, under the main camera. The avatar is a dynamic body with zero gravity and
// no drag, moved only by single-step forces; its contact watcher (GameZicZag_Character)
// reports the blocks it leaves.
#include <string>
#include <vector>

#include "platform/gfx/Picture.h"
#include "platform/scene/Engine.h"

namespace eng {
class RigidBody2D;
class SpriteRenderer;
class TrailRenderer;
}  // namespace eng

class GameZicZag_Character;

class GameZicZag_Control : public eng::Component {
public:
    // ---- set by the scene ----
    eng::Object* _Pregame = nullptr;
    eng::Object* _PlayGround = nullptr;
    eng::Object* _Loading = nullptr;

    bool _ImPlaying = false;
    eng::Object* _CAM_Tran = nullptr;  // the main camera, taken when the scene starts
    int _SCORE = 0;                    // blocks passed in this game
    bool _ToTheRightDirection = true;  // heading up-right, else up-left
    std::string _NForBlock = "BLOCK";  // every block's contact part
    eng::Object* _PathContainer = nullptr;
    std::vector<eng::Object*> _PoolBlock;
    eng::Template _PRFBock;  // a block; its first child is the contact part
    eng::Vec2 _PForTheBlock;
    eng::Vec2 _StationPosition{0, -1};
    eng::Vec2 _SCLOfBlock{1, 1};
    float _DistanceForBlock = 0.585f;
    int _AmountOfPool = 60;
    std::vector<eng::PictureRef> _MemsAvatars;
    eng::Object* _CHA_OBJ = nullptr;
    eng::Object* _CHA_Tran = nullptr;
    eng::RigidBody2D* _CHA_Bodie = nullptr;
    eng::TrailRenderer* _CHA_Trail = nullptr;
    GameZicZag_Character* _CHA_Trigger = nullptr;
    eng::SpriteRenderer* _CHA_Avatar = nullptr;
    float _FORCE_Current = 100;
    float _FORCE_Ori = 100;
    float _FORCE_Add = 5;
    float _FORCE_Max = 400;
    // The path's colours: each band of blocks placed takes the next one.
    std::vector<eng::Color> _PathColours;
    int _BlocksPerColour = 20;

    // ---- operations ----
    // Prepares a new game on the pre-game panel; also the game-over panel's replay call.
    void MakeANewGame();
    // The pre-game panel's start button.
    void ClickStartGame();
    // The contact watcher: the avatar has left `thatBLOCK` behind.
    void ABlockPasses(eng::Object& thatBLOCK);
    // The contact watcher: the avatar has run off the path.
    void YouFailed();
    // Puts `block` at the next place of the path and works out the place after it; the first
    // block of a game also sets the avatar's first heading.
    void ArrangeAPatchBlock(eng::Object& block, bool first);

    // Game-over sequences started since the scene began.
    int gamesLost() const { return gamesLost_; }

    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    eng::FrameTask RunSceneStart();
    eng::FrameTask RunBlockPassed(eng::ObjRef block, int game);
    eng::FrameTask RunGameOver();
    void PushTheCharacter(float yFORCE);

    int game_ = 0;  // counts new games, so a block task left from the last game stops
    int gamesLost_ = 0;
    int placed_ = 0;  // blocks placed this game, for their colour bands
    // Blocks passed and not yet placed again: a block the avatar touches again while it
    // shrinks is not passed a second time.
    std::vector<eng::Object*> leaving_;
};
