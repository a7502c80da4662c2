/*
 * Drives the shared overlay, and separately the ads object, in a headless app and checks what
 * becomes visible. The fixture opens a data folder and preferences, builds the overlay from its
 * template, keeps it across scenes and initialises it. Tests then name the elements to show and
 * compare the visible set, tap buttons, or call methods directly. State carries over within a
 * test, such as the tap count, the notes, the remembered sender and the feeds decision made at
 * initialisation.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/MyContanst.h"
#include "core/MyUtilities.h"
#include "economy/AdsNetwork.h"
#include "economy/GameOver.h"
#include "platform/headless/HeadlessApp.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "platform/system/Dialogs.h"
#include "platform/system/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiBuild.h"
#include "shell/GlobalUIManager.h"
#include "support/TempFolder.h"

using namespace eng;

namespace {

// Answers the reset request of the no-more-level dialog.
class ResetReceiver : public Component {
public:
    int resets = 0;
    void OnCreate() override {
        ops.on("ResetTheGameProgress", [this] { ++resets; });
    }
};

// A scene holding nothing but a canvas at order 0, so whatever a test finds or taps comes from the
// overlay or from the test itself.
void EmptyScene(SceneBuilder& b) {
    ui::MakeCanvas(b.engine, "Scene Canvas", 0);
}

class OverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SetDataFolder(tmp.path()));
        // Opened before the overlay starts, because CallInit takes its decision about feeds from a
        // stored flag.
        ASSERT_TRUE(Preferences::Default().Open(tmp / "prefs.db"));
        app.Start("Stage", EmptyScene);
        Object& o = app.engine().Instantiate(MakeGlobalUITemplate);
        // Keeps the overlay alive when a test starts another scene, so the ui pointer stays valid
        // through those switches.
        app.engine().KeepAcrossScenes(o);
        ui = o.get<GlobalUIManager>();
        ui->CallInit();
        app.Frames(1);
    }
    void TearDown() override {
        // TearDown runs before the members are destroyed, so the store is closed while the folder
        // holding its file still exists.
        Preferences::Default().Close();
        SetCurrentSettings(Settings::Defaults(tmp.path()));
    }

    // Every overlay element, by what a player would see.
    std::vector<std::pair<std::string, Object*>> Elements() const {
        return {{"home", ui->_HomeBTNHeader},       {"group", ui->_GroupHomeBTNHeader},
                {"coin", ui->_CoinBTNHeader},       {"gameover", ui->_GameOverOBJ},
                {"score", ui->_ScoreGroupOBJ},      {"nolevel", ui->_PuzzleFullLevel},
                {"nolives", ui->_NoLiveLeftDialog}, {"hearts", ui->_CTNHearts}};
    }
    // Uses the state in the hierarchy rather than the element's own flag, so an element under a
    // hidden parent counts as hidden.
    std::set<std::string> Shown() const {
        std::set<std::string> out;
        for (auto& [k, o] : Elements())
            if (o->activeInHierarchy()) out.insert(k);
        return out;
    }
    void ShowEverything() {
        for (auto& [k, o] : Elements()) o->SetActive(true);
    }

    TempFolder tmp;
    HeadlessApp app;
    GlobalUIManager* ui = nullptr;
};

TEST_F(OverlayTest, TemplateIsTheSharedOverlayAboveSceneCanvases) {
    EXPECT_EQ(GlobalUIManager::Instance(), ui);
    EXPECT_EQ(ui->object().name(), MyContanst::_GLBNameForCanvas);
    EXPECT_EQ(ui->object().get<Canvas>()->sortOrder(), kGlobalUISortOrder);
    // Asserted before Shown() runs, since that dereferences each pointer without a check.
    for (auto& [k, o] : Elements()) ASSERT_NE(o, nullptr) << k;
    ASSERT_NE(ui->_GOverManager, nullptr);
    EXPECT_EQ(ui->_GOverManager->_UIManager, ui);
    EXPECT_TRUE(Shown().empty());
    // Never joined a group before this run: no feeds.
    EXPECT_FALSE(ui->feedsWanted());
}

TEST_F(OverlayTest, ShowsExactlyTheNamedElements) {
    using Names = std::vector<std::string>;
    struct Case {
        const char* what;
        std::optional<Names> names;
        std::set<std::string> shown;
    } cases[] = {
        {"null", std::nullopt, {}},
        {"empty", Names{}, {}},
        {"coin header is ignored", Names{GlobalUIManager::_UINameCoinHeader}, {}},
        {"game start", Names{"Group Home Header", "Score Display UI"}, {"group", "score"}},
        {"twice and unknown",
         Names{"Home Button Header", "Home Button Header", "Nonsense", "home button header"},
         {"home"}},
        {"game over", Names{"Game Over Manager"}, {"gameover"}},
        {"hearts", Names{"Footer Heart Group", "Coin Button Header"}, {"hearts"}},
        {"no more level", Names{"No More Level"}, {"nolevel"}},
    };
    for (const auto& c : cases) {
        // Starting with all eight elements switched on proves hiding as well as showing: for "game
        // start", two stay and six go.
        ShowEverything();
        // A case without a list passes a null pointer, which must hide everything just as an empty
        // list does.
        ui->UIGlobalElementToShow(c.names ? &*c.names : nullptr);
        EXPECT_EQ(Shown(), c.shown) << c.what;
    }
    ShowEverything();
    ui->UIGlobalElementToShow({});
    EXPECT_TRUE(Shown().empty());
    ui->UIGlobalElementToShow({GlobalUIManager::_UINameHomeHeader});
    EXPECT_EQ(Shown(), std::set<std::string>{"home"});
}

TEST_F(OverlayTest, ScoreTextAndDebugNotes) {
    ui->UIGlobalElementToShow({GlobalUIManager::_UINameScoreGroup});
    ui->ShowScoreHeaderValue("0");
    ui->ShowScoreHeaderValue("1250");
    app.Frames(1);
    EXPECT_EQ(ui->_TxtScoreHeader->text, "1250");
    EXPECT_EQ(app.Text("Value"), "1250");

    ui->NoteToDebugDialolg("Checking gr001");
    ui->NoteToDebugDialolg("");
    ui->NoteToDebugDialolg("Loaded 3 bundles");
    // Each note ends with a line break, so the empty one leaves a blank line between the other
    // two.
    EXPECT_EQ(ui->_DBText->text, "Checking gr001\n\nLoaded 3 bundles\n");
    // A long session keeps the newest notes only.
    for (int i = 0; i < 200; ++i) ui->NoteToDebugDialolg("note " + std::to_string(i));
    const std::string& t = ui->_DBText->text;
    // Three earlier notes plus 200 make 203 lines. Keeping the newest 150 drops those three and
    // notes 0 to 49, so the text runs from note 50 to note 199.
    EXPECT_EQ(std::count(t.begin(), t.end(), '\n'), 150);
    EXPECT_EQ(t.substr(0, 8), "note 50\n");
    EXPECT_EQ(t.substr(t.size() - 9), "note 199\n");
}

TEST_F(OverlayTest, DebugDialogOpensOnTheFifthTapAndTheCountNeverResets) {
    for (int tap = 1; tap <= 4; ++tap) {
        ui->ClickOnHidenDebug();
        app.Frames(1);
        EXPECT_FALSE(ui->_DBDialog->activeInHierarchy()) << tap;
    }
    ui->ClickOnHidenDebug();
    app.Frames(1);
    EXPECT_TRUE(ui->_DBDialog->activeInHierarchy());
    // The count stays at 5 after opening, so the rule is five taps or more, which is why the sixth
    // tap below reopens the dialog on its own.
    EXPECT_EQ(ui->_DBTapCount, 5);

    ASSERT_TRUE(app.Tap("Close Button"));
    EXPECT_FALSE(ui->_DBDialog->activeInHierarchy());
    ui->ClickOnHidenDebug();  // the sixth tap opens it again at once
    app.Frames(1);
    EXPECT_TRUE(ui->_DBDialog->activeInHierarchy());
    // Switching elements leaves the debug dialog alone.
    ui->UIGlobalElementToShow(nullptr);
    EXPECT_TRUE(ui->_DBDialog->activeInHierarchy());
}

TEST_F(OverlayTest, ResetRequestReachesOnlyALiveSender) {
    // Belongs to the current scene and, unlike the overlay, is not kept across scenes, so starting
    // another scene below removes it.
    Object& sender = app.engine().CreateObject("MV Control");
    auto& rx = sender.add<ResetReceiver>();
    app.Frames(1);
    ui->UIGlobalElementToShow({GlobalUIManager::_UINameHomeHeader});
    ui->CallShowDialogNoMoreLevel(&sender, "ResetTheGameProgress");
    EXPECT_EQ(Shown(), std::set<std::string>{"nolevel"});
    ASSERT_TRUE(app.Tap("Reset Button"));
    EXPECT_EQ(rx.resets, 1);

    // The sender's scene goes; the dialog stays and a reset changes nothing.
    app.Start("Elsewhere", EmptyScene);
    EXPECT_EQ(app.engine().Find("MV Control"), nullptr);
    ASSERT_TRUE(app.Tap("Reset Button"));
    EXPECT_EQ(Shown(), std::set<std::string>{"nolevel"});
    EXPECT_EQ(app.engine().sceneName(), "Elsewhere");
    // Scene name and pending load are both checked, so a reset that quietly asked for a scene
    // would be caught before the load ran.
    EXPECT_FALSE(app.engine().sceneLoadPending());

    // A new call replaces the remembered sender.
    Object& other = app.engine().CreateObject("Other");
    auto& rx2 = other.add<ResetReceiver>();
    app.Frames(1);
    ui->CallShowDialogNoMoreLevel(&other, "ResetTheGameProgress");
    ui->ClickResetPuzzleProgress();
    EXPECT_EQ(rx2.resets, 1);
}

TEST_F(OverlayTest, HeaderButtonsAskForTheirScenes) {
    // Placeholders unless the real scenes are linked in; only the pending load is checked,
    // so neither scene is built here.
    if (!FindScene(0)) static const SceneRegistration home{"Home", EmptyScene, 0};
    // Static, so a placeholder is registered once and outlasts this test; the lookup keeps it from
    // doubling a scene that is already registered.
    if (!FindScene("Group")) static const SceneRegistration group{"Group", EmptyScene};
    const std::string homeName = FindScene(0)->name;
    struct Case {
        std::string element, button, scene;
    } cases[] = {{GlobalUIManager::_UINameHomeHeader, "Home Button", homeName},
                 {GlobalUIManager::_UINameGroupHomeHeader, "Back Button", "Group"},
                 // The game-over panel's quiet way out, beside PLAY AGAIN.
                 {GlobalUIManager::_UINameGameOver, "GameOverHomeButton", "Group"}};
    for (const auto& c : cases) {
        ui->UIGlobalElementToShow({c.element});
        app.Frames(1);
        Object* o = app.Find(c.button);
        ASSERT_NE(o, nullptr) << c.button;
        ASSERT_TRUE(o->activeInHierarchy()) << c.button;
        o->get<Button>()->onClick.Invoke();
        // No frame runs between the click and this check, so the load is still waiting and its
        // target can be read.
        EXPECT_EQ(app.engine().pendingSceneName(), c.scene) << c.button;
        app.Start("Stage", EmptyScene);  // drops the pending load
    }
}

TEST_F(OverlayTest, LifeSwitchIsRememberedAndFeedsNeedAnEarlierJoin) {
    EXPECT_FALSE(ui->lifeManagerEnabled());
    ui->TheLIFEManager();
    EXPECT_TRUE(ui->lifeManagerEnabled());
    ui->SwitchTheLifeManager(false);
    EXPECT_FALSE(ui->lifeManagerEnabled());

    // A join during this run does not change the decision taken at start.
    MyUtilities::SetBool(MyContanst::_UnlockFandomVirginity, false);
    // A stored false is the sign of an earlier join. Storing it changes nothing yet, because the
    // decision was taken in CallInit; the second CallInit picks it up.
    EXPECT_FALSE(ui->feedsWanted());
    ui->CallInit();  // as at the next start of the app
    EXPECT_TRUE(ui->feedsWanted());
}

TEST(AdsNetworkTest, NothingLoadedMeansNoInterstitialAndANoAdsDialog) {
    TempFolder tmp;
    ASSERT_TRUE(SetDataFolder(tmp.path()));
    HeadlessApp app;
    app.Start("Stage", EmptyScene);
    Object& o = app.engine().Instantiate(MakeAdsTemplate);
    app.engine().KeepAcrossScenes(o);
    auto* ads = o.get<AdsNetwork>();
    ads->CallInit();
    EXPECT_EQ(AdsNetwork::Instance(), ads);
    EXPECT_EQ(o.name(), MyContanst::_GLBNameForADSObject);

    ads->ShowTheInterstial(0.4f);
    // The 0.4 second delay is counted in app time: no request at 0.1 seconds, one by 0.6.
    app.Seconds(0.1f);
    EXPECT_EQ(ads->interstitialRequests(), 0);  // still waiting out the delay
    app.Seconds(0.5f);
    EXPECT_EQ(ads->interstitialRequests(), 1);
    // Nothing was shown, so the next request is not held back by the gap.
    ads->ShowTheInterstial(0.4f);
    app.Seconds(0.5f);
    EXPECT_EQ(ads->interstitialRequests(), 2);
    // Still tick zero, because a request with nothing loaded shows nothing and must not start the
    // gap.
    EXPECT_EQ(ads->_LastShowTime, UtcMoment::FromTicks(0));

    int granted = 0;
    // The callback stands for granting the reward, so it must stay uncalled when no video plays,
    // even after the dialog's button is pressed.
    ads->PlayRewardVideo([&granted] { ++granted; });
    app.Frames(1);
    ASSERT_TRUE(Dialogs::IsShowing());
    EXPECT_EQ(Dialogs::Current()->title, "No ads");
    EXPECT_EQ(Dialogs::Current()->text, "No ads available. Please try again later.");
    EXPECT_TRUE(Dialogs::PressButton(0));
    EXPECT_EQ(granted, 0);
}

}  // namespace
