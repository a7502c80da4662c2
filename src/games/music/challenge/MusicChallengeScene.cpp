// Scene "Game_Art_3": the music challenge's screens (loading, start, play with the round title)
// and, over the play screen, its three round steps: the challenge choice (six cards, each with
// an icon, a name and one line on how it sounds), the listening panel with the song bar that
// every challenge draws on, and the answer panel with the falling bonus and the options. Each
// step is a canvas of its own, so the hidden steps cost nothing in a frame's layout.
// Portrait, 1080 x 1920 reference units; the overlay's header band (190 units) spans the top.
#include <algorithm>
#include <array>
#include <string>

#include "core/QuizOptions.h"
#include "core/ScreenLook.h"
#include "games/common/GameRegistration.h"
#include "games/common/Screens.h"
#include "games/common/SongOptionsView.h"
#include "games/common/StartScreens.h"
#include "games/music/challenge/GameMusicChallenge_Control.h"
#include "games/music/challenge/GameMusicChallenge_Listen.h"
#include "platform/gfx/SpriteFactory.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/Palette.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiBuild.h"

namespace {

using namespace eng;
namespace pal = eng::palette;
using look::Decor;
using look::Line;
using look::Text;
using Listen = GameMusicChallenge_Listen;

constexpr int kOptions = 4;
// Taken from the listening component, so there is a card, a text row and a bar container for every
// challenge it can play. The control plays one round per card, so this also sets the length of a
// game.
constexpr int kChallenges = Listen::kChallenges;
// The song bar is laid out in its own 300 units (30 a second) and drawn three times as large.
constexpr float kBarUnits = 300, kBarHeight = 28, kBarScale = 3;
// Where the bar sits on the listening card, below its captions.
constexpr float kBarY = -130;
// A challenge 5 fragment on the bar: half a second.
constexpr float kFragmentUnits = 15;
// Two cards and the gap between them take 970 of the 1080 units across, which leaves 55 at each
// side. Three rows with two gaps take 1050 down.
constexpr Vec2 kCardSize{470, 330};
constexpr float kCardGap = 30;
constexpr float kBadge = 130;
// Song heard forwards is pale, backwards deep pink.
constexpr Color kForthColour = pal::kSoftPink;
constexpr Color kBackColour = pal::kPink;

// The backdrop lies under the screens and the loading panel over them. Every canvas made by Screen
// takes the middle order, so the play screen and its three steps share it.
constexpr int kBackdropOrder = 0, kScreenOrder = 1, kLoadingOrder = 3;

// The texts that tell one challenge from another. The first two are written once, on the choice
// card; the last two are copied to the listening panel whenever the challenge changes.
struct ChallengeFace {
    const char* name;       // the card's name
    const char* line;       // the card's one line on how it sounds
    const char* listening;  // the listening panel's caption
    const char* how;        // and its line under it
};
// The row number is the challenge id, so the rows must keep the order of the cases in
// ShowTheMusic. Swapping two rows would put a card's name on another way of playing.
constexpr std::array<ChallengeFace, kChallenges> kFaces{{
    {"1 second", "A one-second snippet", "ONE SECOND", "One second from somewhere in the song"},
    {"Fast", "Three times as fast", "FAST", "Six seconds of the song at three times the speed"},
    {"Meet in the middle", "Both ends towards the middle", "MEET IN THE MIDDLE",
     "The start forwards and the end backwards, at once"},
    {"Apart", "From the middle outwards", "APART",
     "From the middle: forwards and backwards, at once"},
    {"Backwards", "The opening reversed", "BACKWARDS", "The first ten seconds, backwards"},
    {"Fragments", "Six half-second pieces", "FRAGMENTS",
     "Six half-second pieces from six different seconds"},
}};

Object& Screen(Engine& engine, const std::string& name) {
    Object& o = ui::MakeCanvas(engine, name, kScreenOrder).object();
    // Each screen starts hidden and waits for the control to show it; otherwise the steps would
    // lie over one another from the beginning.
    o.SetActive(false);
    return o;
}

// The picture is drawn from `size` while the layout comes from `place`, so a caller gives the size
// twice. The two must agree, or the picture is stretched.
Image& Card(Object& parent, const std::string& name, const ui::Place& place, Vec2 size) {
    Image& card = ui::MakePanel(parent, name, place, Color::White(),
                                look::CardPicture(int(size.x), int(size.y), 44, 0.6f));
    // A card is only a background, so it must not catch touches.
    card.raycastTarget = false;
    return card;
}

// The white glyph of challenge k on its badge.
void DrawChallengeIcon(Object& badge, int k) {
    // The size serves both the layout and the picture, so an arrow is drawn at the size it is
    // shown. The position counts from the middle of the badge.
    const auto arrow = [&](const char* name, Direction d, Vec2 at, float size = 56) {
        Decor(badge, name, ui::Place::Centre({size, size}, at), Color::White(),
              SpriteFactory::Arrow(int(size), d));
    };
    // The arrows point the way the voices run through the song: both to the right for the fast
    // one, towards each other for the meeting, and away from each other for the one that starts in
    // the middle.
    switch (k) {
        case 0:
            Line(badge, "IconText", "1s", 54, Color::White(), ui::Place::Centre({120, 70}), true);
            break;
        case 1:
            arrow("IconArrow0", Direction::Right, {-16, 0});
            arrow("IconArrow1", Direction::Right, {20, 0});
            break;
        case 2:
            arrow("IconArrow0", Direction::Right, {-24, 0}, 48);
            arrow("IconArrow1", Direction::Left, {24, 0}, 48);
            break;
        case 3:
            arrow("IconArrow0", Direction::Left, {-26, 0}, 48);
            arrow("IconArrow1", Direction::Right, {26, 0}, 48);
            break;
        case 4:
            Decor(badge, "IconReplay", ui::Place::Centre({70, 70}), Color::White(),
                  SpriteFactory::MakeIcon(Icon::Replay, 70));
            break;
        default:
            // Two rows of three dots, one dot for each fragment: dot 4 has remainder 1, so it sits
            // in the middle column at x 0, in the lower row at -16.
            for (int i = 0; i < 6; ++i)
                Decor(badge, "IconDot" + std::to_string(i),
                      ui::Place::Centre({18, 18}, {float(i % 3 - 1) * 28, i < 3 ? 16.0f : -16.0f}),
                      Color::White(), SpriteFactory::Circle(18));
            break;
    }
}

void BuildPregame(Engine& engine, GameMusicChallenge_Control& control) {
    gamekit::PregameLook lookOf;
    lookOf.title = "MUSIC CHALLENGE";
    // The 200 named here is the control's 20 s of bonus time at 10 points a second. It is plain
    // text, so a change to either number has to be made here by hand.
    lookOf.hint =
        "Six rounds, six ways to hear a song: pick one each round, listen, then name the "
        "song.\nThe faster you answer, the more it scores (up to 200).";
    // The start button calls the control directly. A press before the songs are ready does no harm
    // to the state, because MakeANewGame returns at once until then.
    control._Pregame = &gamekit::MakePregameScreen(engine, "Pregame", kScreenOrder, lookOf,
                                                   [&control] { control.MakeANewGame(); });
}

// Builds the cards in the order of the challenge ids. A card's place in _ChallOBJs is also its
// index in the control's list of unused challenges and the number its button sends, so the three
// must not drift apart.
void BuildChoice(Engine& engine, GameMusicChallenge_Control& control) {
    Object& intro = Screen(engine, "RoundIntro");
    control._RoundIntro = &intro;
    Text(intro, "ChoiceText", "PICK A CHALLENGE", 50, pal::kSoftPink,
         ui::Place::At({0.5f, 1}, {960, 80}, {0, -420}), true);
    const float top = -520;
    for (int k = 0; k < kChallenges; ++k) {
        const int col = k % 2, row = k / 2;
        // The pivot is the top middle of the card, so y is its top edge. The columns are centred
        // at -250 and 250, and a row is 360 units high with its gap: card 3 falls in column 1, row
        // 1, at x 250 and y -880.
        const Vec2 pos{(col == 0 ? -1 : 1) * (kCardSize.x + kCardGap) / 2,
                       top - float(row) * (kCardSize.y + kCardGap)};
        const std::string name = "Challenge" + std::to_string(k);
        // Made with MakePanel and not with Card, because Card takes its picture out of touch
        // handling and this one has to receive the button's presses.
        Image& face = ui::MakePanel(
            intro, name, ui::Place::At({0.5f, 1}, kCardSize, pos, {0.5f, 1}), Color::White(),
            look::CardPicture(int(kCardSize.x), int(kCardSize.y), 40, 0.6f));
        Button& button = face.object().add<Button>();
        // k is copied into the handler. A reference to the loop variable would be dead by the time
        // the button is pressed.
        button.onClick.Add([&control, k] { control.AChallengePick(k); });
        // ShowTheIntro fades the whole card through this group once its challenge is used; without
        // the group the card would stay at full strength.
        face.object().add<OpacityGroup>();
        control._ChallOBJs.push_back(&face.object());

        look::Glow(face, "BadgeGlow", {260, 260}, {0, -110}, {0.5f, 1}, pal::kPink.WithAlpha(0.3f));
        Image& badge = Decor(face, "Badge", ui::Place::At({0.5f, 1}, {kBadge, kBadge}, {0, -40}),
                             pal::kPink, SpriteFactory::Circle(int(kBadge)));
        DrawChallengeIcon(badge.object(), k);
        Line(face, "ChallengeName", kFaces[size_t(k)].name, 46, pal::kTitle,
             ui::Place::At({0.5f, 0}, {430, 64}, {0, 80}), true);
        Line(face, "ChallengeLine", kFaces[size_t(k)].line, 30, pal::kLavender,
             ui::Place::At({0.5f, 0}, {430, 48}, {0, 34}));
    }
}

// Pictures of the bar's pieces are made at their drawn size (the bar is drawn kBarScale
// times its own units), so their round ends stay crisp.
PictureRef BarPill(float units) {
    // The full bar of 300 by 28 units needs a picture of 900 by 84, and a fragment of 15 units one
    // of 45 by 84.
    return SpriteFactory::Pill(int(units * kBarScale), int(kBarHeight * kBarScale));
}

// A fill that grows from `origin`, empty at first.
Image& BarFill(ui::Parent parent, const std::string& name, const ui::Place& place, float units,
               int origin, Color colour) {
    Image& fill = Decor(parent, name, place, colour, BarPill(units));
    // The filled type makes fillAmount decide how much of the picture shows, which is the value
    // the listening component writes as the song plays.
    fill.type = ImageType::Filled;
    fill.fillMethod = FillMethod::Horizontal;
    // The origin is a plain number that has a meaning only together with the fill method, here an
    // end of the horizontal direction.
    fill.fillOrigin = origin;
    fill.fillAmount = 0;
    return fill;
}

// Builds the bar and hands the listening component its containers, markers and fills. That
// component only moves and fills what it gets here, so the pieces must follow its numbering of the
// challenges.
void BuildSongBar(Object& card, Listen& listen) {
    RectTransform& bar =
        ui::MakeRect(card, "SongBar", ui::Place::Centre({kBarUnits, kBarHeight}, {0, kBarY}));
    // The bar is scaled as a whole, so its children stay in song units and a result of BarX can be
    // used as an x position as it is. At three times 300 units it takes 900 of the card's 980.
    bar.object().localScale = {kBarScale, kBarScale};
    Decor(bar, "SongBack", ui::Place::Fill(), pal::kLavender.WithAlpha(0.22f), BarPill(kBarUnits));
    // Whole seconds along the bar.
    for (int s = 1; s < 10; ++s)
        Decor(bar, "Tick" + std::to_string(s),
              ui::Place::At({0, 0.5f}, {0.6f, 12}, {listen.BarX(float(s)), 0}, {0.5f, 0.5f}),
              pal::kLavender.WithAlpha(0.35f), SpriteFactory::Circle(4));
    // The labels belong to the card and not to the scaled bar, so the scale is worked in by hand:
    // half the drawn height is 42, which puts them at -130 - 42 - 36 = -208.
    const float labelY = kBarY - kBarHeight * kBarScale / 2 - 36;
    // Half the drawn bar is 450 units, so the two labels are centred at -430 and 430, drawn in by
    // 20 from the bar's ends.
    Text(card, "BarStart", "0 s", 34, pal::kLavender,
         ui::Place::Centre({120, 50}, {-kBarUnits * kBarScale / 2 + 20, labelY}));
    Text(card, "BarEnd", "10 s", 34, pal::kLavender,
         ui::Place::Centre({120, 50}, {kBarUnits * kBarScale / 2 - 20, labelY}));

    const Color active = pal::kPink.WithAlpha(0.3f);
    // Five seconds at 30 units each, the stretch that one voice covers in challenges 2 and 3.
    const float half = kBarUnits / 2;
    for (int k = 0; k < kChallenges; ++k) {
        Object& c = look::Container(bar, "CContainer" + std::to_string(k));
        // Pushed in the order of the ids, since ShowTheMusic shows the container whose index
        // equals the challenge and hides the others.
        listen._CContainers.push_back(&c);
        switch (k) {
            case 0:
            case 1: {
                // The part of the song heard: 1 s, or 6 s at three times the speed.
                const float width = k == 0 ? listen.BarX(1) : listen.BarX(6);
                // Anchored to the left end of the bar, where 0 s is; ShowTheMusic later sets x to
                // the random start. The fast marker is 180 units wide and starts at 120 at the
                // latest, which together make the bar's full 300.
                Image& back =
                    Decor(c, "ActiveBack", ui::Place::At({0, 0.5f}, {width, kBarHeight}, {0, 0}),
                          active, BarPill(width));
                // The fill is a child of the marker, so it moves along with it and needs no
                // position of its own.
                Image& f = BarFill(back, "Fill", ui::Place::Fill(), width, fill_origin::kLeft,
                                   kForthColour);
                (k == 0 ? listen.C0_ActiveBack : listen.C1_ActiveBack) =
                    back.object().get<RectTransform>();
                (k == 0 ? listen.C0_Fill : listen.C1_Fill) = &f;
                break;
            }
            case 2:
            case 3: {
                // Meeting: forwards over the left half from 0 s, backwards over the right half
                // from 10 s. Apart: both start in the middle and run outwards.
                const bool meet = k == 2;
                // The pivot is the left edge, and the anchor decides the half: at 0 the strip
                // covers 0 to 150 units, at 0.5 it covers 150 to 300. It fills from the left, as
                // song time runs.
                Image& forth = BarFill(
                    c, "Forth",
                    ui::Place::At({meet ? 0.0f : 0.5f, 0.5f}, {half, kBarHeight}, {}, {0, 0.5f}),
                    half, fill_origin::kLeft, kForthColour);
                // The mirror of the forward strip, with the pivot on the right edge: an anchor at
                // 1 covers 150 to 300 units, one at 0.5 covers 0 to 150. It fills from the right,
                // because this voice moves towards the start of the song.
                Image& back = BarFill(
                    c, "Back",
                    ui::Place::At({meet ? 1.0f : 0.5f, 0.5f}, {half, kBarHeight}, {}, {1, 0.5f}),
                    half, fill_origin::kRight, kBackColour);
                (meet ? listen.C2_Forth : listen.C3_Forth) = &forth;
                (meet ? listen.C2_Back : listen.C3_Back) = &back;
                break;
            }
            case 4:
                listen.C4_Fill = &BarFill(c, "Fill", ui::Place::Fill(), kBarUnits,
                                          fill_origin::kRight, kBackColour);
                break;
            default:
                // Markers and fills are pushed in pairs, so one index names the same fragment in
                // both lists. ShowTheMusic places the markers by it and RunFragments fills them in
                // that order.
                for (int i = 0; i < Listen::kFragments; ++i) {
                    // The pivot on the left edge makes x the moment the fragment starts: second 7
                    // covers 210 to 225 units. All six wait at 0 until a shuffle places them.
                    Image& back = Decor(
                        c, "Fragment" + std::to_string(i),
                        ui::Place::At({0, 0.5f}, {kFragmentUnits, kBarHeight}, {0, 0}, {0, 0.5f}),
                        active, BarPill(kFragmentUnits));
                    listen.C5_Backs.push_back(back.object().get<RectTransform>());
                    Image& f = BarFill(back, "Fill", ui::Place::Fill(), kFragmentUnits,
                                       fill_origin::kBottom, kForthColour);
                    // BarFill sets the horizontal method, while the bottom origin passed to it
                    // belongs to the vertical one. Without this line the fragment would not fill
                    // upwards.
                    f.fillMethod = FillMethod::Vertical;
                    listen.C5_Fill.push_back(&f);
                }
                break;
        }
    }
}

// The colour key under the bar of the challenges that play backwards.
struct Legend {
    // Switches the whole key, both entries together.
    Object* root = nullptr;
    // Kept apart from the root because challenge 4 has no forward voice and hides this entry
    // alone.
    Object* forth = nullptr;
};

Legend BuildLegend(Object& card) {
    Legend legend;
    Object& row = look::Container(card, "Legend", true);
    legend.root = &row;
    // Like the bar's labels, the key is placed in card units: -130 - 42 - 110 = -282, which is 74
    // below the labels.
    const float y = kBarY - kBarHeight * kBarScale / 2 - 110;
    // Places one entry around x: the dot is centred 110 to the left, and the text runs from 60
    // left of x to 140 right of it. The entry at -170 thus has its dot at -280, the one at 170 at
    // 60.
    const auto key = [&](Object& parent, const std::string& name, const char* text, Color colour,
                         float x) {
        Decor(parent, name + "Dot", ui::Place::Centre({34, 34}, {x - 110, y}), colour,
              SpriteFactory::Circle(34));
        Text(parent, name + "Text", text, 36, pal::kLavender,
             ui::Place::Centre({200, 50}, {x + 40, y}), false, Align::MiddleLeft);
    };
    // The forward entry gets a container of its own so that it can be hidden alone. The backward
    // one goes straight into the row, since it shows whenever the row does.
    Object& forth = look::Container(row, "LegendForth", true);
    legend.forth = &forth;
    key(forth, "Forth", "forwards", kForthColour, -170);
    key(row, "Back", "backwards", kBackColour, 170);
    return legend;
}

// The listening panel's caption and line name the challenge being heard; the colour key
// shows for the challenges that play backwards.
class ListenCaption : public Component {
public:
    // These pointers and the legend are used without a check, so they must be set before the first
    // update; BuildListening does so right after adding the component.
    Listen* listen = nullptr;
    TextLabel* title = nullptr;
    TextLabel* line = nullptr;
    Legend legend;

