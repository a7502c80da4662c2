// The music quiz scene ("Game_Art_0"): loading, start, play and result screens, the row
// template of the result list, the wiring of the options, the timer and the buttons, and the
// game's roster row.
// Portrait, 1080 x 1920 reference units, in the purple and pink of the home screens. The
// overlay's header band (190 units, its back button on the left) spans the top; the play
// screen puts its score pill and timer in the rest of that band.
#include <cmath>
#include <string>

#include "core/QuizOptions.h"
#include "core/ScreenLook.h"
#include "core/TimerControl.h"
#include "games/common/GameRegistration.h"
#include "games/common/Leave.h"
#include "games/common/ScoreBox.h"
#include "games/common/Screens.h"
#include "games/common/SongOptionsView.h"
#include "games/music/quiz/GameMusicQuiz.h"
#include "games/music/quiz/PerformanceItem.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/gfx/SpriteFactory.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Tween.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/Palette.h"
#include "platform/ui/UiBuild.h"

namespace {

using namespace eng;
namespace pal = eng::palette;

constexpr Color kVinyl = Color::RGB(0x160a24);
constexpr Color kGroove = Color::RGB(0x5b3a85, 0.55f);

// Passed to the options layout as the number of song choices for one question. The four steps of
// 184 from 950 reach 1686, just above the hint line that starts at 1710 on a 1920-unit screen, so
// a fifth option needs a smaller step.
constexpr int kOptions = 4;
// Canvas sort orders: the backdrop, the screens on it, the loading cover above them all.
constexpr int kBackdropOrder = 0, kScreenOrder = 1, kLoadingOrder = 2;
// The now-playing card starts 262 units down and is 640 tall, so it ends at 902. The options begin
// 48 units below that, and a taller card has to move this value too.
constexpr float kOptionTop = 950;  // from the top of the screen
constexpr float kOptionStep = 184;

// ---- small builders ----

using look::CardPicture;
using look::Decor;
using look::Glow;
using look::PillPicture;
using look::Sparkle;
using look::Text;
// The big cards are smooth gradients: drawn smaller and stretched, they cost less to make.
constexpr float kLargeCardDetail = 0.6f;

// The shared pill button with a label that stays on one line, whatever its length.
Button& Pill(ui::Parent parent, std::string name, const ui::Place& place, bool primary,
             std::string label, float labelSize = 56) {
    // The look:: qualifier is needed: an unqualified Pill here would find this function itself and
    // recurse.
    Button& b = look::Pill(parent, std::move(name), place, primary, std::move(label), labelSize);
    if (TextLabel* t = look::LabelOf(b)) t->wrap = false;
    return b;
}

// A screen is a canvas of its own that starts hidden: a hidden canvas is neither laid out nor
// drawn, so only the screen on show costs anything per frame.
Object& Screen(Engine& engine, std::string name, int sortOrder = kScreenOrder) {
    Object& o = ui::MakeCanvas(engine, std::move(name), sortOrder).object();
    // The builders never show a screen themselves. They store its pointer in GameMusicQuiz, which
    // switches the screens from RunSceneStart onwards.
    o.SetActive(false);
    return o;
}

// A record that turns while the song plays: grooves, a shine that shows the turning, and a
// pink label with a note.
Object& Vinyl(ui::Parent parent, std::string name, float d, const ui::Place& place) {
    // Parts are added from back to front and sized as fractions of d, while the record itself
    // fills the rect. The size in place therefore has to equal d, or the grooves and label no
    // longer fit the disc.
    Object& disc = ui::MakeRect(parent, std::move(name), place).object();
    Decor(disc, "Record", ui::Place::Fill(), kVinyl, SpriteFactory::Circle(int(d)));
    // The fractions are diameters, not radii: a 400-unit record gets grooves about 368, 320, 272
    // and 224 across, all outside the label's 152.
    for (float f : {0.92f, 0.8f, 0.68f, 0.56f})
        Decor(disc, "Groove", ui::Place::Centre({d * f, d * f}), kGroove,
              SpriteFactory::Ring(int(d * f), 2.5f));
    // Grooves, label and hole are concentric and look the same at every angle. The shine sits off
    // centre by a fifth of d, 80 units on a 400-unit record, so its orbit makes the rotation
    // visible.
    Decor(disc, "Shine", ui::Place::Centre({d * 0.5f, d * 0.5f}, {d * 0.2f, d * 0.2f}),
          Color::RGB(0xffffff, 0.12f), SpriteFactory::SoftCircle(128));
    Decor(disc, "Label", ui::Place::Centre({d * 0.38f, d * 0.38f}), Color::White(),
          PillPicture(int(d * 0.38f), int(d * 0.38f), true));
    Decor(disc, "Note", ui::Place::Centre({d * 0.2f, d * 0.2f}), Color::White(),
          SpriteFactory::MakeIcon(Icon::Music, int(d * 0.2f)));
    // The picture is made slightly larger than the rect it fills: at d = 330 the rect is 13.2
    // units and the circle is drawn at 13 + 2 = 15.
    Decor(disc, "Hole", ui::Place::Centre({d * 0.04f, d * 0.04f}), kVinyl,
          SpriteFactory::Circle(int(d * 0.04f) + 2));
    return disc;
}

// ---- the play screen's moving parts ----

// The question number, the turning record and the level bars follow the game: the record
// turns and the bars dance while the song plays, and rest between questions.
class NowPlaying : public Component {
public:
    // OnUpdate uses quiz, question and score without a null test, so all three must be set before
    // the first update. The disc is optional and bars may be empty.
    GameMusicQuiz* quiz = nullptr;
    TextLabel* question = nullptr;
    TextLabel* score = nullptr;
    Object* disc = nullptr;
    std::vector<RectTransform*> bars;
    // Bar heights in units: the minimum is the resting height, and the maximum is reached only at
    // full level on a wave's crest.
    static constexpr float kBarMin = 16, kBarMax = 120;
    // At full level this is 360 x 0.55 = 198 degrees a second.
    static constexpr float kTurnsPerSecond = 0.55f;

