// Scene "Game_Art_2": the song wheel's screens (loading, start, play with its three step
// panels), the wheel with its six segments and pointer, the listening panel and the options.
// Portrait, 1080 x 1920 reference units; the overlay's header band (190 units) spans the top.
//
// Physics: the segments and the pointer carry trigger areas in the shared Box2D world. The
// segment ring has a kinematic body, so the segments on it follow the ring as the spin turns
// it; the pointer is static. The two meet in the overlap test after each physics step.
#include <cmath>
#include <string>

#include "core/QuizOptions.h"
#include "core/ScreenLook.h"
#include "games/common/GameRegistration.h"
#include "games/common/Leave.h"
#include "games/common/ScoreBox.h"
#include "games/common/Screens.h"
#include "games/common/SongOptionsView.h"
#include "games/music/wheel/GameSongWheel_Control.h"
#include "games/music/wheel/GameSongWheel_SpinItem.h"
#include "games/music/wheel/SongWheelArt.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/gfx/SpriteFactory.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/Palette.h"
#include "platform/ui/UiBuild.h"

namespace {

using namespace eng;
namespace pal = eng::palette;
using look::Decor;
using look::Text;

constexpr int kSegments = 6;
constexpr float kWheelSize = 940;  // the outer wheel, across
// The segments' radius stays inside the rim's lights, so a segment under the pointer (1.2
// times as long) reaches over them and stands out.
constexpr float kSegmentRadius = 395;
// Where the pointer's trigger sits, from the wheel's centre: inside every segment, away from
// the tip where all six meet.
constexpr float kPointerReach = 320;
constexpr float kPointerTriggerRadius = 12;
constexpr Vec2 kPointerSize{120, 170};
// The wheel's centre, up from the screen's centre: room below for the spin button.
constexpr float kWheelY = 120;
constexpr int kOptions = 4;

constexpr int kBackdropOrder = 0, kScreenOrder = 1, kLoadingOrder = 3;

Object& Screen(Engine& engine, std::string name, int sortOrder = kScreenOrder) {
    Object& o = ui::MakeCanvas(engine, std::move(name), sortOrder).object();
    o.SetActive(false);
    return o;
}

// The pointer flicks back as each segment edge passes under it, like a prize wheel's clapper.
class PointerFlick : public Component {
public:
    GameSongWheel_Control* control = nullptr;
    static constexpr float kFlickDegrees = 14, kFlickSeconds = 0.12f;

    void OnTriggerEnter(Object&) override {
        if (!control || !control->spinning()) return;
        Object& art = *object().FindDeep("PointerArt");
        engine().service<Tweens>().Kill(art);
        art.localRotation = kFlickDegrees;
        LocalRotateTo(art, 0, kFlickSeconds, RotateMode::Shortest).SetEase(Ease::OutQuad);
    }
};

// The listen button breathes while it is armed and dims once used; level bars dance while the
// song plays.
class ListenLook : public Component {
public:
    GameSongWheel_Control* control = nullptr;
    OpacityGroup* button = nullptr;
    std::vector<RectTransform*> bars;
    static constexpr float kBarMin = 18, kBarMax = 130;

    void OnUpdate() override {
        const float t = float(engine().time());
        const bool armed = control->canClickPlayMusic;
        const bool playing = control->mPlayers && control->mPlayers->IsPlaying();
        const float s = armed ? 1.0f + 0.05f * std::sin(t * 5.0f) : 1.0f;
        button->object().localScale = {s, s};
        button->alpha = armed || playing ? 1.0f : 0.45f;
        level_ += ((playing ? 1.0f : 0.0f) - level_) * std::min(1.0f, engine().deltaTime() * 8);
        for (size_t i = 0; i < bars.size(); ++i) {
            const float wave =
                0.5f + 0.5f * std::sin(t * (6.5f + 1.9f * float(i)) + float(i) * 1.1f);
            bars[i]->SetHeight(kBarMin + (kBarMax - kBarMin) * wave * level_);
        }
    }

private:
    float level_ = 0;
};

// Score and round in the header row, between the overlay's back button and the right edge.
class ScoreLine : public Component {
public:
    GameSongWheel_Control* control = nullptr;
    TextLabel* score = nullptr;
    TextLabel* round = nullptr;

