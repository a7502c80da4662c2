// The overlay on a real window: the group header, the score and the hearts row over a scene.
// Under Xvfb (or SDL's offscreen driver) it writes overlay_screen.png into the build folder.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/sdl/SdlApp.h"
#include "platform/ui/UiBuild.h"
#include "shell/GlobalUIManager.h"

using namespace eng;

namespace {

TEST(OverlayScreen, HeadersAndScoreAreDrawnOverTheScene) {
    Engine engine;
    SdlApp app(engine);
    WindowOptions o;
    o.audio = false;
    o.vsync = false;
    if (!app.Open(o)) GTEST_SKIP() << "no display";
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

    const std::string path = std::string(FAN_BINARY_DIR) + "/overlay_screen.png";
    bool saved = false;
    app.Frame(1.0f / 60);
    app.beforePresent = [&] { saved = app.SaveScreenshot(path); };
    app.Frame(1.0f / 60);
    ASSERT_TRUE(saved);

    SDL_Surface* s = IMG_Load(path.c_str());
    ASSERT_NE(s, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    auto at = [&](float fx, float fy) {
        auto* px = static_cast<uint8_t*>(rgba->pixels) + int(fy * rgba->h) * rgba->pitch +
                   int(fx * rgba->w) * 4;
        return Color::RGB((px[0] << 16) | (px[1] << 8) | px[2]);
    };
    // The score pill's dark purple covers the top centre; the middle shows the scene.
    Color pill = at(0.37f, 0.05f), middle = at(0.5f, 0.5f);
    EXPECT_LT(pill.r + pill.g + pill.b, middle.r + middle.g + middle.b);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(s);
}

}  // namespace
