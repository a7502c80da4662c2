// The home scene driven headless: policy gate, persistent objects, fandom list, entrance quiz,
// joining, the back key, picking joined groups and a broken catalogue.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "content/AGroup.h"
#include "content/GroupManager.h"
#include "content/GroupPool.h"
#include "core/MyContanst.h"
#include "core/MyUtilities.h"
#include "core/MyVari.h"
#include "core/QuizHelper.h"
#include "core/UtcMoment.h"
#include "platform/gfx/SpriteFactory.h"
#include "platform/headless/HeadlessApp.h"
#include "platform/scene/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Resources.h"
#include "platform/system/Dialogs.h"
#include "platform/system/OpenAddress.h"
#include "platform/system/Settings.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/TextLabel.h"
#include "shell/GlobalUIManager.h"
#include "shell/HomeBirthday.h"
#include "shell/HomeControl.h"
#include "shell/HomeFandoms.h"
#include "shell/HomeHoroscope.h"
#include "support/LoopbackServer.h"
#include "support/Settle.h"
#include "support/WorkerGate.h"

namespace fs = std::filesystem;

namespace {

// Names of the objects that live through scene changes, in the order in which the engine is
// expected to keep them. The first-start test compares the whole sequence, so reordering the
// entries changes what it demands.
const char* const kPersistent[] = {"ADS_MANAGER", "GROUPs_POOL", "SOUND_MANAGER", "GLOBAL_UI",
                                   "CONNECTION_CHECKER"};
// The home's views that exclude one another. Panels that open over a view, such as SettingsPanel
// and HoroscopePanel, are left out because the menu stays active beneath them; tests check those
// by name.
const char* const kContainers[] = {"Loading",      "MainMenu", "AllFandoms",
                                   "PolicyDialog", "Quiz",     "BirthdayDialog"};

// Gives each test its own temporary folder, an emptied preferences store and default settings, but
// no app yet. A test first prepares the store, usually with Returning(), then calls StartHome()
// and WaitReady(), and from there drives the scene by taps, back keys and frames. An ASSERT inside
// a void helper leaves only that helper, so the test itself runs on after such a failure.
class HomeFlowTest : public ::testing::Test {
protected:
    // The store is opened and emptied before an app exists, so the home reads only what the test
    // puts there. The MyVari fields are statics that outlive an app; without the reset, a test
    // would begin with the joined count and chosen group of the one before.
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "home-flow-XXXXXX").string();
        // mkdtemp writes the generated name over the six trailing X's in place, so it needs the
        // string's own writable buffer. The finished path is copied to dir only after it succeeds.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        ASSERT_TRUE(eng::SetDataFolder(dir));
        ASSERT_TRUE(Store().Open(dir + "/prefs.db"));
        Store().DeleteAll();
        ASSERT_TRUE(Store().Save());
        eng::SetCurrentSettings(eng::Settings::Defaults(dir));
        eng::SetResourceFolder(FAN_RESOURCE_DIR);
        eng::ClearRecordedAddresses();
        MyVari::_CreatedGlobalObjects = false;
        MyVari::_FANDOM_JoinedAmount = 0;
        MyVari::_ActivatingFandom.clear();
    }
    void TearDown() override {
        // The app goes first, while the store and the folder its objects work with still exist.
        app.reset();
        Store().Close();
        UtcMoment::SetClockForTests({});
        // The catalogue test points the resources at a copy inside dir, which the next line
        // deletes, so the path is put back for the tests that follow.
        eng::SetResourceFolder(FAN_RESOURCE_DIR);
        fs::remove_all(dir);
    }
    static eng::Preferences& Store() { return eng::Preferences::Default(); }

    // Policy already accepted and the given groups joined, as a returning player.
    void Returning(std::initializer_list<const char*> joined = {}) {
        // Call this before StartHome(), as the home takes its first view from these keys.
        // Returning({"gr002"}) stores IsUnlocked_Fandom_gr002 = 1 and leads to the main menu; with
        // no groups the home opens on the fandom list.
        Store().SetInt("PolicyAccept", 1);
        for (const char* g : joined) Store().SetInt(std::string("IsUnlocked_Fandom_") + g, 1);
        ASSERT_TRUE(Store().Save());
    }

    // Runs a single frame, which does not promise a finished home: behind the policy it stays
    // unready for as long as nobody accepts. Tests that need the views wait with WaitReady() next.
    void StartHome() {
        app = std::make_unique<eng::HeadlessApp>();
        ASSERT_TRUE(app->Start("Home"));
        app->Frames(1);
    }
    // Looked up anew on each call because joining a group or returning from another scene loads
    // the home again. It dereferences the result unchecked, so the home scene has to be loaded.
    HomeControl& Home() const { return *app->Find("HomeControl")->get<HomeControl>(); }
    // Tests for the object before asking it, since Home() would dereference null while the scene
    // is being replaced. The result must be checked by the caller: false means the home was not
    // ready within the limit.
    bool WaitReady() {
        return app->RunUntil([&] { return app->Find("HomeControl") && Home().ready(); }, 5);
    }
    GroupPool& Pool() const { return *app->Find("GROUPs_POOL")->get<GroupPool>(); }

    // Exactly this container is shown.
    void ExpectOnly(const std::string& shown) {
        // Checks the hidden containers as well as the shown one: for "Quiz", that one must be
        // active and the other five inactive. A name that is not in kContainers would demand that
        // all six are hidden.
        for (const char* c : kContainers)
            EXPECT_EQ(app->IsActive(c), shown == c) << c << " while expecting " << shown;
    }

    // Walks the engine's kept roots in their own order and ignores names outside kPersistent. An
    // object made twice appears twice, which is why the later checks for a size of 5 also catch
    // duplicates after a restart.
    std::vector<std::string> PersistentNamesInOrder() const {
        std::vector<std::string> out;
        for (auto& r : app->engine().keptRoots())
            for (const char* n : kPersistent)
                if (r->name() == n) out.push_back(n);
        return out;
    }

    // The fandom list has to be showing, with the wanted row within reach of a tap. The number is
    // the one in the row's name, so 4 taps "FANDOM ITEM 4", which stands for gr004.
    void OpenQuizOf(int group) {
        ASSERT_TRUE(app->Tap("FANDOM ITEM " + std::to_string(group)));
        app->Frames(2);
        ASSERT_TRUE(app->IsActive("Quiz"));
    }
    void Answer(bool right) {
        QuizHelper& quiz = *Home().eQUIZ;
        ASSERT_GE(quiz.theCORRECTOrder, 0);
        // The options are shuffled, so the right one is read from the quiz. A wrong pick is its
        // neighbour, wrapping at the end: with the right answer at 3, (3 + 1) % 4 gives 0, which
        // can never equal the right one.
        const int pick = right ? quiz.theCORRECTOrder : (quiz.theCORRECTOrder + 1) % 4;
        ASSERT_TRUE(app->Tap("Option" + std::to_string(pick)));
        // An answer takes effect only after a short pause. This outlasts it, so on return the next
        // question, the list or the restart is already under way.
        app->Seconds(0.35f);
    }

    std::string dir;
    // Held by pointer so that a test can fill the store before the app starts, and TearDown can
    // destroy the app before the store closes.
    std::unique_ptr<eng::HeadlessApp> app;
};

