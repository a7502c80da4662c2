// The ads object on a scripted network: its start, consent, the interstitial gap on the test
// clock, rewarded videos and their notices.
#include <gtest/gtest.h>

#include "EconomyWorld.h"
#include "platform/system/Dialogs.h"

using eng::AdFormat;
using eng::Dialogs;

namespace {

// Each case gets a fresh EconomyWorld, so loads and consent forms are counted from zero. Whatever
// consent answers, the network is initialized and exactly two loads go out.
TEST(Ads, StartAsksConsentBesideTheStartAndLoadsOneOfEachKind) {
    struct Case {
        const char* what;
        eng::AdError consentError;
        bool formRequired;
        int formsShown;
    } cases[] = {
        {"consent given before", std::nullopt, false, 0},
        {"consent required shows the form", std::nullopt, true, 1},
        {"consent error goes on without a form", std::string("offline"), true, 0},
    };
    for (const auto& c : cases) {
        EconomyWorld w;
        w.ads->consentError = c.consentError;
        w.ads->consentFormRequired = c.formRequired;
        AdsNetwork& ads = w.StartAds();
        EXPECT_TRUE(w.ads->raiseOnMainThread) << c.what;
        EXPECT_TRUE(w.ads->consentAsked) << c.what;
        EXPECT_FALSE(w.ads->underAgeTag) << c.what;
        EXPECT_EQ(w.ads->consentFormsShown, c.formsShown) << c.what;
        EXPECT_TRUE(w.ads->initialized) << c.what;
        // Checked with ASSERT because the next lines index the list; the order is fixed too,
        // interstitial before rewarded.
        ASSERT_EQ(w.ads->loads.size(), 2u) << c.what;
        EXPECT_EQ(w.ads->loads[0].unit, "unit-inters-desktop");
        EXPECT_EQ(w.ads->loads[1].unit, "unit-reward-desktop");
        EXPECT_TRUE(ads.interstitialLoaded() && ads.rewardLoaded()) << c.what;
    }
}

TEST(Ads, ThisPlatformWithoutUnitsLoadsNothingAndSaysNoAds) {
    // Without units the ids are empty strings, and an empty id must stop a load from being
    // requested at all, though the network itself still starts.
    EconomyWorld w(/*scripted=*/true, /*units=*/false);
    AdsNetwork& ads = w.StartAds();
    EXPECT_TRUE(w.ads->initialized);
    EXPECT_EQ(ads.aID_Inters[2], "");
    EXPECT_EQ(ads.aID_Reward[2], "");

    ads.ShowTheInterstial(0.4f);
    // Half a second outlasts the 0.4 s delay, so the request has been decided by the time the
    // counts are read.
    w.app.Seconds(0.5f);
    int granted = 0;
    ads.PlayRewardVideo([&] { ++granted; });
    // The dialog is looked for after one frame has run.
    w.app.Frames(1);
    EXPECT_TRUE(w.ads->loads.empty());
    EXPECT_EQ(w.ads->shownInterstitials + w.ads->shownRewarded, 0);
    ASSERT_TRUE(Dialogs::IsShowing());
    EXPECT_EQ(Dialogs::Current()->title, "No ads");
    EXPECT_TRUE(Dialogs::PressButton("OK"));
    EXPECT_EQ(granted, 0);
}

TEST(Ads, InterstitialsKeepTheirGapOnTheTestClock) {
    EconomyWorld w;
    AdsNetwork& ads = w.StartAds();
    const auto first = w.now;
    // Each step: seconds since the previous step, then whether the request shows an ad.
    struct Step {
        const char* what;
        double after;
        bool shows;
        // A request refused for the gap does not count, so the number stays at 1 through both
        // refusals and becomes 2 with the second ad.
        int requests;  // requests that reached the decision so far
    } steps[] = {
        {"first game-over", 0, true, 1},
        {"20 s later: within the gap", 20, false, 1},
        {"30 s after the shown ad: still within", 10, false, 1},
        {"31 s after the shown ad", 1, true, 2},
    };
    int shown = 0;
    for (const auto& s : steps) {
        w.Advance(s.after);
        ads.ShowTheInterstial(0.4f);
        // 0.3 s is still inside the 0.4 s delay, and the further 0.2 s below passes it.
        w.app.Seconds(0.3f);
        EXPECT_EQ(w.ads->shownInterstitials, shown) << s.what << ": waits out the delay";
        w.app.Seconds(0.2f);
        shown += s.shows;
        EXPECT_EQ(w.ads->shownInterstitials, shown) << s.what;
        EXPECT_EQ(ads.interstitialRequests(), s.requests) << s.what;
        if (s.shows) {
            EXPECT_TRUE(w.ads->Close()) << s.what;  // the close loads the next one
        }
    }
    // The steps advance the test clock by 20 + 10 + 1 s. The app seconds run in the loop do not
    // move that clock, which is why the sum is exact.
    EXPECT_EQ(ads._LastShowTime, first + std::chrono::seconds(31));
    // One load from the start and one after each of the two closes.
    EXPECT_EQ(w.ads->LoadsOf(AdFormat::Interstitial), 3);
}

TEST(Ads, AnInterstitialRequestWithNothingLoadedStartsALoadAndKeepsTheTime) {
    EconomyWorld w;
    w.ads->fillInterstitial = false;
    AdsNetwork& ads = w.StartAds();
    EXPECT_FALSE(ads.interstitialLoaded());
    ads.ShowTheInterstial(0.4f);
    w.app.Seconds(0.5f);
    EXPECT_EQ(w.ads->shownInterstitials, 0);
    EXPECT_EQ(w.ads->LoadsOf(AdFormat::Interstitial), 2);  // the start's, then this request's
    // Only a shown ad stamps the time. A request that found nothing must not begin a new gap, or
    // the retry below would be refused.
    EXPECT_EQ(ads._LastShowTime, UtcMoment::FromTicks(0));
    EXPECT_FALSE(ads.haventShowYet);

    // The load came back with an ad this time: the very next request shows it.
    w.ads->fillInterstitial = true;
    // This request still holds nothing, so it only starts the third load; the one after it shows
    // the ad.
    ads.ShowTheInterstial(0.4f);
    w.app.Seconds(0.5f);
    EXPECT_EQ(w.ads->LoadsOf(AdFormat::Interstitial), 3);
    ads.ShowTheInterstial(0.4f);
    w.app.Seconds(0.5f);
    EXPECT_EQ(w.ads->shownInterstitials, 1);
    EXPECT_EQ(ads._LastShowTime, w.now);
}

TEST(Ads, ARewardRunsOnceOnTheEarnedNoticeAndTheCloseLoadsTheNext) {
    EconomyWorld w;
    AdsNetwork& ads = w.StartAds();
    int granted = 0;
    ads.PlayRewardVideo([&] { ++granted; });
    EXPECT_EQ(w.ads->shownRewarded, 1);
    // A paid notice only reports revenue, so arriving before the earned one it must not trigger
    // the reward.
    EXPECT_TRUE(w.ads->Paid({250, "EUR"}));  // recorded, grants nothing
    EXPECT_EQ(granted, 0);
    EXPECT_TRUE(w.ads->Earn());
    EXPECT_TRUE(w.ads->Earn());  // a repeated notice
    EXPECT_TRUE(w.ads->Paid());
    // The reward callback is used up by the first earned notice, so the repeated one finds nothing
    // left to run.
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(ads.paidImpressions(), 2);
    // The second notice, sent without arguments, replaced the 250 of the first.
    EXPECT_EQ(ads.lastPaidValue().micros, 120);
    EXPECT_TRUE(w.ads->Close());
    EXPECT_EQ(w.ads->LoadsOf(AdFormat::Rewarded), 2);
    EXPECT_TRUE(ads.rewardLoaded());
    EXPECT_FALSE(Dialogs::IsShowing());

    // Closed early: no earned notice, no reward.
    ads.PlayRewardVideo([&] { granted += 10; });
    EXPECT_TRUE(w.ads->Close());
    // The second callback would have added 10, so a late or mixed-up grant would show as 11 here.
    EXPECT_EQ(granted, 1);
}

TEST(Ads, RewardWithNothingLoadedSaysNoAdsAndTheFailedShowReloads) {
    EconomyWorld w;
    w.ads->fillRewarded = false;
    AdsNetwork& ads = w.StartAds();
    int granted = 0;
    ads.PlayRewardVideo([&] { ++granted; });
    w.app.Frames(1);
    ASSERT_TRUE(Dialogs::IsShowing());
    EXPECT_EQ(Dialogs::Current()->title, "No ads");
    EXPECT_EQ(Dialogs::Current()->text, "No ads available. Please try again later.");
    EXPECT_EQ(Dialogs::Current()->buttons, std::vector<std::string>{"OK"});
    Dialogs::PressButton(0);
    EXPECT_EQ(granted, 0);
    EXPECT_EQ(w.ads->LoadsOf(AdFormat::Rewarded), 2);  // a failed load is retried only now

    // A loaded video that fails to show is dropped for a fresh load.
    w.ads->fillRewarded = true;
    // Nothing is held yet, so this call says no ads once more and its load, the third, brings the
    // video.
    ads.PlayRewardVideo([&] { ++granted; });
    Dialogs::PressButton(0);
    ASSERT_TRUE(ads.rewardLoaded());
    w.ads->failNextShow = true;
    ads.PlayRewardVideo([&] { ++granted; });
    EXPECT_EQ(w.ads->shownRewarded, 0);
    // The start, the two requests without a video and the reload after the failed show make four.
    EXPECT_EQ(w.ads->LoadsOf(AdFormat::Rewarded), 4);
    EXPECT_TRUE(ads.rewardLoaded());
    EXPECT_EQ(granted, 0);
}

TEST(Ads, OnlyTheLatestLoadOfAKindIsKept) {
    EconomyWorld w;
    // Answers are held back until AnswerLoads, which lets two interstitial loads be under way
    // together.
    w.ads->answerLoadsAtOnce = false;
    AdsNetwork& ads = w.StartAds();
    ads.ShowTheInterstial(0.4f);  // nothing held yet: a second interstitial load
    w.app.Seconds(0.5f);
    EXPECT_EQ(w.ads->LoadsOf(AdFormat::Interstitial), 2);
    w.ads->AnswerLoads();
    EXPECT_TRUE(ads.interstitialLoaded());
    // The rewarded answer is not affected, since each kind tracks its own latest load. The
    // superseded ad has to be destroyed or it would be left without an owner.
    EXPECT_EQ(w.ads->destroyed, 1);  // the older answer
}

}  // namespace
