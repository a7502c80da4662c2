// Scene "Game_Puzzle_0": the MV scene puzzle's screens. Portrait, 1080 x 1920 reference units;
// the overlay's group home header (190 units) spans the top and the stage being played sits at
// its right end. Below it the framed still with its 8 x 9 blocks; under the still, by turns,
// the stop button, the quiz (above the overlay's hearts row along the bottom) and the
// complete panel.
#include <cmath>
#include <string>

#include "content/CatalogueColours.h"
#include "content/GroupPool.h"
#include "core/MyVari.h"
#include "core/QuizOptions.h"
#include "core/ScreenLook.h"
#include "games/common/GameRegistration.h"
#include "games/common/Leave.h"
#include "games/common/Screens.h"
#include "games/common/SongOptionsView.h"
#include "games/puzzle/mvscene/MVS_Control.h"
#include "games/puzzle/mvscene/MVSceneArt.h"
#include "platform/gfx/SpriteFactory.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Tween.h"
#include "platform/ui/ClipRect.h"
#include "platform/ui/Image.h"
#include "platform/ui/Palette.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiBuild.h"

namespace {

using namespace eng;
namespace pal = eng::palette;
using look::Decor;
using look::Text;
using Control = MVS_Control;

// The still's area has the grid's shape (8 : 9), so the content pack's stills (720 x 810)
// fill it exactly; 95-unit blocks are big enough to read as tiles, small enough that the
// quiz fits under the still above the hearts row.
constexpr Vec2 kArea{760, 855};
constexpr float kAreaTop = 215;  // 25 under the overlay's header
constexpr float kFrame = 18;     // the card's edge around the area
// The quiz: a caption under the still's frame, four options of 116 with 14 between them; the
// last ends 242 above the bottom, clear of the hearts row (which ends 210 above it).
constexpr int kOptions = 4;
constexpr float kQuizCaptionTop = kAreaTop + kArea.y + kFrame + 22;
constexpr float kFirstOptionTop = kQuizCaptionTop + 66;
constexpr Vec2 kOptionSize{900, 116};
constexpr float kOptionStep = 130;

// Blocks that stay are the screens' deep violet; the selection takes the playing group's
// official colour (its logo's), lit up where it is too dark to stand out from the violet, and
// flashes towards white for a moment each time it changes, so the flicker reads as a beat.
constexpr Color kBlockStays = Color::RGB(0x5a2f86);
constexpr Color kBlockSelected = Color::RGB(0xff4f9a);  // without a group: the screens' pink
constexpr float kSelectionLightness = 0.42f;            // at least, as perceived (0 to 1)
constexpr float kPulseSeconds = 0.12f;
constexpr float kPulseShine = 0.5f;  // how far towards white a new selection starts

Color SelectionColour() {
    const int group = GroupPool::GroupNumberOf(MyVari::_ActivatingFandom);
    const std::optional<Color> official =
        group < 0 ? std::nullopt : catalogue::ColourByName(catalogue::LogoLookOf(group).colour);
    if (!official) return kBlockSelected;
    const float light = 0.299f * official->r + 0.587f * official->g + 0.114f * official->b;
    if (light >= kSelectionLightness) return *official;
    return TweenLerp(*official, Color::White(), (kSelectionLightness - light) / (1 - light));
}

// The panels that come and go over the play screen are canvases of their own: hidden, the
// layout skips them whole, so the flicker's frames lay out little more than the blocks.
constexpr int kBackdropOrder = 0, kScreenOrder = 1, kPanelOrder = 2, kPregameOrder = 3,
              kLoadingOrder = 4;

// The short pulse of each new selection: its blocks light up towards white and settle on the
// selection colour within kPulseSeconds. Only the selected blocks are touched, and nothing
// once they have settled; a stop settles them at once.
class BlockPulse : public Component {
public:
    Control* control = nullptr;

