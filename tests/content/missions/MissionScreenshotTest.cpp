// The mission list and a downloaded reward photo on a real window. Under Xvfb (or SDL's
// offscreen driver) it writes missions_dialog.png, missions_reward.png and missions_saving.png
// (kept in FANGAME_SHOT_DIR when set).
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "content/GroupManager.h"
#include "content/GroupPool.h"
#include "content/MissionLayer.h"
#include "content/pack/CloudBuilder.h"
#include "core/MyUtilities.h"
#include "core/MyVari.h"
#include "platform/scene/Workers.h"
#include "platform/sdl/SdlApp.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Resources.h"
#include "platform/system/Settings.h"
#include "platform/ui/Image.h"
#include "support/GroupWorld.h"
#include "support/Screenshot.h"
#include "support/TempFolder.h"
#include "support/WorkerGate.h"

namespace {

TEST(MissionScreens, ListAndRewardPhotoAreDrawn) {
    test::GroupWorld world({.group = 21, .songs = 1, .songSeconds = 1, .stills = 1});
    world.Prepare();

    eng::Engine engine;
    eng::SdlApp app(engine);
    if (!app.Open(ShotWindow())) GTEST_SKIP() << "no display";
    Shots shots(app);
    engine.LoadSceneNow("Empty", [](eng::SceneBuilder&) {});
    world.MakePersistent(engine);
    ASSERT_TRUE(world.Pool().PickAFandom("gr021"));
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
    // The photo's download and decoding land on workers: wait for them between frames.
    for (int i = 0; i < 600 && layer->rewardLoading(); ++i) {
        engine.service<eng::Workers>().Drain();
        app.Frame(1.0f / 60);
    }
    ASSERT_FALSE(layer->rewardLoading());
    ASSERT_NE(layer->_DM_ViewingReward, nullptr);
    for (int i = 0; i < 3; ++i) app.Frame(1.0f / 60);
    EXPECT_TRUE(shots.Take("missions_reward"));

    // Saving, while the worker writing the photo is held.
    const std::string gallery = world.tmp / "gallery";
    setenv("FANGAME_GALLERY_DIR", gallery.c_str(), 1);
    {
        test::WorkerGate gate(engine);
        layer->ClickSaveReward();
        for (int i = 0; i < 3; ++i) app.Frame(1.0f / 60);
        EXPECT_TRUE(layer->savingReward());
        EXPECT_TRUE(shots.Take("missions_saving"));
    }
    engine.service<eng::Workers>().Drain();
    app.Frame(1.0f / 60);
    EXPECT_FALSE(layer->savingReward());
    world.CloseDialogs();
    unsetenv("FANGAME_GALLERY_DIR");
}

}  // namespace
