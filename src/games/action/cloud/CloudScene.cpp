// Scene "Game_Action_2": the cloud game's world (camera with its sky, the cloud column, the
// avatar and its landing puffs), its canvas (loading view and pre-game panel), the wiring of
// the avatar's relay, and the game's roster row.
#include <memory>
#include <vector>

#include "core/LiteMove_PathMove.h"
#include "core/LiteMove_RotateFull.h"
#include "core/MyTRIGGER2D.h"
#include "games/action/cloud/CloudArt.h"
#include "games/action/cloud/GameCloud_Cloud.h"
#include "games/action/cloud/GameCloud_Control.h"
#include "games/action/common/SceneParts.h"
#include "games/common/GameRegistration.h"
#include "games/common/MemberBadge.h"
#include "games/common/SkyBackdrop.h"
#include "games/common/StartScreens.h"
#include "platform/physics/Camera.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/ParticleSpawner.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/physics/SpriteRenderer.h"
#include "platform/scene/Engine.h"

namespace {

using namespace eng;

// Half the view's height. The columns stand at -1.8, 0 and 1.8 and a cloud is 2 wide, so the
// outer clouds end at +-2.8; at 9:16 this half height gives a view 6.1 wide, leaving a little
// sky beside them before the avatar is lost at the edge.
constexpr float kViewHalfHeight = 5.4f;

// A cloud is drawn 2 x 0.86; its collider is a flat-topped hexagon inside the puffs: level,
// the avatar rests on it (sunk a little into the fluff); tilted, it rolls off smoothly at
// the slanted ends instead of catching on a corner.
constexpr Vec2 kCloudSize{2.0f, 0.857f};
const std::vector<Vec2> kCloudOutline = {{-0.98f, 0.12f}, {-0.8f, 0.28f},  {0.8f, 0.28f},
                                         {0.98f, 0.12f},  {0.86f, -0.32f}, {-0.86f, -0.32f}};
// Rough enough that the avatar rolls with a tilting cloud rather than sliding on it.
constexpr float kCloudFriction = 0.6f;

// The avatar: a ball of 0.6 (a third of a cloud, so it lands on a cloud it falls onto and
// fits between a kid and the cloud's end). Mass 1 with gravity at full scale: the fall from
// one cloud to the next (1.5) takes about half a second. A little bounce (0.3) makes landings
// lively without throwing it off; light drags take the edge off long falls and endless spins.
constexpr float kAvatarRadius = 0.3f;
constexpr float kAvatarBounce = 0.3f, kAvatarFriction = 0.6f;
constexpr float kAvatarLinearDrag = 0.15f, kAvatarAngularDrag = 0.4f;
// The relay's area reaches a little past the ball, so it enters a cloud as the ball touches.
constexpr float kLandingReach = 0.36f;

// Kids, in the cloud's own axes (they tilt with it). The patrol walks the cloud's top end to
// end at a walking pace; the elevator rides from the top to a ball's height and a half above
// it; the turning bars spin on a hub above the middle, long enough to sweep the top.
const std::vector<Vec3> kPatrolPath = {{-0.62f, 0.5f, 0}, {0.62f, 0.5f, 0}};
constexpr float kPatrolSpeed = 0.8f;
const std::vector<Vec3> kElevatorPath = {{0, 0.42f, 0}, {0, 1.35f, 0}};
constexpr float kElevatorSpeed = 0.9f;
constexpr Vec3 kRotorHub{0, 0.62f, 0};
constexpr Vec2 kRotorSize{1.3f, 0.26f};
constexpr float kFullTurnPerFrame = 2.4f;  // 144 degrees a second at 60 frames a second
constexpr float kVariTurnPerFrame = 2.0f;

constexpr int kSkyOrder = -100, kCloudOrder = 0, kKidOrder = 1, kSmokeOrder = 3, kAvatarOrder = 5;

const gamekit::PregameLook kPregame{
    "CLOUD DROP",
    "Hold the right half to tilt every cloud clockwise, the left half the other way.\nRoll down "
    "as deep as you can!",
    "PLAY", Color::RGB(0x47a8ff), Color::RGB(0x2a6fd0)};

Object& MakeKid(Object& cloud, const std::string& name, PictureRef picture, Vec2 size, Vec3 at) {
    Object& kid = cloud.CreateChild(name);
    kid.localPosition = at;
    auto& sprite = kid.add<SpriteRenderer>(std::move(picture));
    sprite.size = size;
    sprite.sortingOrder = kKidOrder;
    kid.SetActive(false);
    return kid;
}

Object& MakePathKid(Object& cloud, const std::string& name, PictureRef picture, Vec2 size,
                    const std::vector<Vec3>& path, float speed) {
    Object& kid = MakeKid(cloud, name, std::move(picture), size, path.front());
    auto& mover = kid.add<LiteMove_PathMove>();
    mover._PathPoint = path;
    mover._SPEED = speed;
    return kid;
}

Object& MakeRotorKid(Object& cloud, const std::string& name, int variant, float perFrame) {
    Object& kid = MakeKid(cloud, name, cloud::RotorKidPicture(variant), kRotorSize, kRotorHub);
    kid.add<BoxCollider2D>(Vec2{kRotorSize.x - 0.04f, kRotorSize.y * 0.7f});
    auto& turn = kid.add<LiteMove_RotateFull>();
    turn.rAngle = perFrame;
    turn._VariDirection = variant == 1;
    return kid;
}

Object& MakeCloud(Engine& e, Object* parent) {
    Object& o = e.CreateObject("CLOUD", parent);
    auto& cloud = o.add<GameCloud_Cloud>();
    auto& sprite = o.add<SpriteRenderer>(cloud::CloudPicture());
    sprite.size = kCloudSize;
    sprite.sortingOrder = kCloudOrder;
    cloud._MySprite = &sprite;
    cloud._MyBody = &o.add<RigidBody2D>(BodyType::Kinematic);
    o.add<PolygonCollider2D>(kCloudOutline).SetFriction(kCloudFriction);

    Object& patrol = MakePathKid(o, "KidPatrol", cloud::PatrolKidPicture(), {0.46f, 0.46f},
                                 kPatrolPath, kPatrolSpeed);
    patrol.add<CircleCollider2D>(0.2f);
    Object& elevator = MakePathKid(o, "KidElevator", cloud::ElevatorKidPicture(), {0.9f, 0.22f},
                                   kElevatorPath, kElevatorSpeed);
    elevator.add<BoxCollider2D>(Vec2{0.86f, 0.16f});
    cloud._KidPatrol = &patrol;
    cloud._KidElevator = &elevator;
    cloud._KidFullrotation = &MakeRotorKid(o, "KidFullrotation", 0, kFullTurnPerFrame);
    cloud._KidVariRotation = &MakeRotorKid(o, "KidVariRotation", 1, kVariTurnPerFrame);
    return o;
}

void MakeAvatar(Object& ground, GameCloud_Control& control) {
    Object& o = ground.CreateChild("Avatar");
    o.localPosition = {0, 2, 0};
    games::BadgeLook look;
    look.diameter = kAvatarRadius * 2;
    look.ring = Color::RGB(0xff5f9e);
    look.sortingOrder = kAvatarOrder;
    look.shadow = false;  // nothing under it to cast on in open sky
    control._CHA_Avatar = &games::MakeMemberBadge(o, look);

    auto& body = o.add<RigidBody2D>(BodyType::Kinematic);
    body.SetMass(1);
    body.SetLinearDrag(kAvatarLinearDrag);
    body.SetAngularDrag(kAvatarAngularDrag);
    auto& ball = o.add<CircleCollider2D>(kAvatarRadius);
    ball.SetBounciness(kAvatarBounce);
    ball.SetFriction(kAvatarFriction);
    o.add<CircleCollider2D>(kLandingReach).SetTrigger(true);
    auto& relay = o.add<MyTRIGGER2D>();
    relay._EVEnter.Add([&control] { control.OneMoreCloudLanded(); });
    control._CHA_OBJ = &o;
}

void BuildCloudScene(SceneBuilder& b) {
    auto& control = b.root("Control").add<GameCloud_Control>();

    Object& camObj = action::MakeMainCamera(b, kViewHalfHeight, Color::RGB(0x8fcbf5)).object();
    // A day sky, paler toward the ground far below.
    games::MakeSkyBackdrop(
        camObj, {Color::RGB(0x4f9be8), Color::RGB(0xc4e8ff), 0, {7.5f, 12.5f}, kSkyOrder});

    Object& ground = b.root("PlayGround");
    control._PlayGround = &ground;
    control._CContainer = &ground.CreateChild("Clouds");
    control._PRFCloud = MakeCloud;
    MakeAvatar(ground, control);

    Object& smoke = ground.CreateChild("Smoke");
    auto& puffs = smoke.add<ParticleSpawner>();
    // Soft white puffs that spread about a ball's width and are gone before the next landing.
    puffs.poolSize = 6;
    puffs.particlesPerEffect = 6;
    puffs.lifetime = 0.5f;
    puffs.startSize = 0.22f;
    puffs.endSize = 0.55f;
    puffs.spread = 0.5f;
    puffs.startColor = Color::White().WithAlpha(0.85f);
    puffs.endColor = Color::White().WithAlpha(0);
    puffs.sortingOrder = kSmokeOrder;
    control._SmokeFX = &puffs;

    gamekit::MakeStartScreensFor(control, b.engine, "CloudCanvas", kPregame);
}

const gamekit::GameRegistration cloudGame{
    {.kind = 0, .order = 2, .title = "Cloud", .glyph = cloud::Glyph, .stars = {8, 16, 30}},
    BuildCloudScene};

}  // namespace