    // After the frame's tasks, so a selection made this frame lights up in this frame.
    void OnLateUpdate() override {
        const int step = control->selectionSteps();
        if (step != shownStep_ && control->_RunningRandomBlock) {
            shownStep_ = step;
            startedAt_ = float(engine().time());
            lit_.clear();
            for (int k = 0; k < control->_AmountOfRemoveable; ++k)
                lit_.push_back(control->_BlockImages[size_t(control->_RD_Blocks[size_t(k)])]);
        }
        if (lit_.empty()) return;
        const float t = (float(engine().time()) - startedAt_) / kPulseSeconds;
        const Color settled = control->_BlockColor[1];
        const bool done = t >= 1 || !control->_RunningRandomBlock;
        const Color now =
            done ? settled : TweenLerp(settled, Color::White(), kPulseShine * (1 - t));
        for (Image* block : lit_) block->color = now;
        if (done) lit_.clear();
    }

private:
    int shownStep_ = 0;
    float startedAt_ = 0;
    std::vector<Image*> lit_;
};

// How far the still has come, while it loads.
class LoadingProgress : public Component {
public:
    Control* control = nullptr;
    TextLabel* label = nullptr;
    Object* ring = nullptr;

    void OnUpdate() override {
        ring->localRotation = -360.0f * std::fmod(float(engine().time()) / 1.1f, 1.0f);
        std::string text = "LOADING THE STILL";
        if (const WebRequestRef& req = control->stillRequest()) {
            if (req->bytesTotal() > 0)
                text += "  " + std::to_string(int(100 * req->bytesReceived() / req->bytesTotal())) +
                        "%";
        }
        if (label->text != text) label->text = text;
    }
};

Object& Screen(Engine& engine, std::string name, int sortOrder) {
    Object& o = ui::MakeCanvas(engine, std::move(name), sortOrder).object();
    o.SetActive(false);
    return o;
}

Object& MakeBlock(Engine&, Object* parent) {
    Image& block = ui::MakePanel(*parent, "MVBlock", ui::Place::At({0, 0}, {95, 95}, {}, {0, 0}),
                                 kBlockStays, mvscene::BlockPicture());
    block.raycastTarget = false;
    return block.object();
}

void BuildPregame(Engine& engine, Control& control) {
    Object& pre = Screen(engine, "Pregame", kPregameOrder);
    control._Pregame = &pre;
    gamekit::PregameLook lookOf;
    lookOf.title = "MV PUZZLE";
    lookOf.hint =
        "Blocks hide a still of one of the MVs. Tap STOP to lift the bright ones, then name "
        "the MV. A wrong guess costs a life.";
    lookOf.startLabel = "PLAY";
    gamekit::PregamePanel panel = gamekit::MakePregamePanel(pre, "PregamePanel", lookOf);
    panel.start->onClick.Add([&control] { control.LetsPlayNewStage(); });
    if (Object* card = panel.root->FindDeep("Card"))
        control._PRGTextProgress = &look::Line(*card, "StageCounter", "", 54, pal::kGold,
                                               ui::Place::At({0.5f, 0}, {700, 80}, {0, 50}), true);
    Image& badge = Decor(pre, "PregameStill", ui::Place::Centre({300, 300}, {0, -560}),
                         pal::kSoftPink, SpriteFactory::MakeIcon(Icon::Photo, 300));
    ScaleTo(badge.object(), 1.05f, 1.2f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    Button& back =
        look::RoundButton(pre, "PregameBackButton", ui::Place::At({0, 1}, {120, 120}, {36, -40}),
                          SpriteFactory::MakeIcon(Icon::Back, 60));
    back.onClick.Add([] { gamekit::LeaveToGroupHome(); });
}

// The framed area, the still in it, the blocks over it, and over those the loading
// indicator or the error panel.
void BuildStill(Engine& engine, Object& play, Control& control) {
    const Vec2 framed = kArea + Vec2{kFrame * 2, kFrame * 2};
    Image& card = ui::MakePanel(
        play, "StillFrame", ui::Place::At({0.5f, 1}, framed, {0, -(kAreaTop - kFrame)}),
        Color::White(), look::CardPicture(int(framed.x), int(framed.y), 30, 0.6f));
    card.raycastTarget = false;
    // The area is the frame's sibling, not its child: the 72 blocks sit one level nearer the
    // canvas, which the layout walks every frame.
    const ui::Place areaPlace = ui::Place::At({0.5f, 1}, kArea, {0, -kAreaTop});
    Image& area = ui::MakePanel(play, "ContainerMV", areaPlace, Color::RGB(0x12081f));
    area.raycastTarget = false;
    area.object().add<ClipRect>();  // a still wider than the area stays inside its frame
    control._ContainerMV = area.object().get<RectTransform>();

    Image& photo = Decor(area, "MVPhoto", ui::Place::Centre(kArea), Color::White(), nullptr);
    photo.object().SetActive(false);
    control._MVPhoto = &photo;

    RectTransform& blocks = ui::MakeRect(area, "GroupOfBlock", ui::Place::Fill());
    control._GroupOfBlock = &blocks.object();
    control._PRFBLockItem = MakeBlock;
    control._BlockColor = {kBlockStays, SelectionColour()};
    auto& pulse = blocks.object().add<BlockPulse>();
    pulse.control = &control;

    // Loading: a turning ring over the cover, and how much has come.
    Object& loadingPanel = Screen(engine, "MVLoading", kPanelOrder);
    RectTransform& loading = ui::MakeRect(loadingPanel, "MVLoadingArea", areaPlace);
    Decor(loading, "Veil", ui::Place::Fill(), pal::kVeil, nullptr);
    Decor(loading, "Track", ui::Place::Centre({180, 180}, {0, 50}), pal::kLavender.WithAlpha(0.25f),
          SpriteFactory::Ring(180, 14));
    Image& ring = Decor(loading, "Ring", ui::Place::Centre({180, 180}, {0, 50}), pal::kPink,
                        SpriteFactory::Ring(180, 14));
    ring.type = ImageType::Filled;
    ring.fillMethod = FillMethod::Radial360;
    ring.fillAmount = 0.28f;
    auto& progress = loading.object().add<LoadingProgress>();
    progress.control = &control;
    progress.ring = &ring.object();
    progress.label = &look::Line(loading, "MVLoadingText", "LOADING THE STILL", 42, pal::kText,
                                 ui::Place::Centre({700, 70}, {0, -100}), true);
    control._MVLoading = &loadingPanel;

    // The error panel: the same stage again, or back to the group home.
    Object& errorPanel = Screen(engine, "MVNetworkError", kPanelOrder);
    RectTransform& error = ui::MakeRect(errorPanel, "MVNetworkErrorArea", areaPlace);
    Decor(error, "Veil", ui::Place::Fill(), pal::kVeil, nullptr);
    Image& errorCard = ui::MakePanel(error, "ErrorCard", ui::Place::Centre({680, 600}),
                                     Color::White(), look::CardPicture(680, 600, 44, 0.6f));
    errorCard.raycastTarget = false;
    Text(errorCard, "ErrorTitle", "Oops!", 72, pal::kTitle,
         ui::Place::At({0.5f, 1}, {600, 100}, {0, -40}), true);
    Text(errorCard, "ErrorText",
         "The still could not be loaded. Check your connection and try again.", 40, pal::kText,
         ui::Place::At({0.5f, 1}, {600, 180}, {0, -150}));
    Button& again =
        look::Pill(errorCard, "TryAgainButton", ui::Place::At({0.5f, 0}, {480, 120}, {0, 150}),
                   true, "TRY AGAIN", 54);
    again.onClick.Add([&control] { control.LetsPlayNewStage(); });
    Button& home =
        look::Pill(errorCard, "ErrorHomeButton", ui::Place::At({0.5f, 0}, {440, 90}, {0, 40}),
                   false, "GROUP HOME", 40);
    home.onClick.Add([] { gamekit::LeaveToGroupHome(); });
    control._MVNetworkError = &errorPanel;
}

void BuildStop(Object& play, Control& control) {
    const float under = kAreaTop + kArea.y + kFrame;
    RectTransform& stop = ui::MakeRect(play, "StopArea", ui::Place::Fill());
    Text(stop, "StopHint", "Tap STOP to lift the bright blocks", 40, pal::kLavender,
         ui::Place::At({0.5f, 1}, {960, 70}, {0, -(under + 60)}));
    Button& button =
        look::Pill(stop, "StopButton", ui::Place::At({0.5f, 1}, {560, 170}, {0, -(under + 190)}),
                   true, "STOP", 80);
    ScaleTo(button.object(), 1.06f, 0.4f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    button.onClick.Add([&control] { control.ClickStopRandoming(); });
    stop.object().SetActive(false);
    control._BTNStopBlocks = &stop.object();
}

void BuildQuiz(Engine& engine, Control& control) {
    Object& quiz = Screen(engine, "QArea", kPanelOrder);
    Text(quiz, "QuizCaption", "WHICH MV IS THIS?", 52, pal::kTitle,
         ui::Place::At({0.5f, 1}, {960, 62}, {0, -kQuizCaptionTop}), true);
    SongOptionsLayout layout;
    layout.count = kOptions;
    layout.top = kFirstOptionTop;
    layout.step = kOptionStep;
    layout.size = kOptionSize;
    QuizOptions& options = MakeSongOptions(quiz, layout);
    options._EVAnswerCorrect.Add([&control] { control.UserAnswer(true); });
    options._EVAnswerWrong.Add([&control] { control.UserAnswer(false); });
    control._QUIZ = &options;
    for (int i = 0; i < kOptions; ++i)
        control._QuizOptionRows.push_back(options.object().Find("QuizOption" + std::to_string(i)));
    control._QArea = &quiz;
}

void BuildComplete(Engine& engine, Control& control) {
    const float under = kAreaTop + kArea.y + kFrame;
    Object& done = Screen(engine, "CompleteArea", kPanelOrder);
    Image& card = ui::MakePanel(done, "CompleteCard",
                                ui::Place::At({0.5f, 1}, {960, 660}, {0, -(under + 24)}),
                                Color::White(), look::CardPicture(960, 660, 44, 0.6f));
    card.raycastTarget = false;
    Text(card, "CompleteTitle", "STAGE CLEAR!", 72, pal::kTitle,
         ui::Place::At({0.5f, 1}, {880, 100}, {0, -30}), true);
    Text(card, "CompleteCaption", "It was", 40, pal::kLavender,
         ui::Place::At({0.5f, 1}, {880, 56}, {0, -130}));
    control._MVNameTXT = &look::Line(card, "MVNameTXT", "", 70, pal::kGold,
                                     ui::Place::At({0.5f, 1}, {880, 100}, {0, -186}), true);
    Button& next =
        look::Pill(card, "NextStageButton", ui::Place::At({0.5f, 0}, {560, 140}, {0, 150}), true,
                   "NEXT STAGE", 60);
    next.onClick.Add([&control] { control.LetsPlayNewStage(); });
    Button& home =
        look::Pill(card, "CompleteHomeButton", ui::Place::At({0.5f, 0}, {440, 90}, {0, 40}), false,
                   "GROUP HOME", 40);
    home.onClick.Add([] { gamekit::LeaveToGroupHome(); });
    control._CompleteArea = &done;
}

void BuildMVScene(SceneBuilder& b) {
    Object& root = b.root("Control");
    auto& control = root.add<Control>();
    Canvas& backdrop = ui::MakeCanvas(b.engine, "MVSceneCanvas", kBackdropOrder);
    look::GradientFill(backdrop, "Background").raycastTarget = false;
    look::Glow(backdrop, "GlowTop", {1100, 1100}, {-60, -300}, {1, 1}, pal::kPink.WithAlpha(0.18f));
    look::Glow(backdrop, "GlowBottom", {1200, 1200}, {60, 220}, {0, 0}, pal::kGlow);

    Object& play = Screen(b.engine, "PlayUI", kScreenOrder);
    control._PlayUI = &play;
    control._StageOnPlay =
        &look::Line(play, "StageOnPlay", "", 44, pal::kGold,
                    ui::Place::At({1, 1}, {330, 70}, {-40, -60}), true, Align::MiddleRight);
    BuildStill(b.engine, play, control);
    BuildStop(play, control);
    BuildQuiz(b.engine, control);
    BuildComplete(b.engine, control);
    BuildPregame(b.engine, control);

    Canvas& loading = ui::MakeCanvas(b.engine, "LoadingScreen", kLoadingOrder);
    control._Loading = &gamekit::MakeLoadingPanel(loading.object(), "Loading",
                                                  SpriteFactory::MakeIcon(Icon::Photo, 120));
    control.ops.on("ResetTheGameProgress", [&control] { control.ResetTheGameProgress(); });
}

void Glyph(GlyphPen& g) {
    g.StampAt(SpriteFactory::MakeIcon(Icon::Photo, g.g), g.c);
}

// The puzzle keeps no score: it counts stages, saved per group.
const gamekit::GameRegistration mvScenePuzzle{
    {.kind = 2, .order = 0, .title = "MV Scene Puzzle", .glyph = Glyph}, BuildMVScene};

}  // namespace
