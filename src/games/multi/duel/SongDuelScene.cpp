// Scene "Game_Multi_0": the song duel for two players on one screen. Portrait, 1080 x 1920
// reference units, split into two halves of 1080 x 960: player id 0 (PLAYER 1) has the near,
// bottom half; player id 1 (PLAYER 2) the far, top half, turned 180 degrees so each reads
// their own panel from their end of the phone. Every screen (ready, play, the back controls)
// is built from the same two halves.
//
// The halves differ by more than their colour: their place, the "PLAYER 1" / "PLAYER 2"
// badges, and the score marks (circles for player 1, stars for player 2). The overlay stays
// clear, so each half has its own small back control; the back key leaves too.
#include <array>
#include <string>

#include "core/ScreenLook.h"
#include "games/common/GameRegistration.h"
#include "games/common/Leave.h"
#include "games/common/Screens.h"
#include "games/common/SongOptionsView.h"
#include "games/multi/duel/MultiSong_Control.h"
#include "games/multi/duel/MultiSong_Player.h"
#include "platform/gfx/SpriteFactory.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Palette.h"
#include "platform/ui/UiBuild.h"

namespace {

using namespace eng;
namespace pal = eng::palette;
using look::Decor;
using look::Text;

// The winning score: one mark per point. 5 keeps a game to 5 to 9 rounds, a few minutes.
constexpr int kScoreMarks = 5;
// Options per panel: four names fit one half at a size a thumb hits without looking twice.
constexpr int kOptions = 4;
// The two theme colours: pink and sky blue stay apart for every common colour blindness by
// their lightness too, and the halves differ by place, badge and mark shape as well.
constexpr std::array<Color, 2> kTheme{Color::RGB(0xff4f9a), Color::RGB(0x3cc4ff)};
const std::array<std::string, 2> kPlayerName{"PLAYER 1", "PLAYER 2"};
// The keys of a desktop: player 1 the digits 1-4 and Space, player 2 the digits 7-0 and Enter,
// two blocks far apart on one keyboard.
const std::array<std::array<std::string, kOptions>, 2> kOptionKeys{
    {{"Digit1", "Digit2", "Digit3", "Digit4"}, {"Digit7", "Digit8", "Digit9", "Digit0"}}};
const std::array<std::array<std::string, kOptions>, 2> kOptionKeyCaps{
    {{"1", "2", "3", "4"}, {"7", "8", "9", "0"}}};
const std::array<std::string, 2> kReadyKey{"Space", "Return"};
const std::array<std::string, 2> kReadyKeyCap{"SPACE", "ENTER"};

constexpr Vec2 kHalf{1080, 960};
constexpr float kMarkSize = 62, kMarkStep = 78;
constexpr float kBackSize = 96;
// The options fill the half below its header row; the last pill ends 140 units above the
// player's edge, clear of the back control in the corner.
constexpr float kOptionsTop = 220, kOptionsStep = 155;
constexpr Vec2 kOptionSize{920, 135};
constexpr float kCountdownSize = 360;

constexpr int kBackdropOrder = 0, kScreenOrder = 1, kBackOrder = 2, kLoadingOrder = 3;

Object& Screen(Engine& engine, std::string name) {
    Object& o = ui::MakeCanvas(engine, std::move(name), kScreenOrder).object();
    o.SetActive(false);
    return o;
}

// Player `id`'s half of a screen: the bottom one upright, the top one turned round.
RectTransform& Half(ui::Parent screen, const std::string& name, int id) {
    RectTransform& half = ui::MakeRect(
        screen, name + std::to_string(id),
        id == 0 ? ui::Place::Stretch({0, 0}, {1, 0.5f}) : ui::Place::Stretch({0, 0.5f}, {1, 1}));
    if (id == 1) half.object().localRotation = 180;
    return half;
}

// Shows the keys on the panels while the device has no touch screen: the option badges read
// the keys instead of A to D, and the key captions show.
class KeyHints : public Component {
public:
    struct Swap {
        TextLabel* label;
        std::string touch, keys;
    };
    std::vector<Swap> swaps;
    std::vector<Object*> keyOnly;

