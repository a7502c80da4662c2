#include "support/GroupHomeGames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "content/GroupHome.h"
#include "content/GroupPool.h"
#include "core/GameRoster.h"
#include "core/MyVari.h"
#include "economy/GameOver.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Resources.h"
#include "platform/system/Dialogs.h"
#include "platform/system/Settings.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/TextLabel.h"
#include "shell/GlobalUIManager.h"
#include "support/GroupWorld.h"
#include "support/Settle.h"

namespace test {

using namespace eng;

GroupHomeGames::GroupHomeGames() = default;

GroupHomeGames::~GroupHomeGames() {
    while (Dialogs::IsShowing())
        if (!Dialogs::PressButton(1) && !Dialogs::PressButton(0)) break;
    app_.reset();
    Preferences::Default().Close();
    MyVari::_CreatedGlobalObjects = false;
    SetCurrentSettings(Settings::Defaults(tmp_.path()));
}

bool GroupHomeGames::Open(int group, int songs) {
    char id[8];
    std::snprintf(id, sizeof id, "gr%03d", group);
    groupId_ = id;
    SetResourceFolder(FAN_RESOURCE_DIR);
    const std::string data = tmp_ / "data";
    if (!SetDataFolder(data)) return false;
    if (!BuildOneGroupCloud(data + "/cloud", group, songs, 1, 2)) return false;
    Preferences& prefs = Preferences::Default();
    if (!prefs.Open(data + "/prefs.db")) return false;
    prefs.DeleteAll();
    prefs.SetInt("PolicyAccept", 1);
    prefs.SetInt("IHaventUnlockAny", 0);
    prefs.SetInt("IsUnlocked_Fandom_" + groupId_, 1);
    if (!prefs.Save()) return false;
    MyVari::PreapareTheConvenience();
    MyVari::_CreatedGlobalObjects = true;
    SetCurrentSettings(Settings::Defaults(data));

    app_ = std::make_unique<HeadlessApp>();
    app_->Start("Empty", [](SceneBuilder&) {});
    pool_ = &MakeGroupHomePersistents(app_->engine());
    app_->Frames(1);
    return true;
}

bool GroupHomeGames::Settle(const std::function<bool()>& done, double realSeconds) {
    return test::Settle(
        engine(), [&] { app_->Frames(1); }, done, realSeconds);
}

bool GroupHomeGames::GroupHomeShown() const {
    Object* o = app_->engine().Find("GroupHome");
    GroupHome* h = o ? o->get<GroupHome>() : nullptr;
    return h && h->_HomeContent && h->_HomeContent->activeInHierarchy() &&
           !h->_LoadingDialog->activeSelf();
}

GameOver& GroupHomeGames::Panel() const {
    return *GlobalUIManager::Instance()->_GOverManager;
}

bool GroupHomeGames::ShowGroupHome() {
    MyVari::_ActivatingFandom = groupId_;
    pool_->_CurrentManager = pool_->GetTheManagerByID(groupId_)->ref();
    engine().LoadSceneNow("Group");
    if (!Settle([] { return Dialogs::IsShowing(); })) return false;
    if (!Dialogs::PressButton("DOWNLOAD")) return false;
    return Settle([&] { return GroupHomeShown() || Dialogs::IsShowing(); }) && GroupHomeShown();
}

bool GroupHomeGames::ScrollTo(const std::string& entry) {
    const auto list = app_->CentreOf("GameList");
    auto* scroll = app_->Find("GameList")->get<ScrollList>();
    if (!list || !scroll) return false;
    std::optional<Vec2> last;
    for (int drag = 0; drag < 10; ++drag) {
        const auto at = app_->CentreOf(entry);
        if (!at) return false;
        const float need = list->y - at->y;
        // Near the list's middle, or as near as the list scrolls (an entry of the top row).
        if (std::abs(need) < 150 || (last && std::abs(last->y - at->y) < 1)) return true;
        last = at;
        const float by = std::clamp(need, -400.0f, 400.0f);
        app_->Drag(*list - Vec2{0, by / 2}, *list + Vec2{0, by / 2}, 60);
        if (!app_->RunUntil([&] { return scroll->velocity().Length() < 1; }, 5)) return false;
    }
    return false;
}

Object* GroupHomeGames::OpenGame(int kind, int order, const std::string& ready) {
    const char* kinds[] = {"Action", "Art", "Puzzle", "Multi"};
    const std::string entry = std::string("GameItem_") + kinds[kind] + "_" + std::to_string(order);
    if (!ScrollTo(entry)) {
        ADD_FAILURE() << entry << " could not be scrolled into view on the group home";
        return nullptr;
    }
    if (!app_->Tap(entry)) {
        ADD_FAILURE() << entry << " could not be tapped on the group home";
        return nullptr;
    }
    const std::string scene = GameRoster::SceneName(kind, order);
    Object* control = nullptr;
    const bool open = Settle([&] {
        control = engine().sceneName() == scene ? app_->Find("Control") : nullptr;
        return control && app_->IsActive(ready) && !app_->IsActive("Loading");
    });
    if (!open) {
        ADD_FAILURE() << scene << " did not open"
                      << (Dialogs::IsShowing() ? " (a dialog shows)" : "");
        return nullptr;
    }
    return control;
}

void GroupHomeGames::FinishOnThePanel(int score, int stars, const std::string& ready) {
    GlobalUIManager& overlay = *GlobalUIManager::Instance();
    EXPECT_EQ(overlay._TxtScoreHeader->text, std::to_string(score));
    ASSERT_TRUE(app_->RunUntil([&] { return overlay._GameOverOBJ->activeInHierarchy(); }, 31))
        << "the time never ran out";
    EXPECT_EQ(Panel()._TXTScore->text, "SCORE: " + std::to_string(score));
    EXPECT_GE(Panel().lastStars(), stars);
    ASSERT_TRUE(app_->Tap("Replay"));
    ASSERT_TRUE(app_->RunUntil([&] { return app_->IsActive(ready); }, 2));
    EXPECT_EQ(overlay._TxtScoreHeader->text, "0");
    ASSERT_TRUE(app_->Tap("Back Button"));
    ASSERT_TRUE(Settle([&] { return engine().sceneName() == "Group" && GroupHomeShown(); }));
}

void GroupHomeGames::BackKeyHome() {
    app_->Back();
    ASSERT_TRUE(Settle([&] { return engine().sceneName() == "Group" && GroupHomeShown(); }));
    const GroupHome& home = *engine().Find("GroupHome")->get<GroupHome>();
    ASSERT_NE(home.aPLAYER, nullptr);
    EXPECT_TRUE(home.aPLAYER->IsPlaying());
}

}  // namespace test
