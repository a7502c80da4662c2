#pragma once
// What the climbing games share: a controller base that owns the stacked obstacle groups and
// the camera that follows the climber, and a base for one group of obstacles.
//
// The groups are one copy of each template, stacked `yDistanceForObs` apart above the start.
// A still group starts moving when it comes within its start distance above the camera; a
// moving group that has dropped to its recycle distance below the camera is placed again on
// top of the stack, renewed (new colour, reversed motions), so the course never ends.
//
// A game derives its controller from ClimbingGame (its avatars, taps and new-game rules) and
// its group from ClimbingObstacleGroup (what starting, stopping and renewing do to its movers).
//
// World units, y up. The camera stands at z = -50 looking at the world.
#include <string>
#include <vector>

#include "platform/gfx/Picture.h"
#include "platform/scene/Engine.h"

namespace eng {
class RigidBody2D;
}

namespace action {

class ClimbingObstacleGroup;

class ClimbingGame : public eng::Component {
public:
    // ---- set by the scene ----
    eng::Object* _Pregame = nullptr;
    eng::Object* _PlayGround = nullptr;
    eng::Object* _Loading = nullptr;
    eng::Object* _OContainer = nullptr;      // parent of the obstacle groups
    std::vector<eng::Template> _PRFObs;      // one template per obstacle group
    std::string _NForObstacle = "OBSTACLE";  // name of every obstacle piece

    bool _ImPlaying = false;
    eng::Object* _CAM_Tran = nullptr;  // the main camera, taken when the scene starts
    std::vector<eng::Object*> _PoolObs;
    float yValueForNextObstacle = 4;
    float yDistanceForObs = 6;
    std::vector<eng::PictureRef> _MemsAvatars;

    // Shows the group, puts it at the next height of the stack and renews it.
    void ArrangeThisObstaclesGroup(eng::Object& oGROUP);

    // The game's new-game operation (the replay call of the game-over panel).
    virtual void MakeANewGame() = 0;

    // Game-over sequences started since the scene began.
    int gamesLost() const { return gamesLost_; }
    ClimbingObstacleGroup* GroupOf(eng::Object& o) const;

    void OnStart() override;

protected:
    // 2D gravity while this game's scene runs.
    virtual eng::Vec2 SceneGravity() const = 0;
    // A group just made from its template: the game gives it its controller.
    virtual void AdoptGroup(ClimbingObstacleGroup& group) = 0;
    // Takes the avatars' parts and sets up their relays (scene start, after the pool is made).
    virtual void TakeAvatars() = 0;

    // `yValueForNextObstacle` = firstY, then every group in a random order.
    void ArrangeAllInRandomOrder(float firstY);
    // Camera back at the start, at (0, 0, -50).
    void ResetCamera();
    // The camera's centre `lead` units above the climber; with `neverDown` it only rises.
    void FollowClimber(float climberY, float lead, bool neverDown);
    // The pre-game panel and the play ground, with the overlay's group home header.
    void ShowPregame();
    // Ends the run: play stops at once (a second loss in the same frame finds it over), the
    // bodies freeze, every group stops, and the game-over sequence scores floor(height).
    void EndRun(const std::vector<eng::RigidBody2D*>& bodies, float height);

private:
    eng::FrameTask RunSceneStart();
    int gamesLost_ = 0;
};

class ClimbingObstacleGroup : public eng::Component {
public:
    std::vector<eng::Color> _CLPool;  // colours the group may take
    bool imMoving = false;
    std::vector<eng::Object*> _AllMyObstacles;
    float cDistance = 0;  // the group's height above the camera in the last frame

    // Collects the group's pieces: every descendant, depth first in child order, is named
    // "Container", or `obstacleName` (and listed) when it has a 2D physics body.
    void CollectPieces(const std::string& obstacleName);
    // Paints every piece that has a sprite one colour of _CLPool, drawn at random.
    void PaintOneColour();

    // Renewal when the group is placed again: colour and the game's variation.
    virtual void RenewMe() = 0;
    // Switches the group's motions on or off.
    virtual void LetCallTheMove(bool toMove) = 0;

    void OnLateUpdate() override;

protected:
    // Height above the camera at which a still group starts, and at which a moving one that
    // dropped below the camera is recycled.
    virtual float StartDistance() const = 0;
    virtual float RecycleDistance() const { return -6; }
    virtual ClimbingGame* Course() const = 0;
    // Every descendant passes here while the pieces are collected.
    virtual void Visit(eng::Object& /*descendant*/) {}

private:
    void Collect(eng::Object& parent, const std::string& obstacleName);
};

// A solid piece of an obstacle group, for the templates: a kinematic body (moved by its
// movers, never pushed by contacts), a box collider of `size` and a sprite of the same size,
// drawn in white so the group can paint it.
eng::Object& MakeObstaclePiece(eng::Object& parent, eng::Vec3 localPosition, eng::Vec2 size,
                               eng::PictureRef picture, int sortingOrder, float rotation = 0);

}  // namespace action
