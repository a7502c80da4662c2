// Scene "Game_Action_4": the heart pick's canvas. Above, the sample card: the member's avatar
// with the hearts to find at some of eight places around it (faint dots mark the empty ones).
// Below, the board: the same avatar with a pick button at each of the same eight places; the
// board is the part that turns. The instruction sits between them during the tutorial.
#include <cmath>
#include <string>

#include "core/LiteMove_RotateFull.h"
#include "core/ScreenLook.h"
#include "core/TimerControl.h"
#include "games/action/heart/GameHeart_Control.h"
#include "games/common/GameRegistration.h"
#include "games/common/Screens.h"
#include "games/common/TimedPlay.h"
#include "platform/gfx/SpriteFactory.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Palette.h"
#include "platform/ui/UiBuild.h"

namespace {

using namespace eng;
namespace pal = eng::palette;

// Eight places, 45 degrees apart, place 0 straight above the avatar and counting
// anticlockwise: far enough apart that a finger never covers two buttons.
constexpr int kPlaces = 8;
constexpr float kAvatarSize = 230;
// The sample is a smaller copy of the board; what matters is the place's angle.
constexpr float kSampleRadius = 210, kSampleHeart = 100;
constexpr float kBoardSize = 780, kBoardRadius = 280, kButtonSize = 150, kMarkSize = 110;
// Board centre above the bottom, sample card under the overlay's header (190).
constexpr float kBoardY = 560;
constexpr Vec2 kSampleCard{920, 630};
constexpr float kSampleTop = 205;

// The big round pictures are drawn at half their size and stretched: smooth shapes lose
// nothing, and the window (half the canvas at 540 x 960) draws small textures much faster.
constexpr float kBigArtDetail = 0.5f;

constexpr Color kHeartPink = Color::RGB(0xff4f9a);
constexpr Color kBoardFill = Color::RGB(0x2b1546, 0.92f);

Vec2 PlaceAt(int i, float radius) {
    const float a = kPi * 2 * float(i) / kPlaces;
    return {-std::sin(a) * radius, std::cos(a) * radius};
}

Image& Avatar(ui::Parent parent, const std::string& name, GameHeart_Control& control) {
    look::Decor(parent, name + "Halo", ui::Place::Centre({kAvatarSize + 40, kAvatarSize + 40}),
                pal::kPink.WithAlpha(0.35f),
                SpriteFactory::SoftCircle(int(kAvatarSize + 40), 0.4f));
    Image& avatar = look::Decor(parent, name, ui::Place::Centre({kAvatarSize, kAvatarSize}),
                                Color::White(), nullptr);
    look::Decor(avatar, "Frame", ui::Place::Fill(-6), pal::kSoftPink,
                SpriteFactory::Ring(int(kAvatarSize + 12), 10));
    control._CAvatars.push_back(&avatar);
    return avatar;
}

void BuildSample(Object& play, GameHeart_Control& control) {
    Image& card = ui::MakePanel(
        play, "SampleCard", ui::Place::At({0.5f, 1}, kSampleCard, {0, -kSampleTop}), Color::White(),
        look::CardPicture(int(kSampleCard.x), int(kSampleCard.y), 44, kBigArtDetail));
    card.raycastTarget = false;
    look::Text(card, "SampleCaption", "REMEMBER THE HEARTS", 36, pal::kSoftPink,
               ui::Place::At({0.5f, 1}, {800, 56}, {0, -18}), true);
    RectTransform& ring = ui::MakeRect(card, "Sample", ui::Place::Centre({580, 580}, {0, -24}));
    Avatar(ring, "SampleAvatar", control);
    for (int i = 0; i < kPlaces; ++i) {
        const Vec2 at = PlaceAt(i, kSampleRadius);
        look::Decor(ring, "SamplePlace" + std::to_string(i), ui::Place::Centre({34, 34}, at),
                    pal::kLavender.WithAlpha(0.3f), SpriteFactory::Circle(34));
        Image& heart = look::Decor(ring, "SampleHeart" + std::to_string(i),
                                   ui::Place::Centre({kSampleHeart, kSampleHeart}, at), kHeartPink,
                                   SpriteFactory::Heart(int(kSampleHeart)));
        heart.object().SetActive(false);
        control._SampleHearts.push_back(&heart.object());
    }
}

void BuildBoard(Object& play, GameHeart_Control& control) {
    const ui::Place place =
        ui::Place::At({0.5f, 0}, {kBoardSize, kBoardSize}, {0, kBoardY}, {0.5f, 0.5f});
    // The round backing looks the same at any angle, so it stays put: only the avatar and
    // the buttons turn, which keeps the turning layer small to draw.
    RectTransform& back = ui::MakeRect(play, "BoardBack", place);
    look::Glow(back, "BoardGlow", {kBoardSize + 200, kBoardSize + 200}, {0, 0}, {0.5f, 0.5f},
               pal::kPink.WithAlpha(0.2f));
    look::Decor(back, "BoardFace", ui::Place::Fill(), kBoardFill,
                SpriteFactory::Circle(int(kBoardSize * kBigArtDetail)));
    look::Decor(back, "BoardEdge", ui::Place::Fill(4), pal::kSoftPink.WithAlpha(0.7f),
                SpriteFactory::Ring(int((kBoardSize - 8) * kBigArtDetail), 8 * kBigArtDetail));
    RectTransform& board = ui::MakeRect(play, "Board", place);
    control._RotatingScript = &board.object().add<LiteMove_RotateFull>();
    Avatar(board, "BoardAvatar", control);
    for (int i = 0; i < kPlaces; ++i) {
        const std::string n = std::to_string(i);
        Button& pick =
            ui::MakeButton(board, "HeartPick" + n,
                           ui::Place::Centre({kButtonSize, kButtonSize}, PlaceAt(i, kBoardRadius)),
                           Color::RGB(0xffffff, 0.1f), SpriteFactory::Circle(int(kButtonSize)));
        look::Decor(pick, "Outline", ui::Place::Centre({kMarkSize, kMarkSize}),
                    pal::kSoftPink.WithAlpha(0.8f),
                    SpriteFactory::Heart(int(kMarkSize), Color::White(), 7));
        Image& mark = look::Decor(pick, "Picked" + n, ui::Place::Centre({kMarkSize, kMarkSize}),
                                  kHeartPink, SpriteFactory::Heart(int(kMarkSize)));
        mark.object().SetActive(false);
        control._PLHearts.push_back(&mark.object());
        control._BTNHeartPicker.push_back(&pick);
        pick.onClick.Add([&control, i] { control.UserPickAHeart(i); });
    }
}

void BuildHeartScene(SceneBuilder& b) {
    Engine& engine = b.engine;
    Object& controlObject = b.root("Control");
    auto& control = controlObject.add<GameHeart_Control>();

    Canvas& canvas = ui::MakeCanvas(engine, "HeartCanvas", 0);
    look::GradientFill(canvas, "Background").raycastTarget = false;
    look::Glow(canvas, "GlowTop", {1100, 1100}, {-60, -300}, {1, 1}, pal::kPink.WithAlpha(0.18f));

    Object& play = look::Container(canvas, "PlayUI");
    control._PlayUI = &play;
    BuildSample(play, control);
    BuildBoard(play, control);
    control.theTimer = &gamekit::MakeTimerBadge(play, ui::Place::At({1, 1}, {150, 150}, {-40, -20}),
                                                controlObject);

    // The tutorial's words, between the sample and the board.
    Image& tip = ui::MakePanel(play, "Instruction", ui::Place::At({0.5f, 0}, {960, 100}, {0, 968}),
                               Color::White(), look::PillPicture(960, 100, false));
    tip.raycastTarget = false;
    look::Line(tip, "InstructionText", "Tap the hearts at the same places around the face", 40,
               pal::kText, ui::Place::Fill(Padding{30, 30, 10, 10}), true);
    control._Instruction = &tip.object();

    Canvas& cover = ui::MakeCanvas(engine, "HeartLoadingCanvas", 1);
    control._Loading = &gamekit::MakeLoadingPanel(cover, "Loading", SpriteFactory::Heart(128));

    control.ops.on("MakeANewGame", [&control] { control.MakeANewGame(); });
    control.ops.on("onTimeUp", [&control] { control.onTimeUp(); });
}

void HeartGlyph(GlyphPen& g) {
    g.StampAt(SpriteFactory::Heart(g.g), g.c);
}

// Stars count the questions solved, the free tutorial included.
const gamekit::GameRegistration heart{
    {.kind = 0, .order = 4, .title = "Heart Pick", .glyph = HeartGlyph, .stars = {2, 6, 12}},
    BuildHeartScene};

}  // namespace
