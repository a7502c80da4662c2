// The group home scene ("Group"): its objects, look and wiring. Portrait, 1080 x 1920
// reference units, in the home scene's dark purple and pink. The overlay's home header sits
// over the top 190 units.
#include <array>
#include <string>
#include <vector>

#include "content/GroupHome.h"
#include "content/GroupHomeIcons.h"
#include "content/MissionLayer.h"
#include "core/GameRoster.h"
#include "core/MyContanst.h"
#include "core/ScreenLook.h"
#include "core/SettingsPanel.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/gfx/SpriteFactory.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Tween.h"
#include "platform/scene/Workers.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/Palette.h"
#include "platform/ui/UiBuild.h"

namespace {

using namespace eng;

using look::CardPicture;
using look::Container;
using look::Glow;
using look::PillPicture;
using look::Text;

constexpr float kHeaderHeight = 190;  // the overlay's header band
// Passed for the two large cards, the banner frame and the dialog card; the smaller ones use the
// default.
constexpr float kLargeCardDetail = 0.6f;

// The game list's sections, by kind. The games in each come from the game roster, by order
// number; a game whose scene is not in the build shows at 0.3 and says it comes later.
const std::array<const char*, 4> kSectionTitles = {"ACTION", "MUSIC", "PUZZLE", "DUEL"};
// These go into object names such as GameItem_Art_3, while kSectionTitles holds what the player
// reads. The two differ for kinds 1 and 3, and both must stay in kind order because one loop index
// serves them.
const std::array<const char*, 4> kKindNames = {"Action", "Art", "Puzzle", "Multi"};
// An order number no game has registered.
constexpr const char* kUnknownTitle = "Coming Soon";

// ---- look ----

Button& Pill(ui::Parent parent, std::string name, const ui::Place& place, bool primary,
             std::string label, float labelSize = 50) {
    Button& b = look::Pill(parent, std::move(name), place, primary, std::move(label), labelSize);
    // Labels stay on one line and shrink to fit, so a long caption does not break into two inside
    // the button.
    if (TextLabel* t = look::LabelOf(b)) {
        t->wrap = false;
        t->shrinkToFit = true;
    }
    return b;
}

using look::RoundButton;

// Creates the label with empty text; the caller or GroupHome fills it in later.
TextLabel& Line(ui::Parent parent, std::string name, float size, Color colour,
                const ui::Place& place, bool bold = false, Align align = Align::MiddleCenter) {
    return look::Line(parent, std::move(name), "", size, colour, place, bold, align);
}

// Used on decoration, which would otherwise catch taps meant for the buttons around or beneath it.
void NoTaps(Image& i) {
    i.raycastTarget = false;
}

// A veil over the screen that takes every tap, a soft shadow and a card in the middle.
Image& DialogCard(Object& container, Vec2 size) {
    // Created in drawing order: veil, shadow, card. The veil keeps its taps so the view behind
    // cannot be used. For a 940 x 1400 card the shadow is 980 x 1440 and sits 14 units lower, so
    // it shows most below the card.
    ui::MakePanel(container, "Veil", ui::Place::Fill(), palette::kVeil);
    NoTaps(ui::MakePanel(container, "Shadow", ui::Place::Centre(size + Vec2{40, 40}, {0, -14}),
                         Color(0, 0, 0, 0.5f), SpriteFactory::SoftPanel(480, 640, 40, 28)));
    return ui::MakePanel(container, "Card", ui::Place::Centre(size), Color::White(),
                         CardPicture(int(size.x), int(size.y), 44, kLargeCardDetail));
}

// ---- pieces ----

void BuildBackground(Object& canvas) {
    NoTaps(look::GradientFill(canvas, "Background"));
    Glow(canvas, "GlowTop", {1100, 1100}, {80, -420}, {0, 1}, palette::kPink.WithAlpha(0.2f));
    Glow(canvas, "GlowBottom", {1200, 1200}, {-60, 260}, {1, 0}, palette::kGlow);
}

// Kind and order serve only to name the object here. The item's own kind, order, picture and
// playable state arrive later, when GroupHome::InitGameItems calls SetMeUp.
GroupGameItem& MakeGameItem(Object& grid, int kind, int order, const std::string& title) {
    const Vec2 size{300, 330};
    Button& b = ui::MakeButton(
        grid, std::string("GameItem_") + kKindNames[size_t(kind)] + "_" + std::to_string(order),
        ui::Place::At({0, 1}, size), Color::White(), CardPicture(int(size.x), int(size.y), 40));
    auto& item = b.object().add<GroupGameItem>();
    // Placed on the button's own object, so card, icon and title fade together when the game is
    // not playable.
    item.myGroup = &b.object().add<OpacityGroup>();
    Image& icon = ui::MakePanel(b, "GameIcon", ui::Place::At({0.5f, 1}, {200, 200}, {0, -26}),
                                Color::White());
    NoTaps(icon);
    icon.preserveAspect = true;
    item.myGameIcon = &icon;
    TextLabel& name = Text(b, "GameName", title, 36, palette::kText,
                           ui::Place::At({0.5f, 0}, {270, 90}, {0, 14}), true);
    // The title starts at size 36 and may shrink to 24 to fit its 270 x 90 box.
    name.shrinkToFit = true;
    name.minFontSize = 24;
    // The item sits on the same object as the button, so the captured reference lasts as long as
    // the button can be tapped.
    b.onClick.Add([&item] { item.PickMe(); });
    return item;
}

void BuildGameList(Object& home, GroupHome& gh) {
    // Fills what is left under the banner and name rows. On a 1920 unit screen the height is 1920
    // - 1020 = 900, and moving the centre down 510 puts the top edge 1020 below the screen's top
    // and the bottom edge on the screen's bottom. The now playing bar ends at 1001, which leaves a
    // gap of 19.
    ScrollList& scroll = ui::MakeScrollList(
        home, "GameList", ui::Place::Stretch({0, 0}, {1, 1}, {0, -1020}, {0, -510}));
    auto& rows = scroll.content()->add<VerticalLayout>();
    rows.controlChildWidth = true;
    rows.spacing = 6;
    rows.padding = {0, 0, 6, 60};
    // Same kind order as the tables in GroupHome::InitGameItems; a change here has to be made
    // there too, or entries get the wrong game.
    std::vector<GroupGameItem*>* lists[] = {&gh._GItems_Action, &gh._GItems_Music,
                                            &gh._GItems_Puzzle, &gh._GItems_Multi};
    std::vector<PictureRef>* icons[] = {&gh._ICAction, &gh._ICArt, &gh._ICPuzzle, &gh._ICMulti};
    for (size_t kind = 0; kind < kSectionTitles.size(); ++kind) {
        RectTransform& head =
            ui::MakeRect(*scroll.content(), std::string("Section_") + kKindNames[kind],
                         ui::Place::At({0, 1}, {1080, 96}));
        NoTaps(ui::MakePanel(head, "Mark", ui::Place::At({0, 0.5f}, {44, 44}, {64, -4}),
                             palette::kPink, SpriteFactory::Heart(44)));
        // The title is 1080 - 220 = 860 wide with its centre 36 to the right, so it starts at 146,
        // clear of the heart that ends at 108.
        Text(head, "Title", std::string(kSectionTitles[kind]) + " GAMES", 44, palette::kTitle,
             ui::Place::Stretch({0, 0}, {1, 1}, {-220, 0}, {36, -4}), true, Align::MiddleLeft);
        NoTaps(ui::MakePanel(head, "Rule", ui::Place::At({1, 0.5f}, {380, 4}, {-60, -4}),
                             palette::kPanelBorder.WithAlpha(0.35f)));

        RectTransform& gridRect =
            ui::MakeRect(*scroll.content(), std::string("Grid_") + kKindNames[kind],
                         ui::Place::At({0, 1}, {1080, 330}));
        auto& grid = gridRect.object().add<GridLayout>();
        // Three cells of 300 with two gaps of 36 make 972; with 36 of padding at each side that is
        // 1044, which fits the 1080 width.
        grid.columns = 3;
        grid.cellSize = {300, 330};
        grid.spacing = {36, 36};
        grid.padding = {36, 36, 0, 24};
        grid.childAlignment = Align::UpperCenter;
        // Entry and icon are added in the same pass, so position n in both lists is the order
        // number. A slot without a roster row still gets an entry, since skipping it would shift
        // the ones after it.
        for (int n = 0; n < GameRoster::SlotCount(int(kind)); ++n) {
            const GameRow* row = GameRoster::Row(int(kind), n);
            lists[kind]->push_back(
                &MakeGameItem(gridRect.object(), int(kind), n, row ? row->title : kUnknownTitle));
            icons[kind]->push_back(grouphome::GameIcon(int(kind), n));
        }
    }
}

// Returns the daily missions' button slot.
Object& BuildHomeContent(Object& canvas, GroupHome& gh) {
    Object& home = Container(canvas, "HomeContent");
    // Loading and home are switched through this one object, and RenderLabelsAhead walks the
    // labels below it.
    gh._HomeContent = &home;

    // The banner, 2 : 1 like the pictures of the graphics bundle.
    Image& frame = ui::MakePanel(home, "BannerFrame",
                                 ui::Place::At({0.5f, 1}, {1000, 510}, {0, -kHeaderHeight - 10}),
                                 Color::White(), CardPicture(1000, 510, 48, kLargeCardDetail));
    NoTaps(frame);
    // A margin of 12 on each side of the 1000 x 510 frame leaves 976 x 486, close enough to 2 : 1
    // that the picture nearly fills it.
    Image& banner = ui::MakePanel(frame, "GroupBanner", ui::Place::Fill(12), Color::White());
    NoTaps(banner);
    banner.preserveAspect = true;
    gh._GRGraphicBanner = &banner;
    // The overlay's hidden debug dialog opens from the fifth tap here.
    Image& spot =
        ui::MakePanel(frame, "HiddenDebugSpot", ui::Place::At({0, 0}, {150, 150}), Color::Clear());
    Button& debug = spot.object().add<Button>();
    debug.pressedTint = Color::White();
    // Each tap is passed on as it comes; no counting happens here.
    debug.onClick.Add([&gh] { gh.ForDebugCallShow(); });

    // Names, the daily missions' place and the info button.
    const float rowY = -kHeaderHeight - 545;
    // rowY is -190 - 545 = -735. The banner ends at 190 + 10 + 510 = 710, so the row starts 25
    // below it. The name runs from 50 to 600, just short of the settings button, whose left edge
    // is at 1080 - 340 - 130 = 610.
    gh._TxtGroupName = &Line(home, "GroupName", 66, palette::kTitle,
                             ui::Place::At({0, 1}, {550, 88}, {50, rowY}), true, Align::MiddleLeft);
    gh._TxtFandomName =
        &Line(home, "FandomName", 40, palette::kLavender,
              ui::Place::At({0, 1}, {550, 60}, {52, rowY - 88}), false, Align::MiddleLeft);
    // The panel is built after this content, so the tap handler goes through gh to read the
    // pointer when it runs; a copy taken now would be null. The three places in this row are 130
    // wide with 20 between them.
    SettingsPanel::MakeOpenButton(home, ui::Place::At({1, 1}, {130, 130}, {-340, rowY - 8}))
        .onClick.Add([&gh] { gh._Settings->Show(); });
    // Only reserves the place: the mission layer is added later and receives this slot from the
    // caller.
    Object& missionSlot =
        ui::MakeRect(home, "MissionSlot", ui::Place::At({1, 1}, {130, 130}, {-190, rowY - 8}))
            .object();
    Button& info =
        RoundButton(home, "InfoButton", ui::Place::At({1, 1}, {130, 130}, {-40, rowY - 8}),
                    SpriteFactory::MakeIcon(Icon::Info, 64));
    info.onClick.Add([&gh] { gh.ClickShowInfoDialog(); });

    // What is playing.
    Image& playing =
        ui::MakePanel(home, "NowPlaying", ui::Place::At({0.5f, 1}, {980, 96}, {0, rowY - 170}),
                      Color::White(), PillPicture(980, 96, false));
    NoTaps(playing);
    NoTaps(ui::MakePanel(playing, "Note", ui::Place::At({0, 0.5f}, {56, 56}, {34, 0}),
                         palette::kSoftPink, SpriteFactory::MakeIcon(Icon::Music, 56)));
    Line(playing, "NowPlayingLabel", 30, palette::kSoftPink,
         ui::Place::At({0, 0.5f}, {240, 60}, {106, 0}), true, Align::MiddleLeft)
        .text = "NOW PLAYING";
    // The label to the left ends at 106 + 240 = 346, so the song name begins 20 after it. It stays
    // empty until PlayTheSong writes it.
    gh._TxtNowPlaying = &Line(playing, "NowPlayingSong", 38, palette::kText,
                              ui::Place::Fill(Padding{366, 40, 0, 0}), false, Align::MiddleLeft);

    BuildGameList(home, gh);
    return missionSlot;
}

// Lays out the dialog without any group data. FillGroupTexts writes logo, names and counts when
// the home appears and again at each opening, so they follow what the manager has loaded.
void BuildInfoDialog(Object& canvas, GroupHome& gh) {
    Object& dialog = Container(canvas, "InfoDialog");
    gh._InfoDialog = &dialog;
    Image& card = DialogCard(dialog, {940, 1400});

    Button& close =
        RoundButton(card, "InfoCloseButton", ui::Place::At({1, 1}, {110, 110}, {-30, -30}),
                    SpriteFactory::Cross(44));
    close.onClick.Add([&gh] { gh.ClickCloseInfoDialog(); });

    Glow(card, "LogoGlow", {520, 520}, {0, -200}, {0.5f, 1}, palette::kPink.WithAlpha(0.3f));
    Image& logoFrame =
        ui::MakePanel(card, "InfoLogoFrame", ui::Place::At({0.5f, 1}, {280, 280}, {0, -60}),
                      Color::White(), CardPicture(280, 280, 60));
    NoTaps(logoFrame);
    Image& logo = ui::MakePanel(logoFrame, "InfoLogo", ui::Place::Fill(14), Color::White());
    NoTaps(logo);
    logo.preserveAspect = true;
    gh._InfoLogo = &logo;
    // Offsets in this column are measured from the card's top: the logo ends at 340, the name
    // starts at 365, the fandom at 455, the counts at 522 and the rule at 600.
    gh._InfoGroupName = &Line(card, "InfoGroupName", 62, palette::kTitle,
                              ui::Place::At({0.5f, 1}, {840, 90}, {0, -365}), true);
    gh._InfoFandomName = &Line(card, "InfoFandomName", 40, palette::kText,
                               ui::Place::At({0.5f, 1}, {840, 60}, {0, -455}));
    gh._InfoStats = &Line(card, "InfoStats", 34, palette::kLavender,
                          ui::Place::At({0.5f, 1}, {840, 56}, {0, -522}));
    NoTaps(ui::MakePanel(card, "InfoRule", ui::Place::At({0.5f, 1}, {800, 4}, {0, -600}),
                         palette::kPanelBorder.WithAlpha(0.45f)));

    // The update state: an update to fetch, or the all-clear after a check.
    RectTransform& status =
        ui::MakeRect(card, "InfoStatus", ui::Place::At({0.5f, 1}, {860, 380}, {0, -625}));
    // This view and the all-clear fill the same rectangle and would be drawn over each other if
    // both were on, so both start hidden. The rectangle ends 1005 below the card's top, 35 above
    // the check button.
    Object& update = ui::MakeRect(status, "InfoUpdateAvailable", ui::Place::Fill()).object();
    NoTaps(ui::MakePanel(update, "UpdateStar", ui::Place::At({0.5f, 1}, {80, 80}, {0, -10}),
                         palette::kSoftPink, SpriteFactory::Star(80)));
    Text(update, "UpdateText", "New songs and pictures are ready.", 40, palette::kText,
         ui::Place::At({0.5f, 1}, {820, 110}, {0, -100}));
    Button& download = Pill(update, "DownloadUpdateButton",
                            ui::Place::At({0.5f, 0}, {640, 130}, {0, 40}), true, "DOWNLOAD UPDATE");
    download.onClick.Add([&gh] { gh.ClickDownloadUpdate(); });
    update.SetActive(false);
    // GroupHome switches this from the manager's _UpdateAvailable, both when the home is shown and
    // when the dialog opens.
    gh._InfoUpdateAvai = &update;

    Object& fine = ui::MakeRect(status, "InfoNoUpdate", ui::Place::Fill()).object();
    Image& tick =
        ui::MakePanel(fine, "UpToDateMark", ui::Place::At({0.5f, 1}, {110, 110}, {0, -40}),
                      palette::kRight, SpriteFactory::Circle(110));
    NoTaps(tick);
    NoTaps(ui::MakePanel(tick, "Tick", ui::Place::Centre({66, 66}), Color::White(),
                         SpriteFactory::Check(66)));
    Text(fine, "UpToDateText", "Everything is up to date.", 42, palette::kText,
         ui::Place::At({0.5f, 1}, {820, 70}, {0, -180}), true);
    fine.SetActive(false);
    // This pointer belongs to the GroupContentView base, unlike the other widgets of the dialog,
    // which GroupHome declares itself.
    gh._InfoNoUpdate = &fine;

    // The two lower buttons are measured from the card's bottom: leave covers 70 to 200 and check
    // 230 to 360, which keeps 30 between them.
    Button& check = Pill(card, "CheckUpdateButton", ui::Place::At({0.5f, 0}, {700, 130}, {0, 230}),
                         false, "CHECK FOR UPDATES", 46);
    check.onClick.Add([&gh] { gh.ClickCheckUpdateManually(); });
    Button& leave = Pill(card, "LeaveFandomButton", ui::Place::At({0.5f, 0}, {700, 130}, {0, 70}),
                         false, "LEAVE FANDOM", 46);
    // Found by its child name, so renaming the label in the pill would leave the text in its usual
    // colour without an error.
    if (auto* l = leave.object().Find("Label")) l->get<TextLabel>()->color = palette::kSoftPink;
    leave.onClick.Add([&gh] { gh.ClickLeaveFandom(); });
}

void BuildLoading(Object& canvas, GroupHome& gh) {
    Object& loading = Container(canvas, "LoadingView", true);
    // GroupHome reads this object's active state to know whether loading is still going on: the
    // back key and the rendering of labels ahead both depend on it.
    gh._LoadingDialog = &loading;
    // Not passed to NoTaps, unlike the home's background, so it can hold back taps aimed at what
    // lies beneath.
    look::GradientFill(loading, "Cover");
    Glow(loading, "LoadingGlow", {760, 760}, {0, 470}, {0.5f, 0.5f},
         palette::kPink.WithAlpha(0.25f));
    Image& logoFrame =
        ui::MakePanel(loading, "LoadingLogoFrame", ui::Place::Centre({300, 300}, {0, 470}),
                      Color::White(), CardPicture(300, 300, 60));
    NoTaps(logoFrame);
    Image& logo = ui::MakePanel(logoFrame, "LoadingLogo", ui::Place::Fill(14), Color::White());
    NoTaps(logo);
    logo.preserveAspect = true;
    gh._LDLogo = &logo;
    NoTaps(ui::MakePanel(loading, "SpinnerTrack", ui::Place::Centre({220, 220}, {0, 120}),
                         palette::kLavender.WithAlpha(0.25f), SpriteFactory::Ring(220, 16)));
    Image& spinner =
        ui::MakePanel(loading, "LoadingSpinner", ui::Place::Centre({220, 220}, {0, 120}),
                      palette::kPink, SpriteFactory::Ring(220, 16));
    spinner.type = ImageType::Filled;
    spinner.fillMethod = FillMethod::Radial360;
    // Shows an arc of 0.28 x 360, about 101 degrees, over the paler full ring of the same size.
    spinner.fillAmount = 0.28f;
    NoTaps(spinner);
    // A full turn at constant speed ends where it began, so the endless repeat shows no jump; an
    // eased turn would slow down at each round.
    LocalRotateTo(spinner.object(), -360, 1.1f).SetEase(Ease::Linear).SetLoops(-1);
    Image& heart = ui::MakePanel(loading, "LoadingHeart", ui::Place::Centre({84, 84}, {0, 120}),
                                 palette::kSoftPink, SpriteFactory::Heart(84));
    NoTaps(heart);
    // Grows to 1.18 in half a second and returns in the next, giving one beat a second.
    ScaleTo(heart.object(), 1.18f, 0.5f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    // Stands until the first ShowTheLoading call replaces it.
    gh._LDText = &Text(loading, "LoadingText", "LOADING", 46, palette::kText,
                       ui::Place::Centre({900, 150}, {0, -100}), true);

    Image& track = ui::MakePanel(
        loading, "ProgressBar", ui::Place::Centre({720, 40}, {0, -230}), Color::White(),
        SpriteFactory::Pill(720, 40, palette::kPanelBottom, palette::kSecondaryBorder, 3));
    NoTaps(track);
    // The inset of 6 on each side turns the 720 x 40 track into 708 x 28, the size the fill's
    // picture is made for; change them together.
    Image& fill = ui::MakePanel(track, "ProgressFill", ui::Place::Fill(6), Color::White(),
                                SpriteFactory::Pill(708, 28, palette::kPink));
    NoTaps(fill);
    // Progress uncovers the picture from the left and does not resize it, so the round end keeps
    // its shape. At 0.25 the leftmost 177 of 708 units show.
    fill.type = ImageType::Filled;
    fill.fillMethod = FillMethod::Horizontal;
    fill.fillOrigin = fill_origin::kLeft;
    fill.fillAmount = 0;
    // The fill is a child of the track, so this hides both until ShowDownloadProgress turns the
    // track on.
    track.object().SetActive(false);
    gh._DLProgressBar = &track.object();
    gh._DLProgress = &fill;
}

// Builds the objects and hands their pointers to GroupHome. The paint-ahead object is created
// first and lives to the end of the function, so it covers the pictures requested by all the
// builders called here.
void BuildGroupHome(SceneBuilder& b) {
    // Most of the art belongs to views shown later (the home after its loading, the dialogs,
    // the missions, the settings): the workers paint it while the loading view shows.
    SpriteFactory::PaintAhead paintAhead(b.engine.service<Workers>());
    Object& root = b.root("GroupHome");
    // Controller and player share one object because GroupHome::OnStart looks for the player on
    // its own object; on another one, no song would play.
    auto& gh = root.add<GroupHome>();
    auto& player = root.add<AudioPlayer>();
    player.SetLoop(true);  // the group's song keeps playing while the player browses
    player.SetVolume(0.7f);

    Canvas& canvas = ui::MakeCanvas(b.engine, "GroupCanvas", 0);
    Object& c = canvas.object();
    // Siblings built later are drawn over earlier ones, so the order of these calls is the order
    // of layers: background, home, missions, info dialog, settings and the loading view on top.
    BuildBackground(c);
    Object& missionSlot = BuildHomeContent(c, gh);
    // The daily missions: the button in its slot, the list and the reward view above the home.
    AddMissionLayer(c, &missionSlot, gh);
    BuildInfoDialog(c, gh);
    // Fills the pointer that the home's settings button and the back key use.
    gh._Settings = &SettingsPanel::Build(c);
    // Has to stay last, or a view built after it would show through while the group is still
    // loading.
    BuildLoading(c, gh);
}

// Constructing this global at program start registers the builder under the scene's name; no call
// in this file is needed.
const SceneRegistration groupHome{MyContanst::_SCN_GroupHome, BuildGroupHome};

}  // namespace
