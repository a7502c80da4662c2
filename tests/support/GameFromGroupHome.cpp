#include "support/GameFromGroupHome.h"

#include "content/GroupHome.h"
#include "content/GroupPool.h"
#include "core/MyVari.h"
#include "economy/GameOver.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Resources.h"
#include "platform/system/Dialogs.h"
#include "platform/system/Settings.h"
#include "platform/ui/TextLabel.h"
#include "shell/GlobalUIManager.h"
#include "support/GameList.h"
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

Object* GameFromGroupHome::OpenGame(const std::string& entry, const std::string& scene) {
    if (!ScrollToGameEntry(*app, entry) || !app->Tap(entry)) return nullptr;
    Object* control = nullptr;
    Settle([&] {
        control = app->engine().sceneName() == scene ? app->Find("Control") : nullptr;
        return control && app->IsActive("StartButton") && !app->IsActive("Loading");
    });
    return control;
}

Object* GameFromGroupHome::OpenSeededGame(const std::string& entry, const std::string& scene,
                                          uint32_t seed) {
    if (!OpenGroupHome()) {
        ADD_FAILURE() << "the group home did not open";
        return nullptr;
    }
    app->engine().random().Seed(seed);
    Object* control = OpenGame(entry, scene);
    if (!control) {
        ADD_FAILURE() << scene << " did not open from the group home";
        return nullptr;
    }
    EXPECT_TRUE(Overlay()._GroupHomeBTNHeader->activeInHierarchy());
    return control;
}

void GameFromGroupHome::ExpectPanelThenReplayAndLeave(int score, int stars) {
    ASSERT_TRUE(app->RunUntil([&] { return Overlay()._GameOverOBJ->activeInHierarchy(); }, 3));
    EXPECT_EQ(Panel()._TXTScore->text, "SCORE: " + std::to_string(score));
    EXPECT_GE(Panel().lastStars(), stars);
    for (int i = 0; i < stars; ++i) EXPECT_TRUE(Panel()._Stars[size_t(i)]->activeSelf()) << i;
    ASSERT_TRUE(app->Tap("Replay"));
    ASSERT_TRUE(app->RunUntil([&] { return app->IsActive("StartButton"); }, 2));
    ASSERT_TRUE(BackToGroupHome());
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
