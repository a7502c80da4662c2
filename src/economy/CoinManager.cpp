/*
 * Keeps the player's coin balance in saved data and runs the dialog where coins are earned.
 * Earning and spending both go through CoinToChange, which saves the new balance and refreshes the
 * labels, while the free collection moves between ready and waiting through haveFreeCollect and
 * countingDownCollect. CheckWhenAtivateHeaderButton has to run before the dialog is used: it loads
 * the stored balance and picks one of those two states, and until then a tap on the free button
 * does nothing.
 */
#include "economy/CoinManager.h"

#include <chrono>
#include <cmath>

#include "core/MyUtilities.h"
#include "core/ScreenLook.h"
#include "economy/AdsNetwork.h"
#include "platform/scene/Engine.h"
#include "platform/system/Dialogs.h"
#include "platform/ui/Palette.h"

using namespace eng;

namespace {
constexpr const char* kFreeReady = "FREE COLLECT";
constexpr int kEditorExtraFree = 113;  // a testing aid on the development host
constexpr Vec2 kDialogSize{860, 900};

void Show(Object* o, bool on) {
    if (o) o->SetActive(on);
}
}  // namespace

void CoinManager::CallInit() {
    if (_ValOfFree) _ValOfFree->text = std::to_string(_COIN_FreeCollectVal);
    if (_ValOfRew) _ValOfRew->text = std::to_string(_COIN_WatchBonus);
}

void CoinManager::RefreshBalance() {
    for (TextLabel* t : displayCoinTXT)
        if (t) t->text = std::to_string(myCOIN);
}

void CoinManager::CheckWhenAtivateHeaderButton() {
    myCOIN = MyUtilities::GetSaveInt(_COIN_AmountKey, _COIN_DefVal);
    RefreshBalance();
    Show(_CollectCoinDialog, false);
    const auto last = MyUtilities::GetSaveMoment(_COIN_LastFree);
    const double elapsed =
        last ? std::chrono::duration<double>(UtcMoment::Now() - *last).count() : 0;
    // The wait is measured between saved UTC moments, so it goes on while the app is closed. With
    // no saved moment the collection is ready at once; 30 s after the last one, 90 - 30 = 60 s go
    // to the countdown; exactly 90 s still counts as waiting, with 0 s left.
    haveFreeCollect = !last || elapsed > _secondsToGetFree;
    Show(_SignOfFree, haveFreeCollect);
    if (haveFreeCollect) {
        countingDownCollect = false;
        if (_TimerFree) _TimerFree->text = kFreeReady;
    } else {
        // What is left of the wait, so the free collection comes back while the app runs.
        StartCountdown(_secondsToGetFree - elapsed);
    }
}

void CoinManager::ShowCollectDialog() {
    Show(_CollectCoinDialog, true);
}

void CoinManager::CloseCollectDialog() {
    Show(_CollectCoinDialog, false);
}

void CoinManager::StartCountdown(double seconds) {
    // The end is kept on the game clock, so it holds for this run only; the saved moment is what
    // lets CheckWhenAtivateHeaderButton work it out again.
    _EndTimeGetFree = engine().time() + seconds;
    countingDownCollect = true;
}

void CoinManager::ClickCollectFree() {
    if (!haveFreeCollect) return;
    CoinToChange(_COIN_FreeCollectVal +
                 (MyUtilities::RunningOnWindowsEditor() ? kEditorExtraFree : 0));
    // Saved along with the new balance, so a restart during the wait does not make the collection
    // ready early.
    MyUtilities::UpdateSaveMoment(_COIN_LastFree, UtcMoment::Now());
    haveFreeCollect = false;
    Show(_SignOfFree, false);
    StartCountdown(_secondsToGetFree);
}

void CoinManager::ClickWatchAdReward() {
    AdsNetwork* ads = AdsNetwork::Instance();
    if (!ads) return;
    // The video may end long after this call, and the stored action may outlive this component. A
    // reference that is looked up again at that time lets the reward lapse when the object is
    // gone, where a captured this would dangle.
    ObjRef me = object().ref();
    ads->PlayRewardVideo([me] {
        if (Object* o = me.get())
            if (auto* coins = o->get<CoinManager>()) coins->CoinToChange(_COIN_WatchBonus);
    });
}

