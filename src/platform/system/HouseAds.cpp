/*
 * Serves the studio's own posters through the same load, show and destroy steps as any ad
 * provider. A load fetches the promotion feed if no posters are known, takes the next poster,
 * downloads it and hands out a HouseAd. Showing that ad passes it to the one HouseAdView, which
 * runs the rewarded countdown and reports back through the ad's callbacks. Ads and dialog
 * callbacks can outlive the provider, so they hold a weak reference to its alive_ and test it
 * before relying on the provider.
 */
#include "platform/system/HouseAds.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/gfx/SpriteFactory.h"
#include "platform/net/CloudStorage.h"
#include "platform/net/Web.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"
#include "platform/scene/Tween.h"
#include "platform/storage/JsonText.h"
#include "platform/storage/Preferences.h"
#include "platform/system/Dialogs.h"
#include "platform/system/Settings.h"
#include "platform/ui/Palette.h"
#include "platform/ui/UiBuild.h"
#include "platform/ui/UiSystem.h"

namespace eng {
namespace {

constexpr const char* kTag = "house ads";
// Above the overlay (1000), below the dialogs, which may ask about closing a clip early.
constexpr int kSortOrder = 5000;
constexpr Vec2 kCardSize{980, 1180};
// A width of 920 on the 980 card leaves a margin of 30 on each side.
constexpr Vec2 kPosterSize{920, 460};  // the feed's posters are 2:1

// Poster addresses of a promotion feed reply: an array of items with an "ImageLink".
std::vector<std::string> PosterLinks(const std::string& text) {
    // Anything unusable is skipped, and a reply that is not a JSON array gives an empty list,
    // which LoadTask reports as a failed load.
    std::vector<std::string> out;
    std::optional<nlohmann::json> doc = ParseJson(text);
    if (!doc || !doc->is_array()) return out;
    for (const auto& item : *doc) {
        if (!item.is_object()) continue;
        auto it = item.find("ImageLink");
        // The type is tested before get, which throws on a value that is not a string.
        if (it != item.end() && it->is_string() && !it->get<std::string>().empty())
            out.push_back(it->get<std::string>());
    }
    return out;
}

// The game's violet control: the secondary gradient with a light edge.
PanelStyle Violet(float radius) {
    return PanelStyle{radius, palette::kSecondaryTop, palette::kSecondaryBottom,
                      palette::kSecondaryBorder, 3};
}

PictureRef Pill(Vec2 size, bool primary) {
    // Half the height as radius rounds the ends fully: a 110 x 60 pill gets a radius of 30.
    const PanelStyle s = primary ? PanelStyle{size.y / 2, palette::kPrimaryTop,
                                              palette::kPrimaryBottom, Color::Clear(), 0}
                                 : Violet(size.y / 2);
    return SpriteFactory::Panel(int(size.x), int(size.y), s);
}

TextLabel& Line(ui::Parent parent, std::string name, std::string text, float size, Color c,
                const ui::Place& place, bool bold) {
    TextLabel& t =
        ui::MakeText(parent, std::move(name), std::move(text), size, c, Align::MiddleCenter, place);
    t.bold = bold;
    t.wrap = false;
    // With wrapping off, a text too wide for its place gets smaller instead of breaking into a
    // second line.
    t.shrinkToFit = true;
    return t;
}

}  // namespace

// ---- one loaded house ad ----

class HouseAd : public FullScreenAd {
public:
    HouseAd(HouseAds& owner, AdFormat f, PictureRef poster)
        : FullScreenAd(f), poster(std::move(poster)), owner_(&owner), alive_(owner.alive_) {}

    // An ad can be shown once, and not after Destroy or after its provider is gone.
    bool CanShowAd() const override { return !shown_ && !destroyed_ && !alive_.expired(); }
    void Show(std::function<void()> onEarned) override;
    void Destroy() override;

    // Set by LoadTask right after creation. Show needs it to give the view a shared reference;
    // being weak, it does not keep the ad alive by itself.
    std::weak_ptr<HouseAd> self;
    PictureRef poster;

private:
    // A plain pointer, to be followed only while alive_ has not expired.
    HouseAds* owner_;
    std::weak_ptr<bool> alive_;
    bool shown_ = false, destroyed_ = false;
};

// ---- the full-screen view every house ad is shown in ----

class HouseAdView : public Component {
public:
    static HouseAdView& Build(Engine& engine);

