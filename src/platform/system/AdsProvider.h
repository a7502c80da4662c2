#pragma once
// The ad network as the game sees it: the calls a mobile ads SDK and its consent SDK offer,
// and nothing more. The game's ads object drives one provider; which one is a deployment
// choice (the settings' "adProvider"):
//   - none (the default): there is no ad network, every load fails;
//   - "house": the game's own promotions (HouseAds.h);
//   - tests install a scripted one (headless/ScriptedAds.h) with SetAdsProviderForTests.
//
// Every callback and notice is raised on the game thread, between frames' updates, and never
// after the provider (or, for an ad's notices, the ad) was destroyed.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace eng {

class Engine;
struct Settings;

enum class AdFormat { Interstitial, Rewarded };

// What one paid impression earned, in millionths of the currency.
struct AdValue {
    int64_t micros = 0;
    std::string currency;
};

// An error message; none when the call went well.
using AdError = std::optional<std::string>;

// A loaded full-screen ad. It shows once; after that (or once destroyed) CanShowAd is false.
class FullScreenAd {
public:
    explicit FullScreenAd(AdFormat format) : format_(format) {}
    virtual ~FullScreenAd() = default;
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    AdFormat format() const { return format_; }
    virtual bool CanShowAd() const = 0;
    // Covers the screen with the ad. A rewarded ad calls `onEarned` when the player has earned
    // the reward (a watched video); an interstitial never does.
    virtual void Show(std::function<void()> onEarned = {}) = 0;
    // Takes the ad off the screen if shown and releases it; it raises no notice after this.
    virtual void Destroy() = 0;

    // Notices: the full-screen content was closed; it could not be shown; an impression was
    // paid for (rewarded ads).
    std::function<void()> OnAdFullScreenContentClosed;
    std::function<void(const std::string&)> OnAdFullScreenContentFailed;
    std::function<void(const AdValue&)> OnAdPaid;

private:
    AdFormat format_;
};
using FullScreenAdRef = std::shared_ptr<FullScreenAd>;

// A plain ad request: default targeting, nothing added.
struct AdRequest {};

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
};

class AdsProvider {
public:
    virtual ~AdsProvider() = default;

    // Asks for every notice on the game thread (ours always are; a real SDK needs telling).
    virtual void SetRaiseEventsOnMainThread(bool on) = 0;
    virtual void Initialize(std::function<void()> onInitialized) = 0;
    // Loads an ad for the unit; `onLoaded` receives it, or null and the load error.
    virtual void Load(AdFormat format, const std::string& unitId, const AdRequest& request,
                      std::function<void(FullScreenAdRef, AdError)> onLoaded) = 0;

    // Consent: refresh what the user agreed to, then whether a consent form must be shown, and
    // the form itself (its dismissal reports an error or none).
    virtual void UpdateConsentInfo(const ConsentRequestParameters& params,
                                   std::function<void(AdError)> onUpdated) = 0;
    virtual bool IsConsentFormRequired() const = 0;
    virtual void LoadAndShowConsentForm(std::function<void(AdError)> onDismissed) = 0;
};

// The provider the settings name (see above); unknown names are logged and mean none.
std::unique_ptr<AdsProvider> MakeAdsProvider(Engine& engine, const Settings& settings);
// Makes MakeAdsProvider return what `make` makes instead; an empty function restores the
// settings' choice.
void SetAdsProviderForTests(std::function<std::unique_ptr<AdsProvider>(Engine&)> make);

}  // namespace eng
