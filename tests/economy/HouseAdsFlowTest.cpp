// House ads switched on in the settings, in the real app: a round that ends on the game-over
// panel shows a promotion poster at the break, closing it leaves the panel, and a second
// game-over within the gap shows none.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "economy/AdsNetwork.h"
#include "economy/GameOver.h"
#include "platform/storage/Preferences.h"
#include "platform/system/HouseAds.h"
#include "platform/system/Settings.h"
#include "platform/ui/Image.h"
#include "shell/GlobalUIManager.h"
#include "support/GroupHomeGames.h"

using namespace eng;

namespace {

class HouseAdsFlow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(world.Open(9, 2));
        app = &world.app();
    }
    void TearDown() override { UtcMoment::SetClockForTests({}); }
    bool OpenGroupHome() { return world.ShowGroupHome(); }
    bool Settle(const std::function<bool()>& done) { return world.Settle(done); }
    GlobalUIManager& Overlay() const { return *GlobalUIManager::Instance(); }

    test::GroupHomeGames world;
    HeadlessApp* app = nullptr;
};

TEST_F(HouseAdsFlow, ARoundsGameOverShowsAPosterOnceWithinTheGap) {
    UtcMoment::TimePoint now = UtcMoment::Now();
    UtcMoment::SetClockForTests([&now] { return now; });
    // The deployment's switch, and a player who has seen the ads notice before.
    Settings s = CurrentSettings();
    s.adProvider = "house";
    s.adUnits.interstitialDesktop = "house-interstitial";
    s.adUnits.rewardedDesktop = "house-rewarded";
    SetCurrentSettings(s);
    Preferences::Default().SetInt(HouseAds::kNoticeSeenKey, 1);
    Object& o = app->engine().Instantiate(MakeAdsTemplate);
    app->engine().KeepAcrossScenes(o);
    AdsNetwork& ads = *o.get<AdsNetwork>();
    ads.CallInit();

    ASSERT_TRUE(OpenGroupHome());
    ASSERT_TRUE(Settle([&] { return ads.interstitialLoaded(); }));
    ASSERT_NE(world.OpenGame(0, 0), nullptr);
    auto over = [&] { return Overlay()._GameOverOBJ->activeInHierarchy(); };
    auto adUp = [&] { return app->IsActive("House Ad"); };

    // Nobody taps: the round runs out on the panel, and the break brings the poster over it.
    ASSERT_TRUE(app->Tap("StartButton"));
    ASSERT_TRUE(app->RunUntil(over, 40));
    ASSERT_TRUE(app->RunUntil(adUp, 2));
    EXPECT_NE(app->Find("House Ad Poster")->get<Image>()->picture, nullptr);
    ASSERT_TRUE(app->Tap("House Ad Close"));
    EXPECT_FALSE(adUp());
    EXPECT_TRUE(over());
    ASSERT_TRUE(Settle([&] { return ads.interstitialLoaded(); }));

    // Ten seconds later, a replay ends too: within the gap, no poster.
    now += std::chrono::seconds(10);
    ASSERT_TRUE(app->Tap("Replay"));
    ASSERT_TRUE(app->RunUntil([&] { return app->IsActive("StartButton"); }, 2));
    ASSERT_TRUE(app->Tap("StartButton"));
    ASSERT_TRUE(app->RunUntil(over, 40));
    app->Seconds(1);
    EXPECT_FALSE(adUp());
    EXPECT_EQ(ads.interstitialRequests(), 1);
}

}  // namespace
