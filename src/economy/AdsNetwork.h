#pragma once
// Full-screen ads: interstitials at natural breaks (at most one every _GapToShowAd seconds)
// and rewarded videos that earn something. One object for the app's life, "ADS_MANAGER";
// start-up makes it first among the persistent objects and calls CallInit. Everyone else
// reaches it through Instance():
//
//   if (AdsNetwork* ads = AdsNetwork::Instance()) ads->ShowTheInterstial(0.4f);
//   if (AdsNetwork* ads = AdsNetwork::Instance()) ads->PlayRewardVideo([] { ...reward... });
//
// The ads come from the provider the settings name (platform/system/AdsProvider.h). Unit ids
// are per platform; this desktop build has none unless the settings name them, so by default
// nothing loads here. Times are UTC moments of UtcMoment, so tests move them with its clock.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "core/UtcMoment.h"
#include "platform/scene/Component.h"
#include "platform/system/AdsProvider.h"

namespace eng {
class Engine;
class Object;
}  // namespace eng

class AdsNetwork : public eng::Component {
public:
    // When the last interstitial was shown in this run; the earliest moment until then.
    UtcMoment::TimePoint _LastShowTime = UtcMoment::FromTicks(0);
    bool haventShowYet = true;
    float _GapToShowAd = 30.0f;
    // Ad unit ids by platform id (0 Android, 1 iOS, 2 other).
    std::array<std::string, 3> aID_Inters;
    std::array<std::string, 3> aID_Reward;
    eng::FullScreenAdRef _ADS_Inters, _ADS_Rew;
    // What the current rewarded video earns; kept until the next video replaces it.
    std::function<void()> _WatchedAction;

    static AdsNetwork* Instance();

    // Consent, the provider's start and the first loads.
    void CallInit();
    // Asks for an interstitial after `del` seconds; whether one shows is decided then.
    void ShowTheInterstial(float del = 0.4f);
    // Shows a rewarded video if one is ready and runs `scAction` once it is earned; otherwise
    // tells the player that no ad is available (and loads one for next time).
    void PlayRewardVideo(std::function<void()> scAction);
    // Runs the pending reward action.
    void WatchedVideoRewarded();

    bool interstitialLoaded() const { return _ADS_Inters != nullptr; }
    bool rewardLoaded() const { return _ADS_Rew != nullptr; }
    // Interstitial requests that reached the decision step in this run.
    int interstitialRequests() const { return _InterRequests; }
    // Paid impressions reported by rewarded videos, and what the last one earned.
    int paidImpressions() const { return _PaidImpressions; }
    const eng::AdValue& lastPaidValue() const { return _LastPaid; }

    void OnCreate() override;
    void OnDestroy() override;

private:
    eng::FrameTask RunShowAd(float del);
    void OnConsentInfoUpdated(const eng::AdError& error);
    void LoadTheInters();
    void LoadTheReward();
    void LoadAd(eng::AdFormat format);
    eng::FullScreenAdRef& Held(eng::AdFormat format);

    std::unique_ptr<eng::AdsProvider> _Provider;
    // Counts loads of each kind: only the latest load's answer is kept.
    std::array<int, 2> _LoadSerial{};
    int _InterRequests = 0;
    int _PaidImpressions = 0;
    eng::AdValue _LastPaid;
};

// The ads object: a root (or child of `parent`) named "ADS_MANAGER" with an AdsNetwork.
eng::Object& MakeAdsTemplate(eng::Engine& engine, eng::Object* parent = nullptr);
