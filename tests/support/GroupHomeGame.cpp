/*
 * Runs one game from the group home, reporting each failed step as a fatal test failure rather
 * than a return value. SetUp prepares the cloud, store and persistent objects, OpenHome downloads
 * the group, PickGame opens a game from its list and BackToHome returns. Each depends on the state
 * the one before it left. Settle is the shared wait beneath them, turning frames while real
 * downloads proceed.
 */
#include "support/GroupHomeGame.h"

#include <chrono>
#include <thread>

#include "content/GroupHome.h"
#include "content/GroupPool.h"
#include "core/MyVari.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/net/Web.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Resources.h"
#include "platform/system/Dialogs.h"
#include "platform/system/Settings.h"
#include "platform/ui/ScrollList.h"
#include "shell/GlobalUIManager.h"
#include "support/GroupWorld.h"

namespace test {

using namespace eng;

namespace {
// Gives "gr009" for 9. More than three digits would wrap the unsigned pad length.
std::string GroupId(int n) {
    std::string s = std::to_string(n);
    return "gr" + std::string(3 - s.size(), '0') + s;
}
}  // namespace

void GroupHomeGame::SetUp() {
    // The resource folder is set before the cloud is built, because the build takes its catalogue
    // from there.
    SetResourceFolder(FAN_RESOURCE_DIR);
    const std::string data = tmp / "data";
    ASSERT_TRUE(SetDataFolder(data));
    ASSERT_TRUE(BuildOneGroupCloud(data + "/cloud", kGroup, kSongs, 3, 3));
    Preferences& prefs = Preferences::Default();
    ASSERT_TRUE(prefs.Open(data + "/prefs.db"));
    prefs.SetInt("PolicyAccept", 1);
    prefs.SetInt("IHaventUnlockAny", 0);
    // With kGroup 9 the key is "IsUnlocked_Fandom_gr009", which marks the group as joined. The
    // values are saved before any object that could read them is made.
    prefs.SetInt("IsUnlocked_Fandom_" + GroupId(kGroup), 1);
    ASSERT_TRUE(prefs.Save());
    MyVari::PreapareTheConvenience();
    MyVari::_CreatedGlobalObjects = true;
    SetCurrentSettings(Settings::Defaults(data));

    app = std::make_unique<HeadlessApp>();
    // A fixed seed, set before the first scene starts, makes the random draws repeat from run to
    // run.
    app->engine().random().Seed(20261224);
    app->Start("Empty", [](SceneBuilder&) {});
    pool = &MakeGroupHomePersistents(app->engine());
    app->Frames(1);
}

void GroupHomeGame::TearDown() {
    // Stops when no button responds, since a dialog that stays up would otherwise loop forever.
    while (Dialogs::IsShowing())
        if (!Dialogs::PressButton(1) && !Dialogs::PressButton(0)) break;
    app.reset();
    Preferences::Default().Close();
    // This static flag outlives the fixture, so it is cleared for tests that start without the
    // persistent objects.
    MyVari::_CreatedGlobalObjects = false;
    SetCurrentSettings(Settings::Defaults(tmp.path()));
}

bool GroupHomeGame::Settle(const std::function<bool()>& done, double realSeconds) {
    using namespace std::chrono;
    const auto end = steady_clock::now() + duration<double>(realSeconds);
    Web& web = app->engine().service<Web>();
    while (steady_clock::now() < end) {
        if (done()) return true;
        // With downloads running, the wait is on their activity; otherwise a short sleep keeps the
        // loop from spinning at full speed. Either way one frame follows, so the game sees what
        // arrived.
        if (web.runningCount() > 0) {
            web.WaitForActivity(5);
        } else {
            std::this_thread::sleep_for(microseconds(200));
        }
        app->Frames(1);
    }
    return done();
}

// Content being active is not enough: the home counts as shown only once its loading dialog is
// hidden too. A missing object or component gives false, so this can be polled during a scene
// change.
bool GroupHomeGame::HomeShown() const {
    Object* o = app->engine().Find("GroupHome");
    GroupHome* h = o ? o->get<GroupHome>() : nullptr;
    return h && h->_HomeContent && h->_HomeContent->activeInHierarchy() &&
           !h->_LoadingDialog->activeSelf();
}

void GroupHomeGame::OpenHome() {
    const std::string id = GroupId(kGroup);
    MyVari::_ActivatingFandom = id;
    pool->_CurrentManager = pool->GetTheManagerByID(id)->ref();
    app->engine().LoadSceneNow("Group");
    ASSERT_TRUE(Settle([] { return Dialogs::IsShowing(); })) << "no download offered";
    ASSERT_TRUE(Dialogs::PressButton("DOWNLOAD"));
    // Stopping on a dialog as well makes a download error fail at the next line without waiting
    // out the limit. It also means the offer's own dialog must be gone after the press.
    ASSERT_TRUE(Settle([&] { return HomeShown() || Dialogs::IsShowing(); }));
    ASSERT_TRUE(HomeShown());
}

void GroupHomeGame::PickGame(const std::string& kind, int order, const std::string& pregame) {
    // The entry and the scene share the same ending: "Action" and 2 give "GameItem_Action_2" here
    // and "Game_Action_2" below.
    const std::string item = "GameItem_" + kind + "_" + std::to_string(order);
    auto* list = app->Find("GameList")->get<ScrollList>();
    ASSERT_NE(list, nullptr);
    // Down the list a step at a time until the entry stands inside the list's view.
    const Vec2 middle = *app->CentreOf("GameList");
    // Scrolling starts at the top and moves down by a twentieth of the range. A frame runs after
    // each move so that the entry's position is up to date when tested.
    for (float p = 1;
         p >= 0 && !(app->CentreOf(item) && std::abs(app->CentreOf(item)->y - middle.y) < 300);
         p -= 0.05f) {
        list->SetVerticalPosition(p);
        app->Frames(1);
    }
    ASSERT_TRUE(app->Tap(item)) << item;
    const std::string scene = "Game_" + kind + "_" + std::to_string(order);
    ASSERT_TRUE(Settle([&] {
        return app->engine().sceneName() == scene && app->Find("Control") &&
               app->IsActive(pregame) && !app->IsActive("Loading");
    })) << scene
        << " did not open";
}

void GroupHomeGame::BackToHome() {
    app->Back();
    ASSERT_TRUE(Settle([&] { return app->engine().sceneName() == "Group" && HomeShown(); }));
    GroupHome* home = app->engine().Find("GroupHome")->get<GroupHome>();
    // The song may start some frames after the home appears, so it gets its own wait.
    ASSERT_TRUE(Settle([&] { return home->aPLAYER && home->aPLAYER->IsPlaying(); }))
        << "the home's song is not playing";
}

GlobalUIManager& GroupHomeGame::Overlay() const {
    return *GlobalUIManager::Instance();
}

// Dereferenced without a check, so it is valid only between SetUp and TearDown, while the overlay
// lives.
GameOver& GroupHomeGame::Panel() const {
    return *Overlay()._GOverManager;
}

}  // namespace test
