// Scene "Game_Action_8": the jumpy game's world (camera with its day sky, the character, the
// obstacle-group templates), its canvas (loading view and pre-game panel) and the wiring of
// the character's relay.
#include <memory>

#include "core/LiteMove_PathMove.h"
#include "core/LiteMove_RotateFull.h"
#include "core/MyTRIGGER2D.h"
#include "games/action/common/SceneParts.h"
#include "games/action/jumpy/GameJumpy_Control.h"
#include "games/action/jumpy/GameJumpy_ObGroup.h"
#include "games/action/jumpy/JumpyArt.h"
#include "games/common/GameRegistration.h"
#include "games/common/MemberBadge.h"
#include "games/common/Screens.h"
#include "games/common/SkyBackdrop.h"
#include "platform/gfx/SpriteFactory.h"
#include "platform/physics/Camera.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/physics/SpriteRenderer.h"
#include "platform/ui/UiBuild.h"

namespace {

using namespace eng;

// Half the view's height: 10 units tall, 5.6 wide in portrait. The camera stays 2 above the
// character while it climbs, so 7 units of course show ahead, and a group starts moving 5
// above the middle, just before it comes into view.
constexpr float kViewHalfHeight = 5;

// The character: mass 1, full gravity, no drag. A tap's 300 up for one 1/50 s step gives
// 6 units a second: a hop of 6^2 / (2 * 9.8) = 1.8 units (a fifth of the view) that tops out
// after 0.6 s, so a steady tap every half second climbs about 3 units a second. The 50 to
// the side gives 1 unit a second: one hop moves a little over a unit across, enough to line
// up with a gap in a few taps without flying off the 5.6-unit width.
constexpr float kCharacterMass = 1;
// Drawn 0.7 units wide; the collider is a little smaller than the badge so a graze that looks
// clear is clear.
constexpr float kCharacterSize = 0.7f;
constexpr float kCharacterRadius = 0.3f;

constexpr int kSkyOrder = -10, kCloudOrder = -5, kPieceOrder = 2, kCharacterOrder = 6;

// Candy colours a group may take, each dark enough to stand out on the light sky.
const std::vector<Color> kGroupColours = {Color::RGB(0xff5a6e), Color::RGB(0x20b3a8),
                                          Color::RGB(0x8a5cf6), Color::RGB(0xff8c1a),
                                          Color::RGB(0x3f9f3a)};

// ---- obstacle groups ----
// Group coordinates: x across the view (-2.8 to 2.8), y within -2.3 to 2.3, so groups 6
// apart always leave a clear band of at least 1.4 to rest in between them.

GameJumpy_ObGroup& NewGroup(Engine& e, Object* parent, const char* name, Object*& root) {
    root = &e.CreateObject(name, parent);
    auto& g = root->add<GameJumpy_ObGroup>();
    g._CLPool = kGroupColours;
    return g;
}

Object& Bar(Object& parent, Vec3 at, Vec2 size) {
    return action::MakeObstaclePiece(parent, at, size, jumpy::StripedBar(size), kPieceOrder);
}

void Cloud(Object& parent, Vec3 at, float width) {
    Object& c = parent.CreateChild("Cloud");
    c.localPosition = at;
    auto& sprite = c.add<SpriteRenderer>(jumpy::CloudPicture());
    sprite.size = {width, width * 0.5f};
    sprite.sortingOrder = kCloudOrder;
}

// Back and forth between two local points; the group runs it the other way at each renewal.
void Slide(Object& o, Vec3 from, Vec3 to, float speed) {
    auto& m = o.add<LiteMove_PathMove>();
    m._PathPoint = {from, to};
    m._SPEED = speed;
    o.localPosition = from;
}

// A turning arm with a bar and a rivet on its hub.
Object& Arm(Object& parent, Vec3 at, float length, float degreesPerFrame) {
    Object& arm = parent.CreateChild("Arm");
    arm.localPosition = at;
    arm.add<LiteMove_RotateFull>().rAngle = degreesPerFrame;
    Bar(arm, {0, 0, 0}, {length, 0.32f});
    Object& hub = arm.CreateChild("Hub");
    auto& rivet = hub.add<SpriteRenderer>(jumpy::RivetPicture());
    rivet.size = {0.4f, 0.4f};
    rivet.sortingOrder = kPieceOrder + 1;
    return arm;
}

// A wall with a 1.7-wide gap, the whole row sliding a unit either way (0.7 a second, slow
// enough to follow with a few hops).
Object& SlidingGapGroup(Engine& e, Object* parent) {
    Object* root = nullptr;
    NewGroup(e, parent, "SlidingGap", root);
    Object& row = root->CreateChild("Row");
    Slide(row, {-1, 0, 0}, {1, 0, 0}, 0.7f);
    // 3 long each, reaching past the view's edge wherever the row is.
    Bar(row, {-2.35f, 0, 0}, {3.0f, 0.4f});
    Bar(row, {2.35f, 0, 0}, {3.0f, 0.4f});
    Cloud(*root, {1.3f, 1.6f, 0}, 1.8f);
    return *root;
}

// One long arm turning about the middle: around it at the sides, or through while it stands
// upright.
Object& RotorGroup(Engine& e, Object* parent) {
    Object* root = nullptr;
    NewGroup(e, parent, "Rotor", root);
    // 1.1 degrees a frame: a half turn in 2.7 s, a window of about a second to slip by.
    Arm(*root, {0, 0, 0}, 3.2f, 1.1f);
    Cloud(*root, {-1.5f, -1.8f, 0}, 1.6f);
    return *root;
}

// Two pairs of shutters closing in from the sides, the upper pair open when the lower one
// shuts: wait for a gap, hop through, wait again. The rows stand 3.8 apart: a hop from rest
// rises 1.8, so there is room to hover between them while the upper pair opens.
Object& ShuttersGroup(Engine& e, Object* parent) {
    Object* root = nullptr;
    NewGroup(e, parent, "Shutters", root);
    for (float row : {-1.9f, 1.9f}) {
        for (float side : {-1.0f, 1.0f}) {
            // Open: inner edge 1.4 from the middle; shut: 0.3, a gap the character cannot pass.
            Vec3 open{side * 2.6f, row, 0}, shut{side * 1.5f, row, 0};
            Object& bar = Bar(*root, open, {2.4f, 0.4f});
            if (row > 0) std::swap(open, shut);
            Slide(bar, open, shut, 0.9f);
        }
    }
    return *root;
}

// Two shorter arms turning in mirror: the middle opens wide while both stand upright.
Object& TwinRotorsGroup(Engine& e, Object* parent) {
    Object* root = nullptr;
    NewGroup(e, parent, "TwinRotors", root);
    for (float side : {-1.0f, 1.0f}) Arm(*root, {side * 1.35f, 0, 0}, 1.9f, -side * 1.4f);
    Cloud(*root, {0.2f, 1.9f, 0}, 1.4f);
    return *root;
}

// Three blocks drifting across the whole width, the middle one the other way. Rows 2 apart
// leave 1.55 between them, room for the character (0.6) to rise through one row and time
// the next.
Object& DriftersGroup(Engine& e, Object* parent) {
    Object* root = nullptr;
    NewGroup(e, parent, "Drifters", root);
    const float rows[3] = {-2.0f, 0, 2.0f};
    for (int k = 0; k < 3; ++k) {
        const float dir = k == 1 ? -1.0f : 1.0f;
        Object& block = Bar(*root, {0, rows[k], 0}, {0.75f, 0.45f});
        Slide(block, {-2.0f * dir, rows[k], 0}, {2.0f * dir, rows[k], 0}, k == 1 ? 1.0f : 1.3f);
    }
    return *root;
}

void MakeCharacter(Object& ground, GameJumpy_Control& control) {
    Object& o = ground.CreateChild("Character");
    games::BadgeLook badge;
    badge.diameter = kCharacterSize;
    badge.ring = Color::RGB(0xffffff);
    badge.sortingOrder = kCharacterOrder;
    control._CHA_Avatar = &games::MakeMemberBadge(o, badge);

    auto& body = o.add<RigidBody2D>(BodyType::Kinematic);
    body.SetMass(kCharacterMass);
    body.SetGravityScale(1);
    body.SetLinearDrag(0);
    body.SetFixedRotation(true);
    auto& relay = action::AddContactRelay(o, kCharacterRadius, [&control] { control.YouFailed(); });
    relay._EVCollide.Add([&control] { control.YouFailed(); });
    control._CHA_OBJ = &o;
}

void BuildJumpyScene(SceneBuilder& b) {
    Engine& engine = b.engine;
    auto& control = b.root("Control").add<GameJumpy_Control>();

    games::SkyLook sky;
    sky.top = Color::RGB(0x6cc8ff);
    sky.bottom = Color::RGB(0xffd9ea);
    sky.sortingOrder = kSkyOrder;
    action::MakeSkyCamera(b, kViewHalfHeight, Color::RGB(0x8fd8ff), sky);

    Object& ground = b.root("PlayGround");
    control._PlayGround = &ground;
    control._OContainer = &ground.CreateChild("Obstacles");
    control._PRFObs = {SlidingGapGroup, RotorGroup, ShuttersGroup, TwinRotorsGroup, DriftersGroup};
    MakeCharacter(ground, control);

    Canvas& canvas = ui::MakeCanvas(engine, "JumpyCanvas", 0);
    gamekit::PregameLook look;
    look.title = "JUMPY";
    look.hint =
        "Tap the left or right half to hop that way.\nClimb through the moving blocks, and "
        "don't fall off the screen!";
    look.startLabel = "TAP TO HOP";
    look.accent = Color::RGB(0xff8c1a);
    look.accentDark = Color::RGB(0xd9620a);
    gamekit::PregamePanel pregame = gamekit::MakePregamePanel(canvas, "Pregame", look);
    control._Pregame = pregame.root;
    control._Loading = &gamekit::MakeLoadingPanel(canvas, "Loading");

    control.ops.on("MakeANewGame", [&control] { control.MakeANewGame(); });
    control.ops.on("YouFailed", [&control] { control.YouFailed(); });
}

// A jump above a ledge: the group home's icon.
void JumpyGlyph(GlyphPen& g) {
    g.p.FillRoundedRect(26 * g.u, 70 * g.u, 48 * g.u, 8 * g.u, 4 * g.u, g.ink);
    g.p.FillCircle(g.at(50, 50), 11 * g.u, g.ink);
    g.StampAt(SpriteFactory::Arrow(int(g.g * 0.4f), Direction::Up), g.at(50, 26));
}

const gamekit::GameRegistration jumpy{
    {.kind = 0, .order = 8, .title = "Jumpy", .glyph = JumpyGlyph, .stars = {8, 16, 30}},
    BuildJumpyScene};

}  // namespace
