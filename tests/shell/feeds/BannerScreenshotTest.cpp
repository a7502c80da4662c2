// The game-over panel on a real window with the sample feeds' banners: a news post, then (on
// the fourth game-over) a promotion. Writes gameover_news.png and gameover_promotion.png.
#include <filesystem>
#include <fstream>

#include "content/pack/SampleFeeds.h"
#include "core/MyContanst.h"
#include "economy/GameOver.h"
#include "platform/net/Address.h"
#include "platform/storage/Preferences.h"
#include "platform/system/Settings.h"
#include "platform/ui/UiBuild.h"
#include "shell/GlobalUIManager.h"
#include "support/ScreenTest.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

class BannerScreen : public ScreenTest {};

TEST_F(BannerScreen, NewsAndPromotionBannersUnderTheGameOverPanel) {
    const fs::path cloud = tmp / "cloud";
    // The feeds are built with the folder's own file address as their base, ending in a slash, and
    // each file is written under that folder at its relative path. Links inside the feeds
    // therefore lead to files on disk.
    for (const auto& f : contentpack::MakeSampleFeeds(FileUrlFromPath(cloud) + "/", 3)) {
        fs::create_directories((cloud / f.path).parent_path());
        // Binary mode keeps picture bytes unchanged, and the temporary stream closes the file at
        // the end of the statement.
        std::ofstream(cloud / f.path, std::ios::binary)
            .write(reinterpret_cast<const char*>(f.bytes.data()), std::streamsize(f.bytes.size()));
    }
    Settings s = CurrentSettings();
    s.newsFeed = FileUrlFromPath(cloud / "feeds/news.json");
    s.promotionFeed = FileUrlFromPath(cloud / "feeds/promotion.json");
    // The feed addresses must be in place before the UI is created and initialised below.
    SetCurrentSettings(s);
    Preferences::Default().SetInt(MyContanst::_UnlockFandomVirginity, 0);
    engine.LoadSceneNow("Stage", [](SceneBuilder& b) {
        auto& c = ui::MakeCanvas(b.engine, "Scene Canvas", 0);
        ui::MakePanel(c, "Background", ui::Place::Fill(), Color::RGB(0x3a2a5a));
    });
    Object& root = engine.Instantiate(MakeGlobalUITemplate);
    engine.KeepAcrossScenes(root);
    auto* ui = root.get<GlobalUIManager>();
    ui->CallInit();
    ui->UIGlobalElementToShow({GlobalUIManager::_UINameGameOver});
    // Reads the counters afresh on each call, so it waits for the photos that are due next and not
    // for the first ones again.
    auto ready = [&] {
        return ui->_initedNews && ui->_initedCross && ui->_NewsPhotos[size_t(ui->_ShowNewsCount)] &&
               ui->_CRPhotos[size_t(ui->_ShowCRCount)];
    };
    ASSERT_TRUE(Settle(ready));  // feeds and photos come through the web workers

    GameOver& panel = *ui->_GOverManager;
    panel.CallToShowGameOver(120);
    ASSERT_TRUE(panel._BannerNews->activeSelf());
    Shot("gameover_news");
    // With the call above, these three make four game-overs, and the fourth shows the promotion.
    // Waiting before each one keeps a photo that is still loading from changing which banner
    // appears.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Settle(ready));  // feeds and photos come through the web workers
        panel.CallToShowGameOver(120);
    }
    ASSERT_TRUE(panel._BannerGame->activeSelf());
    Shot("gameover_promotion");
}

}  // namespace
