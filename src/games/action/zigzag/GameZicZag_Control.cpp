/*
 * Runs the zigzag game over a fixed pool of blocks, laid again and again as an endless path. A new
 * game lays the whole pool from the station position, and _PForTheBlock then holds where the next
 * block goes. Taps flip the avatar's sideways direction, while its contact watcher reports back: a
 * passed block scores, shrinks and is laid again at the path's upper end, and running off ends the
 * game. _ImPlaying gates taps, camera and reports, and game_ tells a block's task that its game is
 * gone.
 */
#include "games/action/zigzag/GameZicZag_Control.h"

#include <algorithm>

#include "core/MyUtilities.h"
#include "core/OverlayFace.h"
#include "games/action/common/GameOverSequence.h"
#include "games/action/zigzag/GameZicZag_Character.h"
#include "games/common/GameOverHandOver.h"
#include "games/common/GameServices.h"
#include "games/common/GroupContent.h"
#include "games/common/SceneStart.h"
#include "platform/physics/Camera.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/physics/SpriteRenderer.h"
#include "platform/physics/TrailRenderer.h"
#include "platform/scene/Tween.h"

using namespace eng;

namespace {
constexpr float kCameraZ = -50;
constexpr float kCameraLead = 1;  // the camera's middle stands this far above the avatar
// The path turns back once a block stands this far out (three steps are 1.755).
constexpr float kTurnBackX = 1.65f;
constexpr float kBeforeShrink = 0.4f, kShrinkSeconds = 0.4f;
constexpr float kGameOverPause = 1;
}  // namespace

void GameZicZag_Control::OnStart() {
    StartTask(RunSceneStart());
}

FrameTask GameZicZag_Control::RunSceneStart() {
    // A named list: g++ 12 cannot keep a braced list's array alive across a co_await.
    const std::vector<Object*> screens{_Pregame, _PlayGround};
    co_await gamekit::BeginSceneStart(screens, _Loading);

    engine().service<PhysicsWorld>().SetGravity({0, 0});
    if (Camera* cam = Camera::Main(engine())) _CAM_Tran = &cam->object();
    _MemsAvatars = gamekit::GroupAvatars(engine());

    if (_CHA_OBJ) {
        _CHA_Tran = _CHA_OBJ;
        _CHA_Bodie = _CHA_OBJ->get<RigidBody2D>();
        _CHA_Trail = _CHA_OBJ->getInChildren<TrailRenderer>(true);
        _CHA_Trigger = _CHA_OBJ->get<GameZicZag_Character>();
        if (_CHA_Trigger) {
            _CHA_Trigger->_CONTROL = this;
            // Each pooled block's first child gets this same name below; the watcher ignores
            // contacts with any other name.
            _CHA_Trigger->_MatchedNames = _NForBlock;
        }
    }

    _PoolBlock.clear();
    if (_PRFBock && _PathContainer) {
        for (int i = 0; i < _AmountOfPool; ++i) {
            Object& block = engine().Instantiate(_PRFBock, _PathContainer);
            if (block.childCount() > 0) block.child(0).SetName(_NForBlock);
            block.SetActive(false);
            _PoolBlock.push_back(&block);
        }
        // Kept before any shrink has run, since laying a block again restores this scale.
        if (!_PoolBlock.empty()) _SCLOfBlock = _PoolBlock[0]->localScale;
    }

    gamekit::RegisterWithGameOver(object(), "MakeANewGame");
    MakeANewGame();
}

void GameZicZag_Control::MakeANewGame() {
    ++game_;
    _SCORE = 0;
    _ImPlaying = false;
    if (_CHA_Avatar) _CHA_Avatar->picture = gamekit::RandomAvatar(_MemsAvatars, engine());
    if (_CHA_Bodie) _CHA_Bodie->SetVelocity({0, 0});
    if (_CHA_Tran) _CHA_Tran->SetPosition({0, -1, 0});
    // After the move, or the trail would draw a streak from the old place to the start.
    if (_CHA_Trail) _CHA_Trail->Clear();
    if (_CHA_Trigger) {
        // Off until the start, so contacts made while the avatar and the blocks are put in place
        // neither choose a current block nor end the game.
        _CHA_Trigger->_ENABLE = false;
        _CHA_Trigger->_MyCurrentPathBlock = {};
    }

    _FORCE_Current = _FORCE_Ori;
    if (_CAM_Tran) _CAM_Tran->localPosition = {0, 0, kCameraZ};

    _PForTheBlock = _StationPosition;
    placed_ = 0;
    leaving_.clear();
    for (size_t i = 0; i < _PoolBlock.size(); ++i) ArrangeAPatchBlock(*_PoolBlock[i], i == 0);

    gamekit::ShowOnly({_Pregame, _PlayGround, _Loading}, {_Pregame, _PlayGround});
    // The running score shows under the header: every block counts.
    gamekit::ShowOverlayElements(
        {OverlayFace::_UINameGroupHomeHeader, OverlayFace::_UINameScoreGroup});
    gamekit::ShowScoreHeader(0);
}

