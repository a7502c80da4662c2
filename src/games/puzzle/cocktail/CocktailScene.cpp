// Scene "Game_Art_4": the cocktail's screens (loading, start, play, round result), its eight
// options, the status controls and the hearts. Portrait, 1080 x 1920 reference units; the
// overlay's header band (190 units, its back button on the left and the running score in the
// middle) spans the top, and the hearts sit at its right end.
#include <cmath>
#include <string>

#include "core/ScreenLook.h"
#include "games/common/GameRegistration.h"
#include "games/common/Leave.h"
#include "games/common/Screens.h"
#include "games/puzzle/cocktail/CocktailArt.h"
#include "games/puzzle/cocktail/GameCocktail_Control.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/gfx/SpriteFactory.h"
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
using Control = GameCocktail_Control;

// Eight options: every group that passes its songs check (10) fills them, and eight rows fit
// under the mix card with room for the status control.
constexpr int kOptions = 8;
constexpr Vec2 kRowSize{940, 100};
// With 114 from row to row and rows 100 high, the gaps are 14. The eighth row starts at 640 + 7 *
// 114 = 1438 and ends at 1538, so more rows or a larger step would run into the hint and the
// status button below.
constexpr float kFirstRowTop = 640;  // from the top of the screen
constexpr float kRowStep = 114;
constexpr float kRing = 70;  // the option's circle; its mark is 0.56 of it

// The idle, marked, in-the-mix and not-in-the-mix colours of an option.
constexpr Color kIdle = Color::RGB(0xa995c6);
constexpr Color kMarked = Color::RGB(0xff4f9a);
constexpr Color kInMix = Color::RGB(0x3ccf8e);
constexpr Color kNotInMix = Color::RGB(0xd0607a);
// The three songs' colours in the glass.
constexpr Color kDrinks[3] = {Color::RGB(0xff6fae), Color::RGB(0xffc84a), Color::RGB(0x58c6f2)};

// Higher numbers lie on top: the result covers the play screen, and the loading view covers
// everything.
constexpr int kBackdropOrder = 0, kScreenOrder = 1, kResultOrder = 2, kLoadingOrder = 3;

// Screens start hidden because all of them are built at once; the controller gets a pointer to
// each and has to activate the one it wants.
Object& Screen(Engine& engine, std::string name, int sortOrder = kScreenOrder) {
    Object& o = ui::MakeCanvas(engine, std::move(name), sortOrder).object();
    o.SetActive(false);
    return o;
}

// The glass: the drink swirls through the three songs' colours and bubbles rise while the mix
// plays; during the check it takes the colour of the song heard alone.
class MixLook : public Component {
public:
    Control* control = nullptr;
    Image* drink = nullptr;
    std::vector<RectTransform*> bubbles;
    TextLabel* counter = nullptr;
    static constexpr float kBubbleRise = 120;

    // Reads the controller afresh at each update and changes nothing in it. The pointers are used
    // without a check, so control, drink and counter must be set before the first update.
    void OnUpdate() override {
        const float t = float(engine().time());
        bool playing = false;
        // One playing song is enough to count as playing, and empty player slots are skipped.
        for (AudioPlayer* p : control->mPlayers) playing = playing || (p && p->IsPlaying());
        // Eases level_ towards 1 while music plays and towards 0 in silence, closing about a tenth
        // of the gap per frame at 60 frames a second. The cap at 1 keeps a frame longer than 1/6 s
        // from overshooting.
        level_ += ((playing ? 1.0f : 0.0f) - level_) * std::min(1.0f, engine().deltaTime() * 6);
        // Each colour blends into the next over 1.25 s, and the three take 3.75 s. The whole part
        // of phase picks the pair and the fraction the blend: phase 4.5 is halfway from colour 1
        // to colour 2.
        const float phase = t * 0.8f;
        const int from = int(phase) % 3;
        const Color swirl =
            TweenLerp(kDrinks[from], kDrinks[(from + 1) % 3], phase - std::floor(phase));
        // In silence the drink still takes 35 percent of the swirl over a dull violet, so it fades
        // back without losing its colour; at full level it is the swirl alone.
        drink->color = TweenLerp(Color::RGB(0x5b3a85), swirl, 0.35f + 0.65f * level_);
        for (size_t i = 0; i < bubbles.size(); ++i) {
            // How far bubble i has risen, from 0 to 1 in about 1.7 s and then again from the
            // bottom. The 0.37 step spreads the six starts to 0, 0.37, 0.74, 0.11, 0.48 and 0.85,
            // so they don't rise in a row.
            const float u = std::fmod(t * 0.6f + float(i) * 0.37f, 1.0f);
            bubbles[i]->SetAnchoredPosition(
                {float(int(i % 3) - 1) * 34 + 8 * std::sin(t * 3 + float(i)),
                 -20 + kBubbleRise * u});
            // A bubble shrinks to nothing by the top, which hides its jump back down, and a level
            // of 0 hides them all when the music stops.
            bubbles[i]->object().localScale = Vec2{1, 1} * (level_ * (1 - u));
        }
        const int marked = int(control->pickedByUser.size());
        if (marked != shownMarked_) {
            shownMarked_ = marked;
            counter->text = "marked " + std::to_string(marked) + " / 3";
        }
    }

private:
    float level_ = 0;
    // No real count is -1, so the first update writes the label even when nothing is marked.
    int shownMarked_ = -1;
};

