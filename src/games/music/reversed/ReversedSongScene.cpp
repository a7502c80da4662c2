// Scene "Game_Art_5": the reversed song's screens (loading, start, play) and, on the play
// screen, the countdown area (a record turning backwards while the song plays reversed, the
// round timer), the result area that replaces it after a right answer, and the options.
// Portrait, 1080 x 1920 reference units; the overlay's header band (190 units) spans the top.
#include <string>

#include "core/QuizOptions.h"
#include "core/ScreenLook.h"
#include "core/TimerControl.h"
#include "games/common/GameRegistration.h"
#include "games/common/ScoreBox.h"
#include "games/common/Screens.h"
#include "games/common/SongOptionsView.h"
#include "games/common/StartScreens.h"
#include "games/common/TimedPlay.h"
#include "games/music/reversed/RevSongControl.h"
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

constexpr int kOptions = 4;
// The question card under the header band: tall enough for the record and the timer.
constexpr Vec2 kCardSize{960, 660};
constexpr float kCardTop = -230;
constexpr float kRecordSize = 330;
// One backwards turn of the record: slow enough to read as a record, fast enough to show.
constexpr float kRecordTurnSeconds = 2.4f;
// The record left and the timer right, each with its caption under it.
constexpr float kRecordX = -200, kTimerX = 230;

constexpr int kBackdropOrder = 0, kScreenOrder = 1, kLoadingOrder = 3;

// The record turns backwards only while the song sounds.
class RecordSpin : public Component {
public:
    RevSongControl* control = nullptr;

    void OnUpdate() override {
        const bool playing = control->mPlayers && control->mPlayers->IsPlaying();
        if (playing) object().localRotation += 360.0f * engine().deltaTime() / kRecordTurnSeconds;
    }
};

// The header's score box follows the game's score.
class ScoreFollow : public Component {
public:
    RevSongControl* control = nullptr;
    TextLabel* value = nullptr;

    void OnUpdate() override {
        if (control->_SCORE == shown_) return;
        shown_ = control->_SCORE;
        value->text = std::to_string(shown_);
    }

private:
    int shown_ = -1;
};

Object& Screen(Engine& engine, const std::string& name) {
    Object& o = ui::MakeCanvas(engine, name, kScreenOrder).object();
    o.SetActive(false);
    return o;
}

Image& QuestionCard(Object& parent, const std::string& name) {
    Image& card = ui::MakePanel(parent, name, ui::Place::At({0.5f, 1}, kCardSize, {0, kCardTop}),
                                Color::White(),
                                look::CardPicture(int(kCardSize.x), int(kCardSize.y), 44, 0.6f));
    card.raycastTarget = false;
    return card;
}

void BuildPregame(Engine& engine, RevSongControl& control) {
    gamekit::PregameLook lookOf;
    lookOf.title = "REVERSED SONG";
    lookOf.hint =
        "A song's opening plays backwards: name it before the time runs out.\nEach round is "
        "a second shorter; one miss ends the game.";
    control._Pregame = &gamekit::MakePregameScreen(engine, "Pregame", kScreenOrder, lookOf,
                                                   [&control] { control.MakeANewGame(); });
}

void BuildCountdownArea(Object& play, RevSongControl& control) {
    Object& area = look::Container(play, "CTNTimer", true);
    control._CTNTimer = &area;
    Image& card = QuestionCard(area, "QuestionCard");
    look::Glow(card, "RecordGlow", {620, 620}, {kRecordX, 80}, {0.5f, 0.5f},
               pal::kPink.WithAlpha(0.35f));
    // A record: dark disc, grooves, a pink label with the note.
    Image& record =
        Decor(card, "Record", ui::Place::Centre({kRecordSize, kRecordSize}, {kRecordX, 80}),
              Color::RGB(0x1f0f35), SpriteFactory::Circle(int(kRecordSize)));
    for (int i = 0; i < 3; ++i) {
        const float d = kRecordSize * (0.9f - 0.14f * float(i));
        Decor(record, "Groove" + std::to_string(i), ui::Place::Centre({d, d}),
              pal::kLavender.WithAlpha(0.25f), SpriteFactory::Ring(int(d), 3));
    }
    Image& label = Decor(record, "RecordLabel", ui::Place::Centre({130, 130}), pal::kPink,
                         SpriteFactory::Circle(130));
    // Off centre, so the turning shows.
    Decor(label, "RecordNote", ui::Place::Centre({70, 70}, {0, 18}), Color::White(),
          SpriteFactory::MakeIcon(Icon::Music, 70));
    record.object().add<RecordSpin>().control = &control;
    look::Line(card, "BackwardsCaption", "PLAYING BACKWARDS", 34, pal::kSoftPink,
               ui::Place::Centre({440, 50}, {kRecordX, -120}), true);
    Text(card, "QuestionText", "WHICH SONG IS IT?", 58, pal::kTitle,
         ui::Place::At({0.5f, 0}, {900, 90}, {0, 30}), true);

    control._TIMER = &gamekit::MakeTimerBadge(card, ui::Place::Centre({260, 260}, {kTimerX, 80}),
                                              control.object());
    look::Line(card, "TimerCaption", "TIME LEFT", 34, pal::kLavender,
               ui::Place::Centre({300, 50}, {kTimerX, -120}), true);
}

