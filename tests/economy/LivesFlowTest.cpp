// Lives in the real app, headless: the home's persistent objects (the overlay with its life
// manager, the ads object on a scripted network), a game scene that spends lives through the
// overlay face, the refill by video, and the main menu switching the lives off.
#include <gtest/gtest.h>

#include "EconomyWorld.h"
#include "core/MyVari.h"
#include "core/OverlayFace.h"
#include "economy/LifeManager.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiBuild.h"
#include "shell/GlobalUIManager.h"
#include "shell/HomeControl.h"

namespace {

int gameStarts = 0;

// What a game that costs lives does when its scene starts: take the lives from the overlay,
// show the header and the hearts, and check that a life is left.
class LivesGame : public eng::Component {
public:
    LifeManager* lives = nullptr;
    bool canPlay = false;
    void OnStart() override {
        ++gameStarts;
        OverlayFace* overlay = OverlayFace::Instance();
        ASSERT_NE(overlay, nullptr);
        overlay->UIGlobalElementToShow(
            {OverlayFace::_UINameGroupHomeHeader, OverlayFace::_UILifeFooterHeart});
        lives = overlay->TheLIFEManager();
        ASSERT_NE(lives, nullptr);
        canPlay = lives->IHaveLivesLeftToPlay();
    }
    void WrongAnswer() {
        lives->MyLifeIsChanged(-1);
        canPlay = lives->IHaveLivesLeftToPlay();
    }
};

const eng::SceneRegistration game{"Lives Game", [](eng::SceneBuilder& b) {
                                      eng::ui::MakeCanvas(b.engine, "Scene Canvas", 0);
                                      b.root("Control").add<LivesGame>();
                                  }};

TEST(LivesFlow, AGameSpendsLivesThroughTheOverlayAndAVideoRefillRestartsIt) {
    EconomyWorld w;
    eng::SetResourceFolder(FAN_RESOURCE_DIR);
    auto& store = eng::Preferences::Default();
    store.SetInt("PolicyAccept", 1);
    store.SetInt("IsUnlocked_Fandom_gr002", 1);
    store.SetInt("IHaventUnlockAny", 0);
    ASSERT_TRUE(store.Save());
    MyVari::_CreatedGlobalObjects = false;
    gameStarts = 0;

    auto homeReady = [&] {
        eng::Object* o = w.app.Find("HomeControl");
        return o && o->get<HomeControl>()->ready();
    };
    ASSERT_TRUE(w.app.Start("Home"));
    ASSERT_TRUE(w.app.RunUntil(homeReady, 5));
    ASSERT_TRUE(w.app.IsActive("MainMenu"));
    auto* overlay = GlobalUIManager::Instance();
    ASSERT_NE(overlay, nullptr);
    ASSERT_NE(overlay->_MyLifeManager, nullptr);
    EXPECT_FALSE(overlay->_MyLifeManager->_ENABLE);
    ASSERT_TRUE(w.ads->initialized);

    ASSERT_TRUE(w.app.Start("Lives Game"));
    w.app.Frames(1);
    auto game = [&] { return w.app.Find("Control")->get<LivesGame>(); };
    ASSERT_TRUE(game()->canPlay);
    LifeManager& lives = *game()->lives;
    EXPECT_TRUE(lives._ENABLE);
    EXPECT_TRUE(w.app.IsActive("Footer Heart Group"));

    game()->WrongAnswer();
    w.app.Frames(1);
    EXPECT_EQ(w.app.Text("Countdown"), "02:00");
    for (int i = 0; i < 3; ++i) game()->WrongAnswer();
    w.Advance(15);
    w.app.Frames(1);
    EXPECT_EQ(w.app.Text("Countdown"), "01:45");
    EXPECT_FALSE(w.app.IsActive("No Lives Dialog"));
    game()->WrongAnswer();
    EXPECT_FALSE(game()->canPlay);
    w.app.Frames(1);
    EXPECT_TRUE(w.app.IsActive("No Lives Dialog"));
    EXPECT_EQ(w.app.Text("Restoring"), "+1 in 01:45");

    // The video: its earned and paid notices refill once and restart the game once.
    ASSERT_TRUE(w.app.Tap("Watch Video Button"));
    ASSERT_TRUE(w.ads->AdShowing());
    w.ads->Earn();
    w.ads->Paid();
    w.ads->Close();
    w.app.Frames(2);
    EXPECT_EQ(gameStarts, 2);
    EXPECT_TRUE(game()->canPlay);
    EXPECT_EQ(game()->lives->myLIVES, 5);
    EXPECT_FALSE(w.app.IsActive("No Lives Dialog"));

    // Out of lives again, the dialog's close control asks for the group home.
    for (int i = 0; i < 5; ++i) game()->WrongAnswer();
    ASSERT_TRUE(w.app.IsActive("No Lives Dialog"));
    w.app.Find("Close Lives Button")->get<eng::Button>()->onClick.Invoke();
    EXPECT_EQ(w.app.engine().pendingSceneName(), "Group");

    // The main menu switches the lives off again.
    ASSERT_TRUE(w.app.Start("Home"));
    ASSERT_TRUE(w.app.RunUntil(homeReady, 5));
    ASSERT_TRUE(w.app.IsActive("MainMenu"));
    EXPECT_FALSE(lives._ENABLE);
    EXPECT_FALSE(w.app.IsActive("No Lives Dialog"));
}

}  // namespace
