/*
 * Drives the two-road run from scene start to game over. RunSceneStart looks up components and
 * fills the pools, then MakeANewGame lays out the avatars and pieces, and ClickStartGame sets the
 * run going. While _ImPlaying is set, presses pick a lane, the late update moves avatars and
 * camera, and pieces that leave the spawn sensor are placed again further up. The next free
 * heights are kept in yValForNextRoadblock and yValueForNextObstacle, which only grow during a
 * game.
 */
#include "games/action/lane/GameLane_Control.h"

#include <algorithm>

#include "core/MyTRIGGER2D.h"
#include "core/MyUtilities.h"
#include "core/OverlayFace.h"
#include "core/RandomizeGlobal.h"
#include "games/action/common/GameOverSequence.h"
#include "games/common/GameOverHandOver.h"
#include "games/common/GameServices.h"
#include "games/common/GroupContent.h"
#include "games/common/Pool.h"
#include "games/common/SceneStart.h"
#include "platform/physics/Camera.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SpriteRenderer.h"
#include "platform/physics/TrailRenderer.h"
#include "platform/scene/Tween.h"

using namespace eng;

void GameLane_Control::OnStart() {
    StartTask(RunSceneStart());
}

FrameTask GameLane_Control::RunSceneStart() {
    // A named list: g++ 12 cannot keep a braced list's array alive across a co_await.
    const std::vector<Object*> screens{_Pregame, _PlayGround};
    co_await gamekit::BeginSceneStart(screens, _Loading);

    engine().service<PhysicsWorld>().SetGravity({0, 0});
    if (Camera* cam = Camera::Main(engine())) _CAM_Tran = &cam->object();
    _MemsAvatars = gamekit::TakeGroupContent(engine()).avatars;

    for (size_t i = 0; i < _CHA_OBJs.size(); ++i) {
        Object* avatar = _CHA_OBJs[i];
        if (!avatar) continue;
        _CHA_Trans[i] = avatar;
        _CHA_Trails[i] = avatar->getInChildren<TrailRenderer>(true);
        _CHA_Trigger[i] = avatar->get<MyTRIGGER2D>();
        if (MyTRIGGER2D* relay = _CHA_Trigger[i]) {
            relay->_MyTargetCheckType = MyTRIGGER2D::CheckTargetType::ByName;
            relay->_MatchedNames = {_NForObstacle};
        }
    }

    for (auto& road : _POOL_OBs)
        if (_OContainer)
            road = gamekit::MakePool(engine(), _PRFObs, *_OContainer, _Preload_Amount_Obstacle,
                                     _NForObstacle);
    if (_RContainer)
        _PoolRoad = gamekit::MakePool(engine(), _PRFRoad, *_RContainer, _Preload_Amount_Road,
                                      _NForRoadBlocks);

    if (_SpawnTrigger) {
        _SpawnTrigger->_MyTargetCheckType = MyTRIGGER2D::CheckTargetType::ByName;
        // The pools are made with these same names, and AnObjectNeedRespawn compares against them
        // to tell a road block from an obstacle.
        _SpawnTrigger->_MatchedNames = {_NForObstacle, _NForRoadBlocks};
        _SpawnTrigger->_ReicevedMSGObj = object().ref();
        _SpawnTrigger->_MSG_Exit = "AnObjectNeedRespawn";
    }

    gamekit::RegisterWithGameOver(object(), "MakeANewGame");
    // Comes last because it places the pooled pieces and uses the avatar parts looked up above.
    MakeANewGame();
}