    // Polls the quiz every frame instead of being told about changes, so GameMusicQuiz needs no
    // knowledge of this view. Labels are rewritten only when their value differs from the one last
    // shown.
    void OnUpdate() override {
        // The name log grows by one with each question, which makes its size the question number.
        // qCount would not do: it returns to 0 when the shuffled order starts again. A new game
        // clears the log and asks at once, so the count goes back to 1.
        const size_t asked = quiz->_LOG_SongName.size();
        if (quiz->_SCORE != shownScore_) {
            shownScore_ = quiz->_SCORE;
            score->text = std::to_string(shownScore_);
        }
        if (asked != shownNumber_) {
            shownNumber_ = asked;
            question->text = "QUESTION " + std::to_string(asked);
        }
        // mPlayers is null until RunSceneStart has added the song player. RunUserAnswer stops the
        // player as soon as an option is picked, so the answer pause counts as not playing.
        const bool playing = quiz->mPlayers && quiz->mPlayers->IsPlaying();
        const float dt = engine().deltaTime();
        // Moves level_ a share of the way to 1 or 0 each frame, so the motion swells and fades
        // instead of snapping. At 60 frames a second the share is about 0.13, which takes a full
        // level down to roughly 0.08 over the 0.3 s answer pause. The cap at 1 matters for frames
        // longer than 1/8 s, where the step would otherwise overshoot the target.
        level_ += ((playing ? 1.0f : 0.0f) - level_) * std::min(1.0f, dt * 8);
        // Scaled by level_, the record slows to a stop and picks up from the same angle. The
        // negative direction matches the start screen's record.
        if (disc) disc->localRotation -= 360 * kTurnsPerSecond * dt * level_;
        const float t = float(engine().time());
        for (size_t i = 0; i < bars.size(); ++i) {
            // A sine shifted into 0 to 1. Each bar has its own speed and phase, from 7 radians a
            // second for bar 0 to 18.9 for bar 7, so they do not move in step.
            const float wave =
                0.5f + 0.5f * std::sin(t * (7.0f + 1.7f * float(i)) + float(i) * 1.3f);
            // The wave acts only on the part above the minimum. With wave 0.5 the height is 16 +
            // 104 x 0.5 = 68 at full level and 16 at level 0.
            bars[i]->SetHeight(kBarMin + (kBarMax - kBarMin) * wave * level_);
        }
    }

private:
    // Neither this nor the -1 below can equal a real count or score, so the first update writes
    // both labels even when the values are 0.
    size_t shownNumber_ = size_t(-1);
    int shownScore_ = -1;
    // 0 is at rest and 1 is full motion; the smoothing in OnUpdate keeps it within that range.
    float level_ = 0;
};

// ---- screens ----

void BuildBackground(Object& canvas) {
    Image& bg = look::GradientFill(canvas, "Background");
    // The backdrop is decoration and must not take touches.
    bg.raycastTarget = false;
    Glow(canvas, "GlowTop", {1100, 1100}, {-60, -300}, {1, 1}, pal::kPink.WithAlpha(0.2f));
    Glow(canvas, "GlowBottom", {1200, 1200}, {60, 220}, {0, 0}, pal::kGlow);
}

void BuildLoading(Engine& engine, GameMusicQuiz& quiz) {
    // With the highest sort order the cover hides whatever is below it. RunSceneStart relies on
    // this when it shows the start screen first and takes the cover away after.
    Object& loading = Screen(engine, "Loading", kLoadingOrder);
    quiz._Loading = &loading;
    gamekit::MakeLoadingPanel(loading, "Cover", SpriteFactory::MakeIcon(Icon::Music, 90));
}

// One line of the rules card: an icon in a circle and a sentence.
void RuleLine(Object& card, int i, PictureRef icon, Color tint, const std::string& text) {
    // Badge and sentence share this y and are both centred on it vertically, which keeps them
    // aligned. Rows 0 to 3 land at -70, -182, -294 and -406, inside the 520-unit card; a fifth at
    // -518 would run over its edge.
    const float y = -70.0f - i * 112.0f;
    Image& badge = Decor(card, "RuleBadge" + std::to_string(i),
                         ui::Place::At({0, 1}, {84, 84}, {56, y}, {0, 0.5f}), tint.WithAlpha(0.9f),
                         SpriteFactory::Circle(84));
    Decor(badge, "RuleIcon", ui::Place::Centre({46, 46}), Color::White(), std::move(icon));
    TextLabel& line =
        Text(card, "Rule" + std::to_string(i), text, 42, pal::kText,
             ui::Place::At({0, 1}, {720, 100}, {170, y}, {0, 0.5f}), false, Align::MiddleLeft);
    // A long sentence shrinks from size 42 down to 28 to stay on one line, because a second line
    // would crowd the next rule.
    line.wrap = false;
    line.shrinkToFit = true;
    line.minFontSize = 28;
}

void BuildPregame(Engine& engine, GameMusicQuiz& quiz) {
    Object& pre = Screen(engine, "Pregame");
    quiz._Pregame = &pre;

    PanelStyle round;
    round.radius = 60;
    round.fill = pal::kSecondaryTop;
    round.fillBottom = pal::kSecondaryBottom;
    round.border = pal::kSecondaryBorder;
    round.borderWidth = 3;
    Button& back =
        ui::MakeButton(pre, "PregameBackButton", ui::Place::At({0, 1}, {120, 120}, {36, -40}),
                       Color::White(), SpriteFactory::Panel(120, 120, round));
    Decor(back, "Icon", ui::Place::Centre({60, 60}), pal::kText,
          SpriteFactory::MakeIcon(Icon::Back, 60));
    // GameMusicQuiz asks for the overlay's home header only from MakeANewGame on, so this button
    // is the start screen's own way out.
    back.onClick.Add([] { gamekit::LeaveToGroupHome(); });

    Text(pre, "PregameTitle", "MUSIC QUIZ", 110, pal::kTitle,
         ui::Place::At({0.5f, 1}, {1000, 150}, {0, -190}), true);
    Text(pre, "PregameSubtitle", "Name the song before the time runs out", 44, pal::kLavender,
         ui::Place::At({0.5f, 1}, {1000, 70}, {0, -335}));
    Sparkle(pre, "SparkleA", 56, {-430, -200}, pal::kSoftPink, 0.65f, 0.9f);
    Sparkle(pre, "SparkleB", 40, {440, -185}, pal::kLavender, 0.65f, 1.1f);
    Sparkle(pre, "SparkleC", 34, {400, -470}, pal::kSoftPink, 0.65f, 0.8f);
    Sparkle(pre, "SparkleD", 30, {-380, -800}, pal::kLavender, 0.65f, 1.0f);

    Glow(pre, "DiscGlow", {720, 720}, {0, -680}, {0.5f, 1}, pal::kPink.WithAlpha(0.35f));
    // The pivot is the centre of the rect, so the rotation below spins the record in place rather
    // than swinging it around an edge.
    Object& disc = Vinyl(pre, "PregameDisc", 400,
                         ui::Place::At({0.5f, 1}, {400, 400}, {0, -680}, {0.5f, 0.5f}));
    // One turn takes 4 s and repeats without end. Ending at -360 looks the same as starting at 0,
    // and linear easing keeps the speed constant across the join, so the loop shows no seam.
    LocalRotateTo(disc, -360, 4.0f).SetEase(Ease::Linear).SetLoops(-1);

    Image& card = ui::MakePanel(pre, "RulesCard", ui::Place::At({0.5f, 1}, {940, 520}, {0, -960}),
                                Color::White(), CardPicture(940, 520, 44, kLargeCardDetail));
    card.raycastTarget = false;
    // The four rule texts are fixed strings. They restate totalTime, kBasePoints and
    // bonusLimitTimeOnAnswer, and have to be edited by hand when one of those changes.
    RuleLine(card.object(), 0, SpriteFactory::MakeIcon(Icon::Play, 46), pal::kPink,
             "30 seconds for the whole game");
    RuleLine(card.object(), 1, SpriteFactory::Check(46), pal::kRight,
             "20 points for every right song");
    // The answer time is rounded up to a tenth, so a very quick pick counts as 0.1 s and earns 50
    // - 1 = 49 extra points. At 4.9 s the extra is 1, and from 5.0 s on there is none.
    RuleLine(card.object(), 2, SpriteFactory::Star(46), pal::kGold,
             "Answer within 5 s for up to 49 more");
    RuleLine(card.object(), 3, SpriteFactory::Cross(46), pal::kWrong,
             "One wrong answer ends the game");

    Button& start =
        Pill(pre, "StartButton", ui::Place::At({0.5f, 0}, {720, 170}, {0, 200}), true, "START", 68);
    // Pulses between normal size and 105 percent, 0.7 s each way, for as long as the button
    // exists.
    ScaleTo(start.object(), 1.05f, 0.7f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    // MakeANewGame returns at once while the scene is not ready. RunSceneStart shows this screen
    // and sets the ready flag in the same step, so a press finds the game ready. The lambda holds
    // a reference, so the quiz must outlive the button.
    start.onClick.Add([&quiz] { quiz.MakeANewGame(); });
}

void BuildTimer(Object& play, GameMusicQuiz& quiz, Object& control) {
    Object& timerObject =
        ui::MakeRect(play, "Timer", ui::Place::At({1, 1}, {150, 150}, {-40, -20})).object();
    auto& timer = timerObject.add<TimerControl>();
    quiz.theTimer = &timer;
    // The timer is given the object that carries GameMusicQuiz, whose OnCreate registers
    // "onTimeUp" by name.
    timer.theControl = control.ref();

    Decor(timerObject, "TimerBack", ui::Place::Fill(), pal::kPanelBottom.WithAlpha(0.95f),
          SpriteFactory::Circle(150));
    // The inset of 6 on each side leaves 150 - 12 = 138 units, the diameter the ring picture is
    // drawn at. Track and ring share both numbers so that they cover each other exactly.
    Decor(timerObject, "TimerTrack", ui::Place::Fill(6), pal::kLavender.WithAlpha(0.22f),
          SpriteFactory::Ring(138, 14));
    Image& ring = Decor(timerObject, "TimerRing", ui::Place::Fill(6), pal::kPink,
                        SpriteFactory::Ring(138, 14));
    // The fill starts at the top and runs counterclockwise, so as it shrinks the gap opens
    // clockwise from the top, the way a clock hand moves.
    ring.type = ImageType::Filled;
    ring.fillMethod = FillMethod::Radial360;
    ring.fillOrigin = fill_origin::kRadialTop;
    ring.fillClockwise = false;
    timer.radialTimer = &ring;
    TextLabel& count =
        Text(timerObject, "TimerCount", "30", 60, Color::White(), ui::Place::Fill(20), true);
    count.wrap = false;
    count.shrinkToFit = true;
    timer.txtCount = &count;

    // The bar under the header runs out with the time.
    Image& track = Decor(play, "TimeBarTrack", ui::Place::At({0.5f, 1}, {960, 20}, {0, -214}),
                         pal::kLavender.WithAlpha(0.2f), SpriteFactory::Pill(960, 20));
    // Placed from the middle of the track's left edge, so the left end stays put and the bar
    // shortens towards it.
    Image& bar = Decor(track, "TimeBar", ui::Place::At({0, 0.5f}, {960, 20}), Color::White(),
                       SpriteFactory::Pill(960, 20));
    auto& g = bar.object().add<Gradient>();
    g.angle = 0;
    g.color1 = pal::kSoftPink;
    g.color2 = pal::kPink;
    timer.theScale = bar.object().get<RectTransform>();
}

// Returns the component with its score label still unset; the caller has to fill it in.
NowPlaying& BuildNowPlaying(Object& play, GameMusicQuiz& quiz) {
    Image& card =
        ui::MakePanel(play, "NowPlayingCard", ui::Place::At({0.5f, 1}, {960, 640}, {0, -262}),
                      Color::White(), CardPicture(960, 640, 44, kLargeCardDetail));
    card.raycastTarget = false;
    auto& now = card.object().add<NowPlaying>();
    now.quiz = &quiz;
    now.question = &Text(card, "QuestionNumber", "QUESTION 1", 40, pal::kSoftPink,
                         ui::Place::At({0.5f, 1}, {700, 60}, {0, -34}), true);
    Glow(card, "DiscGlow", {540, 540}, {0, -285}, {0.5f, 1}, pal::kPink.WithAlpha(0.28f));
    now.disc =
        &Vinyl(card, "Disc", 330, ui::Place::At({0.5f, 1}, {330, 330}, {0, -285}, {0.5f, 0.5f}));

    // Level bars either side of the record.
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < 4; ++i) {
            // Bars stand at 230, 274, 318 and 362 units from the centre on either side, clear of
            // the record's 165-unit radius and within the card's half width of 480.
            const float x = (side == 0 ? -1 : 1) * (230.0f + i * 44.0f);
            Image& bar = Decor(card, "LevelBar" + std::to_string(side * 4 + i),
                               ui::Place::At({0.5f, 1}, {26, 40}, {x, -285}, {0.5f, 0.5f}),
                               (i % 2 ? pal::kSoftPink : pal::kLavender).WithAlpha(0.85f),
                               SpriteFactory::Pill(26, 120));
            // The order of insertion is the index OnUpdate uses for speed and phase: 0 to 3 on the
            // left from the inside out, then 4 to 7 on the right. The two sides therefore do not
            // mirror each other. The height of 40 given above lasts only until the first update.
            now.bars.push_back(bar.object().get<RectTransform>());
        }
    }
    Text(card, "QuestionText", "WHICH SONG IS THIS?", 56, pal::kTitle,
         ui::Place::At({0.5f, 0}, {880, 90}, {0, 36}), true);
    return now;
}

