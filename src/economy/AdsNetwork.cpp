#include "economy/AdsNetwork.h"

#include "core/MyContanst.h"
#include "core/MyUtilities.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"
#include "platform/system/Dialogs.h"
#include "platform/system/Settings.h"

namespace {
AdsNetwork* gInstance = nullptr;
}

AdsNetwork* AdsNetwork::Instance() {
    return gInstance;
}

void AdsNetwork::OnCreate() {
    if (!gInstance) gInstance = this;
}

void AdsNetwork::OnDestroy() {
    if (gInstance == this) gInstance = nullptr;
}

void AdsNetwork::CallInit() {
    gInstance = this;
    const eng::AdUnitIds& ids = eng::CurrentSettings().adUnits;
    aID_Inters = {ids.interstitialAndroid, ids.interstitialIos, ""};
    aID_Reward = {ids.rewardedAndroid, ids.rewardedIos, ""};
    // Consent and the provider's start come with the provider; the first loads go now.
    LoadTheInters();
    LoadTheReward();
}

void AdsNetwork::LoadTheInters() {
    _HasInters = false;
    const std::string& unit = aID_Inters[MyUtilities::CurrentPlatformID()];
    if (unit.empty()) return;  // desktop: no unit, nothing to load
    // No provider is wired in: a load never returns an ad, so nothing is held.
}

void AdsNetwork::LoadTheReward() {
    _HasReward = false;
    const std::string& unit = aID_Reward[MyUtilities::CurrentPlatformID()];
    if (unit.empty()) return;
}

void AdsNetwork::ShowTheInterstial(float del) {
    if (MyUtilities::RunningOnWindowsEditor()) {
        eng::log::Info("Ads", "Show Inters Ads");
        return;
    }
    StartTask(RunShowAd(del));
}

eng::FrameTask AdsNetwork::RunShowAd(float del) {
    co_await eng::Seconds(del);
    const auto now = Clock::now();
    if (!haventShowYet && now - _LastShowTime <= std::chrono::duration<float>(_GapToShowAd))
        co_return;
    haventShowYet = false;
    ++_InterRequests;
    if (_HasInters) {
        // Showing needs a provider; with none, nothing is ever held, so this is not reached.
        _LastShowTime = now;
    } else {
        LoadTheInters();
    }
}

void AdsNetwork::PlayRewardVideo(std::function<void()> scAction) {
    if (_HasReward) {
        _WatchedAction = std::move(scAction);
        return;  // the provider's earned-reward notice runs WatchedVideoRewarded
    }
    LoadTheReward();
    eng::Dialogs::Show("No ads", "No ads available. Please try again later.");
}

void AdsNetwork::WatchedVideoRewarded() {
    if (_WatchedAction) _WatchedAction();
}

eng::Object& MakeAdsTemplate(eng::Engine& engine, eng::Object* parent) {
    eng::Object& o = parent ? parent->CreateChild(MyContanst::_GLBNameForADSObject)
                            : engine.CreateObject(MyContanst::_GLBNameForADSObject);
    o.add<AdsNetwork>();
    return o;
}
