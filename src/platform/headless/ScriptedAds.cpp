/*
 * Stands in for an ad network, with ScriptedAds holding the script, the records and the ad on
 * screen. The installed factory makes Providers, which log each load, queue it and answer it with
 * an Ad or "no fill". A shown Ad registers itself in showing_ and hands over its reward callback,
 * after which Earn, Paid and Close raise its notices. Providers and Ads refer back to the
 * ScriptedAds, so it must outlive them.
 */
#include "platform/headless/ScriptedAds.h"

#include <algorithm>

namespace eng {

// An ad can be shown once, as shown_ is never reset. Destroy counts an ad once however often it is
// called, and drops the notices so that none is raised afterwards.
class ScriptedAds::Ad : public FullScreenAd {
public:
    Ad(ScriptedAds& script, AdFormat f) : FullScreenAd(f), script_(script) {}
    bool CanShowAd() const override { return !shown_ && !destroyed_; }
    void Show(std::function<void()> onEarned) override;
    void Destroy() override {
        if (destroyed_) return;
        destroyed_ = true;
        ++script_.destroyed;
        OnAdFullScreenContentClosed = {};
        OnAdFullScreenContentFailed = {};
        OnAdPaid = {};
    }
    // Set by Provider::Answer once the shared pointer exists, so that Show can pass it to
    // showing_. It is weak because an ad owning itself would never be freed.
    std::weak_ptr<Ad> self;

private:
    ScriptedAds& script_;
    bool shown_ = false, destroyed_ = false;
};

class ScriptedAds::Provider : public AdsProvider {
public:
    explicit Provider(ScriptedAds& s) : script_(s) { script_.provider_ = this; }
    ~Provider() override {
        // A newer provider may have taken the slot already; destroying the older one must not
        // disconnect it.
        if (script_.provider_ == this) script_.provider_ = nullptr;
    }
    void SetRaiseEventsOnMainThread(bool on) override { script_.raiseOnMainThread = on; }
    void Initialize(std::function<void()> onInitialized) override {
        script_.initialized = true;
        if (onInitialized) onInitialized();
    }
    void Load(AdFormat format, const std::string& unitId, const AdRequest&,
              std::function<void(FullScreenAdRef, AdError)> onLoaded) override {
        script_.loads.push_back({format, unitId});
        waiting_.push_back({format, std::move(onLoaded)});
        // Answers everything in the queue, including loads left from when the flag was off. A load
        // made inside a callback is answered before that callback returns.
        if (script_.answerLoadsAtOnce) Answer();
    }
    void UpdateConsentInfo(const ConsentRequestParameters& params,
                           std::function<void(AdError)> onUpdated) override {
        script_.consentAsked = true;
        script_.underAgeTag = params.tagForUnderAgeOfConsent;
        if (onUpdated) onUpdated(script_.consentError);
    }
    bool IsConsentFormRequired() const override { return script_.consentFormRequired; }
    void LoadAndShowConsentForm(std::function<void(AdError)> onDismissed) override {
        ++script_.consentFormsShown;
        if (onDismissed) onDismissed(std::nullopt);
    }

    void Answer() {
        // A callback may load again; those loads wait for the next answer.
        auto batch = std::move(waiting_);
        // A moved-from vector has no guaranteed content, so it is emptied explicitly before
        // callbacks add to it.
        waiting_.clear();
        for (auto& w : batch) {
            const bool fill = w.format == AdFormat::Interstitial ? script_.fillInterstitial
                                                                 : script_.fillRewarded;
            if (!w.done) continue;
            if (!fill) {
                w.done(nullptr, std::string("no fill"));
                continue;
            }
            auto ad = std::make_shared<Ad>(script_, w.format);
            ad->self = ad;
            w.done(ad, std::nullopt);
        }
    }

private:
    struct Waiting {
        AdFormat format;
        std::function<void(FullScreenAdRef, AdError)> done;
    };
    ScriptedAds& script_;
    std::vector<Waiting> waiting_;
};

void ScriptedAds::Ad::Show(std::function<void()> onEarned) {
    if (!CanShowAd()) return;
    // Set before the failure check, so a failed show uses the ad up too. Such a show is not
    // counted and leaves showing_ alone.
    shown_ = true;
    if (script_.failNextShow) {
        script_.failNextShow = false;
        if (OnAdFullScreenContentFailed) OnAdFullScreenContentFailed("scripted failure");
        return;
    }
    (format() == AdFormat::Interstitial ? script_.shownInterstitials : script_.shownRewarded)++;
    script_.showing_ = self;
    script_.earned_ = std::move(onEarned);
}

ScriptedAds::ScriptedAds() {
    SetAdsProviderForTests([this](Engine&) { return std::make_unique<Provider>(*this); });
}

ScriptedAds::~ScriptedAds() {
    // The factory captured this, so it must not stay installed once the object is gone.
    SetAdsProviderForTests({});
}

int ScriptedAds::LoadsOf(AdFormat f) const {
    return int(std::count_if(loads.begin(), loads.end(),
                             [f](const LoadCall& l) { return l.format == f; }));
}

void ScriptedAds::AnswerLoads() {
    if (provider_) provider_->Answer();
}

bool ScriptedAds::AdShowing() const {
    // The pointer is weak: an ad whose last owner lets go stops showing even without Close.
    return !showing_.expired();
}

// The result says whether an ad is showing, not whether a callback was set. The callback is kept
// until Close, so every call raises it again.
bool ScriptedAds::Earn() {
    if (!AdShowing()) return false;
    if (earned_) earned_();
    return true;
}

bool ScriptedAds::Paid(AdValue value) {
    auto ad = showing_.lock();
    if (!ad) return false;
    if (ad->OnAdPaid) ad->OnAdPaid(value);
    return true;
}

bool ScriptedAds::Close() {
    auto ad = showing_.lock();
    if (!ad) return false;
    // State is cleared before the notice, so the callback sees no ad showing and may show another
    // without its registration being wiped here. The local `ad` keeps the closed one alive
    // meanwhile.
    showing_.reset();
    earned_ = {};
    // Copied first: the notice usually loads a fresh ad and drops this one.
    auto closed = ad->OnAdFullScreenContentClosed;
    if (closed) closed();
    return true;
}

}  // namespace eng