void GameLane_Control::MakeANewGame() {
    _SCORE = 0;
    // Two different members: avatar i shows member order[i].
    const std::vector<int> order = RandomizeGlobal::ShuffleInt(
        RandomizeGlobal::CreatAnSimpleIntArray(int(_MemsAvatars.size()), false), 2);
    for (size_t i = 0; i < 2; ++i) {
        // With fewer than two members the order can be too short; an avatar without an entry keeps
        // the picture it has.
        if (_CHA_Avatars[i] && i < order.size())
            _CHA_Avatars[i]->picture = _MemsAvatars[size_t(order[i])];

        _SpawnObsCount[i] = 0;
        if (_CHA_Trails[i]) _CHA_Trails[i]->Clear();
        if (_CHA_Trigger[i]) _CHA_Trigger[i]->_ENABLE = true;
        if (Object* t = _CHA_Trans[i]) {
            t->localScale = {0.2f, 0.2f};
            // Both avatars start on their inner lanes, at -0.55 and 0.55. The old heading needs no
            // reset, since SwitchLane sets it from x when an avatar stands on a lane.
            t->localPosition = {i == 0 ? -xLeft : xLeft, -2, 0};
        }
        _CHA_ChanginLane[i] = false;
    }

    _SP_Curent = _SP_Ori;
    if (_SpawnTrigger) _SpawnTrigger->_ENABLE = true;
    if (_CAM_Tran) _CAM_Tran->localPosition = {0, 0, -50};

    // The heights must go back before the pieces are placed, because each placement moves them on.
    // Ten blocks 2.55 apart fill -3.8 to 19.15 and leave the next one at 21.7.
    yValForNextRoadblock = -3.8f;
    yDistanceForObsRange = {3, 6};
    for (Object* block : _PoolRoad) PlaceRoadBlock(*block);
    for (int r = 0; r < 2; ++r) {
        // Avatars start at y -2, so the first obstacle on each road is 5 to 6 units ahead.
        yValueForNextObstacle[size_t(r)] = engine().random().Range(3.0f, 4.0f);
        for (Object* obs : _POOL_OBs[size_t(r)]) PlaceObstacle(r, *obs);
    }

    gamekit::ShowOnly({_Pregame, _PlayGround, _Loading}, {_Pregame, _PlayGround});
    gamekit::ShowOverlayElements({OverlayFace::_UINameGroupHomeHeader});
}

void GameLane_Control::PlaceRoadBlock(Object& block) {
    block.localPosition = {0, yValForNextRoadblock, 0};
    yValForNextRoadblock += yValDistanceForRoadblock;
}

void GameLane_Control::PlaceObstacle(int road, Object& obstacle) {
    const size_t r = size_t(road);
    const bool outer = MyUtilities::ChanceByPercentage(50, engine().random());
    float x = outer ? xRight : xLeft;
    // Road 0 mirrors road 1: its outer lane is -1.75 and its inner lane -0.55.
    if (road == 0) x = -x;
    obstacle.localPosition = {x, yValueForNextObstacle[r], 0};

    // Counts placements on this road, reused obstacles included. The gaps after the 4th to 6th
    // come from 3.0 to 4.5, after the 7th to 10th from 2.5 to 4.0, and later ones from 2.2 to 3.5.
    const int c = ++_SpawnObsCount[r];
    if (c > 10) {
        yDistanceForObsRange = {2.2f, 3.5f};
    } else if (c > 6) {
        yDistanceForObsRange = {2.5f, 4.0f};
    } else if (c > 3) {
        yDistanceForObsRange = {3.0f, 4.5f};
    }
    // Added after placing, so the gap drawn here lies between this obstacle and the road's next
    // one.
    yValueForNextObstacle[r] +=
        engine().random().Range(yDistanceForObsRange[0], yDistanceForObsRange[1]);
}

void GameLane_Control::ClickStartGame() {
    StartTask(RunStartGame());
}

FrameTask GameLane_Control::RunStartGame() {
    for (Object* t : _CHA_Trans)
        if (t) ScaleTo(*t, Vec2{0.1f, 0.1f}, 0.3f);
    if (_Pregame) _Pregame->SetActive(false);
    // OnUpdate ignores presses until _ImPlaying is set, so the wait keeps a press in the button's
    // own frame from also switching a lane.
    co_await NextFrame();
    _ImPlaying = true;
}

void GameLane_Control::OnUpdate() {
    if (!_ImPlaying) return;
    const Input& in = engine().input();
    if (!in.pointerPressed()) return;
    const int half = int(in.screenSize().x) / 2;
    SwitchLane(in.pointerPosition().x >= float(half) ? 1 : 0);
}

