#include "shell/GlobalUIManager.h"

#include "platform/ui/Palette.h"

#include <algorithm>

#include "core/MyContanst.h"
#include "core/MyUtilities.h"
#include "economy/CoinManager.h"
#include "economy/GameOver.h"
#include "economy/LifeManager.h"
#include "platform/gfx/SpriteFactory.h"
#include "platform/scene/Engine.h"
#include "platform/system/Settings.h"
#include "platform/ui/UiBuild.h"
#include "platform/ui/UiTweens.h"

using namespace eng;

namespace {

GlobalUIManager* gInstance = nullptr;

// The dialogs' palette, so the overlay reads as part of the same game.
using namespace palette;
constexpr Color kBarTop = palette::kPanelTop.WithAlpha(0.96f);
constexpr Color kBarBottom = palette::kPanelBottom.WithAlpha(0.96f);
constexpr Color kBorder = palette::kPanelBorder;
constexpr Color kCoin = palette::kGold;

constexpr float kHeaderHeight = 190;
constexpr float kRoundButton = 140;
constexpr int kDebugTapsToOpen = 5;
constexpr size_t kDebugLinesKept = 150;

PictureRef PanelPic(Vec2 size, float radius, Color top, Color bottom, Color border,
                    float borderWidth) {
    return SpriteFactory::Panel(int(size.x), int(size.y),
                                PanelStyle{radius, top, bottom, border, borderWidth});
}

// A round pink button with an icon, the header's only control.
Button& IconButton(ui::Parent parent, std::string name, const ui::Place& place, Icon icon) {
    Button& b = ui::MakeButton(parent, std::move(name), place, Color::White(),
                               PanelPic(place.size, place.size.y / 2, kPrimaryTop, kPrimaryBottom,
                                        Color::RGB(0xffffff, 0.5f), 4));
    Image& ic = ui::MakePanel(b, "Icon", ui::Place::Centre(place.size * 0.55f), Color::White(),
                              SpriteFactory::MakeIcon(icon, int(place.size.x * 0.55f)));
    ic.raycastTarget = false;
    return b;
}

Button& TextButton(ui::Parent parent, std::string name, const ui::Place& place, std::string label,
                   bool primary) {
    PictureRef pic = primary ? PanelPic(place.size, place.size.y / 2, kPrimaryTop, kPrimaryBottom,
                                        Color::Clear(), 0)
                             : PanelPic(place.size, place.size.y / 2, kSecondaryTop,
                                        kSecondaryBottom, kSecondaryBorder, 4);
    Button& b =
        ui::MakeButton(parent, std::move(name), place, Color::White(), pic, std::move(label), 54);
    if (auto* l = b.object().Find("Label")) {
        l->get<TextLabel>()->bold = true;
        l->get<TextLabel>()->wrap = false;
        l->get<TextLabel>()->shrinkToFit = true;
    }
    return b;
}

// A header band across the top of the screen; the band itself lets taps through so the
// scene's own top-row controls keep working around the button.
Object& HeaderBand(Object& canvas, std::string name) {
    RectTransform& band =
        ui::MakeRect(canvas, std::move(name),
                     ui::Place::Stretch({0, 1}, {1, 1}, {0, kHeaderHeight}, {0, 0}, {0.5f, 1}));
    return band.object();
}

// A modal panel: a backdrop that swallows taps, a soft shadow and the rounded panel itself,
// with an empty "Content" rect inside for whoever fills it.
Image& ModalPanel(Object& canvas, std::string name, Vec2 size) {
    Image& backdrop = ui::MakePanel(canvas, std::move(name), ui::Place::Fill(), kBackdrop);
    Image& shadow = ui::MakePanel(
        backdrop, "Shadow", ui::Place::Centre(size + Vec2{48, 48}, {0, -12}), Color(0, 0, 0, 0.55f),
        SpriteFactory::SoftPanel(int(size.x + 48), int(size.y + 48), 64, 24));
    shadow.raycastTarget = false;
    Image& panel = ui::MakePanel(backdrop, "Panel", ui::Place::Centre(size), Color::White(),
                                 PanelPic(size, 40, kBarTop, kBarBottom, kBorder, 5));
    ui::MakeRect(panel, "Content", ui::Place::Fill(40));
    return panel;
}

TextLabel& Title(ui::Parent parent, std::string text, float width) {
    TextLabel& t = ui::MakeText(parent, "Title", std::move(text), 68, kTitle, Align::MiddleCenter,
                                ui::Place::At({0.5f, 1}, {width, 110}, {0, -40}));
    t.bold = true;
    t.wrap = false;
    t.shrinkToFit = true;
    return t;
}

void Show(Object* o, bool on) {
    if (o) o->SetActive(on);
}

}  // namespace

