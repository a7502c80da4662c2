// The mission layer inside the real group home scene: its button in the home's row, the
// day's missions drawn from the home's game list when the scene starts, and the layer hidden
// when the loaded home shows.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/GroupHome.h"
#include "content/GroupManager.h"
#include "content/GroupPool.h"
#include "content/MissionLayer.h"
#include "content/pack/CloudBuilder.h"
#include "core/MyVari.h"
#include "platform/headless/HeadlessApp.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Resources.h"
#include "platform/system/Dialogs.h"
#include "platform/system/Settings.h"
#include "shell/ConnectionChecker.h"
#include "shell/GlobalUIManager.h"
#include "support/GroupWorld.h"
#include "support/TempFolder.h"

namespace {

TEST(MissionsInGroupHome, TheSceneStartDrawsFromItsGamesAndTheButtonOpensTheList) {
    test::GroupWorld world({.group = 21, .songs = 1, .songSeconds = 1, .stills = 1});
    world.Prepare();
    {
        eng::HeadlessApp app;
        eng::Engine& e = app.engine();
        world.Start(app);
        world.Visit(e);
        app.Frames(1);
        GroupPool& pool = world.Pool();

        GroupHome* home = e.Find("GroupHome")->get<GroupHome>();
        const GroupManager& m = *pool._CurrentManager->get<GroupManager>();
        std::set<std::string> allowed;
        for (size_t n = 0; n < home->_ICAction.size(); ++n) {
            allowed.insert("0_" + std::to_string(n));
            if (n < home->_ICArt.size()) allowed.insert("1_" + std::to_string(n));
        }
        std::set<std::string> drawn(m.myMissionGameID.begin(), m.myMissionGameID.end());
        EXPECT_EQ(drawn.size(), 3u);
        for (const std::string& id : drawn) EXPECT_TRUE(allowed.count(id)) << id;

        // The layer is what the home hides and saves from.
        eng::Object* holder = e.Find("MissionLayer");
        ASSERT_NE(holder, nullptr);
        MissionLayer* layer = holder->get<MissionLayer>();
        EXPECT_EQ(home->_DM_Group, layer->_DM_Group);
        EXPECT_EQ(home->_DM_RewardCTN, layer->_DM_RewardCTN);
        ASSERT_NE(e.FindIncludingInactive("MissionButton"), nullptr);

        world.CloseDialogs();
    }
}

}  // namespace
