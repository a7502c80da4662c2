// A data folder moved elsewhere keeps its local cloud: the game started on it finds the cloud
// whole, builds nothing, and reads it where it lies now: the group's download, the MV stills
// its puzzle lines name and the feeds' pictures. Nothing is left at the old place.
#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "content/GroupPool.h"
#include "content/pack/CloudLayout.h"
#include "content/pack/LocalCloud.h"
#include "core/GameRoster.h"
#include "core/MyContanst.h"
#include "core/MyVari.h"
#include "games/puzzle/mvscene/MVS_Control.h"
#include "platform/headless/HeadlessApp.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/JsonText.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Resources.h"
#include "platform/system/Dialogs.h"
#include "platform/system/Settings.h"
#include "platform/ui/Image.h"
#include "shell/GlobalUIManager.h"
#include "support/GroupWorld.h"
#include "support/Settle.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using namespace eng;

namespace {

constexpr int kGroup = 21;
const std::string kId = "gr021";

// The build the game makes for a fresh data folder, kept small (one group, three short songs
// and stills); its marker then names every group at the whole build's counts, so the folder
// counts as whole, as after the game's own first start.
void BuildLocalCloud(const std::string& data) {
    const Settings s = Settings::Defaults(data);
    std::optional<contentpack::BuildOptions> o = contentpack::LocalCloudBuildFor(s);
    ASSERT_TRUE(o) << "a fresh data folder needs its cloud";
    o->groups = {kGroup};
    o->songsPerGroup = 3;
    o->stillsPerGroup = 3;
    o->rewardPhotosPerGroup = 3;
    o->audio.seconds = 2;
    const contentpack::BuildReport report = contentpack::BuildCloud(*o);
    ASSERT_TRUE(report.ok) << (report.errors.empty() ? "" : report.errors[0]);

    const std::string path = s.localCloudFolder + "/" + std::string(contentpack::kCompleteMarker);
    std::optional<nlohmann::json> marker = ParseJson(ReadTextFile(path).value_or(""));
    ASSERT_TRUE(marker && marker->is_object());
    std::vector<int> all(contentpack::kGroupCount);
    std::iota(all.begin(), all.end(), 0);
    (*marker)["groups"] = all;
    (*marker)["songsPerGroup"] = contentpack::BuildOptions{}.songsPerGroup;
    (*marker)["stillsPerGroup"] = contentpack::BuildOptions{}.stillsPerGroup;
    ASSERT_TRUE(WriteFileAtomic(path, marker->dump()));
    ASSERT_FALSE(contentpack::LocalCloudBuildFor(s)) << "whole where it was built";
}

class MovedDataFolder : public ::testing::Test {
protected:
    void TearDown() override {
        test::GroupWorld::CloseDialogs();
        app.reset();
        Preferences::Default().Close();
        MyVari::_CreatedGlobalObjects = false;
        SetCurrentSettings(Settings::Defaults(tmp.path()));
    }

    // The moved folder as the game's start-up takes it: the store of a player who joined the
    // group, the default settings of the folder, the first-start build asked for (as the
    // game's entry point does), an empty scene with the persistent objects.
    void StartOn(const std::string& data) {
        ASSERT_TRUE(SetDataFolder(data));
        Preferences& store = Preferences::Default();
        ASSERT_TRUE(store.Open(data + "/prefs.db"));
        store.SetInt(MyContanst::_GDPRKey, 1);
        store.SetInt(MyContanst::_UnlockFandomVirginity, 0);
        store.SetInt(MyContanst::_UnlockFandomKeyPrefix + kId, 1);
        ASSERT_TRUE(store.Save());
        MyVari::PreapareTheConvenience();
        MyVari::_CreatedGlobalObjects = true;
        SetCurrentSettings(Settings::Defaults(data));

        app = std::make_unique<HeadlessApp>();
        rebuilt = app->engine().service<contentpack::LocalCloudBuild>().Start(CurrentSettings());
        app->Start("Empty", [](SceneBuilder&) {});
        pool = &test::MakeGroupHomePersistents(app->engine());
        app->Frames(1);
    }

    TempFolder tmp;
    std::unique_ptr<HeadlessApp> app;
    GroupPool* pool = nullptr;
    bool rebuilt = false;
};

TEST_F(MovedDataFolder, KeepsItsCloudAndTheGameReadsItWhereItLiesNow) {
    SetResourceFolder(FAN_RESOURCE_DIR);
    const std::string before = tmp / "before/data", data = tmp / "after/data";
    BuildLocalCloud(before);
    if (HasFatalFailure()) return;
    fs::create_directories(tmp / "after");
    fs::rename(before, data);
    const std::string marker = data + "/cloud/" + std::string(contentpack::kCompleteMarker);
    const std::string markerText = ReadTextFile(marker).value_or("");

    StartOn(data);
    if (HasFatalFailure()) return;
    EXPECT_FALSE(rebuilt) << "the moved cloud is built again";
    EXPECT_EQ(ReadTextFile(marker).value_or(""), markerText);

    // The group home's first visit downloads the three files from the moved cloud.
    Engine& e = app->engine();
    ASSERT_TRUE(pool->PickAFandom(kId));
    e.LoadSceneNow("Group");
    ASSERT_TRUE(test::Settle(*app, [] { return Dialogs::IsShowing(); }));
    ASSERT_TRUE(Dialogs::PressButton("DOWNLOAD"));
    ASSERT_TRUE(test::Settle(*app, [&] { return test::HomeShown(e) || Dialogs::IsShowing(); }));
    ASSERT_TRUE(test::HomeShown(e)) << (Dialogs::Current() ? Dialogs::Current()->title : "");
    for (const char* suffix : {"_graphics", "_song", "_MVScene.txt"})
        EXPECT_TRUE(fs::is_regular_file(data + "/" + kId + "/" + kId + suffix)) << suffix;

    // The feeds' first poster and news thumbnail, named by the cloud's own replies.
    GlobalUIManager& overlay = *GlobalUIManager::Instance();
    EXPECT_TRUE(test::Settle(*app, [&] {
        return !overlay._CRPhotos.empty() && overlay._CRPhotos[0] && !overlay._NewsPhotos.empty() &&
               overlay._NewsPhotos[0];
    })) << "the feeds' pictures did not arrive";

    // The MV puzzle's first still, named by the downloaded puzzle line.
    e.LoadSceneNow(GameRoster::SceneName(2, 0));
    ASSERT_TRUE(test::Settle(*app, [&] { return app->IsActive("StartButton"); }));
    ASSERT_TRUE(app->Tap("StartButton"));
    ASSERT_TRUE(test::Settle(
        *app, [&] { return app->IsActive("StopButton") || app->IsActive("MVNetworkError"); }));
    MVS_Control& game = *app->Find("Control")->get<MVS_Control>();
    ASSERT_FALSE(game._LIB.empty());
    EXPECT_EQ(game._LIB[0].find("://"), std::string::npos) << "a storage path: " << game._LIB[0];
    ASSERT_TRUE(game._MVPhoto && game._MVPhoto->picture) << "the still did not load";
    EXPECT_GT(game._MVPhoto->picture->width(), 0);
}

}  // namespace
