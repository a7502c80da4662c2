#pragma once
// A fixture for a music game played headless on test songs: a fresh data folder and
// preferences (PrepareMusicTest), `songs` generated songs in a bundle, the game's scene started
// with the kept overlay and its controller taking those songs, run until the controller is ready.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/headless/HeadlessApp.h"
#include "platform/storage/Preferences.h"
#include "shell/GlobalUIManager.h"
#include "support/MusicGameScene.h"
#include "support/SongsBundle.h"
#include "support/TempFolder.h"

namespace testsongs {

template <class Control, int Kind, int Order>
class MusicGameTest : public ::testing::Test {
protected:
    // Every song lasts `addedSeconds` longer than SongLength says.
    void Open(int songs, double addedSeconds = 0) {
        ASSERT_TRUE(PrepareMusicTest(tmp.path()));
        game = StartOnTestSongs<Control>(app.engine(), tmp.path(), songs, Kind, Order, &names,
                                         addedSeconds);
        ASSERT_NE(game, nullptr);
        ASSERT_TRUE(app.RunUntil([&] { return game->ready(); }, 2));
        overlay = GlobalUIManager::Instance();
        ASSERT_NE(overlay, nullptr);
    }
    // The mixer at the test clips' own rate, so what it plays compares sample by sample with
    // the clips. Before Open.
    void MixAtClipRate() { app.engine().service<eng::AudioDevice>().sampleRate = kRate; }
    void TearDown() override { eng::Preferences::Default().Close(); }

    TempFolder tmp;
    eng::HeadlessApp app;
    std::vector<std::string> names;
    Control* game = nullptr;
    GlobalUIManager* overlay = nullptr;
};

}  // namespace testsongs