void BuildResultArea(Object& play, RevSongControl& control) {
    Object& area = look::Container(play, "CTNScore");
    control._CTNScore = &area;
    Image& card = QuestionCard(area, "ResultCard");
    look::Glow(card, "ResultGlow", {760, 520}, {0, 60}, {0.5f, 0.5f}, pal::kPink.WithAlpha(0.3f));
    Image& badge = Decor(card, "ResultBadge", ui::Place::At({0.5f, 1}, {150, 150}, {0, -50}),
                         pal::kPink, SpriteFactory::Circle(150));
    Decor(badge, "ResultCheck", ui::Place::Centre({90, 90}), Color::White(),
          SpriteFactory::Check(90));
    control._TXTRoundNumber = &look::Line(card, "TXTRoundNumber", "", 66, pal::kTitle,
                                          ui::Place::At({0.5f, 1}, {900, 100}, {0, -220}), true);
    control._TxtRoundScore = &look::Line(card, "TxtRoundScore", "", 52, Color::White(),
                                         ui::Place::At({0.5f, 0}, {900, 80}, {0, 190}), true);
    control._TxtRoundBonus = &look::Line(card, "TxtRoundBonus", "", 52, pal::kSoftPink,
                                         ui::Place::At({0.5f, 0}, {900, 80}, {0, 90}), true);
}

void BuildPlay(Engine& engine, RevSongControl& control) {
    Object& play = Screen(engine, "PlayUI");
    control._PlayUI = &play;
    BuildCountdownArea(play, control);
    BuildResultArea(play, control);
    SongOptionsLayout layout;
    layout.count = kOptions;
    layout.top = 960;
    control._OptionsManager = &MakeSongOptions(play, layout);

    const ScoreBox box = MakeScoreBox(play, "SCORE");
    auto& follow = box.box->add<ScoreFollow>();
    follow.control = &control;
    follow.value = box.value;
}

void BuildReversedSong(SceneBuilder& b) {
    Object& root = b.root("Control");
    auto& control = root.add<RevSongControl>();
    Canvas& backdrop = ui::MakeCanvas(b.engine, "ReversedSongCanvas", kBackdropOrder);
    look::GradientFill(backdrop.object(), "Background").raycastTarget = false;
    look::Glow(backdrop.object(), "GlowTop", {1100, 1100}, {60, -300}, {0, 1},
               pal::kPink.WithAlpha(0.2f));
    BuildPregame(b.engine, control);
    BuildPlay(b.engine, control);
    Canvas& loading = ui::MakeCanvas(b.engine, "LoadingScreen", kLoadingOrder);
    control._Loading = &gamekit::MakeLoadingPanel(loading.object(), "Loading",
                                                  SpriteFactory::MakeIcon(Icon::Replay, 120));
}

// A note with an arrow turning back under it.
void Glyph(GlyphPen& g) {
    g.p.Ring(g.c, 28 * g.u, 6 * g.u, g.ink);
    g.p.FillCircle(g.c + Vec2{-6 * g.u, 8 * g.u}, 9 * g.u, g.ink);
    g.p.Line(g.c + Vec2{3 * g.u, 8 * g.u}, g.c + Vec2{3 * g.u, -16 * g.u}, 4 * g.u, g.ink);
    g.p.Line(g.c + Vec2{3 * g.u, -16 * g.u}, g.c + Vec2{13 * g.u, -10 * g.u}, 4 * g.u, g.ink);
}

// Stars: a first right round, then a run of about four, then a long run.
const gamekit::GameRegistration reversedSong{{.kind = 1,
                                              .order = 5,
                                              .title = "Reversed Song",
                                              .glyph = Glyph,
                                              .stars = {10, 500, 3000},
                                              .songsRequired = 10},
                                             BuildReversedSong};

}  // namespace
