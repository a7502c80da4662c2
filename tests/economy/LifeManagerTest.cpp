// Lives on the test clock: losses, regeneration, time away, the no-lives dialog and its refill.
#include <gtest/gtest.h>

#include "EconomyWorld.h"
#include "core/MyUtilities.h"
#include "economy/LifeManager.h"
#include "platform/system/Dialogs.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiBuild.h"

namespace {

// The lives on a kept canvas of their own, as on the overlay, with the hearts row shown.
class Lives {
public:
    explicit Lives(EconomyWorld& w, bool enabled = true) : w_(w) {
        eng::Canvas& c = eng::ui::MakeCanvas(w.app.engine(), "Overlay", 1000);
        w.app.engine().KeepAcrossScenes(c.object());
        lives = &BuildLifeManager(c.object());
        lives->_ENABLE = enabled;
        lives->ShowTheFooterHeart();
        w.app.Frames(1);
    }
    int Stored() const { return MyUtilities::GetSaveInt(LifeManager::_LIVES_AmountLeft, -1); }
    std::optional<UtcMoment::TimePoint> Counted() const {
        return MyUtilities::GetSaveMoment(LifeManager::_LIVES_LastTimeLost);
    }
    std::string RowText() const { return lives->_RestoringTxtHeart->text; }
    std::string DialogText() const { return lives->_RestoringTxtDialog->text; }
    int FullHearts() const {
        int n = 0;
        for (auto* h : lives->_IMGHearts) n += h->color == lives->clForHeart[0];
        return n;
    }
    // Moves the test clock and runs a frame.
    void After(double seconds) {
        w_.Advance(seconds);
        w_.app.Frames(1);
    }

    LifeManager* lives = nullptr;

private:
    EconomyWorld& w_;
};

TEST(Lives, ALossStartsTheCountdownAndLaterLossesQueueBehindIt) {
    EconomyWorld w;
    Lives l(w);
    const auto t0 = w.now;
    EXPECT_TRUE(l.lives->IHaveLivesLeftToPlay());
    EXPECT_EQ(l.lives->myLIVES, 5);
    EXPECT_FALSE(l.lives->_RectRestoreInHearts->object().activeSelf());

    l.lives->MyLifeIsChanged(-1);
    EXPECT_EQ(l.Stored(), 4);
    EXPECT_EQ(l.FullHearts(), 4);
    EXPECT_EQ(l.Counted(), t0);
    // The marker moves onto the first empty heart.
    EXPECT_TRUE(l.lives->_RectRestoreInHearts->object().activeSelf());
    EXPECT_EQ(l.lives->_RectRestoreInHearts->anchoredPosition(),
              l.lives->_IMGHearts[4]->object().get<eng::RectTransform>()->anchoredPosition());
    l.After(0);
    EXPECT_EQ(l.RowText(), "02:00");

    struct Step {
        const char* what;
        double after;  // seconds after the previous step
        int loseNow;   // lives taken at this step
        int lives;
        std::string row;
    } steps[] = {
        {"a second loss 30 s later", 30, 1, 3, "01:30"},
        {"just before the first is back", 89.5, 0, 3, "00:00"},
        {"exactly 120 s is not yet later", 0.5, 0, 3, "00:00"},
        {"the first comes back", 0.1, 0, 4, ""},
        {"the second counts from the first's return", 0, 0, 4, "01:59"},
        {"the second comes back 240 s after the first loss", 120, 0, 5, ""},
        {"full: no countdown", 300, 0, 5, ""},
    };
    for (const auto& s : steps) {
        w.Advance(s.after);
        if (s.loseNow) l.lives->MyLifeIsChanged(-s.loseNow);
        w.app.Frames(1);
        EXPECT_EQ(l.lives->myLIVES, s.lives) << s.what;
        EXPECT_EQ(l.Stored(), s.lives) << s.what;
        EXPECT_EQ(l.RowText(), s.row) << s.what;
    }
    // A loss below full never moved the counting time; the returns did, one interval each.
    EXPECT_EQ(l.Counted(), t0 + std::chrono::seconds(240));
}

TEST(Lives, TimeAwayIsCaughtUpOneLifePerFrameOnceEnabled) {
    EconomyWorld w;
    MyUtilities::UpdateSaveInt(LifeManager::_LIVES_AmountLeft, 1);
    MyUtilities::UpdateSaveMoment(LifeManager::_LIVES_LastTimeLost,
                                  w.now - std::chrono::minutes(10));
    Lives l(w, /*enabled=*/false);  // the main menu switched it off
    EXPECT_TRUE(l.lives->IHaveLivesLeftToPlay());
    w.app.Frames(5);
    EXPECT_EQ(l.lives->myLIVES, 1);

    l.lives->_ENABLE = true;  // the puzzle's scene starts
    std::vector<int> seen;
    for (int f = 0; f < 6; ++f) {
        w.app.Frames(1);
        seen.push_back(l.lives->myLIVES);
    }
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 4, 5, 5, 5}));
    EXPECT_EQ(l.FullHearts(), 5);
    EXPECT_EQ(l.Counted(), w.now - std::chrono::minutes(10) + std::chrono::seconds(480));
}