TEST_F(HomeFlowTest, FirstStartShowsOnlyThePolicyThenAcceptingMakesTheObjectsAndTheList) {
    StartHome();
    app->Frames(3);
    ExpectOnly("PolicyDialog");
    // Nothing persistent may exist before consent: the objects are made on acceptance, not at
    // start.
    EXPECT_TRUE(PersistentNamesInOrder().empty());
    EXPECT_FALSE(Home().ready());

    ASSERT_TRUE(app->Tap("AcceptPolicyButton"));
    ASSERT_TRUE(WaitReady());

    // The three keys reach the file, not only the store's memory.
    eng::Preferences reread;
    // A second store object on the same file sees what was written out, whereas Store() could
    // answer from its memory.
    ASSERT_TRUE(reread.Open(dir + "/prefs.db"));
    EXPECT_EQ(reread.GetInt("PolicyAccept", 0), 1);
    auto moment = UtcMoment::FromText(reread.GetString("FirstDateTimeOpenKey"));
    ASSERT_TRUE(moment.has_value());
    // Looks at the raw number rather than the parsed moment, so a change in the stored form is
    // noticed even if FromText() still reads it. Text that does not start with a number makes
    // stoll throw and fails the test.
    EXPECT_NE(std::stoll(reread.GetString("FirstDateTimeOpenKey")) & (int64_t(1) << 62), 0);
    EXPECT_LT(std::chrono::abs(UtcMoment::Now() - *moment), std::chrono::minutes(1));
    EXPECT_EQ(reread.GetString("LastCheckForAppUpdate"), MyUtilities::GetStringDate(0));

    EXPECT_EQ(PersistentNamesInOrder(),
              std::vector<std::string>(std::begin(kPersistent), std::end(kPersistent)));
    ExpectOnly("AllFandoms");
    EXPECT_FALSE(app->IsActive("FandomBackButton")) << "nothing joined yet";
    for (int n = 0; n < 29; ++n) EXPECT_NE(app->Find("FANDOM ITEM " + std::to_string(n)), nullptr);
    EXPECT_EQ(app->Find("JOINED ITEM 0"), nullptr);
    EXPECT_EQ(app->Text("FANDOM ITEM 0"), "Paraders");
}

