// Scene "Game_Art_1": the sequence path puzzle's board of 5 lanes by 6 time columns with its
// time ruler and cursor, the play and pause controls, the eight name options, the check panel,
// the submit and next-round buttons and the hearts. Portrait, 1080 x 1920 reference units;
// the overlay's header band (190 units, its back button and the running score) spans the top.
#include <string>

#include "core/ScreenLook.h"
#include "games/common/GameRegistration.h"
#include "games/common/Screens.h"
#include "games/puzzle/sequence/GameSequence_Block.h"
#include "games/puzzle/sequence/GameSequence_Control.h"
#include "games/puzzle/sequence/GameSequence_Cursor.h"
#include "games/puzzle/sequence/GameSequence_Option.h"
#include "games/puzzle/sequence/SequenceArt.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/gfx/SpriteFactory.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Palette.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiBuild.h"

namespace {

using namespace eng;
namespace pal = eng::palette;
using look::Decor;
using look::Text;
using Control = GameSequence_Control;

// The board: 960 wide gives columns of 160, room for a two-line song name in a one-column
// block; lanes of 116 keep the whole board, the ruler and eight names on one screen.
constexpr Vec2 kBoardSize{960, 580};
constexpr float kBoardTop = 520;  // from the top of the screen, under the title and hearts
constexpr float kRulerHeight = 56;
// The cursor's handle sits on the ruler, above the board, so taps on blocks stay theirs.
constexpr float kHandle = 72;
constexpr float kCursorLine = 8;

// Eight options (the most blocks of a map) in two columns of four under the controls.
constexpr int kOptions = 8;
constexpr Vec2 kOptionSize{480, 96};
constexpr float kOptionsTop = 1250;
constexpr float kOptionStepY = 112;
constexpr float kOptionColumnX = 250;
// A dragged name finds a block by a small area at its centre, under the finger, so it is over
// one block at a time even where two blocks meet.
constexpr Vec2 kOptionArea{56, 40};

constexpr int kHearts = 5;  // the lives of a game
constexpr float kHeart = 54, kHeartGap = 12;

// Block colours of the game's look, used in turn; neighbours in the list differ in hue.
const std::vector<Color> kBlockColours = {
    Color::RGB(0xff5f9e), Color::RGB(0x8f6bff), Color::RGB(0xffb347), Color::RGB(0x3ccfb4),
    Color::RGB(0xff7ad9), Color::RGB(0x52a8ff), Color::RGB(0xffd84a), Color::RGB(0xb070ff),
};

constexpr int kBackdropOrder = 0, kPlayOrder = 1, kLoadingOrder = 3;

// The look of the board while it plays: a sounding block glows, the block under the check
// stands out, and the sweep's seconds show on the ruler.
class BoardLook : public Component {
public:
    Control* control = nullptr;
    TextLabel* clock = nullptr;
    void OnUpdate() override {
        for (size_t i = 0; i < control->_PlayingBlocks.size(); ++i) {
            GameSequence_Block* block = control->_PlayingBlocks[i];
            const bool checked = int(i) == control->checkingBlock();
            if (block->soundingGlow) block->soundingGlow->object().SetActive(block->Sounding());
            const float s = checked ? 1.06f : 1.0f;
            block->object().localScale = {s, s};
        }
        const float width = control->BoardWidth();
        const int tenths =
            width > 0 ? int(control->CursorX() / width * control->_DURA_TotalSequence * 10) : 0;
        if (tenths != shown_) {
            shown_ = tenths;
            clock->text = std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " s";
        }
    }

private:
    int shown_ = -1;
};

void BuildBackground(Object& canvas) {
    look::GradientFill(canvas, "Background").raycastTarget = false;
    look::Glow(canvas, "GlowTop", {1200, 1000}, {0, -420}, {0.5f, 1}, pal::kPink.WithAlpha(0.16f));
    look::Glow(canvas, "GlowBottom", {1200, 1200}, {60, 220}, {0, 0}, pal::kGlow);
}

// One block: its clip picture (the Image and the tap), the highlight, the question mark,
// the name given, the marks, its trigger area and its song player. Sizes are set per map.
Template BlockTemplate() {
    return [](Engine&, Object* parent) -> Object& {
        Button& tap =
            ui::MakeButton(*parent, "BLOCK", ui::Place::At({0, 0.5f}, {160, 116}, {}, {0, 0.5f}),
                           Color::White(), nullptr);
        tap.pressedTint = {0.85f, 0.85f, 0.85f, 1};
        Object& o = tap.object();
        o.add<AudioPlayer>();  // before the block, which takes it as its player
        auto& block = o.add<GameSequence_Block>();
        block.myBackground = o.get<Image>();
        Image& sounding = Decor(o, "Sounding", ui::Place::Fill(), Color(1, 1, 1, 0.3f), nullptr);
        sounding.object().SetActive(false);
        block.soundingGlow = &sounding;
        Image& glow = Decor(o, "HiLight", ui::Place::Fill(-6), pal::kGold, nullptr);
        glow.object().SetActive(false);
        block.hiLight = &glow.object();
        block.qstMark = &Text(o, "QuestionMark", "?", 60, Color::White().WithAlpha(0.85f),
                              ui::Place::Fill(), true)
                             .object();
        TextLabel& name = Text(o, "BlockName", "", 30, Color::White(),
                               ui::Place::Fill(Padding{14, 14, 10, 10}), true);
        name.shrinkToFit = true;
        name.minFontSize = 24;  // 12 pixels on a 540 x 960 screen
        block.myDisplayName = &name;
        auto sign = [&](const char* n, Color c, PictureRef mark) {
            Image& badge = Decor(o, n, ui::Place::At({1, 1}, {46, 46}, {4, 4}, {1, 1}), c,
                                 SpriteFactory::Circle(46));
            Decor(badge, "Mark", ui::Place::Centre({28, 28}), Color::White(), std::move(mark));
            badge.object().SetActive(false);
            return &badge.object();
        };
        block.signCorrect = sign("SignCorrect", pal::kRight, SpriteFactory::Check(28));
        block.signWrong = sign("SignWrong", pal::kWrong, SpriteFactory::Cross(28));
        auto& area = o.add<BoxCollider2D>(Vec2{160, 116});
        area.SetTrigger(true);
        tap.onClick.Add([&block] { block.TapMe(); });
        return o;
    };
}

void BuildHeader(Object& play, Control& control) {
    control._TxtRoundCounter = &Text(play, "RoundTitle", "~ ROUND 1 ~", 66, pal::kTitle,
                                     ui::Place::At({0.5f, 1}, {900, 90}, {0, -215}), true);
    const float rowWidth = kHearts * kHeart + (kHearts - 1) * kHeartGap;
    for (int i = 0; i < kHearts; ++i) {
        const Vec2 at{-rowWidth * 0.5f + kHeart * 0.5f + float(i) * (kHeart + kHeartGap), -320};
        const ui::Place place = ui::Place::At({0.5f, 1}, {kHeart, kHeart}, at);
        Decor(play, "HeartSlot" + std::to_string(i), place, pal::kLavender.WithAlpha(0.25f),
              SpriteFactory::Heart(int(kHeart)));
        control._HeartBOJs.push_back(&Decor(play, "Heart" + std::to_string(i), place, pal::kPink,
                                            SpriteFactory::Heart(int(kHeart)))
                                          .object());
    }
    Text(play, "SequenceHint", "Play the board, then drag each name onto its block", 36,
         pal::kLavender, ui::Place::At({0.5f, 1}, {1000, 60}, {0, -395}));
}

RectTransform& BuildBoard(Object& play, Control& control) {
    RectTransform& board = ui::MakeRect(
        play, "Board", ui::Place::At({0.5f, 1}, kBoardSize, {0, -kBoardTop}, {0.5f, 1}));
    control._RectOfBoard = &board;
    Decor(board, "BoardBack", ui::Place::Fill(-10), Color::White(),
          sequence::BoardPicture(int(kBoardSize.x / 2), int(kBoardSize.y / 2), sequence::kLanes,
                                 sequence::kColumns));
    for (int l = 0; l < sequence::kLanes; ++l) {
        const float top = 1 - float(l) / sequence::kLanes;
        const float bottom = 1 - float(l + 1) / sequence::kLanes;
        control._MLanes[size_t(l)] = &ui::MakeRect(board, "Lane" + std::to_string(l),
                                                   ui::Place::Stretch({0, bottom}, {1, top}));
    }
    // The time ruler: a mark every column, 2 seconds of music each.
    for (int c = 0; c <= sequence::kColumns; ++c) {
        const float x = kBoardSize.x * float(c) / sequence::kColumns;
        Text(board, "Ruler" + std::to_string(c), std::to_string(c * 2) + "s", 30,
             pal::kLavender.WithAlpha(0.75f),
             ui::Place::At({0, 1}, {90, kRulerHeight}, {x, 14}, {0.5f, 0}));
    }
    RectTransform& pool = ui::MakeRect(board, "BlockPool", ui::Place::Fill());
    pool.object().SetActive(false);
    control._CTNForBlockPool = &pool;
    control._PRFBlock = BlockTemplate();
    control._CLForBlock = kBlockColours;
    return board;
}

void BuildCursor(RectTransform& board, Control& control) {
    // Pivot on the line, at the board's bottom; the handle stands above the board's top.
    RectTransform& cursor =
        ui::MakeRect(board, "Cursor",
                     ui::Place::At({0, 0}, {kHandle, kBoardSize.y + kRulerHeight + kHandle * 0.5f},
                                   {0, -8}, {0.5f, 0}));
    Image& line = Decor(
        cursor, "CursorLine",
        ui::Place::Stretch({0.5f, 0}, {0.5f, 1}, {kCursorLine, -kHandle}, {0, -kHandle * 0.5f}),
        pal::kGold, nullptr);
    line.raycastTarget = false;
    look::Glow(cursor, "CursorGlow", {kHandle * 1.6f, kHandle * 1.6f}, {0, -kHandle * 0.5f},
               {0.5f, 1}, pal::kGold.WithAlpha(0.35f));
    Image& handle = ui::MakePanel(cursor, "CursorHandle",
                                  ui::Place::At({0.5f, 1}, {kHandle, kHandle}, {}, {0.5f, 1}),
                                  pal::kGold, SpriteFactory::Circle(int(kHandle)));
    handle.raycastTarget = true;
    Decor(handle, "HandleGrip", ui::Place::Centre({kHandle * 0.5f, kHandle * 0.5f}),
          Color::RGB(0x3a1d5c), SpriteFactory::MakeIcon(Icon::Music, int(kHandle * 0.5f)));
    auto& drag = cursor.object().add<GameSequence_Cursor>();
    drag.theControl = &control;
    control._Cursor = &cursor;
}

void BuildMusicControls(Object& play, Control& control) {
    Object& controls = look::Container(play, "CTNMusicControl", true);
    control._CTNMusicControl = &controls;
    // Between the board's bottom and the first row of names.
    const float y = -(kBoardTop + kBoardSize.y + 14);
    Button& playButton =
        look::RoundButton(controls, "SequencePlay", ui::Place::At({0.5f, 1}, {120, 120}, {-80, y}),
                          SpriteFactory::MakeIcon(Icon::Play, 64));
    playButton.onClick.Add([&control] { control.LetsPlayMusic(); });
    Button& pause =
        look::RoundButton(controls, "SequencePause", ui::Place::At({0.5f, 1}, {120, 120}, {80, y}),
                          SpriteFactory::MakeIcon(Icon::Pause, 60));
    pause.onClick.Add([&control] { control.AllBlockToPause(); });
    TextLabel& clock = look::Line(controls, "SweepClock", "0.0 s", 40, pal::kSoftPink,
                                  ui::Place::At({0.5f, 1}, {200, 60}, {320, y - 30}), true);
    auto& lookOf = play.add<BoardLook>();
    lookOf.control = &control;
    lookOf.clock = &clock;
}

void BuildOptions(Object& play, Control& control) {
    Object& options = look::Container(play, "CTNOptions", true);
    control._CTNOptions = &options;
    PanelStyle pill;
    pill.radius = kOptionSize.y * 0.5f;
    pill.fill = pal::kSecondaryTop;
    pill.fillBottom = pal::kSecondaryBottom;
    pill.border = pal::kSoftPink;
    pill.borderWidth = 4;
    for (int k = 0; k < kOptions; ++k) {
        // Pivot in the middle: a dragged name is centred under the finger, its area there too.
        const Vec2 at{(k % 2 ? 1 : -1) * kOptionColumnX,
                      -(kOptionsTop + kOptionSize.y * 0.5f + float(k / 2) * kOptionStepY)};
        Image& o =
            ui::MakePanel(options, "SongOption" + std::to_string(k),
                          ui::Place::At({0.5f, 1}, kOptionSize, at, {0.5f, 0.5f}), Color::White(),
                          SpriteFactory::Panel(int(kOptionSize.x), int(kOptionSize.y), pill));
        Decor(o, "OptionNote", ui::Place::At({0, 0.5f}, {46, 46}, {26, 0}), pal::kSoftPink,
              SpriteFactory::MakeIcon(Icon::Music, 46));
        auto& option = o.object().add<GameSequence_Option>();
        option.oName = &look::Line(o, "SongName", "", 38, pal::kText,
                                   ui::Place::Fill(Padding{84, 28, 6, 6}), true, Align::MiddleLeft);
        o.object().add<RigidBody2D>(BodyType::Kinematic);
        o.object().add<BoxCollider2D>(kOptionArea).SetTrigger(true);
        control._AllSongOptionsOBJ.push_back(&o.object());
    }
}

void BuildCheckPanel(Object& play, Control& control) {
    Object& panel = look::Container(play, "CTNScoreCheck");
    control._CTNScoreCheck = &panel;
    Image& card = ui::MakePanel(panel, "CheckCard",
                                ui::Place::At({0.5f, 1}, {960, 400}, {0, -(kOptionsTop - 60)}),
                                Color::White(), look::CardPicture(960, 400, 44, 0.6f));
    card.raycastTarget = false;
    Text(card, "CheckTitle", "LISTEN TO EACH BLOCK", 48, pal::kTitle,
         ui::Place::At({0.5f, 1}, {900, 80}, {0, -30}), true);
    control._TxtResultScore = &look::Line(card, "TxtResultScore", "", 76, pal::kGold,
                                          ui::Place::At({0.5f, 0.5f}, {900, 100}, {0, 20}), true);
    control._TxtResultBonus = &Text(card, "TxtResultBonus", "", 42, pal::kText,
                                    ui::Place::At({0.5f, 0}, {900, 130}, {0, 30}), true);
}

void BuildButtons(Object& play, Control& control) {
    const ui::Place place = ui::Place::At({0.5f, 0}, {640, 140}, {0, 70});
    Button& submit = look::Pill(play, "SubmitButton", place, true, "SUBMIT", 64);
    ScaleTo(submit.object(), 1.05f, 0.5f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    submit.onClick.Add([&control] { control.ClickSubmit(); });
    submit.object().SetActive(false);
    control._BTNSubmit = &submit.object();
    Button& next = look::Pill(play, "NextRoundButton", place, true, "NEXT ROUND", 60);
    next.onClick.Add([&control] { control.CreatANewRound(); });
    next.object().SetActive(false);
    control._BTNNextRound = &next.object();
}

void BuildSequence(SceneBuilder& b) {
    Object& root = b.root("Control");
    auto& control = root.add<Control>();
    Canvas& backdrop = ui::MakeCanvas(b.engine, "SequenceCanvas", kBackdropOrder);
    BuildBackground(backdrop.object());

    Object& play = ui::MakeCanvas(b.engine, "PlayUI", kPlayOrder).object();
    play.SetActive(false);
    control._PlayUI = &play;
    BuildHeader(play, control);
    RectTransform& board = BuildBoard(play, control);
    BuildMusicControls(play, control);
    BuildCheckPanel(play, control);
    BuildButtons(play, control);
    // Last, so a dragged name and the cursor draw over the board and the controls.
    BuildCursor(board, control);
    BuildOptions(play, control);

    Canvas& loading = ui::MakeCanvas(b.engine, "LoadingScreen", kLoadingOrder);
    control._Loading = &gamekit::MakeLoadingPanel(loading.object(), "Loading",
                                                  SpriteFactory::MakeIcon(Icon::Music, 120));
}

void Glyph(GlyphPen& g) {  // stops joined in order
    const Vec2 pts[] = {g.at(26, 68), g.at(46, 38), g.at(62, 62), g.at(76, 30)};
    for (int i = 0; i + 1 < 4; ++i) g.p.Line(pts[i], pts[i + 1], 5 * g.u, g.soft);
    for (const Vec2& q : pts) g.p.FillCircle(q, 8 * g.u, g.ink);
}

// Stars count points: a round of five right names pays 65, a perfect game 745.
const gamekit::GameRegistration sequenceGame{{.kind = 1,
                                              .order = 1,
                                              .title = "Sequence Path",
                                              .glyph = Glyph,
                                              .stars = {10, 80, 200},
                                              .songsRequired = 23},
                                             BuildSequence};

}  // namespace
