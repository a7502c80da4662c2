/*
 * Keeps the player's count of lives in saved storage and in myLIVES, and mirrors it in a row of
 * hearts and a dialog. Losses, timed returns and the video reward all pass through
 * MyLifeIsChanged, which limits the count, saves it, redraws the hearts and opens the dialog at
 * zero. OnUpdate supplies the timed returns by comparing the clock with one stored moment, from
 * which the current wait is counted. BuildLifeManager creates the widgets and fills in the
 * pointers; the other methods test most of those pointers, so a manager without widgets still
 * counts.
 */
#include "economy/LifeManager.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "core/MyContanst.h"
#include "core/MyUtilities.h"
#include "core/OverlayFace.h"
#include "core/ScreenLook.h"
#include "economy/AdsNetwork.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"
#include "platform/ui/Palette.h"

using namespace eng;

namespace {

// Heart i is centred at 46 + 50 + 116 * i: the first at 96, the fifth at 560. The fifth ends at
// 610 in a row 820 wide, which leaves the right end for the countdown.
constexpr float kHeart = 100, kHeartStep = 116, kHeartsLeft = 46;
constexpr Vec2 kRowSize{820, 170};
constexpr Vec2 kDialogSize{860, 960};

// Accepts a missing label, and leaves a label alone when it already holds the text.
void SetText(TextLabel* t, const std::string& s) {
    if (t && t->text != s) t->text = s;
}

}  // namespace

// Fractions are dropped and a negative wait counts as zero, so 119.6 gives 01:59 and -3 gives
// 00:00. Minutes do not roll over into hours: 3600 gives 60:00.
std::string LifeManager::CountdownText(double seconds) {
    const long long whole = std::max(0LL, (long long)std::floor(seconds));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld", whole / 60, whole % 60);
    return buf;
}

void LifeManager::OnCreate() {
    // The stored count is loaded before the overlay learns of this manager, so the overlay never
    // receives one that still holds the default of five.
    CheckAmountLivesLeft();
    // On the overlay's object the overlay takes over the regeneration switch.
    if (auto* overlay = object().get<OverlayFace>()) overlay->AttachLifeManager(this, &_ENABLE);
}

void LifeManager::OnDestroy() {
    // The overlay was given a pointer into this component, so both pointers are taken back before
    // the component goes.
    if (auto* overlay = object().get<OverlayFace>()) overlay->AttachLifeManager(nullptr, nullptr);
}

bool LifeManager::NoLifeDialogShowing() const {
    // The whole parent chain counts: a dialog that is switched on under a hidden parent is not
    // showing.
    return _NoLiveLeftDialog && _NoLiveLeftDialog->activeInHierarchy();
}

bool LifeManager::HeartsShowing() const {
    return _CTNHearts && _CTNHearts->activeInHierarchy();
}

void LifeManager::CheckAmountLivesLeft() {
    myLIVES =
        std::clamp(MyUtilities::GetSaveInt(_LIVES_AmountLeft, _LIVES_MaxLives), 0, _LIVES_MaxLives);
}

bool LifeManager::IHaveLivesLeftToPlay() {
    // The store decides, not the count in memory, so the reload comes before both the drawing and
    // the test.
    CheckAmountLivesLeft();
    ShowVisualHearts();
    if (myLIVES > 0) return true;
    ShowTheNoLifeDialog();
    return false;
}

// The change applies to myLIVES as it stands, without reading the store again. From 2 lives, -3
// gives -1, which is held at 0 and opens the dialog; from 3 lives, +5 gives 8, which is cut to 5.
void LifeManager::MyLifeIsChanged(int lAmount) {
    // The wait for the next life starts at the first loss from full; later losses queue behind.
    if (lAmount < 0 && myLIVES >= _LIVES_MaxLives)
        MyUtilities::UpdateSaveMoment(_LIVES_LastTimeLost, UtcMoment::Now());
    const int now = myLIVES + lAmount;
    myLIVES = std::min(now, _LIVES_MaxLives);
    if (now <= 0) {
        myLIVES = 0;
        ShowTheNoLifeDialog();
    }
    // Saved before the scene can be replayed below, because the restarted game reads its lives
    // from the store and would otherwise find the old count.
    MyUtilities::UpdateSaveInt(_LIVES_AmountLeft, myLIVES);
    ShowVisualHearts();
    // Only a gain that fills the last heart restarts the game. A single life returning while the
    // dialog is up leaves it up.
    if (lAmount > 0 && myLIVES == _LIVES_MaxLives && NoLifeDialogShowing()) {
        // Refilled while the game waited behind the dialog: start it again with full lives.
        // The dialog goes first, so a second grant in the same moment reloads nothing more.
        _NoLiveLeftDialog->SetActive(false);
        MyUtilities::ReplayCurrentScene();
    }
}

