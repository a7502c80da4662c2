// The group home drawn by the real SDL renderer (offscreen driver or Xvfb): the loading view
// with its progress bar, the loaded home with its banner and game list, the info dialog with
// an update to fetch and after a manual check, the daily missions, and a game that is not built
// yet. Each picture must be the window's size and show a real screen, not a blank one.
//
// FANGAME_SHOT_DIR=<folder> keeps the pictures there; otherwise they go to a temporary folder
// that is removed.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "GroupWorld.h"
#include "content/GroupHome.h"
#include "platform/sdl/SdlApp.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/UiQuery.h"

using namespace grouphome_test;

namespace {

constexpr float kFrame = 1.0f / 60;

class GroupHomeScreenshots : public ::testing::Test {
protected:
    void SetUp() override {
        world.Prepare();
        const char* keep = std::getenv("FANGAME_SHOT_DIR");
        shots = keep && *keep ? fs::path(keep) : fs::path(world.tmp / "shots");
        fs::create_directories(shots);
        eng::WindowOptions o;
        o.width = 720;
        o.height = 1280;
        o.vsync = false;
        o.audio = false;
        app = std::make_unique<eng::SdlApp>(engine);
        if (!app->Open(o)) GTEST_SKIP() << "no display for SDL";
        engine.LoadSceneNow("Empty", [](eng::SceneBuilder&) {});
        world.MakePersistent(engine);
        Frames(1);
    }
    void TearDown() override {
        world.Finish();
        app.reset();
        world.Close();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) app->Frame(kFrame);
    }
    bool Settle(const std::function<bool()>& done) {
        return GroupWorld::Settle(
            engine, [&] { Frames(1); }, done);
    }
    void Tap(const std::string& name) {
        eng::Object* o = engine.Find(name);
        ASSERT_NE(o, nullptr) << name;
        const eng::Vec2 p = eng::ui::ScreenCentreOf(*o);
        engine.input().Press(p);
        Frames(1);
        engine.input().Release(p);
        Frames(1);
    }
    // Lets tweens settle, then writes the window and checks the picture.
    void Shot(const std::string& name, int settle = 40) {
        Frames(settle);
        const std::string path = (shots / (name + ".png")).string();
        bool saved = false;
        app->beforePresent = [&] { saved = app->SaveScreenshot(path); };
        Frames(1);
        app->beforePresent = nullptr;
        ASSERT_TRUE(saved) << path;
        SDL_Surface* s = IMG_Load(path.c_str());
        ASSERT_NE(s, nullptr) << path;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        ASSERT_NE(rgba, nullptr);
        EXPECT_EQ(rgba->w, 720);
        EXPECT_EQ(rgba->h, 1280);
        std::set<uint32_t> colours;
        for (int y = 0; y < rgba->h; y += 7)
            for (int x = 0; x < rgba->w; x += 7)
                colours.insert(
                    static_cast<const uint32_t*>(rgba->pixels)[y * (rgba->pitch / 4) + x]);
        SDL_FreeSurface(rgba);
        EXPECT_GT(colours.size(), 50u) << name << " looks blank";
    }

    GroupWorld world;
    fs::path shots;
    eng::Engine engine;
    std::unique_ptr<eng::SdlApp> app;
};

TEST_F(GroupHomeScreenshots, LoadingHomeInfoDialogAndAGameToCome) {
    world.Visit(engine);
    ASSERT_TRUE(Settle([] { return eng::Dialogs::IsShowing(); }));
    ASSERT_TRUE(eng::Dialogs::PressButton("DOWNLOAD"));
    ASSERT_TRUE(Settle([&] { return GroupWorld::HomeShown(engine); }));
    GroupHome& home = *GroupWorld::Home(engine);

    // The loading view as a transfer shows it, a third of the way through the songs.
    home.ShowTheLoading("DOWNLOADING Group Songs\n0.4 / 1.2 MB");
    home.ShowDownloadProgress(0.35f);
    Shot("grouphome_loading");

    home.ShowTheHome();
    Shot("grouphome_home");
    // Further down the game list: the music games.
    eng::ScrollList& list = *engine.Find("GameList")->get<eng::ScrollList>();
    list.SetVerticalPosition(0.35f);
    Shot("grouphome_games", 5);
    list.SetVerticalPosition(1);

    world.Manager()._UpdateAvailable = true;
    Tap("InfoButton");
    Shot("grouphome_info_update", 20);

    // A manual check finds nothing new: the all-clear.
    Tap("CheckUpdateButton");
    ASSERT_TRUE(Settle(
        [&] { return home._InfoNoUpdate->activeInHierarchy() && GroupWorld::HomeShown(engine); }));
    Shot("grouphome_info_uptodate", 20);

    Tap("InfoCloseButton");
    Tap("MissionButton");
    Shot("grouphome_missions", 20);
    Tap("MissionCloseButton");
    for (GroupGameItem* item : home._GItems_Action)
        if (!item->imPlayable) {
            item->PickMe();
            break;
        }
    Shot("grouphome_not_available", 20);
}

}  // namespace
