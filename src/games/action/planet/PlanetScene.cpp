// Scene "Game_Action_6": the planet game's world (camera with its starry sky, the planet
// column, the avatar), its canvas (loading view and pre-game panel), the wiring of the
// planets' relays, and the game's roster row.
#include "core/LiteMove_PathMove.h"
#include "core/MyTRIGGER2D.h"
#include "games/action/common/SceneParts.h"
#include "games/action/planet/GamePlanet_Control.h"
#include "games/action/planet/GamePlanet_Planet.h"
#include "games/action/planet/PlanetArt.h"
#include "games/common/GameRegistration.h"
#include "games/common/MemberBadge.h"
#include "games/common/SkyBackdrop.h"
#include "games/common/StartScreens.h"
#include "platform/physics/Camera.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/physics/SpriteRenderer.h"
#include "platform/scene/Engine.h"

namespace {

using namespace eng;

// Half the view's height. The camera keeps the flying avatar at least 2 below its middle, so
// 6 leaves 8 units of sky ahead to see the next planets (2 to 6 apart); at 9:16 the view is
// 6.75 wide, which holds planets placed up to 2 from the middle and patrols swinging to 1.8,
// with their discs.
constexpr float kViewHalfHeight = 6;

// A planet is drawn 8.5 across before its scale (0.12 to 0.2): 1.0 to 1.7 in the world. Its
// relay's area is the disc itself, so the avatar lands as it touches the rim.
constexpr float kPlanetRadius = 4.25f;
// The arrow stands just off the rim, pointing away from the middle: where a launch goes.
constexpr Vec3 kArrowAt{0, kPlanetRadius + 1.7f, 0};
constexpr float kArrowSize = 2.6f, kSkullSize = 5.2f;
// Mass 6 spread over the disc: the landing's single-step torque of 120 to 220 spins a
// planet of the largest size at about 80 degrees a second and the smallest ones at up to
// 300, so the higher, smaller planets are the harder ones to time. The spin fades slowly
// (angular drag 0.08: to half in about nine seconds): a patient player can wait for a slower
// turn, and the arrow keeps sweeping round long enough to come by the next planet.
constexpr float kPlanetMass = 6, kPlanetAngularDrag = 0.08f;

// The avatar is drawn 4.25 across before its scale: 0.425 in flight (scale 0.1), and about
// half the planet's disc once landed (scale 0.9 of the planet's). Its area is a little
// smaller than the picture, so a landing looks like a touch.
constexpr float kAvatarSize = 4.25f, kAvatarReach = 2.0f;

constexpr int kSkyOrder = -100, kPlanetOrder = 0, kMarkOrder = 1, kAvatarOrder = 5;

const gamekit::PregameLook kPregame{
    "PLANET HOP",
    "Tap to jump off a planet the way its arrow points.\nLand on the next one, and keep clear of "
    "the skulls!",
    "PLAY", Color::RGB(0x9d7bff), Color::RGB(0x6a45d8)};

// The trap colour first (a dark red that reads as danger under the skull), then the normal
// planets' bright ones.
const std::vector<Color> kPlanetColours = {
    Color::RGB(0xa8243a), Color::RGB(0x6fd3ff), Color::RGB(0xffb347), Color::RGB(0x9d7bff),
    Color::RGB(0x5fe0a0), Color::RGB(0xff7aa8), Color::RGB(0xf6e05e)};

Object& MakeMark(Object& planet, const std::string& name, PictureRef picture, float size, Vec3 at) {
    Object& o = planet.CreateChild(name);
    o.localPosition = at;
    auto& sprite = o.add<SpriteRenderer>(std::move(picture));
    sprite.size = {size, size};
    sprite.sortingOrder = kMarkOrder;
    return o;
}

Object& MakePlanet(Engine& e, Object* parent) {
    Object& o = e.CreateObject("PLANET", parent);
    auto& planet = o.add<GamePlanet_Planet>();
    Object& disc = o.CreateChild("Disc");
    auto& sprite = disc.add<SpriteRenderer>(planet::PlanetPicture());
    sprite.size = {kPlanetRadius * 2, kPlanetRadius * 2};
    sprite.sortingOrder = kPlanetOrder;
    planet._MyBody = &disc;
    planet._MyArrow = &MakeMark(o, "Arrow", planet::ArrowPicture(), kArrowSize, kArrowAt);
    planet._MySkull = &MakeMark(o, "Skull", planet::SkullPicture(), kSkullSize, {0, 0, 0});

    auto& body = o.add<RigidBody2D>(BodyType::Dynamic);
    body.SetMass(kPlanetMass);
    body.SetAngularDrag(kPlanetAngularDrag);
    body.SetGravityScale(0);
    o.add<CircleCollider2D>(kPlanetRadius).SetTrigger(true);
    o.add<LiteMove_PathMove>();
    auto& relay = o.add<MyTRIGGER2D>();
    relay._EVEnter.Add([&planet] { planet.TheCharacterLandedOnMe(); });
    relay._EVExit.Add([&planet] { planet.TheCharacterEscapeMe(); });
    return o;
}

void MakeAvatar(Object& ground, GamePlanet_Control& control) {
    Object& o = ground.CreateChild("Avatar");
    o.localPosition = {0, -3, 0};
    o.localScale = control._CHA_ScaleFree;
    games::BadgeLook look;
    look.diameter = kAvatarSize;
    look.ring = Color::RGB(0xffd166);
    look.sortingOrder = kAvatarOrder;
    look.shadow = false;
    control._CHA_Avatar = &games::MakeMemberBadge(o, look);
    // No body of its own: code moves it, and a body would not follow the planet it sits on.
    o.add<CircleCollider2D>(kAvatarReach).SetTrigger(true);
    control._CHA_OBJ = &o;
}

void BuildPlanetScene(SceneBuilder& b) {
    auto& control = b.root("Control").add<GamePlanet_Control>();

    Object& camObj = action::MakeMainCamera(b, kViewHalfHeight, Color::RGB(0x140c2e)).object();
    // Deep space, a little lighter below, with stars.
    games::MakeSkyBackdrop(camObj,
                           {Color::RGB(0x0b0620), Color::RGB(0x2f1858), 70, {8.5f, 14}, kSkyOrder});

    Object& ground = b.root("PlayGround");
    control._PlayGround = &ground;
    control._PalanetsContainer = &ground.CreateChild("Planets");
    control._PRFPlanet = MakePlanet;
    control._CLRForPlanets = kPlanetColours;
    MakeAvatar(ground, control);

    gamekit::MakeStartScreensFor(control, b.engine, "PlanetCanvas", kPregame);
}

const gamekit::GameRegistration planetGame{
    {.kind = 0, .order = 6, .title = "Planet", .glyph = planet::Glyph, .stars = {10, 30, 80}},
    BuildPlanetScene};

}  // namespace
