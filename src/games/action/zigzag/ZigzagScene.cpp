// Scene "Game_Action_5": the zigzag game's world (camera with its sky, the path's container,
// the avatar with its body, trail and contact watcher), the block template, and its canvas
// (loading view and pre-game panel with the start button).
#include <cmath>

#include "games/action/common/SceneParts.h"
#include "games/action/zigzag/GameZicZag_Character.h"
#include "games/action/zigzag/GameZicZag_Control.h"
#include "games/action/zigzag/ZigzagArt.h"
#include "games/common/GameRegistration.h"
#include "games/common/MemberBadge.h"
#include "games/common/SkyBackdrop.h"
#include "games/common/StartScreens.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/physics/SpriteRenderer.h"
#include "platform/physics/TrailRenderer.h"
#include "platform/scene/Engine.h"

namespace {

using namespace eng;

// Half the view's height. The path reaches 1.755 out and its blocks 0.585 further: 2.34 of
// the 2.81 half-width of a 9:16 view (2.31 on the tallest phones, where the outermost corners
// just touch the edges). With the camera 1 above the avatar, 6 units of path show ahead.
constexpr float kViewHalfHeight = 5;

// The blocks' step is 0.585 across and up, so a block whose top face is a square of side
// 0.585 * sqrt(2) standing on a corner shares an edge with the one before and the one after:
// the path is one strip, turning at every corner block. The contact part is exactly the top
// face; the side below it (0.3 deep) is only drawn.
constexpr float kStep = 0.585f;
const float kBlockSide = kStep * std::sqrt(2.0f);
constexpr float kBlockDiagonal = 2 * kStep;
constexpr float kBlockDepth = 0.3f;

// The avatar is a badge 0.5 across whose middle is its foot: a collider of 0.06 there reports
// the blocks under the middle, so it runs off only once its middle is past the path's edge
// (and while it crosses from one block to the next it touches both for a moment).
constexpr float kAvatarSize = 0.5f;
constexpr float kFootRadius = 0.06f;
// Mass 1.25 and no drag: the first pushes of 100 (one 1/50 s step each way) run the avatar at
// 100 / 1.25 / 50 = 1.6 units a second across and up, 2.7 blocks a second, so two stars
// (30 blocks) take about 11 s. Every fourth point's extra 5 adds 0.08 a second; the last
// level, 400, runs 6.4 a second.
constexpr float kAvatarMass = 1.25f;

constexpr int kSkyOrder = -10, kBlockOrder = 0, kTrailOrder = 4, kAvatarOrder = 6;
// Gold: it stands out on every band of the pastel path.
constexpr Color kAvatarRing = Color::RGB(0xffd23f);
// The path's colours, a band of 20 blocks each: pastels that stand out on the night sky.
const std::vector<Color> kPathColours = {Color::RGB(0xffb3d9), Color::RGB(0xc7b3ff),
                                         Color::RGB(0x9fe8d0), Color::RGB(0xa8d8ff),
                                         Color::RGB(0xffd0a8)};

Object& BlockTemplate(Engine& e, Object* parent) {
    Object& block = e.CreateObject("Block", parent);
    Object& contact = block.CreateChild("BLOCK");
    contact.localRotation = 45;
    contact.add<BoxCollider2D>(Vec2{kBlockSide, kBlockSide}).SetTrigger(true);
    Object& tile = block.CreateChild("Tile");
    // The picture's top face is centred on the block; its sides hang below.
    tile.localPosition = {0, -kBlockDepth / 2, 0};
    auto& sprite = tile.add<SpriteRenderer>(zigzag::BlockPicture(kBlockDiagonal, kBlockDepth));
    sprite.size = {kBlockDiagonal, kBlockDiagonal + kBlockDepth};
    sprite.sortingOrder = kBlockOrder;
    return block;
}

void MakeAvatar(Object& ground, GameZicZag_Control& control) {
    Object& o = ground.CreateChild("Avatar");
    auto& trail = o.add<TrailRenderer>();
    trail.time = 0.3f;
    trail.startWidth = 0.24f;
    trail.endWidth = 0.02f;
    trail.startColor = kAvatarRing.WithAlpha(0.8f);
    trail.endColor = kAvatarRing.WithAlpha(0);
    trail.sortingOrder = kTrailOrder;

    games::BadgeLook badge;
    badge.diameter = kAvatarSize;
    badge.ring = kAvatarRing;
    badge.sortingOrder = kAvatarOrder;
    control._CHA_Avatar = &games::MakeMemberBadge(o, badge);

    auto& body = o.add<RigidBody2D>(BodyType::Dynamic);
    body.SetMass(kAvatarMass);
    body.SetLinearDrag(0);
    body.SetGravityScale(0);
    body.SetFixedRotation(true);
    o.add<CircleCollider2D>(kFootRadius);
    o.add<GameZicZag_Character>();
    o.localPosition = {0, -1, 0};
    control._CHA_OBJ = &o;
}

void BuildZigzagScene(SceneBuilder& b) {
    auto& control = b.root("Control").add<GameZicZag_Control>();

    games::SkyLook sky;
    sky.top = Color::RGB(0x140c30);
    sky.bottom = Color::RGB(0x3b1a55);
    sky.twinkles = 50;
    sky.sortingOrder = kSkyOrder;
    action::MakeSkyCamera(b, kViewHalfHeight, Color::RGB(0x1a1035), sky);

    Object& ground = b.root("PlayGround");
    control._PlayGround = &ground;
    control._PathContainer = &ground.CreateChild("Path");
    control._PRFBock = BlockTemplate;
    control._PathColours = kPathColours;
    MakeAvatar(ground, control);

    gamekit::PregameLook look;
    look.title = "ZIGZAG";
    look.hint = "Tap to switch between up-left\nand up-right.\nStay on the path!";
    look.accent = Color::RGB(0xff5fae);
    // The avatar waits on the first block, just under the button.
    look.cardSize = {860, 600};
    look.cardAt = {0, 450};
    look.startAt = {0, 30};
    const gamekit::StartScreens screens = gamekit::MakeStartScreens(b.engine, "ZigzagCanvas", look);
    control._Pregame = screens.pregame;
    control._Loading = screens.loading;
    screens.start->onClick.Add([&control] { control.ClickStartGame(); });

    control.ops.on("MakeANewGame", [&control] { control.MakeANewGame(); });
    control.ops.on("ClickStartGame", [&control] { control.ClickStartGame(); });
    control.ops.on("YouFailed", [&control] { control.YouFailed(); });
}

// Stars count the blocks passed.
const gamekit::GameRegistration zigzagGame{
    {.kind = 0, .order = 5, .title = "Zigzag", .glyph = zigzag::Glyph, .stars = {10, 30, 80}},
    BuildZigzagScene};

}  // namespace