void BuildOptions(Object& play, GameMusicQuiz& quiz) {
    SongOptionsLayout layout;
    layout.count = kOptions;
    layout.top = kOptionTop;
    layout.step = kOptionStep;
    QuizOptions& options = MakeSongOptions(play, layout);
    quiz._OptionsManager = &options;
    // Whether a pick was right is decided by which event fires. Each call logs an answer and
    // starts the pause that leads to the next question or the results, so one pick must raise just
    // one of the two events.
    options._EVAnswerCorrect.Add([&quiz] { quiz.UserAnswer(true); });
    options._EVAnswerWrong.Add([&quiz] { quiz.UserAnswer(false); });
}

void BuildPlay(Engine& engine, GameMusicQuiz& quiz, Object& control) {
    Object& play = Screen(engine, "PlayUI");
    quiz._PlayUI = &play;
    BuildTimer(play, quiz, control);
    // Kept by reference because its score label is made further down.
    NowPlaying& now = BuildNowPlaying(play, quiz);
    BuildOptions(play, quiz);

    // The score, in the header row between the overlay's back button and the timer.
    now.score = MakeScoreBox(play, "SCORE").value;
    Text(play, "BonusHint", "Faster answers score more", 36, pal::kLavender.WithAlpha(0.75f),
         ui::Place::At({0.5f, 0}, {900, 60}, {0, 150}));
}