void GameZicZag_Control::ArrangeAPatchBlock(Object& block, bool first) {
    const float d = _DistanceForBlock;
    const Vec2 p = _PForTheBlock;
    // A shrink still running would go on overwriting the scale restored below.
    KillTweens(block);
    block.localPosition = {p.x, p.y, 0};
    block.localScale = _SCLOfBlock;
    block.SetActive(true);
    // Higher blocks are drawn first: a lower block's top face covers the sides hanging below
    // the one above it.
    block.SetSiblingIndex(0);
    if (!_PathColours.empty()) {
        // Whole-number division: with 10 blocks a colour, blocks 0 to 9 get band 0 and block 10
        // gets band 1. Past the last colour the list starts over.
        const int band = _BlocksPerColour > 0 ? placed_ / _BlocksPerColour : 0;
        const Color c = _PathColours[size_t(band) % _PathColours.size()];
        std::vector<SpriteRenderer*> sprites;
        block.getAllInChildren(sprites);
        for (SpriteRenderer* s : sprites) s->color = c;
    }
    ++placed_;
    std::erase(leaving_, &block);

    float x;
    // The limit lies between two and three steps: with a step of 0.585, a path going right from 0
    // passes 0.585 and 1.17, reaches 1.755 and must step back to 1.17.
    if (p.x >= kTurnBackX) {
        x = p.x - d;
    } else if (p.x <= -kTurnBackX) {
        x = p.x + d;
    } else {
        const bool right = MyUtilities::ChanceByPercentage(50, engine().random());
        x = right ? p.x + d : p.x - d;
        if (first) _ToTheRightDirection = right;
    }
    _PForTheBlock = {x, p.y + d};
}

void GameZicZag_Control::ClickStartGame() {
    if (_ImPlaying) return;
    if (_Pregame) _Pregame->SetActive(false);
    if (_CHA_Trigger) _CHA_Trigger->_ENABLE = true;
    PushTheCharacter(_FORCE_Current);
    _ImPlaying = true;
}

void GameZicZag_Control::PushTheCharacter(float yFORCE) {
    // The sideways part uses _FORCE_Current whatever yFORCE is. The start passes the same force
    // for the climb, a 45-degree push to match the blocks' equal steps; a tap passes 0 and leaves
    // the climb as it is.
    if (_CHA_Bodie)
        _CHA_Bodie->AddForce({_ToTheRightDirection ? _FORCE_Current : -_FORCE_Current, yFORCE});
}

void GameZicZag_Control::OnUpdate() {
    if (!_ImPlaying || !engine().input().pointerPressed()) return;
    gamekit::PlayTap();
    _ToTheRightDirection = !_ToTheRightDirection;
    if (_CHA_Bodie) {
        // The old sideways speed goes first: an equal push the other way would only bring it to a
        // stop.
        _CHA_Bodie->SetVelocity({0, _CHA_Bodie->velocity().y});
        // A tap right after the start button can come before the physics took the start's
        // push: its sideways part goes too, or the two would cancel into a climb straight up.
        _CHA_Bodie->AddForce({-_CHA_Bodie->pendingForce().x, 0});
    }
    PushTheCharacter(0);
}

void GameZicZag_Control::OnLateUpdate() {
    if (!_ImPlaying || !_CAM_Tran || !_CHA_Tran) return;
    _CAM_Tran->localPosition = {0, _CHA_Tran->position().y + kCameraLead, kCameraZ};
}

void GameZicZag_Control::ABlockPasses(Object& thatBLOCK) {
    if (!_ImPlaying) return;
    // The avatar may touch and leave the same block again before it is laid anew; it scores once
    // for each laying.
    if (std::find(leaving_.begin(), leaving_.end(), &thatBLOCK) != leaving_.end()) return;
    leaving_.push_back(&thatBLOCK);
    StartTask(RunBlockPassed(thatBLOCK.ref(), game_));
}

FrameTask GameZicZag_Control::RunBlockPassed(ObjRef block, int game) {
    _SCORE += 1;
    gamekit::ShowScoreHeader(_SCORE);
    // At 4, 8, 12 and so on the climb is pushed at once; the sideways part follows at the next
    // tap, which uses the raised force.
    if (_SCORE % 4 == 0 && _FORCE_Current < _FORCE_Max) {
        _FORCE_Current += _FORCE_Add;
        if (_CHA_Bodie) _CHA_Bodie->AddForce({0, _FORCE_Add});
    }
    co_await Seconds(kBeforeShrink);
    // _ImPlaying alone is not enough: a new game may already be running after the wait, and then
    // only the changed game_ keeps this task from moving a block of the new path.
    if (!_ImPlaying || game != game_ || !block) co_return;
    ScaleTo(*block.get(), 0.0f, kShrinkSeconds);
    co_await Seconds(kShrinkSeconds);
    if (!_ImPlaying || game != game_ || !block) co_return;
    ArrangeAPatchBlock(*block.get(), false);
}

void GameZicZag_Control::YouFailed() {
    if (!_ImPlaying) return;
    _ImPlaying = false;  // at once: a second exit in the same frame finds the game over
    ++gamesLost_;
    StartTask(RunGameOver());
}

FrameTask GameZicZag_Control::RunGameOver() {
    // _ImPlaying is already false here, so block tasks still waiting end without laying anything.
    if (_CHA_Bodie) _CHA_Bodie->SetVelocity({0, 0});
    // Blocks that were shrinking stay as they are.
    engine().service<Tweens>().KillAll(false);
    action::GameOverSteps steps;
    steps.camera = _CAM_Tran ? _CAM_Tran->ref() : ObjRef();
    steps.pauseSeconds = kGameOverPause;
    steps.playGround = _PlayGround ? _PlayGround->ref() : ObjRef();
    steps.score = _SCORE;
    co_await action::RunGameOverSequence(steps);
}
