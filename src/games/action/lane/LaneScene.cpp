// Scene "Game_Action_7": the lane game's world (camera, roads, avatars, spawn sensor), its
// canvas (loading view and pre-game panel), the wiring of the relays and buttons, and the
// game's roster row.
#include <memory>

#include "core/MyTRIGGER2D.h"
#include "games/action/common/SceneParts.h"
#include "games/action/lane/GameLane_Control.h"
#include "games/action/lane/LaneArt.h"
#include "games/common/GameRegistration.h"
#include "games/common/Screens.h"
#include "platform/gfx/SpriteFactory.h"
#include "platform/physics/Camera.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/physics/SpriteRenderer.h"
#include "platform/physics/TrailRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UiBuild.h"

namespace {

using namespace eng;

// Half the view's height: the four lanes and a strip of grass fit the portrait width.
constexpr float kViewHalfHeight = 4.6f;
// The spawn sensor, relative to the camera: its bottom edge lies well below the avatars
// (camera - 2) and below the view (camera - 4.6), so a piece leaves it only once it is out
// of sight behind the avatars; its top reaches past the top of the view.
constexpr Vec2 kSensorSize{6.0f, 14.5f};
constexpr Vec2 kSensorOffset{0, 0.75f};
// Avatars are drawn 5.6 units wide before their scale (0.2 on the start screen, where the
// two just touch, 0.1 in play).
constexpr float kAvatarSize = 5.6f;
constexpr float kAvatarRadius = 2.6f;

constexpr int kRoadOrder = 0, kObstacleOrder = 2, kTrailOrder = 4, kShadowOrder = 5,
              kAvatarOrder = 6;

constexpr Color kGrass = Color::RGB(0x5fbf5a);
constexpr Color kAvatarColours[2] = {Color::RGB(0xff5f9e), Color::RGB(0x47c6ff)};

Template RoadBlockTemplate() {
    auto made = std::make_shared<int>(0);
    return [made](Engine& e, Object* parent) -> Object& {
        Object& o = e.CreateObject("RoadBlock", parent);
        auto& sprite = o.add<SpriteRenderer>(lane::RoadBlockPicture((*made)++));
        // A hair longer than the spacing, so no seam shows between blocks.
        sprite.size = {lane::kRoadBlockWidth, lane::kRoadBlockLength + 0.02f};
        sprite.sortingOrder = kRoadOrder;
        // A thin strip across the middle is all the sensor needs to see the block go.
        o.add<BoxCollider2D>(Vec2{lane::kRoadBlockWidth - 0.6f, 0.2f});
        return o;
    };
}

Template ObstacleTemplate() {
    auto made = std::make_shared<int>(0);
    return [made](Engine& e, Object* parent) -> Object& {
        const int variant = (*made)++ % 3 == 2 ? 1 : 0;  // mostly barriers, some cones
        Object& o = e.CreateObject("OBSTACLE", parent);
        auto& sprite = o.add<SpriteRenderer>(lane::ObstaclePicture(variant));
        sprite.size = variant == 0 ? Vec2{0.95f, 0.63f} : Vec2{0.72f, 0.72f};
        sprite.sortingOrder = kObstacleOrder;
        o.add<BoxCollider2D>(variant == 0 ? Vec2{0.8f, 0.4f} : Vec2{0.5f, 0.55f});
        return o;
    };
}

Object& MakeAvatar(Object& ground, const std::string& name, int side, GameLane_Control& control) {
    Object& o = ground.CreateChild(name);
    auto& trail = o.add<TrailRenderer>();
    trail.time = 0.35f;
    trail.startWidth = 0.34f;
    trail.endWidth = 0.02f;
    trail.startColor = kAvatarColours[side].WithAlpha(0.85f);
    trail.endColor = kAvatarColours[side].WithAlpha(0);
    trail.sortingOrder = kTrailOrder;

    Object& shadow = o.CreateChild("Shadow");
    shadow.localPosition = {0.45f, -0.6f, 0};
    auto& shadowSprite = shadow.add<SpriteRenderer>(
        SpriteFactory::SoftCircle(128, 0.5f, Color::Black().WithAlpha(0.35f)));
    shadowSprite.size = {kAvatarSize * 1.15f, kAvatarSize * 1.15f};
    shadowSprite.sortingOrder = kShadowOrder;

    auto& sprite = o.add<SpriteRenderer>();
    sprite.size = {kAvatarSize, kAvatarSize};
    sprite.sortingOrder = kAvatarOrder;
    Object& ring = o.CreateChild("Ring");
    auto& ringSprite = ring.add<SpriteRenderer>(lane::AvatarRing());
    ringSprite.size = {kAvatarSize * 1.12f, kAvatarSize * 1.12f};
    ringSprite.color = kAvatarColours[side];
    ringSprite.sortingOrder = kAvatarOrder + 1;

    o.add<RigidBody2D>(BodyType::Kinematic);
    o.add<CircleCollider2D>(kAvatarRadius).SetTrigger(true);
    auto& relay = o.add<MyTRIGGER2D>();
    relay._EVEnter.Add([&control] { control.YouFailed(); });

    control._CHA_OBJs[size_t(side)] = &o;
    control._CHA_Avatars[size_t(side)] = &sprite;
    return o;
}

void BuildLaneScene(SceneBuilder& b) {
    Engine& engine = b.engine;
    auto& control = b.root("Control").add<GameLane_Control>();

    Object& camObj = action::MakeMainCamera(b, kViewHalfHeight, kGrass).object();

    Object& sensor = camObj.CreateChild("SpawnTrigger");
    sensor.add<RigidBody2D>(BodyType::Kinematic);
    auto& area = sensor.add<BoxCollider2D>(kSensorSize);
    area.SetOffset(kSensorOffset);
    area.SetTrigger(true);
    control._SpawnTrigger = &sensor.add<MyTRIGGER2D>();

    Object& ground = b.root("PlayGround");
    control._PlayGround = &ground;
    control._RContainer = &ground.CreateChild("RoadBlocks");
    control._OContainer = &ground.CreateChild("Obstacles");
    control._PRFRoad = RoadBlockTemplate();
    control._PRFObs = ObstacleTemplate();
    MakeAvatar(ground, "Avatar0", 0, control);
    MakeAvatar(ground, "Avatar1", 1, control);

    Canvas& canvas = ui::MakeCanvas(engine, "LaneCanvas", 0);
    gamekit::PregameLook look;
    look.title = "TWO ROADS";
    look.hint =
        "Tap the left half to switch the left runner's lane, the right half for the "
        "right runner.\nDodge every obstacle!";
    gamekit::PregamePanel pregame = gamekit::MakePregamePanel(canvas, "Pregame", look);
    control._Pregame = pregame.root;
    pregame.start->onClick.Add([&control] { control.ClickStartGame(); });
    control._Loading = &gamekit::MakeLoadingPanel(canvas, "Loading");

    control.ops.on("MakeANewGame", [&control] { control.MakeANewGame(); });
    control.ops.on("AnObjectNeedRespawn", [&control](const OpArg& arg) {
        if (auto* o = std::get_if<Object*>(&arg); o && *o) control.AnObjectNeedRespawn(**o);
    });
}

// Stars count the road blocks passed.
const gamekit::GameRegistration lane{
    {.kind = 0, .order = 7, .title = "Lane Game", .glyph = lane::Glyph, .stars = {4, 20, 42}},
    BuildLaneScene};

}  // namespace
