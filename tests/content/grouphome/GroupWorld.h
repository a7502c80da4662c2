#pragma once
// A small world for the group home: a local cloud built once for one group, a fresh data
// folder and preferences store per test, the persistent objects the scene needs (group pool,
// overlay, connection checker) and a visit to the real "Group" scene with a fresh manager, as
// after a pick on the home scene.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "content/GroupHome.h"
#include "content/GroupManager.h"
#include "content/GroupPool.h"
#include "content/pack/CloudBuilder.h"
#include "content/pack/CloudLayout.h"
#include "core/MyVari.h"
#include "platform/net/Web.h"
#include "platform/scene/Engine.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Resources.h"
#include "platform/system/Dialogs.h"
#include "platform/system/Settings.h"
#include "shell/ConnectionChecker.h"
#include "shell/GlobalUIManager.h"
#include "support/GroupWorld.h"
#include "support/Settle.h"
#include "support/TempFolder.h"

namespace grouphome_test {

namespace fs = std::filesystem;

constexpr int kGroup = 21;
inline const std::string kId = "gr021";
constexpr int kSongs = 3;

class GroupWorld {
public:
    // The cloud every test copies; built on first use, removed at exit.
    static const std::string& BuiltCloud() {
        static std::unique_ptr<TempFolder> built;
        if (!built) {
            built = std::make_unique<TempFolder>();
            EXPECT_TRUE(test::BuildOneGroupCloud(built->path(), kGroup, kSongs, 3, 2));
        }
        return built->path();
    }

    // Data folder, store and settings; call before the engine exists.
    void Prepare() {
        eng::SetResourceFolder(FAN_RESOURCE_DIR);
        data = tmp / "data";
        ASSERT_TRUE(eng::SetDataFolder(data));
        fs::copy(BuiltCloud(), cloud(), fs::copy_options::recursive);
        ASSERT_TRUE(Store().Open(data + "/prefs.db"));
        Store().DeleteAll();
        Store().SetInt("PolicyAccept", 1);
        Store().SetInt("IHaventUnlockAny", 0);
        Store().SetInt("IsUnlocked_Fandom_" + kId, 1);
        ASSERT_TRUE(Store().Save());
        MyVari::PreapareTheConvenience();
        MyVari::_CreatedGlobalObjects = true;  // made below; a return home must not remake them
        versions = contentpack::VersionsOf(contentpack::kDefaultSeed, kGroup);
        eng::SetCurrentSettings(eng::Settings::Defaults(data));  // the local cloud in <data>
    }

    // The persistent objects, on an engine that has a scene loaded.
    void MakePersistent(eng::Engine& e) { pool = &test::MakeGroupHomePersistents(e); }

    void Finish() {
        // The second button where there is one (CANCEL), else OK.
        while (eng::Dialogs::IsShowing())
            if (!eng::Dialogs::PressButton(1) && !eng::Dialogs::PressButton(0)) break;
    }
    void Close() {
        Store().Close();
        MyVari::_CreatedGlobalObjects = false;
        eng::SetCurrentSettings(eng::Settings::Defaults(tmp.path()));
    }

    // A fresh manager made current, then the group home scene.
    void Visit(eng::Engine& e) {
        if (eng::Object* old = pool->_CurrentManager.get()) e.Destroy(*old);
        pool->_AllFandomManagers = {};
        MyVari::_ActivatingFandom = kId;
        pool->_CurrentManager = pool->GetTheManagerByID(kId)->ref();
        e.LoadSceneNow("Group");
    }

    // Runs frames until `done`, waiting for real network and worker activity in between.
    static bool Settle(eng::Engine& e, const std::function<void()>& frame,
                       const std::function<bool()>& done, double realSeconds = 20) {
        return test::Settle(e, frame, done, realSeconds);
    }

    static GroupHome* Home(eng::Engine& e) {
        eng::Object* o = e.Find("GroupHome");
        return o ? o->get<GroupHome>() : nullptr;
    }
    // The home is on screen: content loaded, loading view gone.
    static bool HomeShown(eng::Engine& e) {
        GroupHome* h = Home(e);
        return h && h->_HomeContent && h->_HomeContent->activeInHierarchy() &&
               !h->_LoadingDialog->activeSelf();
    }
    GroupManager& Manager() const { return *pool->_CurrentManager->get<GroupManager>(); }

    static eng::Preferences& Store() { return eng::Preferences::Default(); }
    std::string cloud() const { return data + "/cloud"; }
    std::string Local(const std::string& suffix) const {
        return data + "/" + kId + "/" + kId + suffix;
    }

    TempFolder tmp;
    std::string data;
    contentpack::GroupVersions versions;
    GroupPool* pool = nullptr;
};

}  // namespace grouphome_test
