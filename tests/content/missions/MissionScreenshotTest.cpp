// The mission list and a downloaded reward photo on a real window. Under Xvfb (or SDL's
// offscreen driver) it writes missions_dialog.png and missions_reward.png (kept in
// FANGAME_SHOT_DIR when set).
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "content/GroupManager.h"
#include "content/GroupPool.h"
#include "content/MissionLayer.h"
#include "content/pack/CloudBuilder.h"
#include "core/MyUtilities.h"
#include "core/MyVari.h"
#include "platform/sdl/SdlApp.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Resources.h"
#include "platform/system/Settings.h"
#include "platform/ui/Image.h"
#include "support/GroupWorld.h"
#include "support/Screenshot.h"
#include "support/TempFolder.h"

namespace {

TEST(MissionScreens, ListAndRewardPhotoAreDrawn) {
    eng::SetResourceFolder(FAN_RESOURCE_DIR);
    TempFolder tmp;
    const std::string data = tmp / "data";
    ASSERT_TRUE(eng::SetDataFolder(data));
    ASSERT_TRUE(test::BuildOneGroupCloud(data + "/cloud", 21, 1, 1, 1));
    eng::Preferences& store = eng::Preferences::Default();
    ASSERT_TRUE(store.Open(data + "/prefs.db"));
    store.DeleteAll();
    eng::SetCurrentSettings(eng::Settings::Defaults(data));

    eng::Engine engine;
    eng::SdlApp app(engine);
    if (!app.Open(ShotWindow())) GTEST_SKIP() << "no display";
    Shots shots(app);
    eng::Object& poolObject = engine.CreateObject("GROUPs_POOL");
    auto& pool = poolObject.add<GroupPool>();
    pool._PRFFandomManager = MakeGroupManagerTemplate;
    engine.KeepAcrossScenes(poolObject);
    pool.CallInit();
    MyVari::_ActivatingFandom = "gr021";
    pool._CurrentManager = pool.GetTheManagerByID("gr021")->ref();
    // Today's missions, the first one won already.
    const std::string today = MyUtilities::GetStringDate(0);
    const char* ids[] = {"1_0", "0_4", "1_3"};
    for (int k = 0; k < 3; ++k)
        MyUtilities::UpdateSaveString("DM_GameIDOfMission_gr021" + std::to_string(k), ids[k]);
    MyUtilities::UpdateSaveString("DM_LastDateMisisonCreated_gr021", today);
    MyUtilities::UpdateSaveString("DM_LastDateCompletedMisisonID_gr0210", today);

    engine.LoadSceneNow("MissionHome");
    for (int i = 0; i < 3; ++i) app.Frame(1.0f / 60);
    auto* layer = engine.Find("MissionLayer")->get<MissionLayer>();
    layer->ShowTheMissionDialog();
    for (int i = 0; i < 3; ++i) app.Frame(1.0f / 60);
    EXPECT_TRUE(shots.Take("missions_dialog"));

    layer->ClickBTNMission(0);
    for (int i = 0; i < 600 && layer->rewardLoading(); ++i) app.Frame(1.0f / 60);
    ASSERT_FALSE(layer->rewardLoading());
    ASSERT_NE(layer->_DM_ViewingReward, nullptr);
    for (int i = 0; i < 3; ++i) app.Frame(1.0f / 60);
    EXPECT_TRUE(shots.Take("missions_reward"));
    store.Close();
}

}  // namespace
