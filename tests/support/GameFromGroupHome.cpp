#include "support/GameFromGroupHome.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "content/GroupHome.h"
#include "content/GroupPool.h"
#include "core/MyVari.h"
#include "economy/GameOver.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Resources.h"
#include "platform/system/Dialogs.h"
#include "platform/system/Settings.h"
#include "platform/ui/ScrollList.h"
#include "shell/GlobalUIManager.h"
#include "support/GroupWorld.h"
#include "support/Settle.h"

namespace test {

using namespace eng;

namespace {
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
    MyVari::_CreatedGlobalObjects = true;
    SetCurrentSettings(Settings::Defaults(data));

    app = std::make_unique<HeadlessApp>();
    app->engine().random().Seed(20261224);
    app->Start("Empty", [](SceneBuilder&) {});
    pool = &MakeGroupHomePersistents(app->engine());
    app->Frames(1);
}

void GameFromGroupHome::TearDown() {
    while (Dialogs::IsShowing())
        if (!Dialogs::PressButton(1) && !Dialogs::PressButton(0)) break;
    app.reset();
    Preferences::Default().Close();
    MyVari::_CreatedGlobalObjects = false;
    SetCurrentSettings(Settings::Defaults(tmp.path()));
}

bool GameFromGroupHome::Settle(const std::function<bool()>& done, double realSeconds) {
    return test::Settle(
        app->engine(), [&] { app->Frames(1); }, done, realSeconds);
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
    pool->_CurrentManager = pool->GetTheManagerByID(id)->ref();
    app->engine().LoadSceneNow("Group");
    if (!Settle([] { return Dialogs::IsShowing(); })) return false;
    if (!Dialogs::PressButton("DOWNLOAD")) return false;
    return Settle([&] { return HomeShown() || Dialogs::IsShowing(); }) && HomeShown();
}

bool GameFromGroupHome::ScrollTo(const std::string& entry) {
    const auto list = app->CentreOf("GameList");
    Object* listObject = app->Find("GameList");
    auto* scroll = listObject ? listObject->get<ScrollList>() : nullptr;
    if (!list || !scroll) return false;
    std::optional<Vec2> last;
    for (int drag = 0; drag < 10; ++drag) {
        const auto at = app->CentreOf(entry);
        if (!at) return false;
        const float need = list->y - at->y;
        // Near the list's middle, or as near as the list scrolls (an entry of the top row).
        if (std::abs(need) < 150 || (last && std::abs(last->y - at->y) < 1)) return true;
        last = at;
        const float by = std::clamp(need, -400.0f, 400.0f);
        app->Drag(*list - Vec2{0, by / 2}, *list + Vec2{0, by / 2}, 60);
        if (!app->RunUntil([&] { return scroll->velocity().Length() < 1; }, 5)) return false;
    }
    return false;
}

Object* GameFromGroupHome::OpenGame(const std::string& entry, const std::string& scene) {
    if (!ScrollTo(entry) || !app->Tap(entry)) return nullptr;
    Object* control = nullptr;
    Settle([&] {
        control = app->engine().sceneName() == scene ? app->Find("Control") : nullptr;
        return control && app->IsActive("StartButton") && !app->IsActive("Loading");
    });
    return control;
}

bool GameFromGroupHome::BackToGroupHome() {
    if (!app->Tap("Back Button")) return false;
    return Settle([&] { return app->engine().sceneName() == "Group" && HomeShown(); });
}

GlobalUIManager& GameFromGroupHome::Overlay() const {
    return *GlobalUIManager::Instance();
}

GameOver& GameFromGroupHome::Panel() const {
    return *Overlay()._GOverManager;
}

}  // namespace test
