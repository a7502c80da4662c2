// The economy's screens on a real window: the hearts row with its countdown, the no-lives
// dialog, and a house rewarded clip in progress. Under Xvfb (or SDL's offscreen driver) they go
// to lives_hearts.png, lives_dialog.png and house_ad_clip.png (kept in FANGAME_SHOT_DIR when
// set).
#include <gtest/gtest.h>

#include <chrono>

#include "EconomyWorld.h"
#include "core/MyUtilities.h"
#include "core/ScreenLook.h"
#include "economy/LifeManager.h"
#include "platform/scene/Workers.h"
#include "platform/sdl/SdlApp.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "platform/system/Dialogs.h"
#include "platform/ui/Palette.h"
#include "platform/ui/UiBuild.h"
#include "shell/GlobalUIManager.h"
#include "support/Screenshot.h"

using namespace eng;

namespace {

class EconomyScreens : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SetDataFolder(tmp.path()));
        ASSERT_TRUE(Preferences::Default().Open(tmp / "prefs.db"));
        UtcMoment::SetClockForTests([this] { return now; });
    }
    void TearDown() override {
        UtcMoment::SetClockForTests({});
        Preferences::Default().Close();
        SetCurrentSettings(Settings::Defaults(tmp.path()));
    }
    // A test window with a scene behind the overlay, in the screens' background; false when
    // there is no display.
    bool Open() {
        app = std::make_unique<SdlApp>(engine);
        if (!app->Open(ShotWindow(720, 1280))) return false;
        shots = std::make_unique<Shots>(*app);
        engine.LoadSceneNow("Stage", [](SceneBuilder& b) {
            auto& c = ui::MakeCanvas(b.engine, "Scene Canvas", 0);
            look::GradientFill(c, "Background");
            look::Glow(c, "Glow", {1200, 1200}, {0, 300}, {0.5f, 0.5f}, palette::kGlow);
        });
        return true;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // A worker's job (the poster's decoding) is handed over the frame after it started.
            if (auto* workers = engine.findService<eng::Workers>()) workers->Drain();
            app->Frame(1.0f / 60);
        }
    }
    void Take(const std::string& name) {
        ASSERT_TRUE(shots->Take(name));
        ExpectScreen(shots->PathOf(name), 720, 1280, 40);
    }

    TempFolder tmp;
    Engine engine;
    std::unique_ptr<SdlApp> app;
    std::unique_ptr<Shots> shots;
    UtcMoment::TimePoint now = UtcMoment::FromTicks(
        UtcMoment::kUnixEpochTicks + int64_t(1'780'315'200) * UtcMoment::kTicksPerSecond);
};

TEST_F(EconomyScreens, HeartsRowWithItsCountdownAndTheNoLivesDialog) {
    if (!Open()) GTEST_SKIP() << "no display";
    Object& root = engine.Instantiate(MakeGlobalUITemplate);
    engine.KeepAcrossScenes(root);
    auto* ui = root.get<GlobalUIManager>();
    ui->CallInit();
    ui->UIGlobalElementToShow(
        {GlobalUIManager::_UINameGroupHomeHeader, GlobalUIManager::_UILifeFooterHeart});
    LifeManager* lives = ui->TheLIFEManager();
    ASSERT_NE(lives, nullptr);
    lives->MyLifeIsChanged(-2);
    now += std::chrono::seconds(18);
    Frames(1);
    EXPECT_EQ(lives->_RestoringTxtHeart->text, "01:42");
    Take("lives_hearts");

    lives->MyLifeIsChanged(-3);
    now += std::chrono::seconds(5);
    Frames(20);  // the sparkle settles in
    EXPECT_EQ(lives->_RestoringTxtDialog->text, "+1 in 01:37");
    Take("lives_dialog");
    const ShotPicture pic = LoadShot(shots->PathOf("lives_dialog"));
    ASSERT_TRUE(pic.ok());
    // The pink video button sits in the lower part of the dialog, over the dimmed scene.
    const Color button = pic.At(pic.w / 2, int(pic.h * 0.70f));
    EXPECT_GT(button.r, button.b);
}

TEST_F(EconomyScreens, AHouseRewardedClipInProgress) {
    TempFolder feeds;
    SetCurrentSettings(HouseAdsSettings(feeds.path(), 15));
    Preferences::Default().SetInt("HouseAdsNoticeSeen", 1);
    if (!Open()) GTEST_SKIP() << "no display";
    Object& o = engine.Instantiate(MakeAdsTemplate);
    engine.KeepAcrossScenes(o);
    AdsNetwork& ads = *o.get<AdsNetwork>();
    ads.CallInit();
    for (int i = 0; i < 300 && !ads.rewardLoaded(); ++i) Frames(1);
    ASSERT_TRUE(ads.rewardLoaded());
    ads.PlayRewardVideo([] {});
    Frames(250);
    Take("house_ad_clip");
    EXPECT_EQ(engine.Find("House Ad Countdown")->get<TextLabel>()->text, "Reward in 11 s");
}

}  // namespace
