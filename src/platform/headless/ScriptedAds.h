#pragma once
// An ad network that a test drives: it answers loads and consent as told, records every call
// and raises the shown ad's notices when the test says so.
//
//   ScriptedAds ads;                 // installed for the test's lifetime
//   ads.fillRewarded = false;        // the next rewarded loads find no ad
//   ... the game asks for a video ...
//   ads.Earn(); ads.Paid(); ads.Close();
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/system/AdsProvider.h"

namespace eng {

class ScriptedAds {
public:
    // Makes every provider made from now on (MakeAdsProvider) a scripted one bound to this.
    ScriptedAds();
    // Restores the settings' provider.
    ~ScriptedAds();
    ScriptedAds(const ScriptedAds&) = delete;
    ScriptedAds& operator=(const ScriptedAds&) = delete;

    // ---- what the network answers ----
    bool fillInterstitial = true, fillRewarded = true;  // a load finds an ad (else "no fill")
    bool answerLoadsAtOnce = true;                      // else loads wait for AnswerLoads()
    bool failNextShow = false;                          // the next show fails to show
    AdError consentError;                               // the consent update's answer
    bool consentFormRequired = false;

    // ---- what the game asked ----
    struct LoadCall {
        AdFormat format;
        std::string unit;
    };
    std::vector<LoadCall> loads;
    bool raiseOnMainThread = false;
    bool initialized = false;
    bool consentAsked = false;
    bool underAgeTag = true;  // as last sent
    int consentFormsShown = 0;
    int shownInterstitials = 0, shownRewarded = 0;
    int destroyed = 0;

    int LoadsOf(AdFormat f) const;
    // Answers the loads that wait (answerLoadsAtOnce off), with the fill flags as they are now.
    void AnswerLoads();

    // ---- the ad on the screen ----
    bool AdShowing() const;
    // Each raises one notice of the shown ad; false when no ad is showing.
    bool Earn();
    bool Paid(AdValue value = {120, "USD"});
    bool Close();  // the player closes it: the ad leaves the screen

private:
    class Provider;
    class Ad;
    friend class Provider;
    friend class Ad;
    Provider* provider_ = nullptr;  // the one made last, while it lives
    std::weak_ptr<FullScreenAd> showing_;
    std::function<void()> earned_;
};

}  // namespace eng