// Neither the home's build nor the overlay's paints the art of views shown later: the first
// frames paint what they draw, and the workers the rest.
TEST_F(HomeFlowTest, TheArtOfHiddenViewsIsLeftToTheWorkers) {
    Returning({"gr000"});
    // A picture painted for an earlier test could otherwise come from the cache already painted,
    // and the checks for unpainted art would fail.
    eng::SpriteFactory::ClearCache();
    app = std::make_unique<eng::HeadlessApp>();
    // The gate has to stand between making the app and starting it, so that no worker can paint
    // during the build. That is why this test does not use StartHome().
    auto gate = std::make_unique<test::WorkerGate>(app->engine());
    ASSERT_TRUE(app->Start("Home"));
    ASSERT_TRUE(WaitReady());
    ExpectOnly("MainMenu");
    // Hidden views are inactive, so the search must include inactive objects. A missing object
    // gives null, which the ASSERT below catches before painted() is called.
    auto picture = [&](const std::string& name) {
        eng::Object* o = app->engine().FindIncludingInactive(name);
        return o ? o->get<eng::Image>()->picture : nullptr;
    };
    eng::PictureRef shown = picture("JoinedCard");
    eng::PictureRef dialog = picture("BirthdayStar");
    eng::PictureRef overlay = picture(GlobalUIManager::_UINameScoreGroup);
    ASSERT_TRUE(shown && dialog && overlay);
    // With the workers held back, the visible card can only have been painted by the frames that
    // drew it, while the art of the closed dialog and the overlay is still waiting.
    EXPECT_TRUE(shown->painted());
    EXPECT_FALSE(dialog->painted());
    EXPECT_FALSE(overlay->painted());
    gate.reset();
    app->Frames(1);
    EXPECT_TRUE(dialog->painted());
    EXPECT_TRUE(overlay->painted());
}