// With 2 lives and a moment stored 250 s ago, the first frame gives a third life and moves the
// moment on by 120 s, the second does the same for a fourth, and the third finds 110 s left and
// shows 01:50.
void LifeManager::OnUpdate() {
    if (!_ENABLE) return;
    // Both labels are emptied first, so no old countdown stays behind when one of the returns
    // below is taken.
    SetText(_RestoringTxtDialog, "");
    SetText(_RestoringTxtHeart, "");
    if (myLIVES >= _LIVES_MaxLives) return;
    const auto counted = MyUtilities::GetSaveMoment(_LIVES_LastTimeLost);
    // With no moment stored there is nothing to count from, so no life returns and no countdown
    // shows.
    if (!counted) return;
    const UtcMoment::TimePoint next = *counted + std::chrono::seconds(_LIVES_restoreInterval);
    const UtcMoment::TimePoint now = UtcMoment::Now();
    if (now > next) {
        // One life per frame, each counted from the one before, so time away is caught up.
        MyLifeIsChanged(1);
        // The moment moves to when the life was due, not to now. Storing now would throw away the
        // part of the next wait that has already passed.
        MyUtilities::UpdateSaveMoment(_LIVES_LastTimeLost, next);
        ShowVisualHearts();
        return;
    }
    if (HeartsShowing()) {
        _StringTimeLeftForMoreLife =
            CountdownText(std::chrono::duration<double>(next - now).count());
        SetText(_RestoringTxtHeart, _StringTimeLeftForMoreLife);
    }
    if (NoLifeDialogShowing()) SetText(_RestoringTxtDialog, "+1 in " + _StringTimeLeftForMoreLife);
}

// Does nothing while the row is hidden, so whoever shows the row must draw it again afterwards.
void LifeManager::ShowVisualHearts() {
    if (!HeartsShowing()) return;
    SetText(_RestoringTxtHeart, "");
    for (size_t i = 0; i < _IMGHearts.size(); ++i)
        _IMGHearts[i]->color = int(i) < myLIVES ? clForHeart[0] : clForHeart[1];
    if (!_RectRestoreInHearts) return;
    // Hearts count from 0, so myLIVES is also the index of the first empty one: with 3 lives the
    // marker goes to the fourth heart. At full lives there is no such heart and the marker hides;
    // the size test keeps the index inside the list.
    const bool waiting = myLIVES < _LIVES_MaxLives && size_t(myLIVES) < _IMGHearts.size();
    _RectRestoreInHearts->object().SetActive(waiting);
    if (waiting) {
        auto* heart = _IMGHearts[size_t(myLIVES)]->object().get<RectTransform>();
        // The position can be copied as it is because the marker and the hearts share a parent, an
        // anchor and a pivot.
        _RectRestoreInHearts->SetAnchoredPosition(heart->anchoredPosition());
    }
}

void LifeManager::ShowTheFooterHeart() {
    // Switched on before drawing, since ShowVisualHearts skips a hidden row.
    if (_CTNHearts) _CTNHearts->SetActive(true);
    ShowVisualHearts();
}

void LifeManager::ShowTheNoLifeDialog() {
    if (_NoLiveLeftDialog) _NoLiveLeftDialog->SetActive(true);
}

void LifeManager::WatchRewardSuccess() {
    // Adding the maximum fills up from any count, as the surplus is cut off. The saving and the
    // restart of a waiting game happen in the same call.
    MyLifeIsChanged(_LIVES_MaxLives);
}

void LifeManager::ClickWatchAdToRestore() {
    if (MyUtilities::RunningOnWindowsEditor()) {
        WatchRewardSuccess();  // no video on the development host
        return;
    }
    AdsNetwork* ads = AdsNetwork::Instance();
    if (!ads) {
        log::Warn("lives", "no ads object; the refill video cannot play");
        return;
    }
    // Weakly held: the reward may come after the overlay is gone (the app closing).
    ObjRef me = object().ref();
    ads->PlayRewardVideo([me] {
        // Both lookups may come back empty, and then the reward is dropped.
        if (Object* o = me.get())
            if (auto* lives = o->get<LifeManager>()) lives->WatchRewardSuccess();
    });
}

void LifeManager::ClickCloseNoLifeDialog() {
    // Hidden before leaving, because the dialog belongs to the overlay and would otherwise stay up
    // over the group home.
    if (_NoLiveLeftDialog) _NoLiveLeftDialog->SetActive(false);
    if (auto* overlay = object().get<OverlayFace>())
        overlay->ClickBackToGroupHome();
    else
        MyUtilities::ToAScene(MyContanst::_SCN_GroupHome);
}