    void OnUpdate() override {
        // The id is compared in every frame, but the texts and the key are touched only when it
        // has changed.
        if (listen->theChalID == shown_) return;
        // The clamp keeps the lookup inside kFaces whatever the id is.
        shown_ = std::clamp(listen->theChalID, 0, kChallenges - 1);
        const ChallengeFace& face = kFaces[size_t(shown_)];
        title->text = face.listening;
        line->text = face.how;
        // Challenges 2, 3 and 4 are the ones in which a player runs at pitch -1.
        const bool backwards = shown_ >= 2 && shown_ <= 4;
        legend.root->SetActive(backwards);
        legend.forth->SetActive(shown_ != 4);
    }

private:
    // Matches no challenge id, so the first update fills in the texts even for challenge 0.
    int shown_ = -1;
};

void BuildListening(Engine& engine, GameMusicChallenge_Control& control, Listen& listen) {
    Object& panel = Screen(engine, "RoundPlay");
    control._RoundPlay = &panel;
    Image& card = Card(panel, "ListenCard", ui::Place::Centre({980, 780}, {0, 40}), {980, 780});
    look::Glow(card, "ListenGlow", {700, 600}, {0, 140}, {0.5f, 0.5f}, pal::kPink.WithAlpha(0.3f));
    Image& note = Decor(card, "ListenNote", ui::Place::At({0.5f, 1}, {150, 150}, {0, -50}),
                        pal::kPink, SpriteFactory::Circle(150));
    Decor(note, "Glyph", ui::Place::Centre({86, 86}), Color::White(),
          SpriteFactory::MakeIcon(Icon::Music, 86));
    Text(card, "ListenTitle", "LISTEN!", 60, pal::kTitle,
         ui::Place::At({0.5f, 1}, {900, 80}, {0, -215}), true);
    // The caption reads the challenge id by itself, so neither the control nor the listening
    // component has to know about the panel's texts.
    auto& follow = card.object().add<ListenCaption>();
    follow.listen = &listen;
    // Left empty here, as is the line below it: the first update writes both from kFaces.
    follow.title = &Line(card, "ListenCaption", "", 46, Color::White(),
                         ui::Place::At({0.5f, 1}, {900, 64}, {0, -300}), true);
    follow.line = &Line(card, "ListenHow", "", 34, pal::kLavender,
                        ui::Place::At({0.5f, 1}, {900, 50}, {0, -370}));
    BuildSongBar(card.object(), listen);
    follow.legend = BuildLegend(card.object());
}

void BuildAnswer(Engine& engine, GameMusicChallenge_Control& control) {
    Object& panel = Screen(engine, "AnswerContainer");
    control._AnswerContainer = &panel;
    Image& card =
        Card(panel, "BonusCard", ui::Place::At({0.5f, 1}, {960, 430}, {0, -380}), {960, 430});
    Text(card, "QuestionText", "WHICH SONG WAS IT?", 60, pal::kTitle,
         ui::Place::At({0.5f, 1}, {900, 90}, {0, -40}), true);
    Line(card, "BonusCaption", "BONUS", 36, pal::kLavender,
         ui::Place::At({0.5f, 1}, {400, 50}, {0, -150}), true);
    // The 200 stands only until the panel first opens; FinishedListenning then draws the current
    // bonus over it.
    control.txtBonusPoint = &Line(card, "txtBonusPoint", "200", 90, Color::White(),
                                  ui::Place::At({0.5f, 1}, {400, 110}, {0, -195}), true);
    Image& track = Decor(card, "BonusTrack", ui::Place::At({0.5f, 0}, {820, 40}, {0, 45}),
                         pal::kLavender.WithAlpha(0.2f), SpriteFactory::Pill(820, 40));
    // Fills the whole track, so a fillAmount of 1 covers it. DrawBonus sets the share of the bonus
    // time left: 5 s of 20 s leaves a quarter.
    Image& bar =
        Decor(track, "FillBonus", ui::Place::Fill(), Color::White(), SpriteFactory::Pill(820, 40));
    bar.type = ImageType::Filled;
    bar.fillMethod = FillMethod::Horizontal;
    auto& g = bar.object().add<Gradient>();
    g.angle = 0;
    g.color1 = pal::kSoftPink;
    g.color2 = pal::kPink;
    control._FillBonus = &bar;

    SongOptionsLayout layout;
    layout.count = kOptions;
    layout.top = 880;
    // The options are built inside the answer panel, so they appear and vanish with it. The
    // control attaches its answer handler to them later, in its start task.
    control._OptionsManager = &MakeSongOptions(panel, layout);
}

// The play screen itself holds only the round title. The three steps are canvases beside it and
// not its children, so hiding one leaves the title up, and the control has to show the play screen
// along with the choice.
void BuildPlay(Engine& engine, GameMusicChallenge_Control& control, Listen& listen) {
    Object& play = Screen(engine, "PlayUI");
    control._PlayUI = &play;
    control._RoundTxt = &Line(play, "RoundTxt", "ROUND 1", 64, Color::White(),
                              ui::Place::At({0.5f, 1}, {700, 100}, {0, -230}), true);
    BuildChoice(engine, control);
    BuildListening(engine, control, listen);
    BuildAnswer(engine, control);
}

void BuildMusicChallenge(SceneBuilder& b) {
    Object& root = b.root("Control");
    // The button handlers built below keep references to this component, so it must live as long
    // as the screens do.
    auto& control = root.add<GameMusicChallenge_Control>();
    auto& listen = root.add<Listen>();
    // Only this direction is linked here; the way back, theControl, is set by the control's start
    // task.
    control._ListenManager = &listen;
    Canvas& backdrop = ui::MakeCanvas(b.engine, "MusicChallengeCanvas", kBackdropOrder);
    // The backdrop covers the scene and has nothing to press, so it is left out of touch handling.
    look::GradientFill(backdrop.object(), "Background").raycastTarget = false;
    look::Glow(backdrop.object(), "GlowTop", {1100, 1100}, {-60, -300}, {1, 1},
               pal::kPink.WithAlpha(0.2f));
    BuildPregame(b.engine, control);
    BuildPlay(b.engine, control, listen);
    Canvas& loading = ui::MakeCanvas(b.engine, "LoadingScreen", kLoadingOrder);
    // The control passes this panel to the scene start separately from the other screens, and it
    // is hidden with them once the start screen shows.
    control._Loading = &gamekit::MakeLoadingPanel(loading.object(), "Loading",
                                                  SpriteFactory::MakeIcon(Icon::Music, 120));
}

// A trophy: the challenge is won round by round.
void Glyph(GlyphPen& g) {
    g.StampAt(SpriteFactory::MakeIcon(Icon::Trophy, g.g), g.c);
}

// Stars: any right answer, one answered in its first 10 s, then about two quick ones.
const gamekit::GameRegistration musicChallenge{{.kind = 1,
                                                .order = 3,
                                                .title = "Music Challenge",
                                                .glyph = Glyph,
                                                .stars = {5, 100, 300},
                                                .songsRequired = 20},
                                               BuildMusicChallenge};

}  // namespace
