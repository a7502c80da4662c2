// The music quiz reached the way a player reaches it: a local cloud for one group, the group
// home downloading and loading its content, a pick of the first music game, a game played on
// the group's own Ogg songs, and the header's back button returning to the loaded home.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "content/GroupHome.h"
#include "content/GroupManager.h"
#include "content/GroupPool.h"
#include "content/pack/CloudBuilder.h"
#include "core/MyVari.h"
#include "core/QuizOptions.h"
#include "games/music/quiz/GameMusicQuiz.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/headless/HeadlessApp.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Resources.h"
#include "platform/system/Dialogs.h"
#include "platform/system/Settings.h"
#include "shell/ConnectionChecker.h"
#include "shell/GlobalUIManager.h"
#include "support/GroupWorld.h"
#include "support/Settle.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using namespace eng;

namespace {

constexpr int kGroup = 21;
const std::string kId = "gr021";
constexpr int kSongs = 10;  // what the first music game asks of a group

class MusicQuizFromGroupHome : public ::testing::Test {
protected:
    void SetUp() override {
        SetResourceFolder(FAN_RESOURCE_DIR);
        const std::string data = tmp / "data";
        ASSERT_TRUE(SetDataFolder(data));
        ASSERT_TRUE(test::BuildOneGroupCloud(data + "/cloud", kGroup, kSongs, 3, 3));
        ASSERT_TRUE(Preferences::Default().Open(data + "/prefs.db"));
        Preferences::Default().DeleteAll();
        Preferences::Default().SetInt("PolicyAccept", 1);
        Preferences::Default().SetInt("IHaventUnlockAny", 0);
        Preferences::Default().SetInt("IsUnlocked_Fandom_" + kId, 1);
        ASSERT_TRUE(Preferences::Default().Save());
        MyVari::PreapareTheConvenience();
        MyVari::_CreatedGlobalObjects = true;
        SetCurrentSettings(Settings::Defaults(data));

        app = std::make_unique<HeadlessApp>();
        app->Start("Empty", [](SceneBuilder&) {});
        Engine& e = app->engine();
        pool = &test::MakeGroupHomePersistents(e);
        app->Frames(1);
    }
    void TearDown() override {
        while (Dialogs::IsShowing())
            if (!Dialogs::PressButton(1) && !Dialogs::PressButton(0)) break;
        app.reset();
        Preferences::Default().Close();
        MyVari::_CreatedGlobalObjects = false;
        SetCurrentSettings(Settings::Defaults(tmp.path()));
    }

    // Frames until `done`, waiting for real downloads and workers in between.
    bool Settle(const std::function<bool()>& done, double realSeconds = 20) {
        return test::Settle(
            app->engine(), [&] { app->Frames(1); }, done, realSeconds);
    }
    bool HomeShown() {
        Object* o = app->engine().Find("GroupHome");
        GroupHome* h = o ? o->get<GroupHome>() : nullptr;
        return h && h->_HomeContent && h->_HomeContent->activeInHierarchy() &&
               !h->_LoadingDialog->activeSelf();
    }

    TempFolder tmp;
    std::unique_ptr<HeadlessApp> app;
    GroupPool* pool = nullptr;
};

TEST_F(MusicQuizFromGroupHome, PlaysTheGroupsSongsAndReturnsToItsHome) {
    Engine& e = app->engine();
    MyVari::_ActivatingFandom = kId;
    pool->_CurrentManager = pool->GetTheManagerByID(kId)->ref();
    e.LoadSceneNow("Group");
    ASSERT_TRUE(Settle([] { return Dialogs::IsShowing(); }));
    ASSERT_TRUE(Dialogs::PressButton("DOWNLOAD"));
    ASSERT_TRUE(Settle([&] { return HomeShown() || Dialogs::IsShowing(); }) && HomeShown());
    GroupManager& manager = *pool->_CurrentManager->get<GroupManager>();
    ASSERT_EQ(manager.GetAmountOfSong(), kSongs);

    e.Find("GroupHome")->get<GroupHome>()->PickAGame(1, 0);
    ASSERT_EQ(e.pendingSceneName(), "Game_Art_0");
    GameMusicQuiz* quiz = nullptr;
    ASSERT_TRUE(Settle([&] {
        Object* c = e.sceneName() == "Game_Art_0" ? e.Find("Control") : nullptr;
        quiz = c ? c->get<GameMusicQuiz>() : nullptr;
        return quiz && quiz->ready();
    }));
    EXPECT_EQ(quiz->_LibSongs, manager._SongList);
    EXPECT_EQ(quiz->_ABSONG, manager.GetTheLIBSong().get());

    ASSERT_TRUE(app->Tap("StartButton"));
    const AudioPlayer& player = *quiz->mPlayers;
    ASSERT_TRUE(player.clip());
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_EQ(quiz->_OptionsManager->correctAnswer(),
              manager._SongList[size_t(quiz->currentSong())]);
    app->Seconds(0.5f);
    ASSERT_TRUE(app->Tap("QuizOption" + std::to_string(quiz->_OptionsManager->correctPick)));
    EXPECT_GT(quiz->_SCORE, 20);

    // The overlay's back button: the same manager, its content still loaded.
    ASSERT_TRUE(app->Tap("Back Button"));
    ASSERT_TRUE(Settle([&] { return e.sceneName() == "Group" && HomeShown(); }));
    EXPECT_TRUE(manager._LoadedAllContents);
}

}  // namespace
