#pragma once
// Full-screen ads: interstitials at natural breaks (at most one every _GapToShowAd seconds)
// and rewarded videos that earn something. One object for the app's life, "ADS_MANAGER";
// start-up makes it first among the persistent objects and calls CallInit. Everyone else
// reaches it through Instance().
//
// No ad provider is wired in yet: nothing is ever loaded, so interstitial requests show
// nothing and a rewarded video request tells the player that no ad is available.
#include <array>
#include <chrono>
#include <functional>
#include <string>

#include "platform/scene/Component.h"

namespace eng {
class Engine;
class Object;
}  // namespace eng

class AdsNetwork : public eng::Component {
public:
    using Clock = std::chrono::system_clock;

    // When the last interstitial was shown in this run (the earliest time until then).
    Clock::time_point _LastShowTime{};
    bool haventShowYet = true;
    float _GapToShowAd = 30.0f;
    // Ad unit ids by platform id (0 Android, 1 iOS, 2 other: empty).
    std::array<std::string, 3> aID_Inters;
    std::array<std::string, 3> aID_Reward;
    // What the current rewarded video earns.
    std::function<void()> _WatchedAction;

    static AdsNetwork* Instance();

    // Reads the unit ids from the settings and starts the first loads.
    void CallInit();
    // Asks for an interstitial after `del` seconds; whether one shows is decided then.
    void ShowTheInterstial(float del = 0.4f);
    // Shows a rewarded video if one is ready and runs `scAction` once it is earned; otherwise
    // tells the player that no ad is available.
    void PlayRewardVideo(std::function<void()> scAction);
    // Runs the pending reward action.
    void WatchedVideoRewarded();

    bool interstitialLoaded() const { return _HasInters; }
    bool rewardLoaded() const { return _HasReward; }
    // Interstitial requests that reached the decision step in this run.
    int interstitialRequests() const { return _InterRequests; }

    void OnCreate() override;
    void OnDestroy() override;

private:
    eng::FrameTask RunShowAd(float del);
    void LoadTheInters();
    void LoadTheReward();

    bool _HasInters = false, _HasReward = false;
    int _InterRequests = 0;
};

// The ads object: a root (or child of `parent`) named "ADS_MANAGER" with an AdsNetwork.
eng::Object& MakeAdsTemplate(eng::Engine& engine, eng::Object* parent = nullptr);
