// Scene "Game_Action_0": the round game's canvas. The play screen holds the name card, the
// timer badge, and the board: a clock face, the ring of six avatar slots on spokes, and the
// clock hand above it. The ring and the hand are zero-gravity bodies on the canvas, so the
// slots' trigger areas meet the hand's tip in the physics world. The pre-game panel and the
// loading view sit on canvases above.
#include <string>

#include "core/ScreenLook.h"
#include "core/TimerControl.h"
#include "games/action/round/GameRoundCharacter.h"
#include "games/action/round/GameRoundControl.h"
#include "games/action/round/RoundArt.h"
#include "games/common/GameRegistration.h"
#include "games/common/Screens.h"
#include "games/common/TimedPlay.h"
#include "platform/gfx/SpriteFactory.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Palette.h"
#include "platform/ui/UiBuild.h"

namespace {

using namespace eng;
namespace pal = eng::palette;

constexpr int kSlots = 6;
// Distance of the slot centres (and of the hand's tip) from the middle of the ring, and the
// avatars' size: the ring spans 890 of the 1080 units across, and six avatars keep 18 degrees
// of empty face between them, so a tap between two members is plainly a miss.
constexpr float kRingRadius = 340;
constexpr float kAvatarSize = 210;
// The slot's trigger is the avatar's disc; the hand's tip is a small disc at the same radius.
// The hand counts as pointing at a member while the tip overlaps the avatar: about 21 degrees
// either side of its centre.
constexpr float kSlotTriggerRadius = kAvatarSize / 2;
constexpr float kTipRadius = 18;
// Board centre below the screen's middle, leaving room for the name card under the header.
constexpr float kBoardY = -150;

// Turning feel. A single-step torque T on inertia I gives a spin of T / I / 50 radians a
// second: the opening kick (90) spins the ring at about 170 and the lighter hand at about
// 230 degrees a second. Angular drag 0.5 lets them coast for several seconds, over about two
// turns of one against the other, so the member asked for passes under the hand at least
// twice before both come to rest, fast at first and slower each time. The harder kicks of
// later points (up to 180) double all of that.
constexpr float kRingInertia = 0.6f;
constexpr float kHandInertia = 0.45f;
constexpr float kAngularDrag = 0.5f;

// The big round pictures are drawn at half their size and stretched: smooth shapes lose
// nothing, and the window (half the canvas at 540 x 960) draws small textures much faster.
constexpr float kBigArtDetail = 0.5f;

constexpr int kPlayOrder = 0, kPregameOrder = 1, kLoadingOrder = 2;

const Color kSlotColours[kSlots] = {Color::RGB(0xff5f9e), Color::RGB(0x5ec8f2),
                                    Color::RGB(0xffc24a), Color::RGB(0x8fd86b),
                                    Color::RGB(0xb48cff), Color::RGB(0xff8f5e)};

RigidBody2D& TurningBody(Object& o, float inertia) {
    auto& body = o.add<RigidBody2D>();
    body.SetGravityScale(0);
    body.SetInertia(inertia);
    body.SetAngularDrag(kAngularDrag);
    return body;
}

void BuildSlot(Object& ring, int i, GameRoundControl& control, Object& tip) {
    // A spoke from the middle up to the slot; turning it about the middle places the slot.
    RectTransform& spoke =
        ui::MakeRect(ring, "Spoke" + std::to_string(i),
                     ui::Place::At({0.5f, 0.5f}, {14, kRingRadius}, {0, 0}, {0.5f, 0}));
    look::Decor(spoke, "SpokeLine", ui::Place::Fill(Padding{0, 0, 120, 60}),
                Color::RGB(0xeee4ff, 0.18f), SpriteFactory::Pill(14, 120));
    control._MemCircles.push_back(&spoke.object());

    RectTransform& slotRect =
        ui::MakeRect(spoke, "Slot" + std::to_string(i),
                     ui::Place::At({0.5f, 1}, {kAvatarSize, kAvatarSize}, {0, 0}, {0.5f, 0.5f}));
    Object& slot = slotRect.object();
    auto& character = slot.add<GameRoundCharacter>();
    character._CONTROL = &control;
    character._CLOCKHAND = &tip;
    slot.add<CircleCollider2D>(kSlotTriggerRadius).SetTrigger(true);

    look::Decor(slot, "Halo", ui::Place::Centre({kAvatarSize + 34, kAvatarSize + 34}),
                kSlotColours[i].WithAlpha(0.35f),
                SpriteFactory::SoftCircle(int(kAvatarSize + 34), 0.4f));
    Image& avatar = look::Decor(slot, "Avatar", ui::Place::Fill(), Color::White(), nullptr);
    character.myAvatar = &avatar;
    look::Decor(avatar, "Frame", ui::Place::Fill(-6), kSlotColours[i],
                SpriteFactory::Ring(int(kAvatarSize + 12), 10));
    control._Characters.push_back(&slot);
}

void BuildBoard(Object& play, GameRoundControl& control) {
    RectTransform& board =
        ui::MakeRect(play, "Board", ui::Place::Centre({1000, 1000}, {0, kBoardY}));
    look::Glow(board, "BoardGlow", {1100, 1100}, {0, 0}, {0.5f, 0.5f}, pal::kPink.WithAlpha(0.22f));
    look::Decor(board, "ClockFace", ui::Place::Centre({2 * kRingRadius - 60, 2 * kRingRadius - 60}),
                Color::White(), round_art::ClockFace(int((2 * kRingRadius - 60) * kBigArtDetail)));
    look::Decor(board, "RingTrack", ui::Place::Centre({2 * kRingRadius, 2 * kRingRadius}),
                Color::RGB(0xeee4ff, 0.14f),
                SpriteFactory::Ring(int(2 * kRingRadius * kBigArtDetail), 6 * kBigArtDetail));

    // Children draw in order: the hand over the ring. The slots are added to the ring after
    // the hand is made, so they can name its tip.
    RectTransform& ring = ui::MakeRect(board, "MemGroup", ui::Place::Centre({900, 900}));
    RectTransform& clock = ui::MakeRect(board, "ClockCircle", ui::Place::Centre({120, 120}));
    control._MemGroup = &ring.object();
    control._ClockCircle = &clock.object();
    control._BodyMems = &TurningBody(ring.object(), kRingInertia);
    control._BodyClock = &TurningBody(clock.object(), kHandInertia);

    // The hand reaches to the avatars' inner edge; the tip that the slots feel sits on the
    // slots' circle, under the avatar the hand points at.
    const float handLength = kRingRadius - kAvatarSize / 2 + 10;
    look::Decor(clock, "HandShadow",
                ui::Place::At({0.5f, 0.5f}, {64, handLength}, {6, -6}, {0.5f, 0}),
                Color::RGB(0x000000, 0.3f), round_art::ClockHand(64, int(handLength)));
    look::Decor(clock, "Hand", ui::Place::At({0.5f, 0.5f}, {64, handLength}, {0, 0}, {0.5f, 0}),
                pal::kGold, round_art::ClockHand(64, int(handLength)));
    look::Decor(clock, "HandCap", ui::Place::Centre({96, 96}), pal::kGold,
                SpriteFactory::Circle(96));
    look::Decor(clock, "HandCapDot", ui::Place::Centre({40, 40}), Color::RGB(0x3a1d5c),
                SpriteFactory::Circle(40));
    RectTransform& tip = ui::MakeRect(
        clock, "ClockHand",
        ui::Place::At({0.5f, 0.5f}, {2 * kTipRadius, 2 * kTipRadius}, {0, kRingRadius}));
    tip.object().add<CircleCollider2D>(kTipRadius).SetTrigger(true);

    for (int i = 0; i < kSlots; ++i) BuildSlot(ring.object(), i, control, tip.object());
}

void BuildNameCard(Object& play, GameRoundControl& control) {
    Image& card = ui::MakePanel(play, "NameCard", ui::Place::At({0.5f, 1}, {860, 250}, {0, -215}),
                                Color::White(), look::CardPicture(860, 250, 44, kBigArtDetail));
    card.raycastTarget = false;
    look::Text(card, "FindCaption", "WHERE IS", 40, pal::kSoftPink,
               ui::Place::At({0.5f, 1}, {760, 60}, {0, -26}), true);
    TextLabel& name = look::Line(card, "OrderText", "", 96, pal::kTitle,
                                 ui::Place::At({0.5f, 0}, {800, 140}, {0, 24}), true);
    control._OrderText = &name;
}

void BuildRoundScene(SceneBuilder& b) {
    Engine& engine = b.engine;
    Object& controlObject = b.root("Control");
    auto& control = controlObject.add<GameRoundControl>();

    Canvas& canvas = ui::MakeCanvas(engine, "RoundCanvas", kPlayOrder);
    look::GradientFill(canvas, "Background").raycastTarget = false;
    look::Glow(canvas, "GlowTop", {1100, 1100}, {-60, -300}, {1, 1}, pal::kPink.WithAlpha(0.18f));

    Object& play = look::Container(canvas, "PlayUI");
    control._PlayUI = &play;
    BuildNameCard(play, control);
    BuildBoard(play, control);
    control.theTimer = &gamekit::MakeTimerBadge(play, ui::Place::At({1, 1}, {150, 150}, {-40, -20}),
                                                controlObject);
    look::Text(play, "Hint", "Tap when the hand points at them!", 42,
               pal::kLavender.WithAlpha(0.8f), ui::Place::At({0.5f, 0}, {960, 70}, {0, 110}));

    Canvas& front = ui::MakeCanvas(engine, "RoundPregameCanvas", kPregameOrder);
    gamekit::PregameLook look;
    look.title = "SPIN & TAP";
    look.hint =
        "The ring and the hand spin opposite ways.\nTap when the hand points at the member "
        "named!\nA miss ends the game.";
    gamekit::PregamePanel pregame = gamekit::MakePregamePanel(front, "Pregame", look);
    control._Pregame = pregame.root;
    pregame.start->onClick.Add([&control] { control.ClickStartGame(); });
    Canvas& cover = ui::MakeCanvas(engine, "RoundLoadingCanvas", kLoadingOrder);
    control._Loading = &gamekit::MakeLoadingPanel(cover, "Loading");

    control.ops.on("MakeANewGame", [&control] { control.MakeANewGame(); });
    control.ops.on("onTimeUp", [&control] { control.onTimeUp(); });
}

// Stars count the members found.
const gamekit::GameRegistration round{
    {.kind = 0, .order = 0, .title = "Round Game", .glyph = round_art::Glyph, .stars = {2, 6, 12}},
    BuildRoundScene};

}  // namespace