TEST_F(HomeFlowTest, FiveRightAnswersJoinAndTheHomeRestartsOnTheMainMenu) {
    Returning();
    StartHome();
    ASSERT_TRUE(WaitReady());
    ExpectOnly("AllFandoms");
    // Kept to compare addresses after the restart: the same pointer shows that the pool survived
    // and was not built again.
    eng::Object* poolBefore = app->Find("GROUPs_POOL");

    OpenQuizOf(4);
    EXPECT_EQ(MyVari::_ActivatingFandom, "gr004");
    const GroupInfo& record = *Pool()._GroupsBasicInfo[4];
    EXPECT_EQ(Home()._QGroupLogo->picture, record.GroupLogo);
    ASSERT_TRUE(Pool()._CurrentManager);
    GroupManager* manager = Pool()._CurrentManager->get<GroupManager>();
    ASSERT_TRUE(manager && manager->_BasicInfo);
    EXPECT_EQ(Pool()._CurrentManager->name(), "GROUP_gr004");
    EXPECT_EQ(manager->_BasicInfo->GroupMembers.size(), record.Members.size());

    for (int q = 0; q < 5; ++q) {
        EXPECT_EQ(app->Text("QuizProgressText"), "QUESTION " + std::to_string(q + 1));
        EXPECT_EQ(app->Text("QuizQuestion"), record.EntranceQuiz[size_t(q)].theQuestion);
        // The marks count the current question too: at q = 2, marks 0, 1 and 2 are lit and 3 and 4
        // are not.
        for (int m = 0; m < 5; ++m)
            EXPECT_EQ(app->IsActive("QuizMark" + std::to_string(m)), m <= q) << q << "/" << m;
        // The four labels hold the question's four options in some order.
        std::vector<std::string> shown, expected = record.EntranceQuiz[size_t(q)].answerOptions;
        for (int o = 0; o < 4; ++o) shown.push_back(*app->Text("OptionText" + std::to_string(o)));
        std::sort(shown.begin(), shown.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(shown, expected);
        // The fifth right answer also sends the home into its restart, so nothing of the old scene
        // may be used after the loop without waiting again.
        Answer(true);
    }
    ASSERT_TRUE(WaitReady());
    ExpectOnly("MainMenu");
    eng::Object* joined = app->Find("JOINED ITEM 4");
    ASSERT_NE(joined, nullptr);
    EXPECT_EQ(joined->get<eng::RectTransform>()->size(), eng::Vec2(170, 170));
    EXPECT_EQ(app->Find("JOINED ITEM 3"), nullptr);
    EXPECT_FALSE(app->IsActive("JoinedEmptyHint"));
    EXPECT_GE(MyVari::_FANDOM_JoinedAmount, 1);
    eng::Preferences reread;
    ASSERT_TRUE(reread.Open(dir + "/prefs.db"));
    // The defaults are the opposite of the expected values, so a key that never reached the file
    // fails the check instead of passing by accident.
    EXPECT_EQ(reread.GetInt("IsUnlocked_Fandom_gr004", 0), 1);
    EXPECT_EQ(reread.GetInt("IHaventUnlockAny", 1), 0);

    // The restart found the objects of the first start instead of making more.
    EXPECT_EQ(app->Find("GROUPs_POOL"), poolBefore);
    EXPECT_EQ(PersistentNamesInOrder().size(), 5u);
    EXPECT_EQ(Pool()._CurrentManager.get(), nullptr) << "every home start drops the managers";
}

TEST_F(HomeFlowTest, AWrongAnswerEndsTheQuizWithNothingStored) {
    Returning();
    StartHome();
    ASSERT_TRUE(WaitReady());
    // Covers both ends of the quiz: a mistake on the first question, and one on the fifth after
    // four right answers.
    for (int rightFirst : {0, 4}) {
        OpenQuizOf(1);
        for (int i = 0; i < rightFirst; ++i) Answer(true);
        Answer(false);
        ExpectOnly("AllFandoms");
        // Asks for the key itself rather than its value, since a stored 0 would also count as
        // something written.
        EXPECT_FALSE(Store().HasKey("IsUnlocked_Fandom_gr001")) << rightFirst;
        EXPECT_FALSE(Store().HasKey("IHaventUnlockAny"));
    }
    OpenQuizOf(1);
    // The last attempt broke off at question 5, so this fails if its progress is carried into the
    // next one.
    EXPECT_EQ(app->Text("QuizProgressText"), "QUESTION 1") << "a new attempt starts over";
}

TEST_F(HomeFlowTest, BackKeyWalksQuizToListToMenuAndQuitsFromTheMenu) {
    Returning({"gr002"});
    StartHome();
    ASSERT_TRUE(WaitReady());
    ExpectOnly("MainMenu");
    ASSERT_NE(app->Find("JOINED ITEM 2"), nullptr);

    ASSERT_TRUE(app->Tap("JoinFandomButton"));
    ExpectOnly("AllFandoms");
    EXPECT_TRUE(app->IsActive("FandomBackButton"));
    OpenQuizOf(0);
    app->Back();
    ExpectOnly("AllFandoms");
    app->Back();
    ExpectOnly("MainMenu");
    EXPECT_FALSE(app->engine().quitRequested());

    // The birthday data is filled in by hand so that the dialog has someone to show whatever the
    // day on which the test runs.
    Home()._BirthdayManager->_AmountHaveBirthday = 1;
    Home()._BirthdayManager->_BFinalsIdol = {"Someone"};
    Home()._BirthdayManager->_BFinalsDates = {"101"};
    ASSERT_TRUE(app->Tap("BirthdayButton"));
    ExpectOnly("BirthdayDialog");
    app->Back();
    ExpectOnly("MainMenu");

    // The settings panel closes on the back key; the menu stays.
    ASSERT_TRUE(app->Tap("SettingsButton"));
    EXPECT_TRUE(app->IsActive("SettingsPanel"));
    EXPECT_TRUE(app->IsActive("MainMenu"));
    app->Back();
    EXPECT_FALSE(app->IsActive("SettingsPanel"));
    ExpectOnly("MainMenu");
    // The back key that closed the panel must be used up by it. Were it passed on to the menu as
    // well, the same press would ask to quit.
    EXPECT_FALSE(app->engine().quitRequested());

    app->Back();
    EXPECT_TRUE(app->engine().quitRequested());
}

TEST_F(HomeFlowTest, AnAnswerLeftBehindDoesNotActOnTheNextQuiz) {
    Returning();
    StartHome();
    ASSERT_TRUE(WaitReady());
    struct Case {
        const char* what;
        bool right;
    };
    for (const Case c : {Case{"a wrong answer", false}, Case{"a right answer", true}}) {
        SCOPED_TRACE(c.what);
        OpenQuizOf(0);
        // Answered, then left with the back key and another quiz opened, all within the
        // answer's pause.
        QuizHelper& quiz = *Home().eQUIZ;
        // Repeats the choice made in Answer() without calling it, because Answer() waits out the
        // very pause that this test has to interrupt.
        const int pick = c.right ? quiz.theCORRECTOrder : (quiz.theCORRECTOrder + 1) % 4;
        ASSERT_TRUE(app->Tap("Option" + std::to_string(pick)));
        app->Back();
        ASSERT_TRUE(app->Tap("FANDOM ITEM 1"));
        app->Frames(2);
        ASSERT_TRUE(app->IsActive("Quiz"));
        app->Seconds(0.35f);
        // A late wrong answer would close the new quiz and show the list, and a late right one
        // would move qProgress to 1 and change the question. The three checks together cover both
        // cases.
        ExpectOnly("Quiz");
        EXPECT_EQ(app->Find("HomeControl")->get<HomeFandoms>()->qProgress, 0);
        EXPECT_EQ(quiz._TXTQuestion->text, Pool()._UnlockQuiz[0].theQuestion);
        // Returns to the fandom list, where the next case starts by tapping a row.
        app->Back();
    }
}

TEST_F(HomeFlowTest, TheFifthTapOnTheHiddenSpotOpensTheOverlaysDebugDialog) {
    Returning({"gr002"});
    StartHome();
    ASSERT_TRUE(WaitReady());
    GlobalUIManager* overlay = GlobalUIManager::Instance();
    ASSERT_TRUE(overlay && overlay->_DBDialog);
    for (int tap = 1; tap <= 5; ++tap) {
        // Checked before each tap, so the dialog must still be closed after the fourth; only the
        // check behind the loop sees the effect of the fifth.
        EXPECT_FALSE(overlay->_DBDialog->activeSelf()) << tap;
        ASSERT_TRUE(app->Tap("HiddenDebugSpot"));
    }
    EXPECT_TRUE(overlay->_DBDialog->activeSelf());
}

TEST_F(HomeFlowTest, PickingAJoinedGroupOpensItsHomeOrItsOwnApp) {
    Returning({"gr000", "gr003"});
    StartHome();
    ASSERT_TRUE(WaitReady());

    // gr003 has an app of its own: a dialog that leads to its store page.
    ASSERT_TRUE(app->Tap("JOINED ITEM 3"));
    app->Frames(2);
    const eng::DialogInfo* d = eng::Dialogs::Current();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->title, "Paper Comets");
    EXPECT_EQ(d->text,
              "I've got an app specifically for this band. Download it for the best experience!");
    ASSERT_TRUE(eng::Dialogs::PressButton(0));
    app->Frames(1);
    // The dialog's button leads out to the store address and must not load the group scene as
    // well.
    EXPECT_EQ(app->engine().sceneName(), "Home");
    ASSERT_EQ(eng::RecordedAddresses().size(), 1u);
    EXPECT_EQ(eng::RecordedAddresses()[0], "https://apps.example.com/android/paper-comets");

    // Release in the first frame, the load one frame after.
    ASSERT_TRUE(app->Tap("JOINED ITEM 0"));
    app->Frames(1);
    EXPECT_EQ(app->engine().sceneName(), "Group");
    ASSERT_TRUE(Pool()._CurrentManager);
    EXPECT_EQ(Pool()._CurrentManager->name(), "GROUP_gr000");

    // Comes back from another scene, unlike the restart after a quiz. The count below shows that
    // this way home makes no second set of persistent objects either.
    MyUtilities::BackToHome();
    app->Frames(1);
    ASSERT_TRUE(WaitReady());
    ExpectOnly("MainMenu");
    EXPECT_EQ(PersistentNamesInOrder().size(), 5u);
}

