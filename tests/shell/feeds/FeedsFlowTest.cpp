// The overlay's feeds on the sample replies of the local cloud: which banner each game-over of
// a run brings, the saved promotion index, the pictures and the feeds that stay off.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/pack/SampleFeeds.h"
#include "core/MyContanst.h"
#include "economy/GameOver.h"
#include "platform/headless/HeadlessApp.h"
#include "platform/net/Address.h"
#include "platform/net/Web.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "platform/system/OpenAddress.h"
#include "platform/system/Settings.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiBuild.h"
#include "shell/GlobalUIManager.h"
#include "support/Settle.h"
#include "support/TempFolder.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

class FeedsFlow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SetDataFolder(tmp.path()));
        ASSERT_TRUE(Preferences::Default().Open(tmp / "prefs.db"));
        cloud = tmp / "cloud";
        for (const auto& f : contentpack::MakeSampleFeeds(FileUrlFromPath(cloud) + "/", 7))
            Write(f.path, std::string(f.bytes.begin(), f.bytes.end()));
        Settings s = Settings::Defaults(tmp.path());
        s.newsFeed = FileUrlFromPath(cloud / "feeds/news.json");
        s.promotionFeed = FileUrlFromPath(cloud / "feeds/promotion.json");
        SetCurrentSettings(s);
        // A group was joined in an earlier run.
        Preferences::Default().SetInt(MyContanst::_UnlockFandomVirginity, 0);
        app.Start("Stage", [](SceneBuilder& b) { ui::MakeCanvas(b.engine, "Scene", 0); });
        ClearRecordedAddresses();
    }
    void TearDown() override {
        Preferences::Default().Close();
        SetCurrentSettings(Settings::Defaults(tmp.path()));
    }

    void Write(const fs::path& rel, const std::string& bytes) {
        fs::create_directories((cloud / rel).parent_path());
        std::ofstream(cloud / rel, std::ios::binary) << bytes;
    }
    // Starts the overlay as start-up does and waits for both lists and their first pictures.
    void StartOverlay() {
        Object& o = app.engine().Instantiate(MakeGlobalUITemplate);
        app.engine().KeepAcrossScenes(o);
        ui = o.get<GlobalUIManager>();
        ui->CallInit();
        ui->UIGlobalElementToShow({GlobalUIManager::_UINameGameOver});
        // Local replies take a frame or two; a reply that cannot be read is given up as fast.
        app.Seconds(0.5f);
        ASSERT_TRUE(test::Settle(app, [&] { return WebIdle(); })) << "the feeds never replied";
        app.Frames(1);
        PicturesArrive();
    }
    // Waits for the pictures of the items to be shown next, of the feeds that are on, or for
    // the web to fall idle with one missing.
    void PicturesArrive() {
        app.Frames(2);
        test::Settle(app, [&] {
            return ((!ui->_initedNews || ui->_NewsPhotos[size_t(ui->_ShowNewsCount)]) &&
                    (!ui->_initedCross || ui->_CRPhotos[size_t(ui->_ShowCRCount)])) ||
                   WebIdle();
        });
        app.Frames(1);
    }
    // Every request's reply has been taken by a frame: the web workers run beside the frames.
    bool WebIdle() { return app.engine().service<Web>().runningCount() == 0; }
    // One game-over: "news <title>", "promo <link>" or "none".
    std::string GameOverBanner() {
        GameOver& panel = *ui->_GOverManager;
        panel.CallToShowGameOver(0);
        std::string out = "none";
        if (panel._BannerNews->activeSelf()) out = "news " + panel._NewsTitls->text;
        if (panel._BannerGame->activeSelf()) out = "promo " + panel.myURL;
        PicturesArrive();
        return out;
    }
    static std::string Ios(int n) {
        return "promo https://apps.example.org/app/id10000000" + std::to_string(n);
    }

    TempFolder tmp;
    fs::path cloud;
    HeadlessApp app;
    GlobalUIManager* ui = nullptr;
};

TEST_F(FeedsFlow, NewsThreeTimesThenAPromotionEveryThirdGameOver) {
    StartOverlay();
    ASSERT_TRUE(ui->_initedNews && ui->_initedCross);
    std::vector<std::string> seen;
    for (int i = 0; i < 8; ++i) seen.push_back(GameOverBanner());
    const std::vector<std::string> expected = {"news Summer stage tour dates announced",
                                               "news Fan meeting photos are here",
                                               "news New single tops the weekly chart",
                                               Ios(1),
                                               "news Behind the scenes of the MV shoot",
                                               "news Charity concert raises record funds",
                                               Ios(2),
                                               "news Five groups join the winter festival"};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(Preferences::Default().GetInt(GlobalUIManager::_CRKeyShow, -1), 2);
    // The fourth post's picture is a PNG, fetched whole; the others are the square thumbnails.
    EXPECT_EQ(ui->_NewsPhotos[3]->width(), 600);
    EXPECT_EQ(ui->_NewsPhotos[4]->width(), 150);

    // The shown banner is finished and opens its link in the browser when tapped.
    GameOver& panel = *ui->_GOverManager;
    EXPECT_NE(panel._NewsThumb->picture, nullptr);
    ASSERT_TRUE(app.Tap("Banner News"));
    ASSERT_EQ(RecordedAddresses().size(), 1u);
    EXPECT_EQ(RecordedAddresses()[0], "https://news.example.org/posts/6");
}

TEST_F(FeedsFlow, TheSavedPromotionIndexWrapsAndRestartsPastAShorterList) {
    struct Case {
        int saved;
        std::string promotions;  // the reply written over the sample's three
        std::vector<std::string> shown;
        int savedAfter;
    } cases[] = {
        {2, "", {Ios(3), Ios(1)}, 1},
        {5,
         R"([{"ImageLink":")" + FileUrlFromPath(cloud / "feeds/promotion/poster_1.jpg") +
             R"(","Android":"https://a/1","iOS":"https://i/1"}])",
         {"promo https://i/1", "promo https://i/1"},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        if (!c.promotions.empty()) Write("feeds/promotion.json", c.promotions);
        Preferences::Default().SetInt(GlobalUIManager::_CRKeyShow, c.saved);
        StartOverlay();
        std::vector<std::string> shown;
        for (int i = 0; i < 7; ++i) {
            std::string b = GameOverBanner();
            if (b.rfind("promo", 0) == 0) shown.push_back(b);
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(Preferences::Default().GetInt(GlobalUIManager::_CRKeyShow, -1), c.savedAfter);
        app.engine().Destroy(ui->object());
        app.Frames(1);
    }
}

TEST_F(FeedsFlow, AFeedThatCannotBeReadStaysOffAndTheOtherGoesOn) {
    Write("feeds/news.json", R"([{"link":"https://x"},{"broken")");
    StartOverlay();
    EXPECT_FALSE(ui->_initedNews);
    EXPECT_TRUE(ui->_initedCross);
    std::vector<std::string> seen;
    for (int i = 0; i < 5; ++i) seen.push_back(GameOverBanner());
    EXPECT_EQ(seen, (std::vector<std::string>{"none", "none", "none", Ios(1), "none"}));
}

TEST_F(FeedsFlow, APlayerWhoNeverJoinedAGroupFetchesNothing) {
    Preferences::Default().SetInt(MyContanst::_UnlockFandomVirginity, 1);
    Object& o = app.engine().Instantiate(MakeGlobalUITemplate);
    ui = o.get<GlobalUIManager>();
    ui->CallInit();
    app.Seconds(1);
    EXPECT_FALSE(ui->_initedNews || ui->_initedCross);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(GameOverBanner(), "none");
}

}  // namespace
