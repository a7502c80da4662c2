// The overlay on a real window: the group header, the score and the hearts row over a scene.
// Under Xvfb (or SDL's offscreen driver) it writes overlay_screen.png (kept in FANGAME_SHOT_DIR
// when set).
#include <gtest/gtest.h>

#include <string>

#include "platform/sdl/SdlApp.h"
#include "platform/ui/UiBuild.h"
#include "shell/GlobalUIManager.h"
#include "support/Screenshot.h"

using namespace eng;

namespace {

TEST(OverlayScreen, HeadersAndScoreAreDrawnOverTheScene) {
    Engine engine;
    SdlApp app(engine);
    if (!app.Open(ShotWindow())) GTEST_SKIP() << "no display";
    Shots shots(app);
    engine.LoadSceneNow("Stage", [](SceneBuilder& b) {
        auto& c = ui::MakeCanvas(b.engine, "Scene Canvas", 0);
        ui::MakePanel(c, "Background", ui::Place::Fill(), Color::RGB(0x6a5a8a));
    });
    Object& root = engine.Instantiate(MakeGlobalUITemplate);
    engine.KeepAcrossScenes(root);
    auto* ui = root.get<GlobalUIManager>();
    ui->UIGlobalElementToShow({GlobalUIManager::_UINameGroupHomeHeader,
                               GlobalUIManager::_UINameScoreGroup,
                               GlobalUIManager::_UILifeFooterHeart});
    ui->ShowScoreHeaderValue("1250");

    app.Frame(1.0f / 60);
    ASSERT_TRUE(shots.Take("overlay_screen"));
    const ShotPicture pic = LoadShot(shots.PathOf("overlay_screen"));
    ASSERT_TRUE(pic.ok());
    auto at = [&](float fx, float fy) { return pic.At(int(fx * pic.w), int(fy * pic.h)); };
    // The score pill's dark purple covers the top centre; the middle shows the scene.
    Color pill = at(0.37f, 0.05f), middle = at(0.5f, 0.5f);
    EXPECT_LT(pill.r + pill.g + pill.b, middle.r + middle.g + middle.b);
}

}  // namespace