// The option under the check stands out a little, and the hint says what the check does.
class CheckLook : public Component {
public:
    Control* control = nullptr;
    TextLabel* hint = nullptr;
    void OnUpdate() override {
        hint->text = control->checking() ? "Each song of the mix now plays alone"
                                         : "Tap a name to mark it, tap again to unmark";
        // Every row's scale is written at each update, so any other scaling of a row would be
        // overwritten here. When checkingOption() matches no row index, all rows stay at 1.
        for (size_t k = 0; k < control->_OptionRows.size(); ++k) {
            const float s = int(k) == control->checkingOption() ? 1.04f : 1.0f;
            control->_OptionRows[k]->localScale = {s, s};
        }
    }
};

// The result card's button says where it leads: the next round, or the score.
class ResultLook : public Component {
public:
    Control* control = nullptr;
    TextLabel* next = nullptr;
    TextLabel* hearts = nullptr;
    void OnUpdate() override {
        // Testing for 0 or less means that a count below zero also reads as the end of the game,
        // never as a negative number of hearts.
        const bool over = control->myLIVES <= 0;
        next->text = over ? "SEE MY SCORE" : "NEXT ROUND";
        hearts->text = over ? "no hearts left"
                            : std::to_string(control->myLIVES) +
                                  (control->myLIVES == 1 ? " heart left" : " hearts left");
    }
};

void BuildBackground(Object& canvas) {
    // The fill spans the whole canvas, so it is taken out of hit testing and cannot catch taps.
    look::GradientFill(canvas, "Background").raycastTarget = false;
    look::Glow(canvas, "GlowTop", {1100, 1100}, {-60, -300}, {1, 1}, pal::kPink.WithAlpha(0.2f));
    look::Glow(canvas, "GlowBottom", {1200, 1200}, {60, 220}, {0, 0}, pal::kGlow);
}

// Puts the drink below the glass, so the outline stays visible over the tinted liquid. size should
// repeat the size in place, because the pictures are drawn at that many pixels and then stretched
// to fill the rectangle. Callers find the liquid by the name "Drink".
Object& Glass(ui::Parent parent, std::string name, const ui::Place& place, Vec2 size) {
    RectTransform& glass = ui::MakeRect(parent, std::move(name), place);
    Decor(glass, "Drink", ui::Place::Fill(), kDrinks[0],
          cocktail::DrinkPicture(int(size.x), int(size.y)));
    Decor(glass, "Glass", ui::Place::Fill(), Color::White(),
          cocktail::GlassPicture(int(size.x), int(size.y)));
    return glass.object();
}

