/*
 * Chooses the ad provider at start-up and supplies a stand-alone one that has no ads. A maker
 * installed for tests takes precedence over the settings; otherwise the configured name decides,
 * and an empty or unknown name ends with the empty provider.
 */
#include "platform/system/AdsProvider.h"

#include "platform/scene/Log.h"
#include "platform/system/HouseAds.h"
#include "platform/system/Settings.h"

namespace eng {
namespace {

// No ad network in this deployment: the start and consent go through, every load fails.
class NoAdsProvider : public AdsProvider {
public:
    void SetRaiseEventsOnMainThread(bool) override {}
    void Initialize(std::function<void()> onInitialized) override {
        // The callbacks of this class run inside the call, so the caller's code is entered before
        // the call returns.
        if (onInitialized) onInitialized();
    }
    void Load(AdFormat, const std::string&, const AdRequest&,
              std::function<void(FullScreenAdRef, AdError)> onLoaded) override {
        if (onLoaded) onLoaded(nullptr, std::string("no ad network in this deployment"));
    }
    void UpdateConsentInfo(const ConsentRequestParameters&,
                           std::function<void(AdError)> onUpdated) override {
        // An empty error means success. Together with no form being required, this lets a consent
        // flow run to its end.
        if (onUpdated) onUpdated(std::nullopt);
    }
    bool IsConsentFormRequired() const override { return false; }
    void LoadAndShowConsentForm(std::function<void(AdError)> onDismissed) override {
        if (onDismissed) onDismissed(std::nullopt);
    }
};

// A function-local static is built on first use, so it does not depend on the initialization order
// of other globals.
std::function<std::unique_ptr<AdsProvider>(Engine&)>& TestMaker() {
    static std::function<std::unique_ptr<AdsProvider>(Engine&)> make;
    return make;
}

}  // namespace

std::unique_ptr<AdsProvider> MakeAdsProvider(Engine& engine, const Settings& settings) {
    if (TestMaker()) return TestMaker()(engine);
    if (settings.adProvider == "house") return std::make_unique<HouseAds>(engine, settings);
    // An empty name is the ordinary choice of no ads and is not logged.
    if (!settings.adProvider.empty())
        log::Warn("ads", "unknown ad provider \"" + settings.adProvider + "\"; no ads are shown");
    return std::make_unique<NoAdsProvider>();
}

void SetAdsProviderForTests(std::function<std::unique_ptr<AdsProvider>(Engine&)> make) {
    TestMaker() = std::move(make);
}

}  // namespace eng
