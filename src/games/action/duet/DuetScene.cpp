// Scene "Game_Action_1": the duet game's world (camera with its sky, the two avatars, the
// obstacle-group templates), its canvas (loading view and pre-game panel) and the wiring of
// the relays and of each group's movers.
#include <memory>

#include "core/LiteMove_PathMove.h"
#include "core/LiteMove_RotateFull.h"
#include "games/action/common/SceneParts.h"
#include "games/action/duet/DuetArt.h"
#include "games/action/duet/GameDuet_Control.h"
#include "games/action/duet/GameDuet_OBGroup.h"
#include "games/common/GameRegistration.h"
#include "games/common/MemberBadge.h"
#include "games/common/Screens.h"
#include "games/common/SkyBackdrop.h"
#include "platform/physics/Camera.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/physics/SpriteRenderer.h"
#include "platform/physics/TrailRenderer.h"
#include "platform/ui/UiBuild.h"

namespace {

using namespace eng;

// Half the view's height. The view is 10 units tall and 5.6 wide in portrait: avatar 0 flies
// 2 units below the middle, so about 7 units (2.7 s at the climbing speed) of course show
// ahead, and a group starts moving 4 units above the middle, just as it comes into view.
constexpr float kViewHalfHeight = 5;

// Avatars: mass 1 and no drag. The launch push of 130 acts for one 1/50 s step, so both
// climb at 130 / 1 / 50 = 2.6 units a second for the whole game (no drag: any drag would
// slow the climb to a stop, as nothing pushes upward again); each tap gives the same 2.6
// sideways. 20 units (two stars) take about 8 s of play, 42 (three stars) 17 s.
constexpr float kAvatarMass = 1;
// Drawn 4 units wide before the object's scale: 1.2 on the pre-game panel (0.3, the two
// nearly touch) and 0.4 in play (0.1). The collider is a little smaller than the picture, so
// a graze that looks clear is clear.
constexpr float kAvatarSize = 4;
constexpr float kAvatarRadius = 1.8f;

constexpr int kSkyOrder = -10, kSparkleOrder = -5, kPieceOrder = 2, kTrailOrder = 4,
              kAvatarOrder = 6;

constexpr Color kAvatarColours[2] = {Color::RGB(0xff5fae), Color::RGB(0x4fd8ff)};
// Neon colours a group may take; each is bright against the night sky.
const std::vector<Color> kGroupColours = {Color::RGB(0xff4f8b), Color::RGB(0x3fe0ff),
                                          Color::RGB(0xffd23f), Color::RGB(0x8cff66),
                                          Color::RGB(0xc18cff)};

// ---- obstacle groups ----
// Group coordinates: x across the view (-2.8 to 2.8), y from about -2.3 to 2.3, so groups
// 6 apart always leave a clear band between them. The two avatars always fly mirrored about
// x = 0 (the pushes are equal and opposite), so every layout is a question of how far apart
// they are: a centre piece asks for "apart", side pieces for "together".

struct GroupParts {
    Object& root;
    GameDuet_OBGroup& group;
};

GroupParts NewGroup(Engine& e, Object* parent, const char* name) {
    Object& o = e.CreateObject(name, parent);
    auto& g = o.add<GameDuet_OBGroup>();
    g._CLPool = kGroupColours;
    return {o, g};
}

Object& Bar(Object& parent, Vec3 at, Vec2 size, float rotation = 0) {
    return action::MakeObstaclePiece(parent, at, size, duet::BarPicture(size), kPieceOrder,
                                     rotation);
}

void Sparkle(Object& parent, Vec3 at, float size) {
    Object& s = parent.CreateChild("Sparkle");
    s.localPosition = at;
    auto& sprite = s.add<SpriteRenderer>(duet::SparklePicture());
    sprite.size = {size, size};
    sprite.color = Color::White().WithAlpha(0.35f);
    sprite.sortingOrder = kSparkleOrder;
}

// A mover on `o` along `points`, started and stopped with the group, and run the other way
// round at every renewal.
LiteMove_PathMove& Path(GameDuet_OBGroup& g, Object& o, std::vector<Vec3> points, float speed) {
    auto& m = o.add<LiteMove_PathMove>();
    m._PathPoint = std::move(points);
    m._SPEED = speed;
    o.localPosition = m._PathPoint[0];
    g._EVCallTheMoveOn.Add([&m] { m.ChangeMyStatus(true); });
    g._EVCallTheMoveOff.Add([&m] { m.ChangeMyStatus(false); });
    g._EVVarious.Add([&m] { m.ReverseMyPoint(); });
    return m;
}

// A rotator on `o`, turning `degreesPerFrame` while the group moves; the turn reverses at
// every renewal.
LiteMove_RotateFull& Turn(GameDuet_OBGroup& g, Object& o, float degreesPerFrame) {
    auto& r = o.add<LiteMove_RotateFull>();
    r.rAngle = degreesPerFrame;
    g._EVCallTheMoveOn.Add([&r] { r.ChangeMyStatus(true); });
    g._EVCallTheMoveOff.Add([&r] { r.ChangeMyStatus(false); });
    g._EVVarious.Add([&r] { r.ReverseMyAnge(); });
    return r;
}

// A centre block, then two side blocks: apart, then together. Still.
Object& PillarsGroup(Engine& e, Object* parent) {
    auto [root, g] = NewGroup(e, parent, "Pillars");
    Bar(root, {0, -1.3f, 0}, {1.3f, 0.45f});
    Bar(root, {-2.1f, 1.3f, 0}, {1.6f, 0.45f});
    Bar(root, {2.1f, 1.3f, 0}, {1.6f, 0.45f});
    Sparkle(root, {-1.6f, -0.2f, 0}, 0.25f);
    Sparkle(root, {1.2f, 2.2f, 0}, 0.18f);
    return root;
}

// Two walls that breathe in and out, leaving a centre gap 1.2 to 2.2 wide: together.
Object& GateGroup(Engine& e, Object* parent) {
    auto [root, g] = NewGroup(e, parent, "Gate");
    for (float side : {-1.0f, 1.0f}) {
        Object& wall = root.CreateChild("Wall");
        Bar(wall, {0, 0, 0}, {2.2f, 0.5f});
        // Slow enough (0.5 a second) that a gap seen opening stays open while the pair passes.
        Path(g, wall, {{side * 2.2f, 0, 0}, {side * 1.7f, 0, 0}}, 0.5f);
    }
    Sparkle(root, {0.4f, 1.8f, 0}, 0.22f);
    Sparkle(root, {-0.9f, -1.9f, 0}, 0.16f);
    return root;
}

// A long bar turning about the middle: far apart, or through while it stands upright.
Object& SpinnerGroup(Engine& e, Object* parent) {
    auto [root, g] = NewGroup(e, parent, "Spinner");
    Object& arm = root.CreateChild("Arm");
    // 1.2 degrees a frame: a half turn in 2.5 s, about the time the pair takes to pass.
    Turn(g, arm, 1.2f);
    Bar(arm, {0, 0, 0}, {2.6f, 0.3f});
    Object& hub = root.CreateChild("Hub");
    auto& hubSprite = hub.add<SpriteRenderer>(duet::HubPicture());
    hubSprite.size = {0.55f, 0.55f};
    hubSprite.sortingOrder = kPieceOrder + 1;
    Sparkle(root, {1.9f, 1.6f, 0}, 0.2f);
    return root;
}

// Two rows of mirrored blocks sliding across each half, the rows out of step: timing.
Object& SlidersGroup(Engine& e, Object* parent) {
    auto [root, g] = NewGroup(e, parent, "Sliders");
    for (float row : {-1.2f, 1.2f}) {
        for (float side : {-1.0f, 1.0f}) {
            const float inner = side * 0.6f, outer = side * 2.2f;
            Object& block = Bar(root, {0, row, 0}, {1.0f, 0.4f});
            // The upper row starts where the lower one ends, so the rows cross mid-way.
            std::vector<Vec3> path = {{inner, row, 0}, {outer, row, 0}};
            if (row > 0) std::swap(path[0], path[1]);
            Path(g, block, path, 1.1f);
        }
    }
    Sparkle(root, {0, 0, 0}, 0.2f);
    return root;
}

// Two short arms turning in mirror at the sides, and a small block above the middle:
// together through the arms, then apart around the block.
Object& WindmillsGroup(Engine& e, Object* parent) {
    auto [root, g] = NewGroup(e, parent, "Windmills");
    for (float side : {-1.0f, 1.0f}) {
        Object& arm = root.CreateChild("Arm");
        arm.localPosition = {side * 1.75f, -0.8f, 0};
        Turn(g, arm, side * 1.6f);
        Bar(arm, {0, 0, 0}, {1.5f, 0.28f});
    }
    Bar(root, {0, 1.6f, 0}, {0.7f, 0.4f});
    Sparkle(root, {-0.3f, -2.0f, 0}, 0.18f);
    return root;
}

// ---- avatars ----

Object& MakeAvatar(Object& ground, int side, GameDuet_Control& control) {
    Object& o = ground.CreateChild(side == 0 ? "Avatar0" : "Avatar1");
    auto& trail = o.add<TrailRenderer>();
    trail.time = 0.45f;
    trail.startWidth = 0.3f;
    trail.endWidth = 0.02f;
    trail.startColor = kAvatarColours[side].WithAlpha(0.8f);
    trail.endColor = kAvatarColours[side].WithAlpha(0);
    trail.sortingOrder = kTrailOrder;

    games::BadgeLook badge;
    badge.diameter = kAvatarSize;
    badge.ring = kAvatarColours[side];
    badge.sortingOrder = kAvatarOrder;
    badge.shadow = false;  // nothing to cast a shadow on in the night sky
    SpriteRenderer& sprite = games::MakeMemberBadge(o, badge);

    auto& body = o.add<RigidBody2D>(BodyType::Kinematic);
    body.SetMass(kAvatarMass);
    body.SetLinearDrag(0);
    body.SetGravityScale(0);
    body.SetFixedRotation(true);
    action::AddContactRelay(o, kAvatarRadius, [&control] { control.YouFailed(); });
    control._CHA_OBJs[size_t(side)] = &o;
    control._CHA_Avatars[size_t(side)] = &sprite;
    return o;
}

void BuildDuetScene(SceneBuilder& b) {
    Engine& engine = b.engine;
    auto& control = b.root("Control").add<GameDuet_Control>();

    games::SkyLook sky;
    sky.top = Color::RGB(0x1b0f3d);
    sky.bottom = Color::RGB(0x3a1450);
    sky.twinkles = 60;
    sky.sortingOrder = kSkyOrder;
    action::MakeSkyCamera(b, kViewHalfHeight, Color::RGB(0x24113f), sky);

    Object& ground = b.root("PlayGround");
    control._PlayGround = &ground;
    control._OContainer = &ground.CreateChild("Obstacles");
    control._PRFObs = {PillarsGroup, GateGroup, SpinnerGroup, SlidersGroup, WindmillsGroup};
    MakeAvatar(ground, 0, control);
    MakeAvatar(ground, 1, control);

    Canvas& canvas = ui::MakeCanvas(engine, "DuetCanvas", 0);
    gamekit::PregameLook look;
    look.title = "DUET";
    look.hint =
        "Tap anywhere to launch.\nEach tap swaps the drift: apart, together.\nDodge every "
        "block and keep the pink one on screen!";
    look.startLabel = "TAP TO FLY";
    look.accent = kAvatarColours[0];
    gamekit::PregamePanel pregame = gamekit::MakePregamePanel(canvas, "Pregame", look);
    control._Pregame = pregame.root;
    control._Loading = &gamekit::MakeLoadingPanel(canvas, "Loading");

    control.ops.on("MakeANewGame", [&control] { control.MakeANewGame(); });
    control.ops.on("YouFailed", [&control] { control.YouFailed(); });
}

// Two partners: the group home's icon.
void DuetGlyph(GlyphPen& g) {
    g.p.FillCircle(g.at(38, 50), 16 * g.u, g.ink);
    g.p.Ring(g.at(64, 50), 14 * g.u, 6 * g.u, g.ink);
}

const gamekit::GameRegistration duet{
    {.kind = 0, .order = 1, .title = "Duet", .glyph = DuetGlyph, .stars = {4, 20, 42}},
    BuildDuetScene};

}  // namespace