    // False when another ad is on the screen.
    bool Present(const std::shared_ptr<HouseAd>& ad, std::function<void()> onEarned,
                 float clipSeconds);
    // The ad was destroyed: off the screen, without a notice.
    void Withdraw(const HouseAd* ad);
    bool Showing() const { return ad_ != nullptr; }
    void ClickClose();

    void OnUpdate() override;
    void OnDestroy() override;

private:
    void Finish();
    void ShowCountdown();

    // Set exactly while an ad is on the screen. It shares ownership, so the ad lives on here even
    // if its requester lets go of it.
    std::shared_ptr<HouseAd> ad_;
    // Called at most once, when the clip has played out; closing early or destroying the ad drops
    // it uncalled.
    std::function<void()> earned_;
    float clip_ = 0, played_ = 0;
    // In turn: the ad is a rewarded one, its clip has played out, and the question about closing
    // early is open.
    bool rewarded_ = false, earnedDone_ = false, asking_ = false;
    int hook_ = 0;

    Object* screen_ = nullptr;
    Image* poster_ = nullptr;
    Object* clipRow_ = nullptr;
    Image* progress_ = nullptr;
    TextLabel* countdown_ = nullptr;
    TextLabel* caption_ = nullptr;
};

// Builds the widgets once; Present then refills them for each ad. The view is kept across scene
// loads, so an ad on the screen survives a scene change.
HouseAdView& HouseAdView::Build(Engine& engine) {
    Canvas& canvas = ui::MakeCanvas(engine, HouseAds::kViewName, kSortOrder);
    engine.KeepAcrossScenes(canvas.object());
    auto& v = canvas.object().add<HouseAdView>();

    Image& screen = ui::MakePanel(canvas, "House Ad", ui::Place::Fill(), Color::White());
    auto& g = screen.object().add<Gradient>();
    g.color1 = palette::kBackgroundBottom;
    g.color2 = palette::kBackgroundTop;
    v.screen_ = &screen.object();

    Image& glow = ui::MakePanel(screen, "Glow", ui::Place::Centre({1400, 1400}, {0, 200}),
                                palette::kGlow, SpriteFactory::SoftCircle(128));
    glow.raycastTarget = false;

    const PanelStyle card{44, palette::kPanelTop, palette::kPanelBottom, palette::kPanelBorder, 4};
    Image& panel = ui::MakePanel(screen, "House Ad Card", ui::Place::Centre(kCardSize, {0, 40}),
                                 Color::White(),
                                 SpriteFactory::Panel(int(kCardSize.x), int(kCardSize.y), card));
    panel.raycastTarget = false;

    Image& tag = ui::MakePanel(panel, "Tag", ui::Place::At({0, 1}, {110, 60}, {40, -36}),
                               Color::White(), Pill({110, 60}, false));
    tag.raycastTarget = false;
    Line(tag, "Text", "AD", 34, palette::kText, ui::Place::Fill(), true);
    Line(panel, "Title", "FROM OUR STUDIO", 56, palette::kTitle,
         ui::Place::At({0.5f, 1}, {kCardSize.x - 320, 90}, {0, -22}), true);

    v.poster_ = &ui::MakePanel(panel, "House Ad Poster",
                               ui::Place::At({0.5f, 1}, kPosterSize, {0, -140}), Color::White());
    // A poster that is not 2:1 is fitted into its place without being stretched.
    v.poster_->preserveAspect = true;
    v.poster_->raycastTarget = false;
    v.caption_ = &ui::MakeText(panel, "Caption", "", 44, palette::kText, Align::MiddleCenter,
                               ui::Place::At({0.5f, 1}, {kCardSize.x - 120, 200}, {0, -640}));

    // The clip's countdown: a bar that fills as it plays and the seconds left.
    v.clipRow_ =
        &ui::MakeRect(panel, "Clip", ui::Place::At({0.5f, 0}, {kCardSize.x - 120, 220}, {0, 60}))
             .object();
    Image& track = ui::MakePanel(*v.clipRow_, "Track", ui::Place::At({0.5f, 1}, {860, 44}),
                                 Color::White(), Pill({860, 44}, false));
    track.raycastTarget = false;
    // The inset of 4 on each side turns the 860 x 44 track into 852 x 36, the size this pill is
    // drawn at.
    v.progress_ = &ui::MakePanel(track, "House Ad Progress", ui::Place::Fill(4), Color::White(),
                                 Pill({852, 36}, true));
    v.progress_->type = ImageType::Filled;
    v.progress_->fillMethod = FillMethod::Horizontal;
    v.progress_->raycastTarget = false;
    v.countdown_ = &Line(*v.clipRow_, "House Ad Countdown", "", 58, palette::kTitle,
                         ui::Place::At({0.5f, 0}, {860, 110}, {0, 10}), true);

    Button& close =
        ui::MakeButton(screen, "House Ad Close", ui::Place::At({1, 1}, {120, 120}, {-40, -50}),
                       Color::White(), SpriteFactory::Panel(120, 120, Violet(60)));
    Image& x = ui::MakePanel(close, "Icon", ui::Place::Centre({54, 54}), palette::kText,
                             SpriteFactory::Cross(54));
    x.raycastTarget = false;
    // The button and the hook below both hold the view by reference. The button belongs to the
    // view's own canvas; the hook belongs to the engine, so OnDestroy has to remove it.
    close.onClick.Add([&v] { v.ClickClose(); });

    // While an ad is up it has the input: the back key closes it, and nothing under it sees
    // the frame's taps or keys (the UI, ours included, has seen them by now).
    engine.service<UiSystem>();
    v.hook_ = engine.AddHook(Phase::Input, [&v, &engine](float) {
        if (!v.Showing()) return;
        if (engine.input().backPressed()) v.ClickClose();
        engine.input().EndFrame();
    });
    // Just the screen panel is switched off, not the canvas that carries this component.
    v.screen_->SetActive(false);
    return v;
}

// A refused ad changes nothing on the view. An accepted one resets what the previous ad left
// behind, and the paid callback comes last, when the screen is already up.
bool HouseAdView::Present(const std::shared_ptr<HouseAd>& ad, std::function<void()> onEarned,
                          float clipSeconds) {
    if (ad_) return false;
    ad_ = ad;
    rewarded_ = ad->format() == AdFormat::Rewarded;
    earned_ = std::move(onEarned);
    clip_ = clipSeconds;
    played_ = 0;
    earnedDone_ = asking_ = false;
    poster_->picture = ad->poster;
    poster_->object().localScale = {1, 1};
    caption_->text = rewarded_ ? "Watch to the end to earn your reward."
                               : "Play our other games too, made with the same love.";
    clipRow_->SetActive(rewarded_);
    // Filled in before the screen is switched on, so the last ad's countdown is not seen.
    ShowCountdown();
    screen_->SetActive(true);
    if (rewarded_) {
        // The clip: the poster breathes while the bar fills.
        ScaleTo(poster_->object(), 1.05f, 1.2f)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo);
    }
    // House ads are paid nothing, but the impression is reported like any other.
    if (auto paid = ad->OnAdPaid) paid(AdValue{0, "USD"});
    return true;
}