LifeManager& BuildLifeManager(Object& overlayRoot) {
    auto& lives = overlayRoot.add<LifeManager>();
    // Set before the widgets are built, since the hearts below take their colours from it.
    lives.clForHeart = {palette::kPink, Color::RGB(0x5b3f7d)};

    // ---- the hearts row along the bottom ----
    {
        Image& row = look::Decor(overlayRoot, "Footer Heart Group",
                                 ui::Place::At({0.5f, 0}, kRowSize, {0, 40}), Color::White(),
                                 look::CardPicture(int(kRowSize.x), int(kRowSize.y), 70));
        // The marker sits under the heart that comes back next: a soft pink ring.
        Image& marker = look::Decor(row, "Restore Marker",
                                    ui::Place::At({0, 0.5f}, {kHeart + 34, kHeart + 34},
                                                  {kHeartsLeft + kHeart / 2, 6}, {0.5f, 0.5f}),
                                    palette::kSoftPink, SpriteFactory::Ring(136, 7));
        lives._RectRestoreInHearts = marker.object().get<RectTransform>();
        for (int i = 0; i < LifeManager::_LIVES_MaxLives; ++i) {
            Image& heart = look::Decor(
                row, "Heart" + std::to_string(i),
                ui::Place::At({0, 0.5f}, {kHeart, kHeart},
                              {kHeartsLeft + kHeart / 2 + i * kHeartStep, 6}, {0.5f, 0.5f}),
                lives.clForHeart[0], SpriteFactory::Heart(int(kHeart)));
            // The order of adding matters: ShowVisualHearts treats the index in this list as the
            // number of the life.
            lives._IMGHearts.push_back(&heart);
        }
        lives._RestoringTxtHeart =
            &look::Line(row, "Countdown", "", 50, palette::kText,
                        ui::Place::At({1, 0.5f}, {180, 90}, {-28, 4}), true, Align::MiddleRight);
        lives._CTNHearts = &row.object();
        row.object().SetActive(false);
    }
    // ---- the no-lives dialog ----
    {
        Image& backdrop =
            ui::MakePanel(overlayRoot, "No Lives Dialog", ui::Place::Fill(), palette::kBackdrop);
        look::Decor(
            backdrop, "Shadow", ui::Place::Centre(kDialogSize + Vec2{48, 48}, {0, -12}),
            palette::kShadow,
            SpriteFactory::SoftPanel(int(kDialogSize.x + 48), int(kDialogSize.y + 48), 64, 24));
        Image& card = look::Decor(backdrop, "Panel", ui::Place::Centre(kDialogSize), Color::White(),
                                  look::CardPicture(int(kDialogSize.x), int(kDialogSize.y)));
        card.raycastTarget = true;  // taps on the card stay in the dialog
        look::Glow(card, "Glow", {520, 520}, {0, -270}, {0.5f, 1}, palette::kGlow);
        look::Decor(card, "Empty Heart", ui::Place::At({0.5f, 1}, {230, 230}, {0, -150}),
                    lives.clForHeart[1], SpriteFactory::Heart(230));
        look::Decor(card, "Heart Line", ui::Place::At({0.5f, 1}, {230, 230}, {0, -150}),
                    palette::kSoftPink, SpriteFactory::Heart(230, Color::White(), 8));
        look::Sparkle(card, "Sparkle", 54, {170, -170}, palette::kSoftPink, 0.6f, 1.1f);
        look::Line(card, "Title", "OUT OF LIVES", 72, palette::kTitle,
                   ui::Place::At({0.5f, 1}, {kDialogSize.x - 220, 110}, {0, -420}), true);
        // The 5 is written out here and has to change together with _LIVES_MaxLives.
        look::Text(card, "Text", "Watch a short video to refill all 5 lives.", 46, palette::kText,
                   ui::Place::At({0.5f, 1}, {kDialogSize.x - 140, 130}, {0, -530}));
        lives._RestoringTxtDialog =
            &look::Line(card, "Restoring", "", 50, palette::kSoftPink,
                        ui::Place::At({0.5f, 1}, {kDialogSize.x - 140, 80}, {0, -665}), true);
        Button& video =
            look::Pill(card, "Watch Video Button", ui::Place::At({0.5f, 0}, {600, 140}, {0, 70}),
                       true, "WATCH VIDEO", 54);
        // The play glyph leads; the label keeps clear of it.
        if (TextLabel* label = look::LabelOf(video))
            ui::Place::Fill(Padding{110, 30, 0, 0}).ApplyTo(*label->object().get<RectTransform>());
        look::Decor(video, "Play", ui::Place::At({0, 0.5f}, {60, 60}, {56, 0}), Color::White(),
                    SpriteFactory::MakeIcon(Icon::Play, 60));
        video.onClick.Add([&lives] { lives.ClickWatchAdToRestore(); });
        Button& close = look::RoundButton(card, "Close Lives Button",
                                          ui::Place::At({1, 1}, {110, 110}, {-30, -30}),
                                          SpriteFactory::Cross(64), 0.42f);
        close.onClick.Add([&lives] { lives.ClickCloseNoLifeDialog(); });
        lives._NoLiveLeftDialog = &backdrop.object();
        backdrop.object().SetActive(false);
    }
    return lives;
}
