// Coins: the balance, the free collection and its two clocks, spending, the video bonus.
#include <gtest/gtest.h>

#include "EconomyWorld.h"
#include "core/MyUtilities.h"
#include "economy/CoinManager.h"
#include "platform/system/Dialogs.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiBuild.h"
#include "shell/GlobalUIManager.h"

namespace {

// Builds the collect dialog and a balance label on a canvas of the given world, then prepares them
// as a screen would. Saved values must be written before construction, because the balance and the
// last collection are read here. The engine owns the objects behind both pointers, so the world
// has to outlive this.
struct Coins {
    explicit Coins(EconomyWorld& w) {
        eng::Canvas& c = eng::ui::MakeCanvas(w.app.engine(), "Coin Canvas", 10);
        coins = &BuildCoinCollectDialog(c.object());
        balance = &eng::ui::MakeText(c, "Balance", "", 40, eng::Color::White());
        coins->displayCoinTXT = {balance};
        coins->CallInit();
        // Reads the saved time of the last free collection and decides whether the free row is
        // open.
        coins->CheckWhenAtivateHeaderButton();
        w.app.Frames(1);
    }
    // The fallback of -1 tells a balance that was never saved from a real balance of 0.
    int Stored() const { return MyUtilities::GetSaveInt(CoinManager::_COIN_AmountKey, -1); }
    CoinManager* coins = nullptr;
    eng::TextLabel* balance = nullptr;
};

TEST(Coins, FreeCollectionComesBackAfter90SecondsOfTheDialogsCountdown) {
    EconomyWorld w;
    Coins c(w);
    // With nothing saved the balance starts at 100.
    EXPECT_EQ(c.coins->myCOIN, 100);
    EXPECT_EQ(c.balance->text, "100");
    EXPECT_EQ(c.coins->_ValOfFree->text, "5");
    EXPECT_EQ(c.coins->_ValOfRew->text, "40");
    EXPECT_TRUE(c.coins->haveFreeCollect);
    EXPECT_TRUE(c.coins->_SignOfFree->activeSelf());

    c.coins->ShowCollectDialog();
    ASSERT_TRUE(w.app.Tap("Button"));  // the free row's button comes first
    EXPECT_EQ(c.Stored(), 105);
    EXPECT_EQ(c.balance->text, "105");
    EXPECT_FALSE(c.coins->_SignOfFree->activeSelf());
    EXPECT_EQ(MyUtilities::GetSaveMoment(CoinManager::_COIN_LastFree), w.now);

    c.coins->ClickCollectFree();  // refused while counting down
    EXPECT_EQ(c.Stored(), 105);
    w.app.Seconds(24.5f);
    // 90 - 24.5 leaves 65.5 s, shown as 1 minute and 5 seconds with the fraction dropped.
    EXPECT_EQ(c.coins->_TimerFree->text, "1:5");  // whole minutes and seconds, no padding
    w.app.Seconds(41);
    // 65.5 s have passed in all, which leaves 24.5.
    EXPECT_EQ(c.coins->_TimerFree->text, "0:24");
    // Closed, the countdown is not looked at; its end time stays, so reopening finds it over.
    c.coins->CloseCollectDialog();
    w.app.Seconds(30);
    // 95.5 s have passed, yet the flag changes only when the open dialog looks at the countdown.
    EXPECT_FALSE(c.coins->haveFreeCollect);
    c.coins->ShowCollectDialog();
    w.app.Frames(1);
    EXPECT_TRUE(c.coins->haveFreeCollect);
    EXPECT_EQ(c.coins->_TimerFree->text, "FREE COLLECT");
    c.coins->ClickCollectFree();
    EXPECT_EQ(c.Stored(), 110);
}

TEST(Coins, PreparingTheHeaderReadsTheLastCollectionOnTheUtcClock) {
    // The comparison is strictly greater than 90 s, so exactly 90 still counts as waiting.
    struct Case {
        const char* what;
        double secondsAgo;  // negative: never collected
        bool available;
    } cases[] = {
        {"never collected", -1, true},
        {"closed for two minutes", 120, true},
        {"exactly 90 s is not more than 90", 90, false},
        {"a minute ago", 60, false},
    };
    for (const auto& k : cases) {
        EconomyWorld w;
        // For the negative case the key stays unsaved, which has to read as available.
        if (k.secondsAgo >= 0)
            MyUtilities::UpdateSaveMoment(CoinManager::_COIN_LastFree,
                                          w.now - std::chrono::seconds(int(k.secondsAgo)));
        MyUtilities::UpdateSaveInt(CoinManager::_COIN_AmountKey, 7);
        Coins c(w);
        EXPECT_EQ(c.balance->text, "7") << k.what;
        EXPECT_EQ(c.coins->haveFreeCollect, k.available) << k.what;
        EXPECT_EQ(c.coins->_SignOfFree->activeSelf(), k.available) << k.what;
        if (!k.available) {
            // What is left of the wait runs down while the app is open.
            c.coins->ShowCollectDialog();
            // One second more than the remaining wait: 1 s for the case at 90 and 31 s for the one
            // at 60. These are app seconds, so the dialog's own countdown ends the wait here.
            w.app.Seconds(float(91 - k.secondsAgo));
            EXPECT_TRUE(c.coins->haveFreeCollect) << k.what;
        }
    }
}

TEST(Coins, SpendingTakesOnlyWhatTheBalanceCovers) {
    EconomyWorld w;
    Coins c(w);
    // One more than the balance of 100: the call returns false, leaves the coins alone and opens
    // the collect dialog along with the message.
    EXPECT_FALSE(c.coins->SpendCash(101));
    ASSERT_TRUE(eng::Dialogs::IsShowing());
    EXPECT_EQ(eng::Dialogs::Current()->title, "Oops!");
    EXPECT_EQ(eng::Dialogs::Current()->text, "You don't have enough CHIP");
    EXPECT_TRUE(c.coins->_CollectCoinDialog->activeSelf());
    EXPECT_EQ(c.coins->myCOIN, 100);
    eng::Dialogs::PressButton(0);

    // Spending the exact balance is allowed and leaves 0, not a refusal.
    EXPECT_TRUE(c.coins->SpendCash(100));
    EXPECT_EQ(c.Stored(), 0);
    EXPECT_EQ(c.balance->text, "0");
    EXPECT_FALSE(c.coins->SpendCash(1));
    EXPECT_EQ(c.Stored(), 0);
}

TEST(Coins, AVideoAddsFortyOnceForItsEarnedAndPaidNotices) {
    EconomyWorld w;
    // The network is started first so that a rewarded video is already loaded when the button asks
    // for one.
    w.StartAds();
    Coins c(w);
    c.coins->ShowCollectDialog();
    c.coins->ClickWatchAdReward();
    ASSERT_TRUE(w.ads->AdShowing());
    EXPECT_TRUE(w.ads->Earn());
    EXPECT_TRUE(w.ads->Paid());
    EXPECT_TRUE(w.ads->Close());
    // 100 + 40: the paid notice and the close add nothing to what the earned notice granted,
    // otherwise this would be 180 or more.
    EXPECT_EQ(c.Stored(), 140);
    EXPECT_EQ(c.balance->text, "140");
}

// On the overlay the coins sit behind the coin header, which stays hidden: nothing starts them.
TEST(Coins, TheOverlaysCoinHeaderLeadsToTheDialogOnceAScreenPreparesIt) {
    EconomyWorld w;
    eng::Object& root = w.app.engine().Instantiate(MakeGlobalUITemplate);
    w.app.engine().KeepAcrossScenes(root);
    auto* ui = root.get<GlobalUIManager>();
    ui->CallInit();
    CoinManager* coins = root.get<CoinManager>();
    ASSERT_NE(coins, nullptr);
    w.app.Frames(1);
    EXPECT_FALSE(coins->_CollectCoinDialog->activeInHierarchy());
    // Naming the coin header among the elements to show does not bring it up.
    ui->UIGlobalElementToShow({GlobalUIManager::_UINameCoinHeader});
    EXPECT_FALSE(ui->_CoinBTNHeader->activeInHierarchy());

    MyUtilities::UpdateSaveInt(CoinManager::_COIN_AmountKey, 42);
    // The new amount was written straight to storage, so the label can show 42 only because this
    // call reads the store again.
    coins->CheckWhenAtivateHeaderButton();
    EXPECT_EQ(*w.app.Text("Amount"), "42");
    // The header was just found inactive, so the click is raised on the button's own event instead
    // of as a tap on the screen.
    w.app.Find("Coins")->get<eng::Button>()->onClick.Invoke();
    EXPECT_TRUE(coins->_CollectCoinDialog->activeInHierarchy());
}

}  // namespace