// With a clip of 15 s and 4.2 s played, the bar stands at 0.28 and the text says 11 s. A clip
// length of zero gives a full bar instead of a division by zero.
void HouseAdView::ShowCountdown() {
    progress_->fillAmount = clip_ > 0 ? std::clamp(played_ / clip_, 0.0f, 1.0f) : 1;
    if (earnedDone_) {
        countdown_->text = "Reward earned!";
        return;
    }
    // Rounded up, so the last fraction of a second still reads as 1 and not as 0.
    const int left = int(std::ceil(std::max(0.0f, clip_ - played_)));
    countdown_->text = "Reward in " + std::to_string(left) + " s";
}

void HouseAdView::OnUpdate() {
    // Only a rewarded ad has a clip to count. Returning while the question is open is what pauses
    // it.
    if (!ad_ || !rewarded_ || earnedDone_ || asking_) return;
    // Unscaled time keeps the clip running at its real length when the game's time is slowed or
    // stopped.
    played_ += engine().unscaledDeltaTime();
    if (played_ >= clip_) {
        played_ = clip_;
        // Set before the callback runs, so a close requested from inside it finishes at once
        // instead of asking about a lost reward.
        earnedDone_ = true;
        KillTweens(poster_->object());
        poster_->object().localScale = {1, 1};
        // Moved out first, so the reward cannot be given twice. The member is then cleared
        // explicitly, because a moved-from function has no defined content.
        if (auto earned = std::move(earned_)) earned();
        earned_ = {};
    }
    // The reward callback may have destroyed the ad, which empties ad_.
    if (ad_) ShowCountdown();
}