// A result row: the mark, the song, the time and the points.
Object& MakeResultRow(Engine&, Object* parent) {
    // Template for one row of the pool. RunSceneStart passes it to MakePool for kResultRows rows,
    // which are filled and moved into the list by RunShowResults and put back by MakeANewGame, so
    // nothing specific to one game belongs here. The parent must not be null.
    PanelStyle s;
    s.radius = 36;
    s.fill = pal::kRow;
    s.border = Color::RGB(0xc39ae8, 0.25f);
    s.borderWidth = 2;
    Image& row = ui::MakePanel(*parent, "ResultRow", ui::Place::At({0, 1}, {880, 116}),
                               Color::White(), SpriteFactory::Panel(880, 116, s));
    row.raycastTarget = false;
    // RunShowResults looks this component up on the row to fill in the texts; a row without it
    // would appear blank.
    auto& item = row.object().add<PerformanceItem>();
    // RunShowResults sets the alpha to 0 and fades it to 1 over 0.3 x 0.6 = 0.18 s, done before
    // the next row arrives.
    row.object().add<OpacityGroup>();  // rows fade in as they are added

    // The right and wrong marks occupy the same spot and would overlap if both showed. The item
    // holds a reference to each and is told through ShowMeUp whether the answer was correct.
    Image& right = Decor(row, "RowRight", ui::Place::At({0, 0.5f}, {76, 76}, {22, 0}), pal::kRight,
                         SpriteFactory::Circle(76));
    Decor(right, "Tick", ui::Place::Centre({46, 46}), Color::White(), SpriteFactory::Check(46));
    item.rCorrect = right.object().ref();
    Image& wrong = Decor(row, "RowWrong", ui::Place::At({0, 0.5f}, {76, 76}, {22, 0}), pal::kWrong,
                         SpriteFactory::Circle(76));
    Decor(wrong, "Cross", ui::Place::Centre({40, 40}), Color::White(), SpriteFactory::Cross(40));
    item.rWrong = wrong.object().ref();

    // In an 880-unit row this leaves 420 units for the name, from 120 to 540: it starts past the
    // mark, which ends at 98, and stops where the time column begins. Long titles shrink to size
    // 24 before they would run into the time.
    item.txtName =
        &Text(row, "RowSong", "", 40, pal::kText,
              ui::Place::Stretch({0, 0}, {1, 1}, {-460, -16}, {-110, 0}), false, Align::MiddleLeft);
    item.txtName->wrap = false;
    item.txtName->shrinkToFit = true;
    item.txtName->minFontSize = 24;
    item.txtTime = &Text(row, "RowTime", "", 38, pal::kLavender,
                         ui::Place::At({1, 0.5f}, {140, 80}, {-200, 0}), false, Align::MiddleRight);
    item.txtTime->wrap = false;
    item.txtScore = &Text(row, "RowScore", "", 44, pal::kGold,
                          ui::Place::At({1, 0.5f}, {130, 80}, {-28, 0}), true, Align::MiddleRight);
    item.txtScore->wrap = false;
    return row.object();
}