bool CoinManager::SpendCash(int thePRICE) {
    // A balance of 100 covers a price of 100 and leaves 0; a price of 101 takes nothing and opens
    // the dialog.
    if (myCOIN < thePRICE) {
        Dialogs::Show("Oops!", "You don't have enough CHIP");
        ShowCollectDialog();
        return false;
    }
    CoinToChange(-thePRICE);
    return true;
}

void CoinManager::CoinToChange(int cAmount) {
    myCOIN += cAmount;
    MyUtilities::UpdateSaveInt(_COIN_AmountKey, myCOIN);
    RefreshBalance();
}

void CoinManager::OnUpdate() {
    // Looked at only while the dialog is open; the end time is fixed, so a dialog opened after
    // it finds the collection ready at once.
    if (!countingDownCollect || !_CollectCoinDialog || !_CollectCoinDialog->activeInHierarchy())
        return;
    const double left = _EndTimeGetFree - engine().time();
    if (left > 0) {
        // Whole seconds, rounded down: 75.4 s left gives 75, shown as 1:15.
        const int whole = int(std::floor(left));
        if (_TimerFree)
            _TimerFree->text = std::to_string(whole / 60) + ":" + std::to_string(whole % 60);
        return;
    }
    haveFreeCollect = true;
    countingDownCollect = false;
    Show(_SignOfFree, true);
    if (_TimerFree) _TimerFree->text = kFreeReady;
}

CoinManager& BuildCoinCollectDialog(Object& parent) {
    auto& coins = parent.add<CoinManager>();
    Image& backdrop =
        ui::MakePanel(parent, "Collect Coin Dialog", ui::Place::Fill(), palette::kBackdrop);
    Image& card = look::Decor(backdrop, "Panel", ui::Place::Centre(kDialogSize), Color::White(),
                              look::CardPicture(int(kDialogSize.x), int(kDialogSize.y)));
    card.raycastTarget = true;
    look::Line(card, "Title", "COLLECT CHIP", 72, palette::kTitle,
               ui::Place::At({0.5f, 1}, {kDialogSize.x - 220, 110}, {0, -50}), true);

    // One row per way to earn: the amount on a gold coin, then its button.
    auto row = [&](const std::string& name, float y, const std::string& label) -> Button& {
        RectTransform& r = ui::MakeRect(card, name, ui::Place::At({0.5f, 1}, {760, 200}, {0, y}));
        look::Decor(r, "Coin", ui::Place::At({0, 0.5f}, {120, 120}), Color::White(),
                    SpriteFactory::Circle(120, palette::kGold));
        return look::Pill(r, "Button", ui::Place::At({1, 0.5f}, {440, 130}), true, label, 48);
    };
    Button& free = row("Free", -220, "COLLECT");
    // The amount sits beside the button, on the row that is the button's parent. It stays empty
    // until CallInit fills it in.
    coins._ValOfFree = &look::Line(*free.object().parent(), "Amount", "", 56, palette::kText,
                                   ui::Place::At({0, 0.5f}, {150, 90}, {135, 0}), true);
    // The button's own caption doubles as the countdown, so it changes from COLLECT to the time
    // left or to FREE COLLECT.
    coins._TimerFree = look::LabelOf(free);
    Image& badge = look::Decor(free, "Free Badge", ui::Place::At({1, 1}, {48, 48}, {8, 8}),
                               palette::kPink, SpriteFactory::Circle(48));
    coins._SignOfFree = &badge.object();
    free.onClick.Add([&coins] { coins.ClickCollectFree(); });

    Button& video = row("Video", -460, "WATCH VIDEO");
    coins._ValOfRew = &look::Line(*video.object().parent(), "Amount", "", 56, palette::kText,
                                  ui::Place::At({0, 0.5f}, {150, 90}, {135, 0}), true);
    video.onClick.Add([&coins] { coins.ClickWatchAdReward(); });

    Button& close = look::Pill(card, "Close Coin Button",
                               ui::Place::At({0.5f, 0}, {420, 120}, {0, 60}), false, "CLOSE", 48);
    close.onClick.Add([&coins] { coins.CloseCollectDialog(); });
    coins._CollectCoinDialog = &backdrop.object();
    backdrop.object().SetActive(false);
    return coins;
}