GlobalUIManager* GlobalUIManager::Instance() {
    return gInstance;
}

void GlobalUIManager::OnCreate() {
    if (!gInstance) {
        gInstance = this;
        SetInstance(this);
    }
}

void GlobalUIManager::OnDestroy() {
    if (gInstance == this) {
        gInstance = nullptr;
        SetInstance(nullptr);
    }
}

void GlobalUIManager::CallInit() {
    gInstance = this;
    SetInstance(this);
    if (!_GOverManager && _GameOverOBJ) _GOverManager = _GameOverOBJ->get<GameOver>();
    if (_GOverManager) _GOverManager->_UIManager = this;
    // Feeds are only worth fetching for a player who joined a group in an earlier run; the
    // decision is taken once, here.
    _FeedsWanted = !MyUtilities::GetBool(MyContanst::_UnlockFandomVirginity, true);
    if (!_FeedsWanted) return;
    const Settings& settings = CurrentSettings();
    _EndPointURL = WithQuery(settings.newsFeed,
                             "_fields=link,jetpack_featured_media_url,yoast_head_json.title");
    webServiceUrl = WithQuery(settings.promotionFeed, "action=GetMyAd&self=");
    StartTask(GetNewsData());
    StartTask(GetCrossData());
}

void GlobalUIManager::AllMyContainerToHide() {
    for (Object* o : {_HomeBTNHeader, _CoinBTNHeader, _GroupHomeBTNHeader, _GameOverOBJ,
                      _ScoreGroupOBJ, _PuzzleFullLevel, _NoLiveLeftDialog, _CTNHearts})
        Show(o, false);
}

void GlobalUIManager::UIGlobalElementToShow(const std::vector<std::string>* eNames) {
    AllMyContainerToHide();
    if (eNames) {
        for (const std::string& n : *eNames) {
            if (n == _UINameHomeHeader) {
                Show(_HomeBTNHeader, true);
            } else if (n == _UINameGroupHomeHeader) {
                Show(_GroupHomeBTNHeader, true);
            } else if (n == _UINameGameOver) {
                Show(_GameOverOBJ, true);
            } else if (n == _UINameScoreGroup) {
                Show(_ScoreGroupOBJ, true);
            } else if (n == _UINamePuzzleNoLevel) {
                Show(_PuzzleFullLevel, true);
            } else if (n == _UILifeFooterHeart) {
                Show(_CTNHearts, true);
            }
            // _UINameCoinHeader is known and deliberately shows nothing; other names are
            // ignored.
        }
    }
    // Each scene brings its own camera; the overlay's canvas is a screen overlay drawn at
    // its own layer above every scene canvas, so attaching it to the camera needs nothing
    // beyond keeping it enabled.
    if (Canvas* c = object().get<Canvas>()) c->enabled = true;
}

void GlobalUIManager::ShowScoreHeaderValue(const std::string& sVAL) {
    if (_TxtScoreHeader) _TxtScoreHeader->text = sVAL;
}

LifeManager* GlobalUIManager::TheLIFEManager() {
    SwitchTheLifeManager(true);
    return _MyLifeManager;
}

void GlobalUIManager::SwitchTheLifeManager(bool lON) {
    _LifeEnabled = lON;
    if (_LifeSwitch) *_LifeSwitch = lON;
}

void GlobalUIManager::AttachLifeManager(LifeManager* manager, bool* enable) {
    _MyLifeManager = manager;
    _LifeSwitch = manager ? enable : nullptr;
    if (_LifeSwitch) *_LifeSwitch = _LifeEnabled;
}

void GlobalUIManager::CallShowDialogNoMoreLevel(Object* theSender, std::string rMess) {
    _IN_ReceivelMSGObject = theSender ? theSender->ref() : ObjRef{};
    _IN_MSGResetPuzzle = std::move(rMess);
    UIGlobalElementToShow({_UINamePuzzleNoLevel});
}

void GlobalUIManager::ClickResetPuzzleProgress() {
    // The sender is held weakly: once its scene is gone the request reaches nobody.
    if (Object* to = _IN_ReceivelMSGObject.get()) to->Call(_IN_MSGResetPuzzle);
}

void GlobalUIManager::ClickGoHome() {
    MyUtilities::BackToHome();
}

void GlobalUIManager::ClickBackToGroupHome() {
    MyUtilities::ToAScene(MyContanst::_SCN_GroupHome);
}