TEST_F(HomeFlowTest, TheUnavailableFandomOnlySaysSo) {
    Returning();
    StartHome();
    ASSERT_TRUE(WaitReady());
    // Row 22 lies towards the end of a list that runs from 0 to 28, so the list is scrolled down
    // before the row is tapped.
    auto* list = app->Find("FandomList")->get<eng::ScrollList>();
    list->SetVerticalPosition(0);  // the bottom rows
    app->Frames(1);
    ASSERT_TRUE(app->Tap("FANDOM ITEM 22"));
    app->Frames(2);
    const eng::DialogInfo* d = eng::Dialogs::Current();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->title, "Not available");
    EXPECT_EQ(d->text, "Sorry but this fandom is not available for now!");
    EXPECT_EQ(d->buttons, std::vector<std::string>{"OK"});
    // The refusal has to come before the group is made the active one and before its manager is
    // created, so both are still empty while the dialog is up.
    EXPECT_TRUE(MyVari::_ActivatingFandom.empty());
    EXPECT_FALSE(Pool()._CurrentManager);
    ASSERT_TRUE(eng::Dialogs::PressButton(0));
    app->Frames(2);
    ExpectOnly("AllFandoms");
}

TEST_F(HomeFlowTest, OnAFolderThatCannotBeWrittenAReturningPlayerStaysOneAndIsTold) {
    Returning({"gr003"});
    // The joined group is saved while the folder still accepts writes; the store is then closed so
    // that it can be opened again under the failing conditions.
    Store().Close();
    // Nothing can be made next to the store file: as good as a read-only or full folder.
    fs::create_directory(dir + "/prefs.db-shm");
    eng::log::SetStderrEnabled(false);
    // Opening must still succeed here, as the stored progress has to be readable even though
    // nothing new can be saved. Stderr is silenced just for this call, which is expected to
    // complain.
    ASSERT_TRUE(Store().Open(dir + "/prefs.db"));
    eng::log::SetStderrEnabled(true);
    StartHome();
    ASSERT_TRUE(WaitReady());
    EXPECT_EQ(MyVari::_FANDOM_JoinedAmount, 1) << "not a new player";
    ExpectOnly("MainMenu");
    const eng::DialogInfo* d = eng::Dialogs::Current();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->title, "Oops!");
    EXPECT_EQ(
        d->text,
        "Your progress cannot be saved: the game's data folder is full or cannot be written.");
    EXPECT_EQ(d->buttons, std::vector<std::string>{"OK"});
    ASSERT_TRUE(eng::Dialogs::PressButton(0));
}

