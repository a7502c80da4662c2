// Scene "Game_Action_3": the up-down game's canvas. The play ground holds the lane the avatar
// runs along, the coin with its relay, the monsters' container, the avatar with its body and
// relay, and the two stops that keep the avatar on the screen; above it the pre-game panel
// and the loading view.
//
// Canvas units from the middle, y up (the canvas is 1920 tall; the overlay's header covers
// the top 190).
#include <cmath>
#include <memory>

#include "core/LiteMoveUI_Path.h"
#include "core/MyTRIGGER2D.h"
#include "core/ScreenLook.h"
#include "games/action/updown/GameUpDown_Control.h"
#include "games/action/updown/UpDownArt.h"
#include "games/common/GameRegistration.h"
#include "games/common/Screens.h"
#include "platform/gfx/SpriteFactory.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Palette.h"
#include "platform/ui/UiBuild.h"

namespace {

using namespace eng;
namespace pal = eng::palette;

// The avatar is drawn 80 wide in play; its collider is a little smaller than the picture, so
// a graze that looks clear is clear.
constexpr float kAvatarRadius = 34;
// Mass 0.01 in canvas units: the first push of 220, acting for one 1/50 s step, runs the
// avatar at 220 / 0.01 / 50 = 440 units a second (the middle to the first coin in under a
// second); the last growth, 500, gives 1000 a second, about one screen a second. No drag: the
// avatar keeps its speed until the next tap, as the game wants.
constexpr float kAvatarMass = 0.01f;
// The stops: the avatar comes to rest with its middle 540 from the middle, just past the coin
// (480), so a coin is always reached and the avatar stays well clear of the header. Out there
// it is also clear of the monsters, whose middles keep within 410 (the biggest reaches 455):
// a player may wait at an end for a gap.
constexpr float kRestY = 540;
constexpr float kStopThickness = 80;
// Monsters are drawn 124 x 107; their round collider, 42, covers the body but not the horns
// and feet.
constexpr Vec2 kMonsterSize{124, 107};
constexpr float kMonsterRadius = 42;
// The coin is 96 across and its trigger 44, so it counts when the avatar reaches its rim.
constexpr float kCoinSize = 96;
constexpr float kCoinRadius = 44;
// The lane the avatar runs in, from stop to stop.
constexpr float kLaneWidth = 210;

constexpr Color kAvatarRing = Color::RGB(0xffd23f);

// Turns the coin's face about its upright axis: a coin seen spinning.
class CoinSpin : public Component {
public:
    static constexpr float kTurnSeconds = 1.6f;
    void OnUpdate() override {
        const float a = float(engine().time()) / kTurnSeconds * 2 * kPi;
        object().localScale = {std::max(0.15f, std::abs(std::cos(a))), 1};
    }
};

Template MonsterTemplate() {
    auto made = std::make_shared<int>(0);
    return [made](Engine&, Object* parent) -> Object& {
        const int variant = (*made)++ % updown::kMonsterVariants;
        Image& img = look::Decor(*parent, "MONSTER", ui::Place::Centre(kMonsterSize),
                                 Color::White(), updown::MonsterPicture(variant));
        Object& o = img.object();
        // No body of its own: its collider stays where the path mover puts it (a body would
        // write its pose back each step, a hair off the mover's points).
        o.add<CircleCollider2D>(kMonsterRadius).SetTrigger(true);
        auto& path = o.add<LiteMoveUI_Path>();
        // At the far end the monster leaves play, ready to cross again from its first point.
        path._EVEndPosition.Add([&o, &path] {
            path.pCOUNT = 0;
            o.SetActive(false);
        });
        return o;
    };
}

// One picture for the whole lane, drawn at half size and stretched: its soft shapes lose
// nothing, and the play ground stays a few widgets to lay out and draw.
void BuildLane(Object& ground) {
    const float length = 2 * (kRestY + kAvatarRadius) + 40;
    const float half = 0.5f;
    look::Decor(ground, "Lane", ui::Place::Centre({kLaneWidth, length}), Color::White(),
                updown::LanePicture(int(kLaneWidth * half), int(length * half), 80 * half,
                                    (length / 2 - 480) * half, 130 * half));
}

void BuildStops(Object& ground) {
    for (float side : {1.0f, -1.0f}) {
        RectTransform& stop = ui::MakeRect(
            ground, "Stop",
            ui::Place::Centre({kLaneWidth * 2, kStopThickness},
                              {0, side * (kRestY + kAvatarRadius + kStopThickness / 2)}));
        stop.object().add<BoxCollider2D>(Vec2{kLaneWidth * 2, kStopThickness}).SetFriction(0);
    }
}

void BuildCoin(Object& ground, GameUpDown_Control& control) {
    RectTransform& coin =
        ui::MakeRect(ground, "Coin", ui::Place::Centre({kCoinSize, kCoinSize}, {0, 480}));
    look::Glow(coin, "CoinGlow", {kCoinSize * 2, kCoinSize * 2}, {0, 0}, {0.5f, 0.5f},
               Color::RGB(0xffd23f, 0.35f));
    Image& face =
        look::Decor(coin, "CoinFace", ui::Place::Fill(), Color::White(), updown::CoinPicture());
    face.object().add<CoinSpin>();
    coin.object().add<CircleCollider2D>(kCoinRadius).SetTrigger(true);
    auto& relay = coin.object().add<MyTRIGGER2D>();
    relay._EVEnter.Add([&control] { control.CoinCollected(); });
    control._COIN_OBject = &coin.object();
    control._COIN_Trigger = &relay;
}

void BuildAvatar(Object& ground, GameUpDown_Control& control) {
    Image& avatar =
        look::Decor(ground, "Avatar", ui::Place::Centre(control._ChaSize_Ori), Color::White(), {});
    look::Decor(avatar, "Ring", ui::Place::Fill(-6), kAvatarRing, SpriteFactory::Ring(192, 12));
    Object& o = avatar.object();
    auto& body = o.add<RigidBody2D>(BodyType::Kinematic);
    body.SetMass(kAvatarMass);
    body.SetLinearDrag(0);
    body.SetGravityScale(0);
    body.SetFixedRotation(true);
    o.add<CircleCollider2D>(kAvatarRadius).SetFriction(0);
    auto& relay = o.add<MyTRIGGER2D>();
    relay._EVEnter.Add([&control] { control.YouFailed(); });
    control._CHA_OBJ = &o;
    control._CHA_Avatar = &avatar;
}

void BuildUpDownScene(SceneBuilder& b) {
    Engine& engine = b.engine;
    auto& control = b.root("Control").add<GameUpDown_Control>();

    Canvas& canvas = ui::MakeCanvas(engine, "UpDownCanvas", 0);
    control._CScaler = &canvas;
    look::GradientFill(canvas, "Background").raycastTarget = false;
    look::Glow(canvas, "GlowTop", {1100, 1100}, {-80, -260}, {1, 1}, pal::kPink.WithAlpha(0.14f));
    look::Glow(canvas, "GlowBottom", {1000, 1000}, {60, 240}, {0, 0},
               pal::kLavender.WithAlpha(0.1f));

    Object& ground = look::Container(canvas, "PlayGround");
    control._PlayGround = &ground;
    BuildLane(ground);
    BuildStops(ground);
    BuildCoin(ground, control);
    control._OContainer = &look::Container(ground, "Monsters", true);
    control._PRFPbstacle = MonsterTemplate();
    BuildAvatar(ground, control);

    gamekit::PregameLook look;
    look.title = "UP-DOWN";
    look.hint = "Tap to turn round.\nCatch the coin at each end and\ndodge the monsters!";
    look.startLabel = "TAP TO RUN";
    look.accent = kAvatarRing;
    look.accentDark = Color::RGB(0xe0931c);
    // The big avatar waits in the middle, between the card and the button.
    look.cardSize = {860, 600};
    look.cardAt = {0, 440};
    look.startAt = {0, -240};
    control._Pregame = gamekit::MakePregamePanel(canvas, "Pregame", look).root;
    control._Loading = &gamekit::MakeLoadingPanel(canvas, "Loading");

    control.ops.on("MakeANewGame", [&control] { control.MakeANewGame(); });
    control.ops.on("CoinCollected", [&control] { control.CoinCollected(); });
    control.ops.on("YouFailed", [&control] { control.YouFailed(); });
}

// Stars count the coins.
const gamekit::GameRegistration updownGame{
    {.kind = 0, .order = 3, .title = "Up-Down", .glyph = updown::Glyph, .stars = {2, 6, 12}},
    BuildUpDownScene};

}  // namespace