void GlobalUIManager::ClickOnHidenDebug() {
    ++_DBTapCount;
    if (_DBTapCount >= kDebugTapsToOpen && _DBDialog && !_DBDialog->activeSelf()) {
        _DBDialog->SetActive(true);
        // Slides up into place.
        if (Object* panel = _DBDialog->Find("Panel"))
            if (auto* rt = panel->get<RectTransform>()) {
                rt->SetAnchoredPosition({0, -240});
                ui::AnchorPosTo(*rt, {0, 0}, 0.25f);
            }
    }
}

void GlobalUIManager::NoteToDebugDialolg(const std::string& dbn) {
    if (!_DBText) return;
    std::string& t = _DBText->text;
    t += dbn;
    t += '\n';
    // The label renders all its text into one picture; past a few screens of notes the
    // oldest lines go, so the picture stays within what a texture can hold.
    size_t lines = 0;
    for (char c : t) lines += c == '\n';
    if (lines > kDebugLinesKept) {
        size_t cut = 0;
        for (size_t drop = lines - kDebugLinesKept; drop > 0; --drop) cut = t.find('\n', cut) + 1;
        t.erase(0, cut);
    }
}

void GlobalUIManager::ClearDebugNotes() {
    if (_DBText) _DBText->text.clear();
}

void GlobalUIManager::CloseDebugDialog() {
    Show(_DBDialog, false);
}

void GlobalUIManager::OnLateUpdate() {
    // The debug text only grows; keep the scrolled content as tall as the rendered text.
    if (!_DBText || !_DBDialog || !_DBDialog->activeInHierarchy()) return;
    Object* contentObj = _DBText->object().parent();
    auto* content = contentObj->get<RectTransform>();
    if (!content) return;
    _DBText->EnsureRendered();
    float h = std::max(_DBText->renderedSize().y + 20, 100.0f);
    if (content->sizeDelta().y == h) return;
    content->SetSizeDelta({content->sizeDelta().x, h});
    // Newest notes at the bottom are the interesting ones.
    if (auto* list = contentObj->parent()->get<ScrollList>()) list->SetVerticalPosition(0);
}

