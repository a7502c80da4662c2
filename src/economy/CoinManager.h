#pragma once
// Coins (the messages call them CHIP): the balance, a small free collection that comes back
// 90 s after the last one, and a larger reward for a watched rewarded video. It shows the
// balance on any number of labels, runs the collect dialog and takes coins for a purchase.
//
// Dormant in this version: the overlay never shows the coin header and no screen calls
// CallInit, CheckWhenAtivateHeaderButton or SpendCash. A screen that wants coins builds the
// collect dialog with BuildCoinCollectDialog, adds its balance labels and wires its header
// button to ShowCollectDialog after CheckWhenAtivateHeaderButton.
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace eng {
class Object;
class TextLabel;
}  // namespace eng

class CoinManager : public eng::Component {
public:
    static constexpr int _COIN_FreeCollectVal = 5;
    static constexpr int _COIN_WatchBonus = 40;
    static constexpr int _COIN_DefVal = 100;
    static inline const std::string _COIN_AmountKey = "My Coins Amount";
    static inline const std::string _COIN_LastFree = "LastTimeICollectFreeCoins";
    // Declared for stored data of other versions; nothing reads or writes it.
    static inline const std::string _COIN_LastReward = "LastTimeIWatchRewards";

    int myCOIN = _COIN_DefVal;
    eng::Object* _SignOfFree = nullptr;
    eng::Object* _CollectCoinDialog = nullptr;
    eng::TextLabel* _ValOfFree = nullptr;
    eng::TextLabel* _ValOfRew = nullptr;
    eng::TextLabel* _TimerFree = nullptr;
    std::vector<eng::TextLabel*> displayCoinTXT;
    bool haveFreeCollect = false;
    bool countingDownCollect = false;
    float _secondsToGetFree = 90;
    double _EndTimeGetFree = 0;  // game clock seconds

    // Writes the two amounts into the dialog.
    void CallInit();
    // When the header becomes visible: loads and shows the balance, hides the dialog and works
    // out whether a free collection is available.
    void CheckWhenAtivateHeaderButton();
    void ShowCollectDialog();
    void CloseCollectDialog();
    void ClickCollectFree();
    void ClickWatchAdReward();
    // Takes the price when the balance covers it; otherwise says so, opens the collect dialog
    // and answers false.
    bool SpendCash(int thePRICE);
    // Adds (negative: takes) coins, saves and shows the balance.
    void CoinToChange(int cAmount);

    void OnUpdate() override;

private:
    void RefreshBalance();
    void StartCountdown(double seconds);
};

// The collect dialog (hidden) with its free badge inside `parent`, and the CoinManager that
// drives them on `parent`.
CoinManager& BuildCoinCollectDialog(eng::Object& parent);