// Reached from the close button and from the back key. A plain ad, or a rewarded one already
// earned, closes at once; otherwise the player is asked first, and further clicks are ignored
// until the answer.
void HouseAdView::ClickClose() {
    if (!ad_ || asking_) return;
    if (!rewarded_ || earnedDone_) {
        Finish();
        return;
    }
    // The clip pauses while the player decides.
    asking_ = true;
    // The dialog can outlive this view, so its callback looks the view up again through a
    // reference instead of keeping a pointer.
    ObjRef self = object().ref();
    Dialogs::Show("Close the video?", "You will lose your reward.", "CLOSE", "KEEP WATCHING",
                  [self](int pressed) {
                      Object* o = self.get();
                      HouseAdView* v = o ? o->get<HouseAdView>() : nullptr;
                      if (!v) return;
                      v->asking_ = false;
                      // Index 0 is CLOSE. KEEP WATCHING, being the last button, is also what the
                      // dialog layer's back key presses; the clip then goes on from where it
                      // stopped.
                      if (pressed == 0) v->Finish();
                  });
}

void HouseAdView::Finish() {
    // Emptying ad_ first means the closed callback, run last, finds the view free and may show
    // another ad. The local reference keeps this ad alive until that callback returns. It is null
    // if the ad was destroyed while the question was open.
    std::shared_ptr<HouseAd> ad = std::move(ad_);
    ad_.reset();
    earned_ = {};
    // The poster's scaling loops without end, so it has to be stopped here.
    KillTweens(poster_->object());
    screen_->SetActive(false);
    poster_->picture = nullptr;
    if (ad)
        if (auto closed = ad->OnAdFullScreenContentClosed) closed();
}

void HouseAdView::Withdraw(const HouseAd* ad) {
    // Destroying an ad that is not the one on the screen must not take the other one down.
    if (ad_.get() != ad) return;
    ad_.reset();
    earned_ = {};
    KillTweens(poster_->object());
    screen_->SetActive(false);
}

void HouseAdView::OnDestroy() {
    engine().RemoveHook(hook_);
}

// A call on an ad that cannot be shown is ignored without a callback. Otherwise the ad counts as
// used even if the view refuses it, and onEarned is then dropped.
void HouseAd::Show(std::function<void()> onEarned) {
    if (!CanShowAd()) return;
    shown_ = true;
    auto me = self.lock();
    if (!me || !owner_->View().Present(me, std::move(onEarned), owner_->clipSeconds_)) {
        if (auto failed = OnAdFullScreenContentFailed) failed("another ad is on the screen");
    }
}

// Repeated calls do nothing. The callbacks are cleared before the view is touched, so none of them
// reports the removal.
void HouseAd::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    OnAdFullScreenContentClosed = {};
    OnAdFullScreenContentFailed = {};
    OnAdPaid = {};
    // Past this point owner_ is followed, which needs a living provider.
    if (alive_.expired()) return;
    // Withdraw drops the view's reference to this ad, so it comes last and no member is used after
    // it.
    if (Object* o = owner_->view_.get()) o->get<HouseAdView>()->Withdraw(this);
}

// ---- the provider ----

HouseAds::HouseAds(Engine& engine, const Settings& settings)
    : engine_(engine), feed_(settings.promotionFeed), clipSeconds_(settings.houseClipSeconds) {}