void BuildPregame(Engine& engine, Control& control) {
    Object& pre = Screen(engine, "Pregame");
    control._Pregame = &pre;
    gamekit::PregameLook lookOf;
    lookOf.title = "COCKTAIL";
    lookOf.hint =
        "Three songs play at once. Mark the three you hear.\nEach wrong mark costs a "
        "heart; five hearts a game.";
    gamekit::PregamePanel panel = gamekit::MakePregamePanel(pre, "PregamePanel", lookOf);
    // The handler keeps a reference to the controller, as do the others in this scene, so the
    // controller must outlive the buttons.
    panel.start->onClick.Add([&control] { control.MakeANewGame(); });
    Object& glass =
        Glass(pre, "PregameGlass", ui::Place::Centre({360, 420}, {0, -560}), {360, 420});
    glass.FindDeep("Drink")->get<Image>()->color = kDrinks[0];
    ScaleTo(glass, 1.05f, 1.2f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    Button& back =
        look::RoundButton(pre, "PregameBackButton", ui::Place::At({0, 1}, {120, 120}, {36, -40}),
                          SpriteFactory::MakeIcon(Icon::Back, 60));
    back.onClick.Add([] { gamekit::LeaveToGroupHome(); });
}

void BuildMixCard(Object& play, Control& control) {
    Image& card = ui::MakePanel(play, "MixCard", ui::Place::At({0.5f, 1}, {960, 400}, {0, -210}),
                                Color::White(), look::CardPicture(960, 400, 44, 0.6f));
    card.raycastTarget = false;
    Object& glass = Glass(card, "MixGlass",
                          ui::Place::At({0, 0.5f}, {240, 300}, {40, 0}, {0, 0.5f}), {240, 300});
    auto& mix = card.object().add<MixLook>();
    mix.control = &control;
    mix.drink = glass.FindDeep("Drink")->get<Image>();
    // Created after the drink and the glass, so the bubbles are drawn over both. MixLook moves
    // them in three columns, which gives two bubbles to each column here.
    RectTransform& fizz =
        ui::MakeRect(glass, "Bubbles", ui::Place::At({0.5f, 0.5f}, {10, 10}, {0, 20}));
    for (int i = 0; i < 6; ++i) {
        Image& b = Decor(fizz, "Bubble" + std::to_string(i), ui::Place::Centre({26, 26}),
                         Color::White().WithAlpha(0.8f), SpriteFactory::Circle(26));
        mix.bubbles.push_back(b.object().get<RectTransform>());
    }
    // The text box is 620 wide and ends 40 from the card's right edge, so it starts at 300 of 960,
    // 20 clear of the glass that ends at 280.
    Text(card, "MixTitle", "WHICH 3 SONGS ARE IN THE MIX?", 52, pal::kTitle,
         ui::Place::At({1, 0.5f}, {620, 180}, {-40, 50}, {1, 0.5f}), true);
    mix.counter = &look::Line(card, "MarkedCount", "marked 0 / 3", 42, pal::kSoftPink,
                              ui::Place::At({1, 0.5f}, {620, 70}, {-40, -90}, {1, 0.5f}), true);
}

// Builds the rows and fills the controller's lists in step: entry k of _OptionRows, _DecorLines,
// _DecorCirlce, _TickDot and _OptionSongNames belongs to the same row. An added part must be
// pushed once per row to keep the indexes matched.
void BuildOptions(Object& play, Control& control) {
    PanelStyle row;
    row.radius = kRowSize.y * 0.5f;
    row.fill = pal::kSecondaryTop;
    row.fillBottom = pal::kSecondaryBottom;
    PanelStyle edge;
    edge.radius = kRowSize.y * 0.5f;
    // A clear middle and a white border let the image's tint colour the outline alone, while the
    // button's own fill shows through.
    edge.fill = Color::Clear();
    edge.border = Color::White();
    edge.borderWidth = 5;
    for (int k = 0; k < kOptions; ++k) {
        const std::string n = std::to_string(k);
        Button& option = ui::MakeButton(
            play, "CocktailOption" + n,
            ui::Place::At({0.5f, 1}, kRowSize, {0, -kFirstRowTop - float(k) * kRowStep}),
            Color::White(), SpriteFactory::Panel(int(kRowSize.x), int(kRowSize.y), row));
        // k is captured by value, as each handler needs its own row number after the loop has
        // moved on.
        option.onClick.Add([&control, k] { control.UserPickASong(k); });
        control._OptionRows.push_back(&option.object());
        control._DecorLines.push_back(
            &Decor(option, "Lines", ui::Place::Fill(), kIdle,
                   SpriteFactory::Panel(int(kRowSize.x), int(kRowSize.y), edge)));
        Image& ring = Decor(option, "Circle", ui::Place::At({0, 0.5f}, {kRing, kRing}, {24, 0}),
                            kIdle, SpriteFactory::Ring(int(kRing), 6));
        control._DecorCirlce.push_back(&ring);
        // Has no picture yet and starts hidden; it needs one of _iconForTick before it is shown.
        Image& tick = Decor(ring, "TickDot", ui::Place::Centre({kRing * 0.56f, kRing * 0.56f}),
                            kIdle, nullptr);
        tick.object().SetActive(false);
        control._TickDot.push_back(&tick);
        TextLabel& name =
            look::Line(option, "SongName" + n, "", 44, pal::kText,
                       ui::Place::Fill(Padding{130, 40, 8, 8}), false, Align::MiddleLeft);
        control._OptionSongNames.push_back(&name);
    }
    // Cut to whole pixels, 70 * 0.56 = 39.2 becomes 39, to match the size of the mark's rectangle.
    const int tick = int(kRing * 0.56f);
    control._iconForTick = {SpriteFactory::Circle(tick), SpriteFactory::Check(tick),
                            SpriteFactory::Cross(tick)};
    // Position gives these entries their meaning: plain dot, check, cross above, and idle, marked,
    // in the mix, not in the mix here. Reordering either list changes what the controller shows.
    control._backColors = {kIdle, kMarked, kInMix, kNotInMix};
    // The hint label doesn't exist yet; BuildStatusControls sets it on this same component.
    play.add<CheckLook>().control = &control;
}

void BuildStatusControls(Object& play, Control& control) {
    // All three buttons share this one place, so the controller should show only one at a time
    // through _BTNPlay, _BTNSubmit and _BTNChecking.
    const ui::Place place = ui::Place::At({0.5f, 0}, {700, 150}, {0, 110});
    Button& again = look::Pill(play, "PlayMixButton", place, false, "PLAY THE MIX AGAIN", 50);
    again.onClick.Add([&control] { control.CallAllPlayers(true); });
    control._BTNPlay = &again.object();
    Button& submit = look::Pill(play, "SubmitButton", place, true, "CHECK MY 3", 62);
    ScaleTo(submit.object(), 1.05f, 0.5f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    submit.onClick.Add([&control] { control.ClickSubmitPickedSongs(); });
    control._BTNSubmit = &submit.object();
    Button& checking = look::Pill(play, "CheckingButton", place, false, "CHECKING...", 56);
    // This one only reports progress, so it has no handler and takes no presses.
    checking.interactable = false;
    control._BTNChecking = &checking.object();
    // Needs the CheckLook that BuildOptions added to play, so BuildOptions has to run first.
    // CheckLook uses hint unchecked, so it must also be set before the first update.
    play.get<CheckLook>()->hint = &Text(play, "PlayHint", "", 36, pal::kLavender.WithAlpha(0.8f),
                                        ui::Place::At({0.5f, 0}, {960, 60}, {0, 280}));
}

void BuildHearts(Object& play, Control& control) {
    // Five hearts fit the header band right of the overlay's score pill (which ends at 730).
    constexpr float kHeart = 48, kGap = 8;
    for (int i = 0; i < Control::kHearts; ++i) {
        // Counts back from the right edge, so heart 0 is the leftmost. The last one sits at -40
        // and the first at -40 - 4 * 56 = -264; with its width of 48 it starts at 1080 - 312 =
        // 768, clear of the score pill.
        const float x = -40 - float(Control::kHearts - 1 - i) * (kHeart + kGap);
        Decor(play, "HeartSlot" + std::to_string(i),
              ui::Place::At({1, 1}, {kHeart, kHeart}, {x, -67}, {1, 0.5f}),
              pal::kLavender.WithAlpha(0.25f), SpriteFactory::Heart(int(kHeart)));
        Image& heart = Decor(play, "Heart" + std::to_string(i),
                             ui::Place::At({1, 1}, {kHeart, kHeart}, {x, -67}, {1, 0.5f}),
                             pal::kPink, SpriteFactory::Heart(int(kHeart)));
        // Only the bright heart is handed over; the faint slot behind it stays, so a hidden heart
        // still shows as lost.
        control._HeartBOJs.push_back(&heart.object());
    }
}

void BuildPlay(Engine& engine, Control& control) {
    Object& play = Screen(engine, "PlayUI");
    control._PlayUI = &play;
    BuildHearts(play, control);
    BuildMixCard(play, control);
    // Must come before BuildStatusControls, which looks up the component added here.
    BuildOptions(play, control);
    BuildStatusControls(play, control);
}

void BuildResult(Engine& engine, Control& control) {
    Object& result = Screen(engine, "CTNResult", kResultOrder);
    control._CTNResult = &result;
    Image& card = ui::MakePanel(result, "ResultCard", ui::Place::Centre({860, 820}, {0, 80}),
                                Color::White(), look::CardPicture(860, 820, 56, 0.6f));
    card.raycastTarget = false;
    Text(card, "ResultTitle", "ROUND RESULT", 64, pal::kTitle,
         ui::Place::At({0.5f, 1}, {760, 110}, {0, -50}), true);
    // No look component drives this glass, so its drink keeps the first song colour.
    Glass(card, "ResultGlass", ui::Place::At({0.5f, 1}, {170, 210}, {0, -170}), {170, 210});
    control._RS_Found = &look::Line(card, "RS_Found", "", 96, Color::White(),
                                    ui::Place::At({0.5f, 0.5f}, {760, 130}, {0, -80}), true);
    control._RS_Score = &look::Line(card, "RS_Score", "", 64, pal::kGold,
                                    ui::Place::At({0.5f, 0.5f}, {760, 90}, {0, -190}), true);
    auto& lookOf = card.object().add<ResultLook>();
    lookOf.control = &control;
    lookOf.hearts = &look::Line(card, "HeartsLeft", "", 40, pal::kSoftPink,
                                ui::Place::At({0.5f, 0.5f}, {760, 60}, {0, -270}));
    // Placed on the screen and not on the card: the card's lower edge is at 80 - 410 = -330 and
    // the button's top at -440 + 80 = -360, which leaves 30 between them.
    Button& next =
        look::Pill(result, "ResultNextButton", ui::Place::At({0.5f, 0.5f}, {640, 160}, {0, -440}),
                   true, "NEXT ROUND", 60);
    next.onClick.Add([&control] { control.ClickResultNext(); });
    // Set after the button exists, and before ResultLook first updates, since that writes to the
    // label unchecked.
    lookOf.next = look::LabelOf(next);
}

void BuildCocktail(SceneBuilder& b) {
    Object& root = b.root("Control");
    // The controller comes first because every builder below stores its objects in it.
    auto& control = root.add<Control>();
    Canvas& backdrop = ui::MakeCanvas(b.engine, "CocktailCanvas", kBackdropOrder);
    BuildBackground(backdrop.object());
    BuildPregame(b.engine, control);
    BuildPlay(b.engine, control);
    BuildResult(b.engine, control);
    // The loading view's canvas stays shown; the controller shows and hides the view on it.
    Canvas& loading = ui::MakeCanvas(b.engine, "LoadingScreen", kLoadingOrder);
    control._Loading = &gamekit::MakeLoadingPanel(loading.object(), "Loading",
                                                  SpriteFactory::MakeIcon(Icon::Music, 120));
}

void Glyph(GlyphPen& g) {  // a cocktail glass
    const Vec2 bowl[] = {g.at(28, 28), g.at(72, 28), g.at(50, 54)};
    g.p.FillPolygon(bowl, g.ink);
    // The stem starts at 52, just short of the bowl's point at 54, so the two overlap and no gap
    // shows at small sizes.
    g.p.Line(g.at(50, 52), g.at(50, 72), 5 * g.u, g.ink);
    g.p.Line(g.at(38, 74), g.at(62, 74), 5 * g.u, g.ink);
    g.p.FillCircle(g.at(66, 24), 6 * g.u, g.soft);
}

// Stars count points: 10 for a round with all three found.
const gamekit::GameRegistration cocktailGame{{.kind = 1,
                                              .order = 4,
                                              .title = "Cocktail",
                                              .glyph = Glyph,
                                              .stars = {2, 5, 10},
                                              .songsRequired = 10},
                                             BuildCocktail};

}  // namespace
