#include "economy/AdsNetwork.h"

#include <chrono>

#include "core/MyContanst.h"
#include "core/MyUtilities.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"
#include "platform/system/Dialogs.h"
#include "platform/system/Settings.h"

using eng::AdFormat;

namespace {
AdsNetwork* gInstance = nullptr;
constexpr const char* kTag = "ads";

const char* NameOf(AdFormat f) {
    return f == AdFormat::Interstitial ? "interstitial" : "rewarded";
}
}  // namespace

AdsNetwork* AdsNetwork::Instance() {
    return gInstance;
}

void AdsNetwork::OnCreate() {
    if (!gInstance) gInstance = this;
}

void AdsNetwork::OnDestroy() {
    for (auto* ad : {&_ADS_Inters, &_ADS_Rew}) {
        if (*ad) (*ad)->Destroy();
        ad->reset();
    }
    _Provider.reset();  // drops whatever it still meant to answer
    if (gInstance == this) gInstance = nullptr;
}

void AdsNetwork::CallInit() {
    gInstance = this;
    const eng::Settings& settings = eng::CurrentSettings();
    const eng::AdUnitIds& ids = settings.adUnits;
    aID_Inters = {ids.interstitialAndroid, ids.interstitialIos, ids.interstitialDesktop};
    aID_Reward = {ids.rewardedAndroid, ids.rewardedIos, ids.rewardedDesktop};
    if (_Provider) return;  // started already
    _Provider = eng::MakeAdsProvider(engine(), settings);

    _Provider->SetRaiseEventsOnMainThread(true);
    // Consent runs beside the start; its outcome does not hold the ads back.
    _Provider->UpdateConsentInfo(eng::ConsentRequestParameters{false},
                                 [this](eng::AdError error) { OnConsentInfoUpdated(error); });
    _Provider->Initialize([this] {
        LoadTheInters();
        LoadTheReward();
    });
}

void AdsNetwork::OnConsentInfoUpdated(const eng::AdError& error) {
    if (error) {
        MyUtilities::_DebugOnEditor("consent update failed: " + *error);
        return;
    }
    // The form's dismissal needs nothing from us: the provider keeps the user's choice.
    if (_Provider && _Provider->IsConsentFormRequired())
        _Provider->LoadAndShowConsentForm([](eng::AdError) {});
}

eng::FullScreenAdRef& AdsNetwork::Held(AdFormat format) {
    return format == AdFormat::Interstitial ? _ADS_Inters : _ADS_Rew;
}

void AdsNetwork::LoadTheInters() {
    LoadAd(AdFormat::Interstitial);
}

void AdsNetwork::LoadTheReward() {
    LoadAd(AdFormat::Rewarded);
}

void AdsNetwork::LoadAd(AdFormat format) {
    eng::FullScreenAdRef& held = Held(format);
    if (held) {
        eng::FullScreenAdRef old = std::move(held);
        held.reset();
        old->Destroy();
    }
    const auto& units = format == AdFormat::Interstitial ? aID_Inters : aID_Reward;
    const std::string& unit = units[size_t(MyUtilities::CurrentPlatformID())];
    if (unit.empty() || !_Provider) return;  // no unit on this platform: nothing to load
    const int serial = ++_LoadSerial[size_t(format)];
    _Provider->Load(
        format, unit, eng::AdRequest{},
        [this, format, serial](eng::FullScreenAdRef ad, eng::AdError error) {
            if (error || !ad) {
                // Not retried now: the next show request of this kind loads again.
                eng::log::Info(
                    kTag, std::string(NameOf(format)) + " load failed: " + error.value_or("no ad"));
                return;
            }
            if (serial != _LoadSerial[size_t(format)]) {
                ad->Destroy();  // a later load replaced this one
                return;
            }
            ad->OnAdFullScreenContentClosed = [this, format] { LoadAd(format); };
            ad->OnAdFullScreenContentFailed = [this, format](const std::string& why) {
                eng::log::Info(kTag, std::string(NameOf(format)) + " failed to show: " + why);
                LoadAd(format);
            };
            if (format == AdFormat::Rewarded)
                ad->OnAdPaid = [this](const eng::AdValue& v) {
                    // Recorded only: the reward belongs to the earned notice.
                    ++_PaidImpressions;
                    _LastPaid = v;
                };
            Held(format) = std::move(ad);
        });
}

void AdsNetwork::ShowTheInterstial(float del) {
    if (MyUtilities::RunningOnWindowsEditor()) {
        eng::log::Info(kTag, "Show Inters Ads");
        return;
    }
    StartTask(RunShowAd(del));
}

eng::FrameTask AdsNetwork::RunShowAd(float del) {
    co_await eng::Seconds(del);
    const UtcMoment::TimePoint now = UtcMoment::Now();
    const auto gap = std::chrono::duration<double>(_GapToShowAd);
    if (!haventShowYet && now - _LastShowTime <= gap) co_return;
    haventShowYet = false;
    ++_InterRequests;
    if (_ADS_Inters && _ADS_Inters->CanShowAd()) {
        _LastShowTime = now;
        // Held through the call: a notice raised inside Show may replace the ad.
        eng::FullScreenAdRef ad = _ADS_Inters;
        ad->Show();
    } else {
        LoadTheInters();
    }
}

void AdsNetwork::PlayRewardVideo(std::function<void()> scAction) {
    if (MyUtilities::RunningOnWindowsEditor()) {
        // No video on the development host; callers that want a reward grant it themselves.
        eng::log::Info(kTag, "Play Reward Video");
        return;
    }
    if (_ADS_Rew && _ADS_Rew->CanShowAd()) {
        _WatchedAction = std::move(scAction);
        eng::FullScreenAdRef ad = _ADS_Rew;
        // One earned notice grants once, even from a provider that repeats it.
        auto granted = std::make_shared<bool>(false);
        ad->Show([this, granted] {
            if (*granted) return;
            *granted = true;
            WatchedVideoRewarded();
        });
        return;
    }
    LoadTheReward();
    eng::Dialogs::Show("No ads", "No ads available. Please try again later.");
}

void AdsNetwork::WatchedVideoRewarded() {
    // A copy: the action may ask for the next video, which replaces it.
    if (auto action = _WatchedAction) action();
}

eng::Object& MakeAdsTemplate(eng::Engine& engine, eng::Object* parent) {
    eng::Object& o = parent ? parent->CreateChild(MyContanst::_GLBNameForADSObject)
                            : engine.CreateObject(MyContanst::_GLBNameForADSObject);
    o.add<AdsNetwork>();
    return o;
}
