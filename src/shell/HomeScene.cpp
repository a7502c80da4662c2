// The home scene ("Home", scene 0): its objects, look and wiring. Portrait, 1080 x 1920
// reference units, in the dark purple and pink of the dialogs and the overlay.
#include <algorithm>
#include <string>

#include "content/GroupManager.h"
#include "content/GroupPool.h"
#include "core/MyContanst.h"
#include "core/QuizHelper.h"
#include "core/ScreenLook.h"
#include "core/SettingsPanel.h"
#include "core/SoundManager.h"
#include "economy/AdsNetwork.h"
#include "platform/gfx/SpriteFactory.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Tween.h"
#include "platform/scene/Workers.h"
#include "platform/system/Settings.h"
#include "platform/ui/Palette.h"
#include "platform/ui/UiBuild.h"
#include "shell/ConnectionChecker.h"
#include "shell/GlobalUIManager.h"
#include "shell/HomeBirthday.h"
#include "shell/HomeControl.h"
#include "shell/HomeFandoms.h"
#include "shell/HomeHoroscope.h"
#include "shell/ZodiacArt.h"

namespace {

using namespace eng;

using look::CardPicture;
using look::Container;
using look::Glow;
using look::PillPicture;
using look::Text;

// The option rows, the letters and the four per-option vectors of the quiz presenter all follow
// this count. Raising it also needs a new entry in kLetters, which would otherwise hold a null
// pointer, and room on the screen: a fifth row would start 1807 units down and, at 150 tall, end
// below the 1920-unit reference height.
constexpr int kOptions = 4;
constexpr int kQuestions = GroupPool::kQuestionsToJoin;

// The large cards are drawn at lower detail and stretched.
constexpr float kLargeCardDetail = 0.6f;

Button& Pill(ui::Parent parent, std::string name, const ui::Place& place, bool primary,
             std::string label, float labelSize = 52) {
    return look::Pill(parent, std::move(name), place, primary, std::move(label), labelSize);
}

// The icon is painted at half the button's width, so the 120-unit back buttons get a 60-unit
// arrow. The width is cut to a whole number before the halving, and an odd one rounds down.
Button& RoundIconButton(ui::Parent parent, std::string name, const ui::Place& place, Icon icon) {
    return look::RoundButton(parent, std::move(name), place,
                             SpriteFactory::MakeIcon(icon, int(place.size.x) / 2));
}

void Sparkle(ui::Parent parent, std::string name, float size, Vec2 pos, Color c) {
    look::Sparkle(parent, std::move(name), size, pos, c, 0.7f, 0.9f);
}

// ---- templates ----

// Keeps an entry's name in proportion to the entry, which the joined list shows at 170 x 170;
// never below what a small phone shows legibly (24 units, 12 px at 540 x 960).
class NameFollowsItemSize : public Component {
public:
    // Both pointers must be set before the first late update, since OnLateUpdate uses them without
    // a null check. MakeFandomItem sets them as soon as it adds the component.
    RectTransform* item = nullptr;
    TextLabel* name = nullptr;
    void OnLateUpdate() override {
        const float w = item->size().x;
        // An entry 170 wide gets 27.2; one 300 wide would get 48 and is held at 40. The size
        // therefore only varies for widths between 150 and 250. It is worked out again on every
        // late update, so an entry resized after its creation is followed without a call.
        name->fontSize = std::clamp(w * 0.16f, 24.0f, 40.0f);
        // The same floor is given to the label, because shrinkToFit could otherwise take a long
        // name below the size chosen above.
        name->minFontSize = 24;
    }
};

// A fandom entry: the logo on a card with the fandom's name under it. The joined list uses
// the same entry at 170 x 170; the name follows the width.
Object& MakeFandomItem(Engine&, Object* parent) {
    // The parent is used without a check, so this template needs one, unlike MakeHomeGroupPool.
    // The engine argument goes unused; it is there because the templates share one signature.
    Button& b = ui::MakeButton(*parent, "FandomItem", ui::Place::At({0, 1}, {300, 300}),
                               Color::White(), CardPicture(300, 300, 56));
    auto& item = b.object().add<HomeFandomItem>();
    // The inset follows the entry's size, so the small joined entries keep their logos large.
    item.myLogo = &ui::MakePanel(b, "Logo", ui::Place::Stretch({0.06f, 0.06f}, {0.94f, 0.94f}),
                                 Color::White());
    item.myLogo->preserveAspect = true;
    item.myLogo->raycastTarget = false;
    // The name hangs below the entry: 8 units of gap and 72 of height, so 80 in all, and it is 30
    // units wider than the entry. The grids that hold entries must leave that room. The joined
    // list has row gaps of 96 and column gaps of 50, the fandom list 112 and 30, so neighbouring
    // names do not overlap.
    item.myFandomName =
        &Text(b, "Name", "", 40, palette::kText,
              ui::Place::Stretch({0, 0}, {1, 0}, {30, 72}, {0, -8}, {0.5f, 1}), true);
    // With wrapping off, a long name shrinks on its single line instead of growing a second one
    // towards the row below.
    item.myFandomName->shrinkToFit = true;
    item.myFandomName->wrap = false;
    Image& mark = look::Decor(b, "OwnAppMark", ui::Place::At({1, 1}, {176, 54}, {14, 14}, {1, 1}),
                              Color::White(), PillPicture(176, 54, true));
    look::Text(mark, "OwnAppText", "OWN APP", 28, Color::White(), ui::Place::Fill(), true);
    item.myOwnAppMark = &mark.object();
    // Hidden by default, so an entry that nobody marks as having its own app shows no badge.
    mark.object().SetActive(false);
    auto& look = b.object().add<NameFollowsItemSize>();
    look.item = b.object().get<RectTransform>();
    look.name = item.myFandomName;
    // Capturing the reference binds the component itself, not the local name, so the handler stays
    // valid after this function returns. Button and component sit on the same object and go
    // together. The handlers below that capture home, birthdays, horoscope or helper rely on the
    // same rule.
    b.onClick.Add([&item] { item.PickMe(); });
    return b.object();
}

// No component keeps pointers to the two labels, so code that fills a row has to reach them
// through the object tree. Treat the names and the nesting of DateCTN, DateTxt, NameCTN and
// IdolTxt as part of the contract with that code.
Object& MakeBirthdayEntry(Engine&, Object* parent) {
    PanelStyle s;
    s.radius = 40;
    s.fill = palette::kRow;
    Image& row = ui::MakePanel(*parent, "BirthdayEntry", ui::Place::At({0, 1}, {820, 120}),
                               Color::White(), SpriteFactory::Panel(820, 120, s));
    Image& date = ui::MakePanel(row, "DateCTN", ui::Place::At({0, 0.5f}, {250, 84}, {18, 0}),
                                Color::White(), PillPicture(250, 84, true));
    Text(date, "DateTxt", "", 40, Color::White(), ui::Place::Fill(), true);
    // The name area is the row less 310 units, moved 145 to the right. In a row 820 wide it runs
    // from 300 to 810, clear of the date pill, which ends at 18 + 250 = 268. Widening the pill
    // means changing both numbers.
    RectTransform& name =
        ui::MakeRect(row, "NameCTN", ui::Place::Stretch({0, 0}, {1, 1}, {-310, 0}, {145, 0}));
    TextLabel& idol =
        Text(name, "IdolTxt", "", 40, palette::kText, ui::Place::Fill(), false, Align::MiddleLeft);
    idol.shrinkToFit = true;
    idol.minFontSize = 24;
    return row.object();
}

// A null parent is allowed here: the pool then becomes an object of its own in the engine, as
// something kept across scenes needs. The name comes from a shared constant, so that other code
// can refer to the pool by the same one.
Object& MakeHomeGroupPool(Engine& engine, Object* parent) {
    Object& o = parent ? parent->CreateChild(MyContanst::_GLBNameForGroupPool)
                       : engine.CreateObject(MyContanst::_GLBNameForGroupPool);
    auto& pool = o.add<GroupPool>();
    // Set before the object is returned, so the pool already knows how to make group managers when
    // its creator goes on to initialise it.
    pool._PRFFandomManager = MakeGroupManagerTemplate;
    return o;
}

// ---- containers ----

void BuildBackground(Object& canvas) {
    Image& bg = look::GradientFill(canvas, "Background");
    // The background is only a picture and must not count as a target for taps.
    bg.raycastTarget = false;
    Glow(canvas, "GlowTop", {1100, 1100}, {-80, -260}, {1, 1}, palette::kPink.WithAlpha(0.22f));
    Glow(canvas, "GlowBottom", {1200, 1200}, {60, 200}, {0, 0}, palette::kGlow);
}

// The blocks are placed by fixed offsets from the top: the card covers 370 to 1150, JOIN 1190 to
// 1340, the birthdays 1370 to 1520 and the horoscope 1550 to 1700. Nothing moves by itself, so a
// taller block means shifting those under it by hand.
void BuildMainMenu(Object& canvas, HomeControl& home, HomeBirthday& birthdays,
                   HomeHoroscope& horoscope) {
    Object& menu = Container(canvas, "MainMenu");
    home._CTNMainMenu = &menu;

    Text(menu, "Title", "Velvet Orchard", 100, palette::kTitle,
         ui::Place::At({0.5f, 1}, {1000, 150}, {0, -110}), true);
    Text(menu, "Subtitle", "every fandom has a home here", 44, palette::kLavender,
         ui::Place::At({0.5f, 1}, {1000, 70}, {0, -262}));
    Sparkle(menu, "SparkleA", 56, {-470, -90}, palette::kSoftPink);
    // BuildHome sets home._Settings only after this function has run. The handler therefore
    // captures home and reads the pointer at the tap; capturing the pointer's value here would
    // keep a null.
    SettingsPanel::MakeOpenButton(menu, ui::Place::At({1, 1}, {120, 120}, {-30, -30}))
        .onClick.Add([&home] { home._Settings->Show(); });
    Sparkle(menu, "SparkleC", 34, {430, -262}, palette::kSoftPink);

    Image& card = ui::MakePanel(menu, "JoinedCard", ui::Place::At({0.5f, 1}, {960, 780}, {0, -370}),
                                Color::White(), CardPicture(960, 780, 44, kLargeCardDetail));
    Text(card, "JoinedTitle", "MY FANDOMS", 50, palette::kTitle,
         ui::Place::At({0.5f, 1}, {800, 80}, {0, -34}), true);
    ui::MakePanel(card, "JoinedRule", ui::Place::At({0.5f, 1}, {800, 4}, {0, -124}),
                  palette::kPanelBorder.WithAlpha(0.45f))
        .raycastTarget = false;
    ScrollList& joined =
        ui::MakeScrollList(card, "JoinedList", ui::Place::Fill(Padding{30, 30, 150, 24}));
    auto& grid = joined.content()->add<GridLayout>();
    // Four a row, so every name keeps a legible size.
    grid.columns = 4;
    // Four cells and three gaps take 4 x 170 + 3 x 50 = 830 units, and the side padding brings
    // that to 870, within the 900 left by the card's 960 and the list's insets. A fifth column
    // would need another 220.
    grid.cellSize = {170, 170};
    grid.spacing = {50, 96};
    // The bottom padding of 90 makes room for the names of the last row, which hang 80 units below
    // their cells and would otherwise lie outside the scrolled content.
    grid.padding = {20, 20, 10, 90};
    grid.childAlignment = Align::UpperCenter;
    home._JoinedContentOBJ = joined.content();
    TextLabel& hint =
        Text(card, "JoinedEmptyHint", "No fandom yet.\nJoin one and it will wait for you here.", 42,
             palette::kLavender, ui::Place::Fill(Padding{80, 80, 150, 40}));
    home._JoinedEmptyHint = &hint.object();
    hint.object().SetActive(false);

    Button& join = Pill(menu, "JoinFandomButton", ui::Place::At({0.5f, 1}, {900, 150}, {0, -1190}),
                        true, "JOIN A FANDOM", 56);
    join.onClick.Add([&home] { home.LetShowAllFandom(); });

    Button& bday = Pill(menu, "BirthdayButton", ui::Place::At({0.5f, 1}, {900, 150}, {0, -1370}),
                        false, "UPCOMING BIRTHDAYS", 44);
    ui::MakePanel(bday, "BirthdayIcon", ui::Place::At({0, 0.5f}, {70, 70}, {50, 0}),
                  palette::kSoftPink, SpriteFactory::Star(70))
        .raycastTarget = false;
    bday.onClick.Add([&birthdays] { birthdays.LetShowTheBithdayDialog(); });
    Image& badge = ui::MakePanel(bday, "BirthdayBadge",
                                 ui::Place::At({1, 0.5f}, {96, 96}, {-78, 0}, {0.5f, 0.5f}),
                                 palette::kPink, SpriteFactory::Circle(96));
    badge.raycastTarget = false;
    ui::MakePanel(badge, "BadgeRing", ui::Place::Fill(), Color::White(), SpriteFactory::Ring(96, 6))
        .raycastTarget = false;
    // The count label is a child of the badge, so switching this one object shows or hides circle,
    // ring and number together. It starts hidden until there is something to count.
    birthdays._Noti = &badge.object();
    birthdays._TxtNoti =
        &Text(badge, "BirthdayCount", "0", 46, Color::White(), ui::Place::Fill(), true);
    badge.object().SetActive(false);

    Button& stars = Pill(menu, "HoroscopeButton", ui::Place::At({0.5f, 1}, {900, 150}, {0, -1550}),
                         false, "DAILY HOROSCOPE", 44);
    // Signs are numbered from 0 in the order of HomeHoroscope::_NamesOfSigns, so 7 is Scorpio.
    look::Decor(stars, "HoroscopeIcon", ui::Place::At({0, 0.5f}, {84, 84}, {43, 0}), Color::White(),
                ZodiacSignPicture(7, 84));
    stars.onClick.Add([&horoscope] { horoscope.CallToShow(); });

    Text(menu, "Footer", "made by fans, for fans", 34, palette::kLavender.WithAlpha(0.7f),
         ui::Place::At({0.5f, 0}, {900, 60}, {0, 70}));
    // The overlay's hidden debug dialog opens from the fifth tap here.
    Image& spot =
        ui::MakePanel(menu, "HiddenDebugSpot", ui::Place::At({0, 0}, {150, 150}), Color::Clear());
    // The spot is invisible but, unlike the decorations, keeps its raycastTarget, which is what
    // lets it take taps. The white pressed tint keeps a press from showing.
    Button& debug = spot.object().add<Button>();
    debug.pressedTint = Color::White();
    debug.onClick.Add([&home] { home.ForDebugCallShow(); });
}

void BuildFandomList(Object& canvas, HomeControl& home) {
    Object& list = Container(canvas, "AllFandoms");
    home._CTNAllFandom = &list;

    // At 740 wide and centred, the title starts 170 units from the left edge, just clear of the
    // back button, which ends at 156. A long title shrinks on one line instead of reaching under
    // the button.
    TextLabel& title = Text(list, "FandomTitle", "CHOOSE YOUR FANDOM", 60, palette::kTitle,
                            ui::Place::At({0.5f, 1}, {740, 100}, {0, -80}), true);
    title.wrap = false;
    title.shrinkToFit = true;
    Text(list, "FandomSubtitle", "five right answers in a row and you are in", 38,
         palette::kLavender, ui::Place::At({0.5f, 1}, {900, 60}, {0, -190}));
    Button& back = RoundIconButton(list, "FandomBackButton",
                                   ui::Place::At({0, 1}, {120, 120}, {36, -70}), Icon::Back);
    back.onClick.Add([&home] { home.ShowTheMainMenu(); });
    home._FListBackBTN = &back.object();

    // Taking 290 off the height and moving the centre down by half of that, 145, keeps the bottom
    // edge on the screen's edge and puts the top at 290, below the subtitle, which ends at 250.
    // The two numbers must change together.
    ScrollList& scroll = ui::MakeScrollList(
        list, "FandomList", ui::Place::Stretch({0, 0}, {1, 1}, {0, -290}, {0, -145}));
    auto& grid = scroll.content()->add<GridLayout>();
    grid.columns = 3;
    // Three cells, two gaps and the side padding fill the reference width exactly: 900 + 60 + 120
    // = 1080. A wider cell or gap has to be paid for elsewhere in the row.
    grid.cellSize = {300, 300};
    grid.spacing = {30, 112};
    grid.padding = {60, 60, 24, 150};
    grid.childAlignment = Align::UpperCenter;
    home._FScrollContentOBJ = scroll.content();
}

// Builds the quiz view and ties it to its logic. An option's tap hands its index to the
// presenter's UserAnswer, and the verdict comes back through the presenter's two events to
// HomeFandoms, which counts the progress. The presenter receives plain pointers and references to
// the labels and marks made here, so removing one of these objects means changing the presenter
// too.
void BuildQuiz(Object& canvas, HomeControl& home) {
    Object& quiz = Container(canvas, "Quiz");
    home._CTNQuiz = &quiz;
    auto& helper = quiz.add<QuizHelper>();
    home.eQUIZ = &helper;
    // Dereferenced at once, so home._Fandoms must be set before this builder runs; BuildHome does
    // so.
    HomeFandoms& fandoms = *home._Fandoms;
    fandoms.theQuizHelper = &helper;
    helper._EVAnswerCorrect.Add([&fandoms] { fandoms.OnUserAnsweredCorrect(); });
    helper._EVAnswerWrong.Add([&fandoms] { fandoms.OnUserAnsweredWrong(); });

    Button& back = RoundIconButton(quiz, "QuizBackButton",
                                   ui::Place::At({0, 1}, {120, 120}, {36, -70}), Icon::Back);
    back.onClick.Add([&home] { home.LetShowAllFandom(); });
    Text(quiz, "QuizTitle", "ENTRANCE QUIZ", 56, palette::kTitle,
         ui::Place::At({0.5f, 1}, {700, 90}, {0, -85}), true);

    Glow(quiz, "LogoGlow", {560, 560}, {0, -355}, {0.5f, 1}, palette::kPink.WithAlpha(0.35f));
    Image& frame = ui::MakePanel(quiz, "LogoFrame", ui::Place::At({0.5f, 1}, {320, 320}, {0, -195}),
                                 Color::White(), CardPicture(320, 320, 64));
    frame.raycastTarget = false;
    home._QGroupLogo = &ui::MakePanel(frame, "QuizLogo", ui::Place::Fill(14), Color::White());
    home._QGroupLogo->preserveAspect = true;

    helper._ProText = &Text(quiz, "QuizProgressText", "QUESTION 1", 44, palette::kSoftPink,
                            ui::Place::At({0.5f, 1}, {600, 64}, {0, -540}), true);
    for (int i = 0; i < kQuestions; ++i) {
        // Centres the row for whatever number of questions is set. With five, the offsets are
        // -192, -96, 0, 96 and 192. The division has to be in floating point: with an even count,
        // whole-number division would push the row half a step to one side.
        const Vec2 pos{(i - (kQuestions - 1) / 2.0f) * 96, -618};
        ui::MakePanel(quiz, "QuizSlot" + std::to_string(i), ui::Place::At({0.5f, 1}, {66, 66}, pos),
                      palette::kLavender.WithAlpha(0.6f),
                      SpriteFactory::Star(66, 5, 0.45f, Color::White(), 5))
            .raycastTarget = false;
        Image& mark = ui::MakePanel(quiz, "QuizMark" + std::to_string(i),
                                    ui::Place::At({0.5f, 1}, {66, 66}, pos), palette::kPink,
                                    SpriteFactory::Star(66));
        mark.raycastTarget = false;
        mark.object().SetActive(false);
        // Each filled star lies exactly over its outline and starts hidden. They are added from
        // left to right, so an index in _ProObjects is the number of the question, counted from 0.
        helper._ProObjects.push_back(mark.object().ref());
    }

    Image& card =
        ui::MakePanel(quiz, "QuestionCard", ui::Place::At({0.5f, 1}, {960, 330}, {0, -715}),
                      Color::White(), CardPicture(960, 330, 44, kLargeCardDetail));
    helper._TXTQuestion = &Text(card, "QuizQuestion", "", 52, palette::kText,
                                ui::Place::Fill(Padding{48, 48, 30, 30}), true);
    helper._TXTQuestion->shrinkToFit = true;
    helper._TXTQuestion->minFontSize = 28;

    static const char* const kLetters[kOptions] = {"A", "B", "C", "D"};
    // The rows start at 1095, 1273, 1451 and 1629 units from the top, and the last one ends at
    // 1779. Each pass adds one entry to each of _TXTNames, _RecCheckCTN, _ResCorrect and
    // _ResWrong, so one option index fits all four; skipping a push for one option would shift the
    // later ones.
    for (int i = 0; i < kOptions; ++i) {
        const std::string n = std::to_string(i);
        Button& option =
            Pill(quiz, "Option" + n, ui::Place::At({0.5f, 1}, {920, 150}, {0, -1095.0f - i * 178}),
                 false, "");
        // The index is captured by value because the loop variable is gone by the time of the tap;
        // the presenter outlives the loop and is captured by reference.
        option.onClick.Add([&helper, i] { helper.UserAnswer(i); });
        Image& letter = ui::MakePanel(option, "Letter", ui::Place::At({0, 0.5f}, {96, 96}, {28, 0}),
                                      palette::kPink.WithAlpha(0.85f), SpriteFactory::Circle(96));
        letter.raycastTarget = false;
        Text(letter, "LetterText", kLetters[i], 46, Color::White(), ui::Place::Fill(), true);
        // The insets keep the answer clear of the letter on the left and the result badge on the
        // right, each of which takes 28 + 96 = 124 units from its edge.
        TextLabel& label =
            Text(option, "OptionText" + n, "", 46, palette::kText,
                 ui::Place::Fill(Padding{150, 140, 10, 10}), false, Align::MiddleLeft);
        label.shrinkToFit = true;
        label.minFontSize = 24;
        helper._TXTNames.push_back(&label);

        // The negative inset lets the outline stand 8 units outside the option on every side. That
        // makes 936 x 166 around a 920 x 150 pill, the size the picture is painted at, so the two
        // must change together.
        Image& check =
            ui::MakePanel(option, "OptionCheck" + n, ui::Place::Fill(-8), Color::White(),
                          SpriteFactory::Pill(936, 166, Color::Clear(), palette::kSoftPink, 7));
        check.raycastTarget = false;
        check.object().SetActive(false);
        helper._RecCheckCTN.push_back(check.object().ref());

        Image& right =
            ui::MakePanel(option, "OptionRight" + n, ui::Place::At({1, 0.5f}, {96, 96}, {-28, 0}),
                          palette::kRight, SpriteFactory::Circle(96));
        right.raycastTarget = false;
        ui::MakePanel(right, "Tick", ui::Place::Centre({60, 60}), Color::White(),
                      SpriteFactory::Check(60))
            .raycastTarget = false;
        right.object().SetActive(false);
        helper._ResCorrect.push_back(right.object().ref());

        // Shares its place with the right-answer badge, so only one of the two should be shown at
        // a time.
        Image& wrong =
            ui::MakePanel(option, "OptionWrong" + n, ui::Place::At({1, 0.5f}, {96, 96}, {-28, 0}),
                          palette::kWrong, SpriteFactory::Circle(96));
        wrong.raycastTarget = false;
        ui::MakePanel(wrong, "Cross", ui::Place::Centre({52, 52}), Color::White(),
                      SpriteFactory::Cross(52))
            .raycastTarget = false;
        wrong.object().SetActive(false);
        helper._ResWrong.push_back(wrong.object().ref());
    }
}

// A dialog-like container: a veil over the screen and a card in the middle.
Image& DialogCard(Object& container, Vec2 size) {
    // Built in drawing order: veil, shadow, card. The veil keeps its raycastTarget, so taps beside
    // the card stop there and do not reach what lies behind. The shadow is 40 units larger than
    // the card and 14 lower, so it shows 34 units below the card and only 6 above it.
    ui::MakePanel(container, "Veil", ui::Place::Fill(), palette::kVeil);
    ui::MakePanel(container, "Shadow", ui::Place::Centre(size + Vec2{40, 40}, {0, -14}),
                  Color(0, 0, 0, 0.5f), SpriteFactory::SoftPanel(240, 320, 20, 14))
        .raycastTarget = false;
    return ui::MakePanel(container, "Card", ui::Place::Centre(size), Color::White(),
                         CardPicture(int(size.x), int(size.y), 44, kLargeCardDetail));
}

const char* const kPolicyText =
    "Velvet Orchard is a game made by fans. It keeps your progress (the fandoms you join, "
    "scores, stars, coins and lives) on this device only. It never asks for your name, e-mail "
    "or contacts.\n\n"
    "To stay free, the game may show ads. An ad provider may use your device's advertising "
    "identifier to choose and count ads; you can reset or limit it in your device settings.\n\n"
    "Fandom pictures, songs and news are downloaded from our servers, which see your IP "
    "address as any website does. Reward photos are saved to your gallery only when you ask.\n\n"
    "Deleting the game deletes everything it stored.";

void BuildPolicyDialog(Object& canvas, HomeControl& home) {
    Object& dialog = Container(canvas, "PolicyDialog");
    home._GDPRDialog = &dialog;
    Image& card = DialogCard(dialog, {940, 1480});
    ui::MakePanel(card, "PolicyHeart", ui::Place::At({0.5f, 1}, {110, 110}, {0, -50}),
                  palette::kPink, SpriteFactory::Heart(110))
        .raycastTarget = false;
    Text(card, "PolicyTitle", "Before you start", 62, palette::kTitle,
         ui::Place::At({0.5f, 1}, {820, 90}, {0, -170}), true);
    Text(card, "PolicySubtitle", "PRIVACY POLICY", 34, palette::kSoftPink,
         ui::Place::At({0.5f, 1}, {820, 50}, {0, -262}), true);
    // The text has a fixed area of 812 x 800 units and no scroll list. A longer policy first
    // shrinks from size 37 towards 26; past that, the card or the insets have to grow.
    TextLabel& body = Text(card, "PolicyText", kPolicyText, 37, palette::kText,
                           ui::Place::Fill(Padding{64, 64, 350, 330}), false, Align::UpperLeft);
    body.shrinkToFit = true;
    body.minFontSize = 26;
    Text(card, "PolicyNote", "Tap ACCEPT to agree and start playing.", 32, palette::kLavender,
         ui::Place::At({0.5f, 0}, {820, 50}, {0, 230}));
    // The only button of this dialog: there is no close or refuse, so the player goes on from here
    // through ClickAcceptGDPR.
    Button& accept = Pill(card, "AcceptPolicyButton", ui::Place::At({0.5f, 0}, {600, 140}, {0, 66}),
                          true, "ACCEPT", 56);
    accept.onClick.Add([&home] { home.ClickAcceptGDPR(); });
}

void BuildBirthdayDialog(Object& canvas, HomeControl& home, HomeBirthday& birthdays) {
    Object& dialog = Container(canvas, "BirthdayDialog");
    birthdays._MyDialog = &dialog;
    Image& card = DialogCard(dialog, {940, 1360});
    ui::MakePanel(card, "BirthdayStar", ui::Place::At({0.5f, 1}, {96, 96}, {0, -44}),
                  palette::kSoftPink, SpriteFactory::Star(96))
        .raycastTarget = false;
    Text(card, "BirthdayTitle", "UPCOMING BIRTHDAYS", 56, palette::kTitle,
         ui::Place::At({0.5f, 1}, {860, 84}, {0, -150}), true);
    Text(card, "BirthdaySubtitle", "celebrate with their fandoms", 34, palette::kLavender,
         ui::Place::At({0.5f, 1}, {860, 50}, {0, -236}));
    ScrollList& list =
        ui::MakeScrollList(card, "BirthdayList", ui::Place::Fill(Padding{40, 40, 310, 230}));
    auto& rows = list.content()->add<VerticalLayout>();
    rows.spacing = 18;
    rows.padding = {20, 20, 10, 10};
    // Rows take the width of the content: 940 less the insets of 80 and the padding of 40 is 820,
    // the width at which MakeBirthdayEntry paints its panel, so the picture is not stretched.
    rows.controlChildWidth = true;
    birthdays._ContentScroll = list.content();
    // HomeBirthday gets the template and the content object, and the list is left empty here.
    birthdays._PRFBItem = MakeBirthdayEntry;
    Button& close = Pill(card, "BirthdayCloseButton", ui::Place::At({0.5f, 0}, {500, 130}, {0, 64}),
                         true, "CLOSE", 52);
    close.onClick.Add([&home] { home.ShowTheMainMenu(); });
}

// A sign of the horoscope list: its picture over its name.
Button& SignEntry(ui::Parent grid, int index, HomeHoroscope& horoscope) {
    // The picture and the name start empty. BuildHoroscopePanel puts the pictures in _ZodiacSigns,
    // and the entries are filled later by way of the child names LOGO and NAME, so these must not
    // be renamed on their own.
    Button& b =
        ui::MakeButton(grid, "SIGN " + std::to_string(index), ui::Place::At({0, 1}, {270, 290}),
                       Color::White(), CardPicture(270, 290, 40));
    look::Decor(b, "LOGO", ui::Place::At({0.5f, 1}, {190, 190}, {0, -22}), Color::White(), nullptr);
    look::Line(b, "NAME", "", 40, palette::kText, ui::Place::At({0.5f, 0}, {250, 60}, {0, 18}),
               true);
    b.onClick.Add([&horoscope, index] { horoscope.PickAnItem(index); });
    return b;
}

void BuildHoroscopePanel(Object& canvas, HomeHoroscope& horoscope) {
    Object& panel = Container(canvas, "HoroscopePanel");
    horoscope._MyPanel = &panel;
    const Vec2 size{980, 1760};
    Image& card = DialogCard(panel, size);

    // The detail view lies under the list: hiding the list uncovers it.
    Object& detail = ui::MakeRect(card, "HoroscopeDetail", ui::Place::Fill()).object();
    Glow(detail, "DetailGlow", {620, 620}, {0, -120}, {0.5f, 1}, palette::kPink.WithAlpha(0.25f));
    horoscope._DLogo =
        &look::Decor(detail, "DetailLogo", ui::Place::At({0.5f, 1}, {330, 330}, {0, -110}),
                     Color::White(), nullptr);
    horoscope._DName = &look::Line(detail, "DetailName", "", 76, palette::kTitle,
                                   ui::Place::At({0.5f, 1}, {860, 110}, {0, -470}), true);
    horoscope._DDate = &look::Line(detail, "DetailDate", "", 42, palette::kLavender,
                                   ui::Place::At({0.5f, 1}, {860, 64}, {0, -585}));
    ui::MakePanel(detail, "DetailRule", ui::Place::At({0.5f, 1}, {760, 4}, {0, -680}),
                  palette::kPanelBorder.WithAlpha(0.45f))
        .raycastTarget = false;
    horoscope._DContent =
        &Text(detail, "DetailText", "", 48, palette::kText,
              ui::Place::Fill(Padding{90, 90, 730, 260}), false, Align::UpperCenter);
    horoscope._DContent->shrinkToFit = true;
    Button& back = Pill(detail, "HoroscopeBackButton",
                        ui::Place::At({0.5f, 0}, {500, 130}, {0, 70}), true, "BACK", 52);
    back.onClick.Add([&horoscope] { horoscope.BackToList(); });

    // The list covers the detail with a card of its own.
    Image& list = ui::MakePanel(card, "HoroscopeList", ui::Place::Fill(), Color::White(),
                                CardPicture(int(size.x), int(size.y), 44, kLargeCardDetail));
    // The list has the size of the card and comes after the detail, so while active it hides the
    // whole detail view, its BACK button included. Switching this one object is enough to change
    // views.
    horoscope._CTNList = &list.object();
    Text(list, "HoroscopeTitle", "DAILY HOROSCOPE", 60, palette::kTitle,
         ui::Place::At({0.5f, 1}, {880, 90}, {0, -50}), true);
    Text(list, "HoroscopeSubtitle", "what the stars say today", 36, palette::kLavender,
         ui::Place::At({0.5f, 1}, {880, 56}, {0, -140}));
    RectTransform& cells = ui::MakeRect(list, "Signs", ui::Place::Fill(Padding{50, 50, 230, 240}));
    // Twelve signs in three columns make four rows. They need 3 x 270 + 2 x 20 = 850 of the 880
    // units across, and 4 x 290 + 3 x 24 = 1232 of the 1290 down, which is why no scroll list is
    // used.
    auto& grid = cells.object().add<GridLayout>();
    grid.columns = 3;
    grid.cellSize = {270, 290};
    grid.spacing = {20, 24};
    grid.childAlignment = Align::UpperCenter;
    // Both lists are filled in the same pass, so entry, picture and the index passed to PickAnItem
    // agree for each sign.
    for (int i = 0; i < kZodiacSigns; ++i) {
        horoscope._HItems.push_back(&SignEntry(cells, i, horoscope).object());
        horoscope._ZodiacSigns.push_back(ZodiacSignPicture(i, 190));
    }
    Button& close = Pill(list, "HoroscopeCloseButton",
                         ui::Place::At({0.5f, 0}, {500, 130}, {0, 70}), false, "CLOSE", 52);
    close.onClick.Add([&horoscope] { horoscope.ClosePanel(); });

    // Reading the feed: a veil over the signs with a turning ring; it takes the taps meanwhile.
    Image& loading =
        ui::MakePanel(list, "HoroscopeLoading", ui::Place::Fill(Padding{30, 30, 220, 230}),
                      palette::kVeil.WithAlpha(0.6f));
    // The veil ends 230 units above the bottom of the list, while CLOSE reaches from 70 to 200, so
    // the panel can still be closed during a slow fetch. As a child of the list, it also
    // disappears with it.
    horoscope._MyLoading = &loading.object();
    Image& ring = ui::MakePanel(loading, "HoroscopeSpinner", ui::Place::Centre({200, 200}, {0, 60}),
                                palette::kPink, SpriteFactory::Ring(200, 14));
    ring.type = ImageType::Filled;
    ring.fillMethod = FillMethod::Radial360;
    ring.fillAmount = 0.28f;
    ring.raycastTarget = false;
    // The ease must be linear: with any other, the ring would slow down or jerk at the seam of
    // every turn. The loop has no end.
    LocalRotateTo(ring.object(), -360, 1.1f).SetEase(Ease::Linear).SetLoops(-1);
    Text(loading, "HoroscopeLoadingText", "READING THE STARS", 44, palette::kText,
         ui::Place::Centre({700, 70}, {0, -120}), true);
}

void BuildLoading(Object& canvas, HomeControl& home) {
    Object& loading = Container(canvas, "Loading");
    home._Loading = &loading;
    // Unlike the home background, the cover keeps its raycastTarget, so taps do not reach the
    // views under it while it is shown.
    look::GradientFill(loading, "Cover");
    ui::MakePanel(loading, "SpinnerTrack", ui::Place::Centre({220, 220}, {0, 80}),
                  palette::kLavender.WithAlpha(0.25f), SpriteFactory::Ring(220, 16))
        .raycastTarget = false;
    Image& spinner =
        ui::MakePanel(loading, "LoadingSpinner", ui::Place::Centre({220, 220}, {0, 80}),
                      palette::kPink, SpriteFactory::Ring(220, 16));
    spinner.type = ImageType::Filled;
    spinner.fillMethod = FillMethod::Radial360;
    spinner.fillAmount = 0.28f;
    spinner.raycastTarget = false;
    LocalRotateTo(spinner.object(), -360, 1.1f).SetEase(Ease::Linear).SetLoops(-1);
    Image& heart = ui::MakePanel(loading, "LoadingHeart", ui::Place::Centre({84, 84}, {0, 80}),
                                 palette::kSoftPink, SpriteFactory::Heart(84));
    heart.raycastTarget = false;
    // Half a second up to 1.18 and half a second back, so the heart beats once a second.
    ScaleTo(heart.object(), 1.18f, 0.5f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    Text(loading, "LoadingText", "LOADING", 46, palette::kText,
         ui::Place::Centre({600, 70}, {0, -110}), true);

    // The first start's progress, under the spinner.
    RectTransform& progress =
        ui::MakeRect(loading, "LoadingProgress", ui::Place::Centre({800, 200}, {0, -280}));
    home._LoadingProgress = &progress.object();
    Image& bar = look::ProgressBar(progress, "LoadingBar", ui::Place::At({0.5f, 1}, {760, 36}));
    bar.fillAmount = 0;
    home._LoadingBar = &bar;
    home._LoadingStage = &look::Line(progress, "LoadingStage", "", 40, palette::kText,
                                     ui::Place::At({0.5f, 1}, {800, 64}, {0, -60}));
    look::Text(progress, "LoadingNote", "The first start prepares every fandom, once.", 32,
               palette::kLavender, ui::Place::At({0.5f, 1}, {800, 56}, {0, -130}));
    // Bar, stage and note share this parent and start hidden, so an ordinary start shows just the
    // spinner.
    progress.object().SetActive(false);
}

// Builds the scene in three steps: background work is started first so that it runs while the
// views are made, then the controllers are created and linked, then the views are built and wired
// to them. The controllers come first because the builders store pointers in them and capture them
// in tap handlers. The paintAhead object lives to the end of the function and so spans all the
// builders.
void BuildHome(SceneBuilder& b) {
    HomeControl::PrepareInBackground(b.engine);
    // Most of the art belongs to views shown later (the dialogs, the quiz, the horoscope, the
    // settings): the workers paint it, and the first frame paints only what it shows.
    SpriteFactory::PaintAhead paintAhead(b.engine.service<Workers>());
    // The four controllers share one root object outside the canvas, so hiding a container does
    // not switch off the component that runs it.
    Object& control = b.root("HomeControl");
    auto& home = control.add<HomeControl>();
    auto& birthdays = control.add<HomeBirthday>();
    birthdays._MainControl = &home;
    home._BirthdayManager = &birthdays;
    auto& horoscope = control.add<HomeHoroscope>();
    horoscope._MainControl = &home;
    // A copy taken when the scene is built; a later change of the setting does not alter this
    // string.
    horoscope.feedLink = CurrentSettings().horoscopeFeed;
    home._Horoscope = &horoscope;
    auto& fandoms = control.add<HomeFandoms>();
    fandoms._MainControl = &home;
    fandoms._PRFFandomItem = MakeFandomItem;
    home._Fandoms = &fandoms;
    // Only the recipes are stored here. HomeControl makes the objects from them at start-up, once
    // per process, although this function runs each time the scene is built.
    home._PRFAds = MakeAdsTemplate;
    home._PRFGroupPool = MakeHomeGroupPool;
    home._PRFSoundManager = SoundManager::MakeSoundObject;
    home._PRFGLobalUI = MakeGlobalUITemplate;
    home._PRFNetworkCheck = MakeConnectionCheckerTemplate;

    Canvas& canvas = ui::MakeCanvas(b.engine, "HomeCanvas", 0);
    Object& root = canvas.object();
    // Siblings built later are drawn over earlier ones, so the order of these calls is the
    // stacking order. The background has to be first and the loading cover last, or a container
    // still active would show through the cover.
    BuildBackground(root);
    BuildMainMenu(root, home, birthdays, horoscope);
    BuildFandomList(root, home);
    BuildQuiz(root, home);
    BuildBirthdayDialog(root, home, birthdays);
    BuildHoroscopePanel(root, horoscope);
    BuildPolicyDialog(root, home);
    home._Settings = &SettingsPanel::Build(root);
    BuildLoading(root, home);
}

// Nothing refers to this constant by name: its construction, during static initialisation, is what
// makes the scene known under its name and its number, 0.
const SceneRegistration home{"Home", BuildHome, 0};

}  // namespace
