// House ads, the provider a deployment switches on: the one-time consent notice, the promotion
// posters as interstitials, the rewarded clip with its countdown, the back key.
#include <gtest/gtest.h>

#include "EconomyWorld.h"
#include "platform/storage/Preferences.h"
#include "platform/system/Dialogs.h"
#include "platform/system/HouseAds.h"
#include "platform/ui/Image.h"
#include "support/Settle.h"

using eng::Dialogs;

namespace {

// Counts the back key as a scene under the ad would see it.
class BackCounter : public eng::Component {
public:
    int backs = 0;
    void OnUpdate() override { backs += engine().input().backPressed(); }
};

class HouseAdsTest : public ::testing::Test {
protected:
    void Start(float clipSeconds = 2) {
        w = std::make_unique<EconomyWorld>(/*scripted=*/false, true,
                                           HouseAdsSettings(feeds.path(), clipSeconds));
        backs = &w->app.engine().CreateObject("Scene Listener").add<BackCounter>();
        ads = &w->StartAds();
    }
    bool Loaded() {
        // The feed and the clips come through the web workers: wait on them, not on frames.
        return test::Settle(w->app,
                            [&] { return ads->interstitialLoaded() && ads->rewardLoaded(); });
    }
    bool AdUp() const { return w->app.IsActive("House Ad"); }

    TempFolder feeds;
    std::unique_ptr<EconomyWorld> w;
    AdsNetwork* ads = nullptr;
    BackCounter* backs = nullptr;
};

TEST_F(HouseAdsTest, TheConsentNoticeShowsUntilSeenOnce) {
    Start();
    ASSERT_TRUE(Dialogs::IsShowing());
    EXPECT_EQ(Dialogs::Current()->title, "About our ads");
    EXPECT_TRUE(Dialogs::PressButton("OK"));
    EXPECT_EQ(eng::Preferences::Default().GetInt(eng::HouseAds::kNoticeSeenKey, 0), 1);
    ASSERT_TRUE(Loaded());  // the ads did not wait for the notice

    // The next start of the app: no notice.
    w->app.engine().Destroy(*w->app.engine().FindIncludingInactive("ADS_MANAGER"));
    w->app.Frames(1);
    ads = &w->StartAds();
    EXPECT_FALSE(Dialogs::IsShowing());
}

TEST_F(HouseAdsTest, AnInterstitialIsAPosterClosedByItsControlOrTheBackKey) {
    Start();
    Dialogs::PressButton(0);
    ASSERT_TRUE(Loaded());
    for (bool byBackKey : {false, true}) {
        w->Advance(60);  // past the gap
        ads->ShowTheInterstial(0.4f);
        w->app.Seconds(0.5f);
        ASSERT_TRUE(AdUp()) << byBackKey;
        EXPECT_NE(w->app.Find("House Ad Poster")->get<eng::Image>()->picture, nullptr);
        EXPECT_FALSE(w->app.IsActive("House Ad Countdown"));
        if (byBackKey)
            w->app.Back();
        else
            ASSERT_TRUE(w->app.Tap("House Ad Close"));
        EXPECT_FALSE(AdUp()) << byBackKey;
        EXPECT_EQ(backs->backs, 0) << "the scene under the ad saw the back key";
        ASSERT_TRUE(Loaded()) << "the close loads the next one";
    }
}

TEST_F(HouseAdsTest, TheRewardedClipCountsDownAndRewardsOnlyAtItsEnd) {
    Start(/*clipSeconds=*/2);
    Dialogs::PressButton(0);
    ASSERT_TRUE(Loaded());
    int granted = 0;
    ads->PlayRewardVideo([&] { ++granted; });
    w->app.Frames(1);
    ASSERT_TRUE(AdUp());
    EXPECT_EQ(w->app.Text("House Ad Countdown"), "Reward in 2 s");
    w->app.Seconds(0.6f);
    EXPECT_EQ(w->app.Text("House Ad Countdown"), "Reward in 2 s");
    w->app.Seconds(0.5f);
    EXPECT_EQ(w->app.Text("House Ad Countdown"), "Reward in 1 s");

    // Closing early asks first; the clip waits while the player decides.
    ASSERT_TRUE(w->app.Tap("House Ad Close"));
    ASSERT_TRUE(Dialogs::IsShowing());
    EXPECT_EQ(Dialogs::Current()->title, "Close the video?");
    w->app.Seconds(3);
    EXPECT_EQ(granted, 0);
    EXPECT_TRUE(Dialogs::PressButton("KEEP WATCHING"));
    w->app.Seconds(1);
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(w->app.Text("House Ad Countdown"), "Reward earned!");
    EXPECT_EQ(w->app.Find("House Ad Progress")->get<eng::Image>()->fillAmount, 1.0f);
    ASSERT_TRUE(w->app.Tap("House Ad Close"));
    EXPECT_FALSE(AdUp());
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(ads->paidImpressions(), 1);

    // Closed early for good: nothing.
    ASSERT_TRUE(Loaded());
    ads->PlayRewardVideo([&] { granted += 10; });
    w->app.Seconds(0.5f);
    w->app.Back();
    EXPECT_TRUE(Dialogs::PressButton("CLOSE"));
    w->app.Seconds(3);
    EXPECT_FALSE(AdUp());
    EXPECT_EQ(granted, 1);
}

TEST_F(HouseAdsTest, WithoutAFeedThereIsNoAd) {
    eng::Settings s = HouseAdsSettings(feeds.path(), 2);
    s.promotionFeed = eng::FileAddress(feeds / "missing.json");
    w = std::make_unique<EconomyWorld>(false, true, s);
    ads = &w->StartAds();
    Dialogs::PressButton(0);
    w->app.Seconds(0.5f);
    EXPECT_FALSE(ads->rewardLoaded());
    int granted = 0;
    ads->PlayRewardVideo([&] { ++granted; });
    w->app.Frames(1);
    ASSERT_TRUE(Dialogs::IsShowing());
    EXPECT_EQ(Dialogs::Current()->title, "No ads");
    EXPECT_EQ(granted, 0);
}

}  // namespace
