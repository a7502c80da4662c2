/*
 * Runs the part of a climbing game that does not depend on its rules. Scene start makes and hides
 * the groups, lets the derived class take its avatars and then calls its MakeANewGame. From there
 * the groups drive themselves: each late update compares its height with the camera's, then starts
 * its motions or asks the controller to stack it again. yValueForNextObstacle is the shared top of
 * the stack, moved up by every placement, and _ImPlaying stops the groups' checks outside a run.
 */
#include "games/action/common/ClimbingCourse.h"

#include <cmath>

#include "core/OverlayFace.h"
#include "core/RandomizeGlobal.h"
#include "games/action/common/GameOverSequence.h"
#include "games/action/common/Scrolling.h"
#include "games/common/GameOverHandOver.h"
#include "games/common/GameServices.h"
#include "games/common/GroupContent.h"
#include "games/common/SceneStart.h"
#include "platform/physics/Camera.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/physics/SpriteRenderer.h"

namespace action {

using namespace eng;

namespace {
constexpr float kCameraZ = -50;
}

void ClimbingGame::OnStart() {
    StartTask(RunSceneStart());
}

FrameTask ClimbingGame::RunSceneStart() {
    // Named, not a temporary in the co_await: g++ 12 destroys such temporaries twice.
    const std::vector<Object*> screens{_Pregame, _PlayGround};
    co_await gamekit::BeginSceneStart(screens, _Loading);

    engine().service<PhysicsWorld>().SetGravity(SceneGravity());
    if (Camera* cam = Camera::Main(engine())) _CAM_Tran = &cam->object();
    _MemsAvatars = gamekit::GroupAvatars(engine());

    // One group of each template, hidden until it is arranged.
    _PoolObs.clear();
    for (const Template& prefab : _PRFObs) {
        if (!prefab || !_OContainer) continue;
        Object& group = engine().Instantiate(prefab, _OContainer);
        if (ClimbingObstacleGroup* g = GroupOf(group)) {
            // Comes before the collection, so whatever the game sets here is in place when Visit
            // runs for each descendant.
            AdoptGroup(*g);
            g->CollectPieces(_NForObstacle);
        }
        group.SetActive(false);
        // A group without a controller is pooled and stacked too; it is just never renewed,
        // started or stopped.
        _PoolObs.push_back(&group);
    }
    TakeAvatars();

    gamekit::RegisterWithGameOver(object(), "MakeANewGame");
    MakeANewGame();
}

ClimbingObstacleGroup* ClimbingGame::GroupOf(Object& o) const {
    return o.get<ClimbingObstacleGroup>();
}

// Uses the stack's top, then raises it: from 4 with a spacing of 6, successive groups land at 4,
// 10 and 16.
void ClimbingGame::ArrangeThisObstaclesGroup(Object& oGROUP) {
    oGROUP.SetActive(true);
    oGROUP.localPosition = {0, yValueForNextObstacle, 0};
    if (ClimbingObstacleGroup* g = GroupOf(oGROUP)) g->RenewMe();
    yValueForNextObstacle += yDistanceForObs;
}

void ClimbingGame::ArrangeAllInRandomOrder(float firstY) {
    // The shuffled values are used directly as indexes into _PoolObs, so they must run from 0 to
    // its size minus 1, each once.
    const std::vector<int> order = RandomizeGlobal::ShuffleInt(
        RandomizeGlobal::CreatAnSimpleIntArray(int(_PoolObs.size()), false), 2);
    yValueForNextObstacle = firstY;
    for (int k : order) ArrangeThisObstaclesGroup(*_PoolObs[size_t(k)]);
}

void ClimbingGame::ResetCamera() {
    if (_CAM_Tran) _CAM_Tran->localPosition = {0, 0, kCameraZ};
}

// With a lead of 3, a climber at 10 puts the camera at 13. If the climber then drops to 8, the
// camera stays at 13 with `neverDown` and goes to 11 without it.
void ClimbingGame::FollowClimber(float climberY, float lead, bool neverDown) {
    if (!_CAM_Tran) return;
    if (neverDown) {
        RaiseCamera(*_CAM_Tran, climberY, lead);
    } else {
        _CAM_Tran->localPosition = {0, climberY + lead, kCameraZ};
    }
}

void ClimbingGame::ShowPregame() {
    gamekit::ShowOnly({_Pregame, _PlayGround, _Loading}, {_Pregame, _PlayGround});
    gamekit::ShowOverlayElements({OverlayFace::_UINameGroupHomeHeader});
}

// Does not test _ImPlaying itself, so callers check it first; otherwise a second loss would be
// counted and a second sequence started.
void ClimbingGame::EndRun(const std::vector<RigidBody2D*>& bodies, float height) {
    _ImPlaying = false;
    ++gamesLost_;
    for (RigidBody2D* body : bodies) {
        if (!body) continue;
        body->SetKinematic(true);
        body->SetVelocity({0, 0});
    }
    // With _ImPlaying already false, the groups' late update cannot start them again.
    for (Object* group : _PoolObs)
        if (ClimbingObstacleGroup* g = GroupOf(*group)) g->LetCallTheMove(false);

    GameOverSteps steps;
    steps.camera = _CAM_Tran ? _CAM_Tran->ref() : ObjRef();
    steps.playGround = _PlayGround ? _PlayGround->ref() : ObjRef();
    steps.score = int(std::floor(height));
    StartTask(RunGameOverSequence(steps));
}

void ClimbingObstacleGroup::CollectPieces(const std::string& obstacleName) {
    _AllMyObstacles.clear();
    Collect(object(), obstacleName);
}

// Visit sees a descendant after its renaming and before its own children, so it cannot tell pieces
// apart by their template names. Pieces nested under other pieces are listed as well.
void ClimbingObstacleGroup::Collect(Object& parent, const std::string& obstacleName) {
    for (const auto& child : parent.children()) {
        Object& o = *child;
        if (o.get<RigidBody2D>()) {
            o.SetName(obstacleName);
            _AllMyObstacles.push_back(&o);
        } else {
            o.SetName("Container");
        }
        Visit(o);
        Collect(o, obstacleName);
    }
}

void ClimbingObstacleGroup::PaintOneColour() {
    if (_CLPool.empty()) return;
    // Drawn once outside the loop, which is what gives the whole group a single colour.
    const Color c = _CLPool[size_t(engine().random().Range(0, int(_CLPool.size())))];
    for (Object* piece : _AllMyObstacles)
        if (auto* sprite = piece->get<SpriteRenderer>()) sprite->color = c;
}

// With the camera at y = 20 and a recycle distance of -6, a moving group is stacked again once it
// is at 14 or lower. Nothing in this base changes imMoving: the derived class must set it when
// motions start, or LetCallTheMove(true) is repeated every frame.
void ClimbingObstacleGroup::OnLateUpdate() {
    ClimbingGame* course = Course();
    if (!course || !course->_ImPlaying || !course->_CAM_Tran) return;
    cDistance = object().position().y - course->_CAM_Tran->position().y;
    if (imMoving) {
        if (cDistance <= RecycleDistance()) course->ArrangeThisObstaclesGroup(object());
    } else if (cDistance <= StartDistance()) {
        LetCallTheMove(true);
    }
}

Object& MakeObstaclePiece(Object& parent, Vec3 localPosition, Vec2 size, PictureRef picture,
                          int sortingOrder, float rotation) {
    Object& o = parent.CreateChild("Piece");
    o.localPosition = localPosition;
    o.localRotation = rotation;
    // The body is also what makes Collect list this object as an obstacle instead of naming it a
    // container.
    o.add<RigidBody2D>(BodyType::Kinematic);
    o.add<BoxCollider2D>(size);
    auto& sprite = o.add<SpriteRenderer>(std::move(picture));
    sprite.size = size;
    sprite.sortingOrder = sortingOrder;
    return o;
}

}  // namespace action