HouseAds::~HouseAds() {
    // Expires the weak references first, so ads and dialog callbacks see the provider as gone
    // before its tasks and view are taken down.
    alive_.reset();
    engine_.scheduler().StopOwnedBy(this);
    if (Object* o = view_.get()) engine_.Destroy(*o);
}

// Built at the first ad shown, and again if the earlier view has been destroyed.
HouseAdView& HouseAds::View() {
    if (Object* o = view_.get()) return *o->get<HouseAdView>();
    HouseAdView& v = HouseAdView::Build(engine_);
    view_ = v.object().ref();
    return v;
}

void HouseAds::Initialize(std::function<void()> onInitialized) {
    // There is nothing to set up, so the answer comes within the call itself.
    if (onInitialized) onInitialized();
}

void HouseAds::Load(AdFormat format, const std::string&, const AdRequest&,
                    std::function<void(FullScreenAdRef, AdError)> onLoaded) {
    // The task uses this provider's members, so it is started with the provider as owner; the
    // destructor stops it by that owner.
    engine_.scheduler().Start(LoadTask(format, std::move(onLoaded)), this);
}

// Each way to the end calls onLoaded once, with either an ad and no error or a null ad and the
// reason.
FrameTask HouseAds::LoadTask(AdFormat format,
                             std::function<void(FullScreenAdRef, AdError)> onLoaded) {
    // Answers come in a later frame, as a network's would.
    co_await NextFrame();
    Web& web = engine_.service<Web>();
    // The list is kept for later loads. While it is empty, each load asks for the feed again, so a
    // failed fetch is retried by the next load.
    if (posters_.empty()) {
        WebRequestRef feed = web.GetText(feed_);
        co_await feed;
        if (feed->succeeded()) posters_ = PosterLinks(feed->text());
        // The list is tested rather than the reply, since another load may have filled it while
        // this one waited.
        if (posters_.empty()) {
            onLoaded(nullptr, std::string(feed->succeeded() ? "the promotion feed has no posters"
                                                            : "promotion feed: " + feed->error()));
            co_return;
        }
    }
    // Posters take turns: with three of them, a counter of 4 picks index 1 and moves on to 5. It
    // advances even if the poster then fails, so the next load tries another. The list is not
    // empty here, which the remainder needs.
    const std::string link = posters_[next_++ % posters_.size()];
    std::string why;
    const std::optional<std::string> address = ResolveContentAddress(link, &why);
    if (!address) {
        onLoaded(nullptr, std::string("poster: " + why));
        co_return;
    }
    WebRequestRef poster = web.GetPicture(*address);
    co_await poster;
    if (!poster->succeeded() || !poster->picture()) {
        onLoaded(nullptr, std::string("poster: " + poster->error()));
        co_return;
    }
    auto ad = std::make_shared<HouseAd>(*this, format, poster->picture());
    // Has to be set before onLoaded, which may show the ad right away; without it Show reports a
    // failure.
    ad->self = ad;
    onLoaded(ad, std::nullopt);
}

void HouseAds::UpdateConsentInfo(const ConsentRequestParameters&,
                                 std::function<void(AdError)> onUpdated) {
    if (onUpdated) onUpdated(std::nullopt);
}

bool HouseAds::IsConsentFormRequired() const {
    // A missing key reads as 0, so the notice is due until the dialog below has stored a 1.
    return Preferences::Default().GetInt(kNoticeSeenKey, 0) != 1;
}

void HouseAds::LoadAndShowConsentForm(std::function<void(AdError)> onDismissed) {
    Dialogs::Show("About our ads",
                  "Ads in this game are promotions of our own games. They use nothing about you, "
                  "and nothing about you leaves this device.",
                  [alive = std::weak_ptr<bool>(alive_), onDismissed = std::move(onDismissed)] {
                      // The mark is stored even if the provider is gone by the time the dialog
                      // closes; just the caller's callback depends on the provider still being
                      // there.
                      Preferences::Default().SetInt(kNoticeSeenKey, 1);
                      Preferences::Default().Save();
                      if (onDismissed && !alive.expired()) onDismissed(std::nullopt);
                  });
}

}  // namespace eng