    void OnUpdate() override {
        if (control->_SCORE != shownScore_) {
            shownScore_ = control->_SCORE;
            score->text = std::to_string(shownScore_);
        }
        if (control->_ROUND != shownRound_) {
            shownRound_ = control->_ROUND;
            round->text = "ROUND " + std::to_string(shownRound_ + 1);
        }
    }

private:
    int shownScore_ = -1, shownRound_ = -1;
};

void BuildBackground(Object& canvas) {
    look::GradientFill(canvas, "Background").raycastTarget = false;
    look::Glow(canvas, "GlowTop", {1100, 1100}, {-60, -300}, {1, 1}, pal::kPink.WithAlpha(0.2f));
    look::Glow(canvas, "GlowBottom", {1200, 1200}, {60, 220}, {0, 0}, pal::kGlow);
}

void BuildPregame(Engine& engine, GameSongWheel_Control& control) {
    Object& pre = Screen(engine, "Pregame");
    control._Pregame = &pre;
    gamekit::PregameLook lookOf;
    lookOf.title = "SONG WHEEL";
    lookOf.hint =
        "Spin for 1 to 6 seconds of a song, then name it.\nOne point a song; one "
        "wrong answer ends the game.";
    lookOf.startLabel = "START";
    gamekit::PregamePanel panel = gamekit::MakePregamePanel(pre, "PregamePanel", lookOf);
    panel.start->onClick.Add([&control] { control.MakeANewGame(); });

    // A wheel turning slowly below the rules, over the panel's dimmed backdrop.
    Image& wheel = Decor(pre, "PregameWheel", ui::Place::Centre({560, 560}, {0, -600}),
                         Color::White(), songwheel::WheelPicture(560));
    for (int i = 0; i < kSegments; ++i) {
        Image& seg =
            Decor(wheel, "PregameSegment" + std::to_string(i),
                  ui::Place::At({0.5f, 0.5f}, {235, 235}, {0, 0}, {0.5f, 0}), Color::White(),
                  songwheel::SegmentPicture(235, 60, songwheel::SegmentColour(i)));
        seg.object().localRotation = -60.0f * float(i);
    }
    Decor(wheel, "PregameHub", ui::Place::Centre({90, 90}), Color::RGB(0xffc84a),
          SpriteFactory::Circle(90));
    LocalRotateTo(wheel.object(), -360, 9.0f).SetEase(Ease::Linear).SetLoops(-1);

    Button& back =
        look::RoundButton(pre, "PregameBackButton", ui::Place::At({0, 1}, {120, 120}, {36, -40}),
                          SpriteFactory::MakeIcon(Icon::Back, 60));
    back.onClick.Add([] { gamekit::LeaveToGroupHome(); });
}

void BuildWheel(Object& spin, GameSongWheel_Control& control) {
    look::Glow(spin, "WheelGlow", {1200, 1200}, {0, kWheelY}, {0.5f, 0.5f},
               pal::kPink.WithAlpha(0.3f));
    RectTransform& base =
        ui::MakeRect(spin, "WheelBase", ui::Place::Centre({kWheelSize, kWheelSize}, {0, kWheelY}));
    Image& wheel = Decor(base, "CircleWheel", ui::Place::Fill(), Color::White(),
                         songwheel::WheelPicture(int(kWheelSize)));
    control._CircleWheel = wheel.object().get<RectTransform>();

    RectTransform& ring = ui::MakeRect(base, "CircleItems", ui::Place::Fill());
    control._CircleItems = &ring;
    ring.object().add<RigidBody2D>(BodyType::Kinematic);

    const float step = control.stepOfItemAngle;
    const float half = step * 0.5f * kDeg2Rad;
    std::vector<Vec2> wedge{{0, 0}};
    constexpr int kArcPoints = 6;
    for (int k = 0; k <= kArcPoints; ++k) {
        const float a = -half + 2 * half * float(k) / kArcPoints;
        wedge.push_back({kSegmentRadius * std::sin(a), kSegmentRadius * std::cos(a)});
    }
    for (int i = 0; i < kSegments; ++i) {
        const Vec2 size{2 * kSegmentRadius * std::sin(half), kSegmentRadius};
        // The tip at the ring's centre; segment i points i steps clockwise from the top, so
        // the ring turned by i steps brings it under the pointer.
        Image& seg = Decor(
            ring, "Segment" + std::to_string(i),
            ui::Place::At({0.5f, 0.5f}, size, {0, 0}, {0.5f, 0}), Color::White(),
            songwheel::SegmentPicture(int(kSegmentRadius), step, songwheel::SegmentColour(i)));
        seg.object().localRotation = -step * float(i);
        auto& area = seg.object().add<PolygonCollider2D>(wedge);
        area.SetTrigger(true);
        control._SpinItems.push_back(&seg.object().add<GameSongWheel_SpinItem>());
        TextLabel& label = Text(
            seg, "SegmentLabel", std::to_string(i + 1) + " s", 68, songwheel::SegmentLabelColour(i),
            ui::Place::At({0.5f, 0}, {220, 100}, {0, kSegmentRadius * 0.7f}, {0.5f, 0.5f}), true);
        label.wrap = false;
    }

    // The hub stays still over the turning ring.
    Decor(base, "HubRim", ui::Place::Centre({190, 190}), Color::RGB(0xc98a1c),
          SpriteFactory::Circle(190));
    Decor(base, "Hub", ui::Place::Centre({168, 168}), Color::RGB(0xffc84a),
          SpriteFactory::Circle(168));
    Decor(base, "HubNote", ui::Place::Centre({84, 84}), Color::RGB(0x3a1d5c),
          SpriteFactory::MakeIcon(Icon::Music, 84));

    // The pointer hangs over the top of the wheel; its trigger reaches down into the segments.
    RectTransform& hand = ui::MakeRect(
        base, "ClockHand",
        ui::Place::At({0.5f, 0.5f}, kPointerSize, {0, kWheelSize * 0.5f + 30}, {0.5f, 1}));
    control._ClockHand = &hand.object();
    Decor(hand, "PointerArt", ui::Place::Fill(), Color::White(),
          songwheel::PointerPicture(int(kPointerSize.x), int(kPointerSize.y)));
    auto& tip = hand.object().add<CircleCollider2D>(kPointerTriggerRadius);
    tip.SetTrigger(true);
    tip.SetOffset({0, -(kWheelSize * 0.5f + 30 - kPointerReach)});
    hand.object().add<PointerFlick>().control = &control;
}

void BuildSpinPanel(Object& play, GameSongWheel_Control& control) {
    Object& spin = look::Container(play, "CTNSpin");
    control._CTNSpin = &spin;
    BuildWheel(spin, control);
    Text(spin, "SpinHint", "Where the wheel stops is how long you may listen", 40, pal::kLavender,
         ui::Place::At({0.5f, 0}, {980, 70}, {0, 380}));
    Button& button = look::Pill(spin, "SpinButton", ui::Place::At({0.5f, 0}, {640, 170}, {0, 170}),
                                true, "SPIN", 72);
    ScaleTo(button.object(), 1.05f, 0.6f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    button.onClick.Add([&control] { control.ClickSpin(); });
    control._BTNStartSpin = &button.object();
}

void BuildListeningPanel(Object& play, GameSongWheel_Control& control) {
    Object& panel = look::Container(play, "CTNListening");
    control._CTNListening = &panel;
    Image& card = ui::MakePanel(panel, "ListenCard", ui::Place::Centre({960, 1120}, {0, 60}),
                                Color::White(), look::CardPicture(960, 1120, 44, 0.6f));
    card.raycastTarget = false;
    TextLabel& instruct = Text(card, "ListeningInstruct", "", 46, pal::kTitle,
                               ui::Place::At({0.5f, 1}, {910, 200}, {0, -60}), true);
    control._ListeningInstruct = &instruct;

    look::Glow(card, "ListenGlow", {700, 700}, {0, 40}, {0.5f, 0.5f}, pal::kPink.WithAlpha(0.35f));
    Button& listen = look::RoundButton(card, "ListenButton", ui::Place::Centre({340, 340}, {0, 40}),
                                       SpriteFactory::MakeIcon(Icon::Play, 170), 0.5f);
    listen.onClick.Add([&control] { control.ClickListenMusic(); });
    auto& fade = listen.object().add<OpacityGroup>();
    Text(card, "ListenCaption", "TAP TO LISTEN", 40, pal::kSoftPink,
         ui::Place::At({0.5f, 0.5f}, {700, 70}, {0, -190}), true);

    auto& lookOf = card.object().add<ListenLook>();
    lookOf.control = &control;
    lookOf.button = &fade;
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i < 3; ++i) {
            const float x = (side == 0 ? -1 : 1) * (250.0f + float(i) * 50.0f);
            Image& bar = Decor(card, "LevelBar" + std::to_string(side * 3 + i),
                               ui::Place::At({0.5f, 0.5f}, {28, 40}, {x, 40}, {0.5f, 0.5f}),
                               (i % 2 ? pal::kSoftPink : pal::kLavender).WithAlpha(0.85f),
                               SpriteFactory::Pill(28, 130));
            lookOf.bars.push_back(bar.object().get<RectTransform>());
        }

    // The time left to listen.
    Image& track = Decor(card, "ListenTrack", ui::Place::At({0.5f, 0}, {820, 36}, {0, 120}),
                         pal::kLavender.WithAlpha(0.2f), SpriteFactory::Pill(820, 36));
    Image& bar = Decor(track, "ListeningTimeProgress", ui::Place::Fill(), Color::White(),
                       SpriteFactory::Pill(820, 36));
    bar.type = ImageType::Filled;
    bar.fillMethod = FillMethod::Horizontal;
    auto& g = bar.object().add<Gradient>();
    g.angle = 0;
    g.color1 = pal::kSoftPink;
    g.color2 = pal::kPink;
    control._ListeningTimeProgress = &bar;
}

void BuildQuizPanel(Object& play, GameSongWheel_Control& control) {
    Object& panel = look::Container(play, "CTNQuiz");
    control._CTNQuiz = &panel;
    Image& card =
        ui::MakePanel(panel, "QuestionCard", ui::Place::At({0.5f, 1}, {960, 380}, {0, -280}),
                      Color::White(), look::CardPicture(960, 380, 44, 0.6f));
    card.raycastTarget = false;
    Image& note = Decor(card, "QuestionNote", ui::Place::At({0.5f, 1}, {150, 150}, {0, -50}),
                        pal::kPink, SpriteFactory::Circle(150));
    Decor(note, "Glyph", ui::Place::Centre({84, 84}), Color::White(),
          SpriteFactory::MakeIcon(Icon::Music, 84));
    Text(card, "QuestionText", "WHICH SONG WAS IT?", 62, pal::kTitle,
         ui::Place::At({0.5f, 0}, {900, 100}, {0, 50}), true);

    SongOptionsLayout layout;
    layout.count = kOptions;
    layout.top = 760;
    control._OptionsManager = &MakeSongOptions(panel, layout);
}

void BuildPlay(Engine& engine, GameSongWheel_Control& control) {
    Object& play = Screen(engine, "PlayUI");
    control._PlayUI = &play;
    BuildSpinPanel(play, control);
    BuildListeningPanel(play, control);
    BuildQuizPanel(play, control);

    const ScoreBox box = MakeScoreBox(play, "ROUND 1");
    auto& line = box.box->add<ScoreLine>();
    line.control = &control;
    line.round = box.caption;
    line.score = box.value;
}

void BuildSongWheel(SceneBuilder& b) {
    Object& root = b.root("Control");
    auto& control = root.add<GameSongWheel_Control>();
    Canvas& backdrop = ui::MakeCanvas(b.engine, "SongWheelCanvas", kBackdropOrder);
    BuildBackground(backdrop.object());
    BuildPregame(b.engine, control);
    BuildPlay(b.engine, control);
    // The loading view's canvas stays shown; the controller shows and hides the view on it.
    Canvas& loading = ui::MakeCanvas(b.engine, "LoadingScreen", kLoadingOrder);
    control._Loading = &gamekit::MakeLoadingPanel(loading.object(), "Loading",
                                                  SpriteFactory::MakeIcon(Icon::Music, 120));
}

void Glyph(GlyphPen& g) {
    g.p.Ring(g.c, 28 * g.u, 6 * g.u, g.ink);
    for (int i = 0; i < 4; ++i) {
        const float a = float(i) * kPi / 4;
        const Vec2 d{std::cos(a) * 25 * g.u, std::sin(a) * 25 * g.u};
        g.p.Line(g.c - d, g.c + d, 4 * g.u, g.ink);
    }
    g.p.FillCircle(g.c, 7 * g.u, g.ink);
}

// Stars count right songs in a row.
const gamekit::GameRegistration songWheel{{.kind = 1,
                                           .order = 2,
                                           .title = "Song Wheel",
                                           .glyph = Glyph,
                                           .stars = {2, 10, 30},
                                           .songsRequired = 15},
                                          BuildSongWheel};

}  // namespace
