// The group home drawn by the real SDL renderer (offscreen driver or Xvfb): the loading view
// with its progress bar, the loaded home with its banner and game list, the info dialog with
// an update to fetch and after a manual check, the daily missions, and a game that is not built
// yet. Each picture must be the window's size and show a real screen, not a blank one.
//
// FANGAME_SHOT_DIR=<folder> keeps the pictures there; otherwise they go to a temporary folder
// that is removed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "GroupWorld.h"
#include "content/GroupHome.h"
#include "platform/sdl/SdlApp.h"
#include "platform/ui/ScrollList.h"
#include "support/Screenshot.h"

using namespace grouphome_test;

namespace {

constexpr float kFrame = 1.0f / 60;

class GroupHomeScreenshots : public ::testing::Test {
protected:
    void SetUp() override {
        world.Prepare();
        app = std::make_unique<eng::SdlApp>(engine);
        if (!app->Open(ShotWindow(720, 1280))) GTEST_SKIP() << "no display for SDL";
        shots = std::make_unique<Shots>(*app);
        engine.LoadSceneNow("Empty", [](eng::SceneBuilder&) {});
        world.MakePersistent(engine);
        Frames(1);
    }
    void TearDown() override {
        world.CloseDialogs();
        shots.reset();
        app.reset();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) app->Frame(kFrame);
    }
    bool Settle(const std::function<bool()>& done) {
        return test::Settle(
            engine, [&] { Frames(1); }, done);
    }
    void Tap(const std::string& name) { TapOn(*app, engine, name, kFrame); }
    // Lets tweens settle, then writes the window and checks the picture.
    void Shot(const std::string& name, int settle = 40) {
        Frames(settle);
        ASSERT_TRUE(shots->Take(name)) << name;
        ExpectScreen(shots->PathOf(name), 720, 1280, 50u);
    }

    test::GroupWorld world{World()};
    eng::Engine engine;
    std::unique_ptr<eng::SdlApp> app;
    std::unique_ptr<Shots> shots;
};

TEST_F(GroupHomeScreenshots, LoadingHomeInfoDialogAndAGameToCome) {
    world.Visit(engine);
    ASSERT_TRUE(Settle([] { return eng::Dialogs::IsShowing(); }));
    ASSERT_TRUE(eng::Dialogs::PressButton("DOWNLOAD"));
    ASSERT_TRUE(Settle([&] { return test::HomeShown(engine); }));
    GroupHome& home = *test::Home(engine);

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
    ASSERT_TRUE(
        Settle([&] { return home._InfoNoUpdate->activeInHierarchy() && test::HomeShown(engine); }));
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
