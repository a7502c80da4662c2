#pragma once
// House ads: the game's own promotions in place of an ad network. An ad is a poster of the
// promotion feed (in the local cloud by default): an interstitial shows it full-screen with a
// close control; a rewarded video is a short house clip of it with a visible countdown, whose
// reward is earned only when the clip plays to its end (closing early asks first, and gives
// nothing). The back key acts as the close control while an ad is up, and nothing under the
// ad reacts to input.
//
// Consent: house ads use nothing about the player, so the "form" is a one-time notice saying
// so, shown until the player has seen it once.
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Object.h"
#include "platform/system/AdsProvider.h"

namespace eng {

class HouseAdView;

class HouseAds : public AdsProvider {
public:
    HouseAds(Engine& engine, const Settings& settings);
    ~HouseAds() override;

    void SetRaiseEventsOnMainThread(bool) override {}  // always on the game thread
    void Initialize(std::function<void()> onInitialized) override;
    void Load(AdFormat format, const std::string& unitId, const AdRequest& request,
              std::function<void(FullScreenAdRef, AdError)> onLoaded) override;
    void UpdateConsentInfo(const ConsentRequestParameters& params,
                           std::function<void(AdError)> onUpdated) override;
    bool IsConsentFormRequired() const override;
    void LoadAndShowConsentForm(std::function<void(AdError)> onDismissed) override;

    // The view's root object and the preference key of the seen notice, for tests.
    static constexpr const char* kViewName = "HOUSE_ADS";
    static constexpr const char* kNoticeSeenKey = "HouseAdsNoticeSeen";

private:
    friend class HouseAd;
    FrameTask LoadTask(AdFormat format, std::function<void(FullScreenAdRef, AdError)> onLoaded);
    HouseAdView& View();

    Engine& engine_;
    std::string feed_;
    float clipSeconds_;
    std::vector<std::string> posters_;  // poster addresses read from the feed
    size_t next_ = 0;
    ObjRef view_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace eng