TEST_F(HomeFlowTest, UnreadableCatalogueRecordsAreLeftOutAndNamedInTheLog) {
    const fs::path res = fs::path(dir) / "res";
    // The records are damaged in a private copy, so the resources shared with the other tests stay
    // whole.
    fs::copy(FAN_RESOURCE_DIR, res, fs::copy_options::recursive);
    // Three different ways to be unreadable: gr005 is cut off in the middle of its JSON, gr007 has
    // no file, and gr009 parses but carries the id of another group.
    ASSERT_TRUE(eng::WriteFileAtomic((res / "GroupJSON/gr005.json").string(), "{\"GroupID\": "));
    fs::remove(res / "GroupJSON/gr007.json");
    ASSERT_TRUE(eng::WriteFileAtomic((res / "GroupJSON/gr009.json").string(),
                                     R"({"GroupID": "gr010", "EntranceQuiz": []})"));
    eng::SetResourceFolder(res.string());
    std::vector<std::string> errors;
    const int observer =
        eng::log::AddObserver([&](eng::LogLevel level, std::string_view, std::string_view text) {
            if (level >= eng::LogLevel::Warn) errors.emplace_back(text);
        });
    eng::log::SetStderrEnabled(false);

    Returning();
    StartHome();
    // The result is kept instead of asserted at once. A failing ASSERT would return here and leave
    // stderr silenced and the observer registered, with a reference to a dead list.
    const bool ready = WaitReady();
    eng::log::SetStderrEnabled(true);
    eng::log::RemoveObserver(observer);
    ASSERT_TRUE(ready);
    ExpectOnly("AllFandoms");
    for (int n : {5, 7, 9}) {
        EXPECT_EQ(app->Find("FANDOM ITEM " + std::to_string(n)), nullptr) << n;
        // The message has to name the record's own file, such as GroupJSON/gr005 for 5. The fixed
        // "gr00" prefix fits because the three numbers have one digit.
        const std::string file = "GroupJSON/gr00" + std::to_string(n);
        EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
            return e.find(file) != e.npos;
        })) << file;
    }
    // The rows after a gap keep their own numbers: 6 and 28 are still found under their names
    // instead of moving up.
    EXPECT_NE(app->Find("FANDOM ITEM 6"), nullptr);
    EXPECT_NE(app->Find("FANDOM ITEM 28"), nullptr);
}

}  // namespace