void BuildResults(Engine& engine, GameMusicQuiz& quiz) {
    Object& results = Screen(engine, "PerformanceCTN");
    quiz._PerformanceCTN = &results;

    Text(results, "ResultTitle", "YOUR ANSWERS", 76, pal::kTitle,
         ui::Place::At({0.5f, 1}, {900, 110}, {0, -220}), true);
    Text(results, "ResultSubtitle", "every song you heard, and what it earned", 38, pal::kLavender,
         ui::Place::At({0.5f, 1}, {900, 60}, {0, -330}));

    Image& card =
        ui::MakePanel(results, "ResultCard", ui::Place::At({0.5f, 1}, {960, 1210}, {0, -420}),
                      Color::White(), CardPicture(960, 1210, 44, kLargeCardDetail));
    card.raycastTarget = false;
    Text(card, "HeadSong", "SONG", 32, pal::kSoftPink, ui::Place::At({0, 1}, {300, 60}, {140, -30}),
         true, Align::MiddleLeft);
    // The column heads are placed on the card but must line up with the rows, which sit 40 units
    // in from each side. TIME ends at 960 - 240 = 720, as the row's time does at 920 - 200, and
    // POINTS ends at 892, as the row's points do at 920 - 28.
    Text(card, "HeadTime", "TIME", 32, pal::kSoftPink,
         ui::Place::At({1, 1}, {160, 60}, {-240, -30}), true, Align::MiddleRight);
    Text(card, "HeadPoints", "POINTS", 32, pal::kSoftPink,
         ui::Place::At({1, 1}, {180, 60}, {-68, -30}), true, Align::MiddleRight);
    Decor(card, "HeadRule", ui::Place::At({0.5f, 1}, {880, 4}, {0, -102}),
          pal::kPanelBorder.WithAlpha(0.4f), nullptr);

    // The top inset of 120 keeps scrolling rows below the heading line, which ends 106 units down
    // the card.
    ScrollList& list =
        ui::MakeScrollList(card, "ResultList", ui::Place::Fill(Padding{20, 20, 120, 24}));
    // Stacks the rows in the order RunShowResults adds them. The list's insets and this padding
    // take 80 of the card's 960 units, leaving 880, the width the row picture is drawn for.
    auto& rows = list.content()->add<VerticalLayout>();
    rows.spacing = 14;
    rows.padding = {20, 20, 6, 12};
    rows.controlChildWidth = true;
    // This has to be the list's own content: KeepNewestRowInView finds the ScrollList on its
    // parent, and without one the list would not follow new rows.
    quiz._CTNResultScrollContent = list.content()->get<RectTransform>();
    // Time ran out before any answer: the list says so instead of staying empty.
    TextLabel& none = Text(card, "NoAnswerText", "TIME UP\nNo song was answered in time.", 52,
                           pal::kText, ui::Place::Fill(Padding{60, 60, 160, 80}), true);
    quiz._TxtNoAnswer = &none.object();
    none.object().SetActive(false);

    Button& next = Pill(results, "ShowGameOverButton",
                        ui::Place::At({0.5f, 0}, {720, 160}, {0, 90}), true, "CONTINUE", 62);
    next.onClick.Add([&quiz] { quiz.ClickShowGameover(); });
    quiz._BTNShowGameOver = &next.object();
    // RunShowResults hides the button again for every game and shows it after the last row. With
    // ten answers that is 0.5 + 10 x 0.3 = 3.5 s after the play screen closes.
    next.object().SetActive(false);
}

