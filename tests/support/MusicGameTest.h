#pragma once
// A fixture for a music game played headless on test songs: a fresh data folder and
// preferences, `songs` generated songs in a bundle, the game's scene started with the kept
// overlay and its controller taking those songs, run until the controller is ready.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/HeadlessApp.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "platform/system/Settings.h"
#include "shell/GlobalUIManager.h"
#include "support/MusicGameScene.h"
#include "support/SongsBundle.h"
#include "support/TempFolder.h"

namespace testsongs {

template <class Control, int Kind, int Order>
class MusicGameTest : public ::testing::Test {
protected:
    void Open(int songs) {
        using namespace eng;
        ASSERT_TRUE(SetDataFolder(tmp.path()));
        ASSERT_TRUE(Preferences::Default().Open(tmp / "prefs.db"));
        Preferences::Default().DeleteAll();
        SetCurrentSettings(Settings::Defaults(tmp.path()));
        names = SongNames(songs);
        ASSERT_TRUE(WriteSongsBundle(tmp / "songs.zip", names));
        BundleRef bundle = app.engine().service<Bundles>().LoadFromFile(tmp / "songs.zip");
        ASSERT_TRUE(bundle);
        Object* control = StartGame(app.engine(), Kind, Order);
        ASSERT_NE(control, nullptr);
        game = control->get<Control>();
        ASSERT_NE(game, nullptr);
        game->_TakeSongs = SongsFrom(bundle, names);
        ASSERT_TRUE(app.RunUntil([&] { return game->ready(); }, 2));
        overlay = GlobalUIManager::Instance();
        ASSERT_NE(overlay, nullptr);
    }
    void TearDown() override { eng::Preferences::Default().Close(); }

    TempFolder tmp;
    eng::HeadlessApp app;
    std::vector<std::string> names;
    Control* game = nullptr;
    GlobalUIManager* overlay = nullptr;
};

}  // namespace testsongs