void GameLane_Control::SwitchLane(int i) {
    Object* t = _CHA_Trans[size_t(i)];
    if (!t) return;
    gamekit::PlayTap();
    const float x = t->localPosition.x;
    bool& toRight = _CHA_FromLeftToRight[size_t(i)];
    // Inner lane of the road, outer lane, or between them (then it turns back).
    const float inner = i == 1 ? xLeft : -xLeft;
    const float outer = i == 1 ? xRight : -xRight;
    const float lowLane = std::min(inner, outer), highLane = std::max(inner, outer);
    // Compared with <= and >= because an avatar may come to rest slightly past its lane; on or
    // beyond a lane the only way is back toward the other one.
    if (x <= lowLane) {
        toRight = true;
    } else if (x >= highLane) {
        toRight = false;
    } else {
        toRight = !toRight;
    }
    _CHA_ChanginLane[size_t(i)] = true;
}

void GameLane_Control::OnLateUpdate() {
    if (!_ImPlaying) return;
    const float dt = engine().deltaTime();
    for (size_t i = 0; i < 2; ++i) {
        Object* t = _CHA_Trans[i];
        if (!t) continue;
        horizontalMoveVal[i] = 0;
        const float x = t->localPosition.x;
        if (_CHA_ChanginLane[i]) {
            const float lowLane = i == 1 ? xLeft : -xRight;
            const float highLane = i == 1 ? xRight : -xLeft;
            // Arrival is noticed the frame after the lane is reached, and x is not snapped to it.
            // At 4.8 units a second and 1/50 s frames a step is 0.096, so 13 steps from 0.55 end
            // at 1.798 instead of 1.75.
            const bool arrived = _CHA_FromLeftToRight[i] ? x >= highLane : x <= lowLane;
            if (arrived) {
                _CHA_ChanginLane[i] = false;
            } else {
                horizontalMoveVal[i] = _CHA_FromLeftToRight[i] ? _SP_Curent : -_SP_Curent;
            }
        }
        // The same speed drives both axes, so a lane change runs at 45 degrees and takes less time
        // as the game gets faster.
        t->localPosition = {x + horizontalMoveVal[i] * dt, t->localPosition.y + _SP_Curent * dt, 0};
    }
    // Both avatars climb by the same step, so following the first one keeps both in view. The
    // offset of 2 matches the start, where -2 gives the camera's y of 0.
    if (_CAM_Tran && _CHA_Trans[0])
        _CAM_Tran->localPosition = {0, _CHA_Trans[0]->localPosition.y + 2, -50};
}

void GameLane_Control::AnObjectNeedRespawn(Object& theOBJ) {
    // MakeANewGame moves pieces while no run is on; exits reported then must not score or push the
    // next heights further up.
    if (!_ImPlaying) return;
    if (theOBJ.name() == _NForRoadBlocks) {
        _SCORE += 1;
        // Raises the speed at 3, 6, 9 blocks and so on. From 4.8 in steps of 0.1 it takes about 96
        // blocks to reach 8.
        if (_SCORE % 3 == 0 && _SP_Curent < _SP_Max) _SP_Curent += _SP_Add;
        PlaceRoadBlock(theOBJ);
    } else if (theOBJ.name() == _NForObstacle) {
        // Road 1's lanes have positive x and road 0's negative, so the sign keeps an obstacle on
        // the road it came from.
        PlaceObstacle(theOBJ.position().x > 0 ? 1 : 0, theOBJ);
    }
}

void GameLane_Control::YouFailed() {
    if (!_ImPlaying) return;
    _ImPlaying = false;  // at once: a second contact in the same frame finds the game over
    ++gamesLost_;
    StartTask(RunGameOver());
}

FrameTask GameLane_Control::RunGameOver() {
    // The score is copied into the steps before the sequence starts, and a missing camera or
    // playground is passed as an empty reference.
    action::GameOverSteps steps;
    steps.camera = _CAM_Tran ? _CAM_Tran->ref() : ObjRef();
    steps.playGround = _PlayGround ? _PlayGround->ref() : ObjRef();
    steps.score = _SCORE;
    co_await action::RunGameOverSequence(steps);
}