Object& MakeGlobalUITemplate(Engine& engine, Object* parent) {
    // A canvas is always a root (nested canvases are not drawn), so a parent is not used.
    (void)parent;
    Canvas& canvas = ui::MakeCanvas(engine, MyContanst::_GLBNameForCanvas, kGlobalUISortOrder);
    Object& root = canvas.object();
    auto& m = root.add<GlobalUIManager>();
    const Vec2 round{kRoundButton, kRoundButton};

    // ---- home header: a button back to the home screen ----
    {
        Object& band = HeaderBand(root, GlobalUIManager::_UINameHomeHeader);
        Button& home =
            IconButton(band, "Home Button", ui::Place::At({0, 0.5f}, round, {40, 0}), Icon::Home);
        home.onClick.Add([&m] { m.ClickGoHome(); });
        m._HomeBTNHeader = &band;
    }
    // ---- group home header: a button back to the group's home ----
    {
        Object& band = HeaderBand(root, GlobalUIManager::_UINameGroupHomeHeader);
        Button& back =
            IconButton(band, "Back Button", ui::Place::At({0, 0.5f}, round, {40, 0}), Icon::Back);
        back.onClick.Add([&m] { m.ClickBackToGroupHome(); });
        m._GroupHomeBTNHeader = &band;
    }
    // ---- coin header: built so the coins have a home, never shown ----
    Button* coinsButton = nullptr;
    TextLabel* coinsAmount = nullptr;
    {
        Object& band = HeaderBand(root, GlobalUIManager::_UINameCoinHeader);
        const Vec2 size{300, 110};
        coinsButton =
            &ui::MakeButton(band, "Coins", ui::Place::At({1, 0.5f}, size, {-40, 0}), Color::White(),
                            PanelPic(size, size.y / 2, kBarTop, kBarBottom, kBorder, 4));
        ui::MakePanel(*coinsButton, "Coin Icon", ui::Place::At({0, 0.5f}, {80, 80}, {15, 0}),
                      Color::White(), SpriteFactory::Circle(80, kCoin))
            .raycastTarget = false;
        coinsAmount = &ui::MakeText(*coinsButton, "Amount", "0", 56, kText, Align::MiddleRight,
                                    ui::Place::Fill(Padding{105, 30, 0, 0}));
        coinsAmount->bold = true;
        m._CoinBTNHeader = &band;
    }
    // ---- running score: a pill at the top centre ----
    {
        const Vec2 size{380, 150};
        Image& pill = ui::MakePanel(root, GlobalUIManager::_UINameScoreGroup,
                                    ui::Place::At({0.5f, 1}, size, {0, -20}), Color::White(),
                                    PanelPic(size, 50, kBarTop, kBarBottom, kBorder, 5));
        pill.raycastTarget = false;
        TextLabel& caption = ui::MakeText(pill, "Caption", "SCORE", 34, kTitle, Align::MiddleCenter,
                                          ui::Place::At({0.5f, 1}, {340, 46}, {0, -12}));
        caption.bold = true;
        caption.wrap = false;
        TextLabel& value = ui::MakeText(pill, "Value", "0", 72, Color::White(), Align::MiddleCenter,
                                        ui::Place::At({0.5f, 0}, {340, 88}, {0, 8}));
        value.bold = true;
        value.wrap = false;
        value.shrinkToFit = true;
        m._ScoreGroupOBJ = &pill.object();
        m._TxtScoreHeader = &value;
    }
    // ---- game-over panel: a full-screen element; the panel's own builder fills it ----
    {
        Image& backdrop =
            ui::MakePanel(root, GlobalUIManager::_UINameGameOver, ui::Place::Fill(), kBackdrop);
        GameOver& go = BuildGameOverPanel(backdrop.object());
        go._UIManager = &m;
        m._GOverManager = &go;
        m._GameOverOBJ = &backdrop.object();
    }
    // ---- lives: the hearts row along the bottom and the no-lives dialog ----
    {
        LifeManager& lives = BuildLifeManager(root);
        m._CTNHearts = lives._CTNHearts;
        m._NoLiveLeftDialog = lives._NoLiveLeftDialog;
    }
    // ---- no more level: every level is done; the reset goes back to whoever asked ----
    {
        const Vec2 size{880, 820};
        Image& panel = ModalPanel(root, GlobalUIManager::_UINamePuzzleNoLevel, size);
        Title(panel, "ALL DONE!", size.x - 80);
        ui::MakeText(panel, "Text",
                     "You have solved every level. Reset the progress to play them again.", 50,
                     kText, Align::MiddleCenter,
                     ui::Place::At({0.5f, 1}, {size.x - 120, 260}, {0, -170}));
        Button& reset = TextButton(panel, "Reset Button",
                                   ui::Place::At({0.5f, 0}, {560, 130}, {0, 200}), "RESET", true);
        reset.onClick.Add([&m] { m.ClickResetPuzzleProgress(); });
        Button& home = TextButton(panel, "Leave Button",
                                  ui::Place::At({0.5f, 0}, {560, 120}, {0, 60}), "HOME", false);
        home.onClick.Add([&m] { m.ClickGoHome(); });
        m._PuzzleFullLevel = panel.object().parent();
    }
    // ---- coins: the collect dialog behind the coin header's button (dormant with it) ----
    {
        CoinManager& coins = BuildCoinCollectDialog(root);
        coins.displayCoinTXT = {coinsAmount};
        coinsButton->onClick.Add([&coins] { coins.ShowCollectDialog(); });
    }
    // ---- debug dialog: notes from the content check, opened by the hidden spot ----
    {
        const Vec2 size{960, 1500};
        Image& backdrop = ui::MakePanel(root, "Debug Dialog", ui::Place::Fill(), kBackdrop);
        Image& panel = ui::MakePanel(backdrop, "Panel", ui::Place::Centre(size), Color::White(),
                                     PanelPic(size, 40, kBarTop, kBarBottom, kBorder, 5));
        Title(panel, "DEBUG", size.x - 80);
        ScrollList& list =
            ui::MakeScrollList(panel, "Notes", ui::Place::Fill(Padding{40, 40, 170, 200}), true,
                               Color::RGB(0x140a22, 0.8f));
        Object& content = *list.content();
        content.get<RectTransform>()->SetSizeDelta({0, 100});
        TextLabel& text = ui::MakeText(content, "Text", "", 36, kText, Align::UpperLeft,
                                       ui::Place::Fill(Padding{20, 20, 10, 10}));
        Button& close = TextButton(panel, "Close Button",
                                   ui::Place::At({0.5f, 0}, {460, 120}, {0, 50}), "CLOSE", true);
        close.onClick.Add([&m] { m.CloseDebugDialog(); });
        m._DBDialog = &backdrop.object();
        m._DBText = &text;
        m._DBDialog->SetActive(false);
    }

    m.AllMyContainerToHide();
    return root;
}
