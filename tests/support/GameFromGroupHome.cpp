/*
 * Drives a game from a one-group local cloud through the engine's own scenes. SetUp writes the
 * cloud and the stored state, then starts the app and makes the persistent objects. OpenGroupHome
 * comes next, since the entry, list and back helpers work from the home it loads. Steps that cross
 * a scene change or a download go through Settle, which runs frames until a condition holds or a
 * wall-clock limit passes. The store, the settings and the MyVari flags are process-wide, so
 * TearDown resets them for the next test.
 */
#include "support/GameFromGroupHome.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "content/GroupHome.h"
#include "content/GroupPool.h"
#include "core/MyVari.h"
#include "economy/GameOver.h"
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
// Pads the number with zeros to three digits, so 9 gives "gr009". The number must have at most
// three digits, because the pad length is an unsigned subtraction that would wrap.
std::string GroupId(int n) {
    std::string digits = std::to_string(n);
    return "gr" + std::string(3 - digits.size(), '0') + digits;
}
}  // namespace

void GameFromGroupHome::SetUp() {
    SetResourceFolder(FAN_RESOURCE_DIR);
    const std::string data = tmp / "data";
    ASSERT_TRUE(SetDataFolder(data));
    // The action games need no songs; the home only asks that the songs file exists.
    ASSERT_TRUE(BuildOneGroupCloud(data + "/cloud", kGroup, 2, 1, 2));
    Preferences& store = Preferences::Default();
    ASSERT_TRUE(store.Open(data + "/prefs.db"));
    store.DeleteAll();
    store.SetInt("PolicyAccept", 1);
    store.SetInt("IHaventUnlockAny", 0);
    store.SetInt("IsUnlocked_Fandom_" + GroupId(kGroup), 1);
    ASSERT_TRUE(store.Save());
    MyVari::PreapareTheConvenience();
    // MakeGroupHomePersistents makes the global objects further down, so the flag already reports
    // them as made.
    MyVari::_CreatedGlobalObjects = true;
    SetCurrentSettings(Settings::Defaults(data));

    app = std::make_unique<HeadlessApp>();
    app->engine().random().Seed(20261224);
    app->Start("Empty", [](SceneBuilder&) {});
    pool = &MakeGroupHomePersistents(app->engine());
    app->Frames(1);
}

void GameFromGroupHome::TearDown() {
    // Button 1 is tried first, then button 0. When neither can be pressed the loop gives up, so a
    // stuck dialog cannot hang the teardown.
    while (Dialogs::IsShowing())
        if (!Dialogs::PressButton(1) && !Dialogs::PressButton(0)) break;
    // The app goes before the store closes, so whatever its objects do while being destroyed still
    // finds the store open.
    app.reset();
    Preferences::Default().Close();
    MyVari::_CreatedGlobalObjects = false;
    SetCurrentSettings(Settings::Defaults(tmp.path()));
}

// The limit is real time, not game time, because downloads progress on the real clock. The
// condition is tested before each frame and once more after the limit, so a result reached in the
// last frame still counts.
bool GameFromGroupHome::Settle(const std::function<bool()>& done, double realSeconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    Web& web = app->engine().service<Web>();
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        if (web.runningCount() > 0) {
            web.WaitForActivity(5);
        } else {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        app->Frames(1);
    }
    return done();
}

bool GameFromGroupHome::HomeShown() const {
    Object* o = app->engine().Find("GroupHome");
    GroupHome* h = o ? o->get<GroupHome>() : nullptr;
    return h && h->_HomeContent && h->_HomeContent->activeInHierarchy() &&
           !h->_LoadingDialog->activeSelf();
}

bool GameFromGroupHome::OpenGroupHome() {
    const std::string id = GroupId(kGroup);
    MyVari::_ActivatingFandom = id;
    // The current manager and the activating id both have to name the group before the scene
    // loads, as the load happens at once.
    pool->_CurrentManager = pool->GetTheManagerByID(id)->ref();
    app->engine().LoadSceneNow("Group");
    if (!Settle([] { return Dialogs::IsShowing(); })) return false;
    if (!Dialogs::PressButton("DOWNLOAD")) return false;
    // A dialog also ends this wait, so a failed download returns false at once instead of using up
    // the limit. The second HomeShown tells the two endings apart.
    return Settle([&] { return HomeShown() || Dialogs::IsShowing(); }) && HomeShown();
}

Object* GameFromGroupHome::OpenGame(const std::string& entry, const std::string& scene) {
    if (!app->Tap(entry)) return nullptr;
    Object* control = nullptr;
    Settle([&] {
        // Looked up afresh on each check and only once the wanted scene is current, so a "Control"
        // from another scene is not taken.
        control = app->engine().sceneName() == scene ? app->Find("Control") : nullptr;
        return control && app->IsActive("StartButton") && !app->IsActive("Loading");
    });
    return control;
}

bool GameFromGroupHome::BackToGroupHome() {
    if (!app->Tap("Back Button")) return false;
    return Settle([&] { return app->engine().sceneName() == "Group" && HomeShown(); });
}

void GameFromGroupHome::ScrollToEntry(const std::string& entry) {
    auto* list = app->Find("GameList")->get<ScrollList>();
    ASSERT_NE(list, nullptr);
    // The list's centre is fixed while its content moves, so one reading serves the whole loop.
    // Positions run 1, 0.95, 0.90 and so on; an entry 250 units from this centre stops the loop,
    // one 300 away does not.
    const Vec2 middle = *app->CentreOf("GameList");
    // Down the list a step at a time, from the top.
    for (float p = 1;
         p >= 0 && !(app->CentreOf(entry) && std::abs(app->CentreOf(entry)->y - middle.y) < 300);
         p -= 0.05f) {
        list->SetVerticalPosition(p);
        app->Frames(1);
    }
    ASSERT_TRUE(app->CentreOf(entry)) << entry;
}

void GameFromGroupHome::BackKeyToGroupHome() {
    app->Back();
    ASSERT_TRUE(Settle([&] { return app->engine().sceneName() == "Group" && HomeShown(); }));
    GroupHome* home = app->engine().Find("GroupHome")->get<GroupHome>();
    ASSERT_TRUE(Settle([&] { return home->aPLAYER && home->aPLAYER->IsPlaying(); }))
        << "the home's song is not playing";
}

GlobalUIManager& GameFromGroupHome::Overlay() const {
    return *GlobalUIManager::Instance();
}

GameOver& GameFromGroupHome::Panel() const {
    return *Overlay()._GOverManager;
}

}  // namespace test