TEST(Lives, StayWithinZeroAndFive) {
    EconomyWorld w;
    Lives l(w);
    struct Case {
        int stored, change, lives;
        bool dialog;
    } cases[] = {
        {5, 1, 5, false}, {5, 5, 5, false}, {3, 9, 5, false}, {1, -1, 0, true},
        {2, -7, 0, true}, {0, -1, 0, true}, {0, 2, 2, false}, {9, 0, 5, false},
    };
    for (const auto& c : cases) {
        l.lives->_NoLiveLeftDialog->SetActive(false);
        MyUtilities::UpdateSaveInt(LifeManager::_LIVES_AmountLeft, c.stored);
        l.lives->CheckAmountLivesLeft();
        l.lives->MyLifeIsChanged(c.change);
        EXPECT_EQ(l.lives->myLIVES, c.lives) << c.stored << " + " << c.change;
        EXPECT_EQ(l.Stored(), c.lives) << c.stored << " + " << c.change;
        EXPECT_EQ(l.lives->NoLifeDialogShowing(), c.dialog) << c.stored << " + " << c.change;
    }
    EXPECT_EQ(w.sceneBuilds, 1);  // no refill happened with the dialog open
}

TEST(Lives, TheLastLossShowsTheDialogWithTheRowsLastCountdown) {
    EconomyWorld w;
    MyUtilities::UpdateSaveInt(LifeManager::_LIVES_AmountLeft, 1);
    MyUtilities::UpdateSaveMoment(LifeManager::_LIVES_LastTimeLost, w.now);
    Lives l(w);
    l.After(10);
    EXPECT_EQ(l.RowText(), "01:50");
    l.lives->MyLifeIsChanged(-1);
    EXPECT_FALSE(l.lives->IHaveLivesLeftToPlay());
    EXPECT_TRUE(l.lives->NoLifeDialogShowing());
    l.After(1);
    EXPECT_EQ(l.DialogText(), "+1 in 01:49");

    // With the row hidden the dialog keeps the text last worked out for the row.
    l.lives->_CTNHearts->SetActive(false);
    l.After(20);
    EXPECT_EQ(l.DialogText(), "+1 in 01:49");
    EXPECT_EQ(l.RowText(), "");
}

TEST(Lives, TheDialogsCloseGoesBackToTheGroupHome) {
    EconomyWorld w;
    Lives l(w);
    l.lives->MyLifeIsChanged(-5);
    ASSERT_TRUE(l.lives->NoLifeDialogShowing());
    eng::Object* close = w.app.Find("Close Lives Button");
    ASSERT_TRUE(close && close->activeInHierarchy());
    // Only the asked-for load is checked: the group home itself needs a group's content.
    close->get<eng::Button>()->onClick.Invoke();
    EXPECT_FALSE(l.lives->NoLifeDialogShowing());
    EXPECT_EQ(w.app.engine().pendingSceneName(), "Group");
}

// The refill by video, through the real button and the scripted network: the earned notice and
// the paid one together refill once and reload the game's scene once.
TEST(Lives, AVideoRefillReloadsTheSceneOnce) {
    EconomyWorld w;
    w.StartAds();
    Lives l(w);
    l.lives->MyLifeIsChanged(-5);
    ASSERT_TRUE(w.app.Tap("Watch Video Button"));
    ASSERT_TRUE(w.ads->AdShowing());
    EXPECT_TRUE(w.ads->Paid());
    EXPECT_EQ(l.lives->myLIVES, 0);
    EXPECT_TRUE(w.ads->Earn());
    EXPECT_TRUE(w.ads->Paid());
    w.ads->fillRewarded = false;  // the next video will not be ready
    EXPECT_TRUE(w.ads->Close());
    w.app.Frames(2);
    EXPECT_EQ(l.Stored(), 5);
    EXPECT_EQ(w.sceneBuilds, 2);
    EXPECT_FALSE(l.lives->NoLifeDialogShowing());
    EXPECT_FALSE(eng::Dialogs::IsShowing());

    // With no video ready the player is told, and nothing changes.
    l.lives->MyLifeIsChanged(-5);
    ASSERT_TRUE(w.app.Tap("Watch Video Button"));
    ASSERT_TRUE(eng::Dialogs::IsShowing());
    EXPECT_EQ(eng::Dialogs::Current()->title, "No ads");
    EXPECT_EQ(l.Stored(), 0);
}

TEST(Lives, OnTheDevelopmentHostTheRefillComesAtOnce) {
    eng::Settings dev = eng::Settings::Defaults("/tmp");
    dev.developmentHost = true;
    EconomyWorld w(true, true, dev);
    w.StartAds();
    Lives l(w);
    l.lives->MyLifeIsChanged(-5);
    l.lives->ClickWatchAdToRestore();
    EXPECT_FALSE(w.ads->AdShowing());
    EXPECT_EQ(l.lives->myLIVES, 5);
    w.app.Frames(1);
    EXPECT_EQ(w.sceneBuilds, 2);
}

}  // namespace