    void OnUpdate() override {
        const bool keys = !engine().input().touchScreen();
        if (keys == shownKeys_) return;
        shownKeys_ = keys;
        for (Swap& s : swaps) s.label->text = keys ? s.keys : s.touch;
        for (Object* o : keyOnly) o->SetActive(keys);
    }

private:
    int shownKeys_ = -1;
};

TextLabel& KeyCaption(ui::Parent parent, KeyHints& hints, const std::string& name,
                      const std::string& text, const ui::Place& place) {
    TextLabel& caption = Text(parent, name, text, 34, pal::kLavender, place);
    hints.keyOnly.push_back(&caption.object());
    return caption;
}

void BuildBackdrop(Engine& engine) {
    Object& canvas = ui::MakeCanvas(engine, "SongDuelCanvas", kBackdropOrder).object();
    look::GradientFill(canvas, "Background").raycastTarget = false;
    for (int id = 0; id < 2; ++id) {
        RectTransform& half = Half(canvas, "BackdropHalf", id);
        look::Glow(half, "Glow", {1300, 900}, {0, 80}, {0.5f, 0},
                   kTheme[size_t(id)].WithAlpha(0.22f));
        // The half's edge along the middle line, in its player's colour.
        Decor(half, "Edge", ui::Place::At({0.5f, 1}, {1080, 8}, {0, 0}),
              kTheme[size_t(id)].WithAlpha(0.8f), nullptr);
    }
    Image& vs = Decor(canvas, "VsBadge", ui::Place::Centre({132, 132}), pal::kPanelTop,
                      SpriteFactory::Circle(132));
    Decor(vs, "VsRing", ui::Place::Fill(), pal::kPanelBorder, SpriteFactory::Ring(132, 6));
    Text(vs, "VsText", "VS", 52, pal::kTitle, ui::Place::Fill(), true);
}

// The badge naming the half's player, in its colour.
Image& PlayerBadge(ui::Parent half, int id) {
    Image& badge = Decor(half, "PlayerBadge", ui::Place::At({0, 1}, {300, 84}, {40, -36}),
                         kTheme[size_t(id)], SpriteFactory::Pill(300, 84));
    Text(badge, "PlayerName", kPlayerName[size_t(id)], 44, Color::RGB(0x1a0b2a), ui::Place::Fill(),
         true);
    return badge;
}

PictureRef MarkPicture(int id, bool filled) {
    const int s = int(kMarkSize);
    if (id == 0) return filled ? SpriteFactory::Circle(s) : SpriteFactory::Ring(s, 6);
    return SpriteFactory::Star(s, 5, 0.45f, Color::White(), filled ? 0 : 6);
}

void BuildReadyHalf(Object& pre, MultiSong_Control& control, KeyHints& hints, int id) {
    const size_t i = size_t(id);
    RectTransform& half = Half(pre, "ReadyHalf", id);
    PlayerBadge(half, id);
    Text(half, "DuelTitle", "SONG DUEL", 70, pal::kTitle,
         ui::Place::At({0.5f, 1}, {900, 100}, {0, -150}), true);
    Text(half, "DuelRules",
         "Name the song before your rival.\nA wrong answer scores for them. First to " +
             std::to_string(kScoreMarks) + " wins!",
         36, pal::kText, ui::Place::At({0.5f, 1}, {960, 130}, {0, -255}));

    Button& ready = ui::MakeButton(half, "ReadyButton" + std::to_string(id),
                                   ui::Place::Centre({300, 300}, {0, -70}), kTheme[i],
                                   SpriteFactory::Circle(300));
    ready.onClick.Add([&control, id] { control.ClickPreReady(id); });
    Decor(ready, "ReadyRing", ui::Place::Centre({340, 340}), kTheme[i].WithAlpha(0.45f),
          SpriteFactory::Ring(340, 8));

    RectTransform& notReady =
        ui::MakeRect(ready, "NotReady" + std::to_string(id), ui::Place::Fill());
    Decor(notReady, "Glyph", ui::Place::Centre({130, 130}, {10, 0}), Color::White(),
          SpriteFactory::MakeIcon(Icon::Play, 130));
    Text(notReady, "Caption", "TAP WHEN READY", 46, pal::kText,
         ui::Place::At({0.5f, 0}, {700, 70}, {0, -110}), true);
    ScaleTo(notReady.object(), 1.06f, 0.7f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    control._PNot[i] = &notReady.object();

    RectTransform& isReady = ui::MakeRect(ready, "Ready" + std::to_string(id), ui::Place::Fill());
    Decor(isReady, "Glyph", ui::Place::Centre({150, 150}), Color::White(),
          SpriteFactory::Check(150));
    Text(isReady, "Caption", "READY!", 56, pal::kRight,
         ui::Place::At({0.5f, 0}, {700, 70}, {0, -110}), true);
    Text(isReady, "Waiting", "waiting for the other player", 34, pal::kLavender,
         ui::Place::At({0.5f, 0}, {700, 50}, {0, -170}));
    isReady.object().SetActive(false);
    control._PReady[i] = &isReady.object();

    KeyCaption(half, hints, "ReadyKey" + std::to_string(id), "or press " + kReadyKeyCap[i],
               ui::Place::At({0.5f, 0}, {600, 50}, {0, 30}));
}

void BuildPregame(Engine& engine, MultiSong_Control& control, KeyHints& hints) {
    Object& pre = Screen(engine, "Pregame");
    control._Pregame = &pre;
    for (int id = 0; id < 2; ++id) BuildReadyHalf(pre, control, hints, id);
}

void BuildScoreMarks(ui::Parent header, MultiSong_Player& player, int id) {
    for (int k = 0; k < kScoreMarks; ++k) {
        const Vec2 pos{-40 - float(kScoreMarks - 1 - k) * kMarkStep, -47};
        const ui::Place at = ui::Place::At({1, 1}, {kMarkSize, kMarkSize}, pos);
        Image& slot = Decor(header, "MarkSlot" + std::to_string(k), at,
                            kTheme[size_t(id)].WithAlpha(0.45f), MarkPicture(id, false));
        player._AllMyColoredImage.push_back(&slot);
        Image& mark = Decor(header, "ScoreMark" + std::to_string(k), at, Color::White(),
                            MarkPicture(id, true));
        mark.object().SetActive(false);
        player._AllMyColoredImage.push_back(&mark);
        player._MyScoreDisplay.push_back(&mark.object());
    }
}

void BuildCountdown(ui::Parent panel, MultiSong_Player& player) {
    Object& ctn = look::Container(panel, "CTNPreparing");
    player._CTNPreparing = &ctn;
    Text(ctn, "GetReady", "GET READY", 54, pal::kTitle,
         ui::Place::At({0.5f, 1}, {900, 80}, {0, -190}), true);
    const Vec2 at{0, -40};
    Decor(ctn, "CountdownTrack", ui::Place::Centre({kCountdownSize, kCountdownSize}, at),
          pal::kLavender.WithAlpha(0.18f), SpriteFactory::Ring(int(kCountdownSize), 26));
    Image& fill =
        Decor(ctn, "CountdownFill", ui::Place::Centre({kCountdownSize, kCountdownSize}, at),
              Color::White(), SpriteFactory::Ring(int(kCountdownSize), 26));
    fill.type = ImageType::Filled;
    fill.fillMethod = FillMethod::Radial360;
    player._CDFill = &fill;
    player._AllMyColoredImage.push_back(&fill);
    player._CDText = &Text(ctn, "CountdownText", "3", 170, Color::White(),
                           ui::Place::Centre({300, 220}, at), true);
}

void BuildQuiz(ui::Parent panel, MultiSong_Player& player, KeyHints& hints, int id) {
    const size_t i = size_t(id);
    Object& quiz = look::Container(panel, "CTNQuiz");
    player._CTNQuiz = &quiz;
    Text(quiz, "QuestionText", "WHICH SONG IS PLAYING?", 48, pal::kTitle,
         ui::Place::At({0.5f, 1}, {900, 70}, {0, -135}), true);

    SongOptionsLayout layout;
    layout.count = kOptions;
    layout.top = kOptionsTop;
    layout.step = kOptionsStep;
    layout.size = kOptionSize;
    layout.prefix = "P" + std::to_string(id);
    const SongOptionPills pills = MakeSongOptionPills(quiz, layout);
    for (int k = 0; k < kOptions; ++k) {
        const size_t ki = size_t(k);
        // The first touch-down decides the round, not the release.
        pills.buttons[ki]->fireOnPress = true;
        pills.buttons[ki]->onClick.Add([&player, k] { player.UserAnswer(k); });
        player._OButtons.push_back(&pills.buttons[ki]->object());
        player._ONames.push_back(pills.names[ki]);
        player._OCrorrect.push_back(pills.right[ki]);
        player._OWrong.push_back(pills.wrong[ki]);
        // The letter badge in the player's colour: A to D on a touch screen, the keys elsewhere.
        if (Image* badge = pills.letters[ki]->object().parent()->get<Image>())
            player._AllMyColoredImage.push_back(badge);
        hints.swaps.push_back(
            {pills.letters[ki], std::string(1, char('A' + k)), kOptionKeyCaps[i][ki]});
    }
    player._OptionKeys.assign(kOptionKeys[i].begin(), kOptionKeys[i].end());

    // The cover over the options once the opponent has answered: it takes the taps too.
    const float coverTop = kOptionsTop - 20;
    Image& lock = ui::MakePanel(
        quiz, "AnswerLock",
        ui::Place::Stretch({0, 0}, {1, 1}, {-60, -coverTop - 40}, {0, -coverTop / 2 + 20}),
        pal::kVeil, nullptr);
    Decor(lock, "LockGlyph", ui::Place::Centre({130, 130}, {0, 50}), pal::kLavender,
          SpriteFactory::MakeIcon(Icon::Lock, 130));
    Text(lock, "LockText", "TOO LATE!", 64, pal::kText, ui::Place::Centre({800, 90}, {0, -70}),
         true);
    lock.object().SetActive(false);
    player._AnswerableLock = &lock.object();
}

void BuildWon(ui::Parent panel, MultiSong_Control& control, MultiSong_Player& player,
              KeyHints& hints, int id) {
    Object& won = look::Container(panel, "CTNWon");
    player._CTNWon = &won;
    look::Glow(won, "WinGlow", {900, 900}, {0, -20}, {0.5f, 0.5f}, pal::kGold.WithAlpha(0.3f));
    Image& trophy = Decor(won, "Trophy", ui::Place::Centre({220, 220}, {0, 130}), pal::kGold,
                          SpriteFactory::MakeIcon(Icon::Trophy, 220));
    ScaleTo(trophy.object(), 1.08f, 0.6f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    Text(won, "WinText", "YOU WIN!", 120, pal::kGold, ui::Place::Centre({900, 150}, {0, -50}),
         true);
    Button& again = look::Pill(won, "NewGameButton" + std::to_string(id),
                               ui::Place::Centre({560, 140}, {0, -230}), true, "NEW GAME", 56);
    again.onClick.Add([&control] { control.LetStartANewGame(); });
    KeyCaption(won, hints, "NewGameKey" + std::to_string(id),
               "or press " + kReadyKeyCap[size_t(id)], ui::Place::Centre({600, 50}, {0, -330}));
}

// The final score on the loser's half, theirs first, as the note shows.
class FinalScore : public Component {
public:
    MultiSong_Control* control = nullptr;
    TextLabel* label = nullptr;
    int id = 0;

    void OnEnable() override {
        if (!label || !control) return;
        label->text = std::to_string(control->_PScores[size_t(id)]) + " : " +
                      std::to_string(control->_PScores[size_t(1 - id)]);
    }
};

// The loser's half once their panel is gone: who won, the score and a way into the next game.
void BuildLoserNote(ui::Parent half, MultiSong_Control& control, KeyHints& hints, int id) {
    RectTransform& note = ui::MakeRect(half, "LoserNote" + std::to_string(id), ui::Place::Fill());
    PlayerBadge(note, id);
    Text(note, "LoserText", kPlayerName[size_t(1 - id)] + " WINS", 84, kTheme[size_t(1 - id)],
         ui::Place::Centre({960, 120}, {0, 130}), true);
    auto& score = note.object().add<FinalScore>();
    score.control = &control;
    score.id = id;
    score.label = &Text(note, "FinalScore" + std::to_string(id), "", 64, pal::kText,
                        ui::Place::Centre({600, 90}, {0, 10}), true);
    Text(note, "LoserHint", "Better luck in the rematch!", 40, pal::kLavender,
         ui::Place::Centre({900, 60}, {0, -60}));
    Button& again = look::Pill(note, "RematchButton" + std::to_string(id),
                               ui::Place::Centre({560, 140}, {0, -190}), true, "NEW GAME", 56);
    again.onClick.Add([&control] { control.LetStartANewGame(); });
    KeyCaption(note, hints, "RematchKey" + std::to_string(id),
               "or press " + kReadyKeyCap[size_t(id)], ui::Place::Centre({600, 50}, {0, -290}));
    note.object().SetActive(false);
    control._LoserNotes[size_t(id)] = &note.object();
}

void BuildPlayHalf(Object& play, MultiSong_Control& control, KeyHints& hints, int id) {
    RectTransform& half = Half(play, "PlayHalf", id);
    RectTransform& panel = ui::MakeRect(half, "Player" + std::to_string(id), ui::Place::Fill());
    auto& player = panel.object().add<MultiSong_Player>();
    player._CONTROL = &control;
    player.myThemeColor = kTheme[size_t(id)];
    control._PLAYERs[size_t(id)] = &player;

    player._AllMyColoredImage.push_back(&PlayerBadge(panel, id));
    BuildScoreMarks(panel, player, id);
    BuildCountdown(panel, player);
    BuildQuiz(panel, player, hints, id);
    BuildWon(panel, control, player, hints, id);
    BuildLoserNote(half, control, hints, id);
}

void BuildPlay(Engine& engine, MultiSong_Control& control, KeyHints& hints) {
    Object& play = Screen(engine, "PlayUI");
    control._PlayUI = &play;
    for (int id = 0; id < 2; ++id) BuildPlayHalf(play, control, hints, id);
}

// A small back control in the outer corner of each half, over every screen.
void BuildBackControls(Engine& engine) {
    Object& canvas = ui::MakeCanvas(engine, "BackControls", kBackOrder).object();
    for (int id = 0; id < 2; ++id) {
        RectTransform& half = Half(canvas, "BackHalf", id);
        Button& back = look::RoundButton(half, "BackButton" + std::to_string(id),
                                         ui::Place::At({0, 0}, {kBackSize, kBackSize}, {24, 24}),
                                         SpriteFactory::MakeIcon(Icon::Back, 48));
        back.onClick.Add([] { gamekit::LeaveToGroupHome(); });
    }
}

void BuildSongDuel(SceneBuilder& b) {
    Object& root = b.root("Control");
    auto& control = root.add<MultiSong_Control>();
    control._ReadyKeys = kReadyKey;
    auto& hints = root.add<KeyHints>();
    BuildBackdrop(b.engine);
    BuildPregame(b.engine, control, hints);
    BuildPlay(b.engine, control, hints);
    BuildBackControls(b.engine);
    // The loading view's canvas stays shown; the controller shows and hides the view on it.
    Canvas& loading = ui::MakeCanvas(b.engine, "LoadingScreen", kLoadingOrder);
    control._Loading = &gamekit::MakeLoadingPanel(loading.object(), "Loading",
                                                  SpriteFactory::MakeIcon(Icon::Music, 120));
}

void Glyph(GlyphPen& g) {  // two notes, one for each player
    g.StampAt(SpriteFactory::MakeIcon(Icon::Music, int(g.g * 0.7f)), g.at(36, 44));
    g.StampAt(SpriteFactory::MakeIcon(Icon::Music, int(g.g * 0.7f)), g.at(64, 58), g.soft);
}

// No stars and no song count: a duel has no game-over panel, and the group home starts it
// whatever the library holds.
const gamekit::GameRegistration songDuel{
    {.kind = 3, .order = 0, .title = "Song Duel", .glyph = Glyph}, BuildSongDuel};

}  // namespace