namespace {

// The horoscope behind the main menu's button, from a loopback server: offline first (the
// dialog, QUIT, then TRY AGAIN once the server answers), the list and two signs' details,
// and a reply that is no feed.
TEST_F(HomeFlowTest, TheHoroscopeAsksAgainWhileOfflineThenShowsEachSignsText) {
    const std::string path = "/rss/horoscope-astrology.php";
    fs::create_directories(dir + "/srv/rss");
    auto writeFeed = [&](const std::string& body) {
        std::ofstream(dir + "/srv" + path, std::ios::binary) << body;
    };
    // The feed holds one item for a sign, wrapped in CDATA with tags and an entity, and one item
    // that names no sign. The other signs have no item of their own.
    writeFeed(
        "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>Daily</title>"
        "<item><title>Scorpio Daily Horoscope</title><description><![CDATA[<p>Sting &amp; "
        "<b>shine</b>.</p>]]></description></item>"
        "<item><title>Full moon</title><description>For everyone.</description></item>"
        "</channel></rss>");
    test::LoopbackServer server(dir + "/srv");
    // Every request is dropped from here until ClearFaults(), which plays the part of being
    // offline.
    server.SetFault(test::LoopbackServer::Fault::Drop);
    eng::Settings s = eng::CurrentSettings();
    // Set before the home starts, so its horoscope requests go to the local server. SetUp puts the
    // default settings back for the next test.
    s.horoscopeFeed = server.Url(path);
    eng::SetCurrentSettings(s);
    Returning({"gr000"});
    StartHome();
    ASSERT_TRUE(WaitReady());
    // The reply arrives from outside the frames, so the app is run until a dialog shows. The title
    // is read only after that wait succeeds, as there may be no current dialog otherwise.
    auto dialogIs = [&](const char* title) {
        return test::Settle(*app, [&] { return eng::Dialogs::IsShowing(); }) &&
               eng::Dialogs::Current()->title == title;
    };

    ASSERT_TRUE(app->Tap("HoroscopeButton"));
    EXPECT_TRUE(app->IsActive("HoroscopePanel"));
    EXPECT_TRUE(app->IsActive("HoroscopeLoading"));
    ASSERT_TRUE(dialogIs("CONNECTION ERROR"));
    EXPECT_EQ(eng::Dialogs::Current()->buttons, (std::vector<std::string>{"TRY AGAIN", "QUIT"}));
    // QUIT leaves only the horoscope: the panel closes and the menu is still there.
    ASSERT_TRUE(eng::Dialogs::PressButton("QUIT"));
    app->Frames(2);
    EXPECT_FALSE(app->IsActive("HoroscopePanel"));
    EXPECT_TRUE(app->IsActive("MainMenu"));

    ASSERT_TRUE(app->Tap("HoroscopeButton"));
    ASSERT_TRUE(dialogIs("CONNECTION ERROR"));
    // The server has to recover before the button is pressed, or the repeated request would be
    // dropped too and the dialog would return.
    server.ClearFaults();
    ASSERT_TRUE(eng::Dialogs::PressButton("TRY AGAIN"));
    ASSERT_TRUE(test::Settle(*app, [&] { return !app->IsActive("HoroscopeLoading"); }));
    EXPECT_FALSE(eng::Dialogs::IsShowing());
    EXPECT_TRUE(app->IsActive("HoroscopeList"));
    auto label = [&](const char* name) { return app->Find(name)->get<eng::TextLabel>()->text; };
    // The search starts from the row because the label's name is a general one. Rows count from 0,
    // so the twelfth sign is SIGN 11.
    EXPECT_EQ(app->Find("SIGN 11")->Find("NAME")->get<eng::TextLabel>()->text, "Pisces");

    ASSERT_TRUE(app->Tap("SIGN 7"));
    EXPECT_FALSE(app->IsActive("HoroscopeList"));
    EXPECT_EQ(label("DetailName"), "Scorpio");
    EXPECT_EQ(label("DetailDate"), "October 23 - November 21");
    // The tags are gone and "&amp;" has become "&", although both came inside CDATA, where the XML
    // parser leaves them as they are.
    EXPECT_EQ(label("DetailText"), "Sting & shine.");
    app->Back();
    EXPECT_TRUE(app->IsActive("HoroscopeList"));
    ASSERT_TRUE(app->Tap("SIGN 0"));
    // The "Full moon" item names no sign, and its text is expected under sign 0. Gemini, which has
    // no item at all, shows an empty text below instead of borrowing one.
    EXPECT_EQ(label("DetailText"), "For everyone.");
    ASSERT_TRUE(app->Tap("HoroscopeBackButton"));
    ASSERT_TRUE(app->Tap("SIGN 2"));
    EXPECT_EQ(label("DetailName"), "Gemini");
    EXPECT_EQ(label("DetailText"), "");
    // Two steps: the first back key leaves the details for the list, the second leaves the list
    // for the menu.
    app->Back();
    app->Back();
    EXPECT_TRUE(app->IsActive("MainMenu"));
    EXPECT_FALSE(app->IsActive("HoroscopePanel"));

    // A reply that is not a readable feed asks the same question instead of an empty list.
    writeFeed("<html><body>Service unavailable");
    ASSERT_TRUE(app->Tap("HoroscopeButton"));
    // The server answers normally by now, so this dialog comes from the content of the reply. It
    // also shows that opening the panel again asks the server anew rather than reusing the list
    // read before.
    ASSERT_TRUE(dialogIs("CONNECTION ERROR"));
    ASSERT_TRUE(eng::Dialogs::PressButton("QUIT"));
    app->Frames(2);
    EXPECT_TRUE(app->IsActive("MainMenu"));
}

}  // namespace
