#pragma once
// Lives: at most 5; a lost life comes back 120 s after the previous one came back (or after
// the first loss from full), caught up one per frame after time away. The manager draws the
// hearts row with a countdown to the next life and the no-lives dialog, whose video refills
// all lives at once (and restarts the game by reloading its scene).
//
// It sits on the overlay's object, so it outlives scene changes; games take it from the
// overlay, which also switches its regeneration (_ENABLE) on and off:
//
//   LifeManager* lives = overlay->TheLIFEManager();        // when the game's scene starts
//   if (!lives->IHaveLivesLeftToPlay()) return;             // the dialog is up
//   lives->MyLifeIsChanged(-1);                             // a wrong answer
//
// Moments come from UtcMoment (tests move its clock) and are stored in its binary form.
#include <array>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace eng {
class Image;
class Object;
class RectTransform;
class TextLabel;
}  // namespace eng

class LifeManager : public eng::Component {
public:
    static constexpr int _LIVES_MaxLives = 5;
    static constexpr int _LIVES_restoreInterval = 120;  // seconds per life
    static inline const std::string _LIVES_AmountLeft = "MyLivesLeftAmount";
    static inline const std::string _LIVES_LastTimeLost = "KeyLastTimeLostLife";

    // Regeneration and the countdown run only while set; the overlay switches it.
    bool _ENABLE = false;
    int myLIVES = _LIVES_MaxLives;  // as last loaded or changed

    std::vector<eng::Image*> _IMGHearts;  // one per life, in order
    eng::Object* _NoLiveLeftDialog = nullptr;
    eng::Object* _CTNHearts = nullptr;                   // the overlay element "Footer Heart Group"
    eng::RectTransform* _RectRestoreInHearts = nullptr;  // marks the heart that comes next
    eng::TextLabel* _RestoringTxtDialog = nullptr;
    eng::TextLabel* _RestoringTxtHeart = nullptr;
    std::array<eng::Color, 2> clForHeart{};  // 0 a full heart, 1 an empty one
    std::string _StringTimeLeftForMoreLife;  // the last countdown text

    // Reloads the lives and redraws the hearts; with none left, shows the no-lives dialog and
    // answers false.
    bool IHaveLivesLeftToPlay();
    // Reads the stored lives (5 when none are stored), kept within 0 to 5.
    void CheckAmountLivesLeft();
    // Adds lives (negative to take), within 0 to 5; reaching 0 shows the dialog.
    void MyLifeIsChanged(int lAmount);
    void ShowTheFooterHeart();
    void ShowTheNoLifeDialog();
    // The dialog's video button: a rewarded video that refills every life.
    void ClickWatchAdToRestore();
    void WatchRewardSuccess();
    // The dialog's close control: with no lives the game cannot go on, so back to the group.
    void ClickCloseNoLifeDialog();
    void ShowVisualHearts();

    bool NoLifeDialogShowing() const;
    bool HeartsShowing() const;
    // "{0:D2}:{1:D2}": whole minutes and seconds of a wait (01:59, 00:07).
    static std::string CountdownText(double seconds);

    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;
};

// Builds the hearts row ("Footer Heart Group") and the no-lives dialog inside the overlay's
// root, hidden, and puts the LifeManager that drives them on that root.
LifeManager& BuildLifeManager(eng::Object& overlayRoot);