void BuildMusicQuiz(SceneBuilder& b) {
    // Made first because the builders store their pointers in the quiz and the timer needs its
    // object. Everything must be wired before OnStart, which starts RunSceneStart and reads those
    // pointers.
    Object& control = b.root("Control");
    auto& quiz = control.add<GameMusicQuiz>();
    quiz._PRFResultItem = MakeResultRow;

    Canvas& backdrop = ui::MakeCanvas(b.engine, "MusicQuizCanvas", kBackdropOrder);
    // The backdrop has a canvas of its own that GameMusicQuiz does not know about, so it stays
    // visible while HideAllScreens switches the screens above it.
    BuildBackground(backdrop.object());
    BuildPregame(b.engine, quiz);
    BuildPlay(b.engine, quiz, control);
    BuildResults(b.engine, quiz);
    BuildLoading(b.engine, quiz);

    // The row pool waits on a canvas of its own that stays hidden: a hidden canvas is neither
    // laid out nor drawn, so 80 waiting rows cost nothing per frame.
    Canvas& pool = ui::MakeCanvas(b.engine, "ResultPool", -1);
    pool.object().SetActive(false);
    // Without this holder RunSceneStart builds no rows, and RunShowResults, which lists no more
    // answers than there are rows, would show an empty result.
    quiz._CTNPoolResul = pool.object().get<RectTransform>();
}

void Glyph(GlyphPen& g) {
    g.StampAt(SpriteFactory::MakeIcon(Icon::Music, g.g), g.c);
}

// Stars count points: 20 for each right song and up to 49 more for a quick answer.
const gamekit::GameRegistration musicQuiz{{.kind = 1,
                                           .order = 0,
                                           .title = "Music Quiz",
                                           .glyph = Glyph,
                                           .stars = {10, 120, 300},
                                           .songsRequired = 10},
                                          BuildMusicQuiz};

}  // namespace
