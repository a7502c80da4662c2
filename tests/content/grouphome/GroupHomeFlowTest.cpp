// The group home scene driven headless on a local cloud: the loaded home, its game entries
// by kind, starting games (not built yet, too few songs), the info dialog's check and
// download buttons, leaving the fandom and saving a reward photo.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "GroupWorld.h"
#include "content/AGroup.h"
#include "content/GroupHome.h"
#include "core/MyVari.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/audio/Mixer.h"
#include "platform/gfx/SpriteFactory.h"
#include "platform/headless/HeadlessApp.h"
#include "platform/scene/Workers.h"
#include "platform/storage/DataFolder.h"
#include "platform/system/Gallery.h"
#include "platform/ui/Image.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/TextLabel.h"
#include "shell/HomeControl.h"
#include "support/WorkerGate.h"

using namespace grouphome_test;

namespace {

// Gives each test its own headless app and GroupWorld. Tests enter the group scene through
// FirstVisit or world.Visit, then step frames until a condition holds. `home` is a plain pointer
// into the current scene: once a scene load has replaced that scene it must be looked up again
// before use.
class GroupHomeFlow : public ::testing::Test {
protected:
    // MakePersistent takes the app's engine, so it has to follow the start of the app. The empty
    // scene gives the engine something to run before a test visits the group.
    void SetUp() override {
        world.Prepare();
        app = std::make_unique<eng::HeadlessApp>();
        app->Start("Empty", [](eng::SceneBuilder&) {});
        world.MakePersistent(app->engine());
        app->Frames(1);
    }
    // Dialogs are reached through static calls and not through the app, so one that a test leaves
    // open is closed here. The app then goes while the world is still whole.
    void TearDown() override {
        world.CloseDialogs();
        app.reset();
    }

    eng::Engine& E() { return app->engine(); }
    bool Settle(const std::function<bool()>& done) {
        return test::Settle(
            E(), [&] { app->Frames(1); }, done);
    }
    bool WaitDialog() {
        return Settle([] { return eng::Dialogs::IsShowing(); });
    }
    bool WaitHome() {
        // A dialog also ends the wait, so an unexpected one fails the test at once; the second
        // HomeShown tells the two endings apart.
        return Settle([&] { return test::HomeShown(E()) || eng::Dialogs::IsShowing(); }) &&
               test::HomeShown(E());
    }
    void ExpectDialog(const std::string& title, const std::string& text,
                      const std::vector<std::string>& buttons = {"OK"}) {
        const eng::DialogInfo* d = eng::Dialogs::Current();
        // A fatal assertion returns from this helper only. The calling test carries on with its
        // next line, with the failure recorded.
        ASSERT_NE(d, nullptr) << "expected " << title;
        EXPECT_EQ(d->title, title);
        EXPECT_EQ(d->text, text);
        EXPECT_EQ(d->buttons, buttons);
    }
    // The first visit: the mandatory download, the reload, the loaded home.
    void FirstVisit() {
        world.Visit(E());
        ASSERT_TRUE(WaitDialog());
        ASSERT_EQ(eng::Dialogs::Current()->title, "DOWNLOAD CONTENT");
        ASSERT_TRUE(eng::Dialogs::PressButton("DOWNLOAD"));
        // The loading view's bar, as the player sees it once a frame.
        ASSERT_TRUE(Settle([&] {
            // This condition runs once per step and also records the bar, but only while it is
            // visible. The last entry in barFills is therefore the fill just before the loading
            // view went away.
            if (GroupHome* h = test::Home(E()); h && h->_DLProgressBar->activeInHierarchy())
                barFills.push_back(h->_DLProgress->fillAmount);
            return test::HomeShown(E()) || eng::Dialogs::IsShowing();
        }));
        ASSERT_TRUE(test::HomeShown(E()))
            << (eng::Dialogs::Current() ? eng::Dialogs::Current()->text : "");
        // Looked up only now, because the reload after the download replaces the GroupHome that an
        // earlier lookup would have found.
        home = test::Home(E());
        ASSERT_NE(home, nullptr);
    }
    // The reference points into the current home, so FirstVisit must have run, and it must not be
    // kept across a scene load. Kinds run 0 action, 1 music, 2 puzzle; other values give the multi
    // list.
    std::vector<GroupGameItem*>& Items(int kind) {
        switch (kind) {
            case 0:
                return home->_GItems_Action;
            case 1:
                return home->_GItems_Music;
            case 2:
                return home->_GItems_Puzzle;
            default:
                return home->_GItems_Multi;
        }
    }

    // Declared before the app so that it is also destroyed after it.
    test::GroupWorld world{World()};
    std::unique_ptr<eng::HeadlessApp> app;
    GroupHome* home = nullptr;
    std::vector<float> barFills;
};

}  // namespace

TEST_F(GroupHomeFlow, TheLoadedHomeShowsBannerSongHeaderAndTheGamesByKind) {
    FirstVisit();
    GroupManager& m = world.Manager();
    EXPECT_EQ(home->theMANAGER, &m);
    ASSERT_NE(m._GR_HomeBanner, nullptr);
    EXPECT_EQ(home->_GRGraphicBanner->picture, m._GR_HomeBanner);
    EXPECT_EQ(app->Text("GroupName"), m._BasicInfo->GroupName);

    // One of the group's songs plays, and the row names it.
    ASSERT_NE(home->aPLAYER, nullptr);
    EXPECT_TRUE(home->aPLAYER->IsPlaying());
    const std::string playing = *app->Text("NowPlayingSong");
    // The song is not fixed, so the test asks only that the name shown is one from the manager's
    // list.
    EXPECT_NE(std::find(m._SongList.begin(), m._SongList.end(), playing), m._SongList.end());

    EXPECT_TRUE(app->IsActive("Home Button Header"));
    EXPECT_FALSE(app->IsActive("Group Home Header"));
    EXPECT_FALSE(app->IsActive("InfoDialog")) << "no update is pending";

    // Entries expected per kind, in the order Items() numbers them: action, music, puzzle, multi.
    const size_t counts[] = {9, 6, 1, 1};
    for (int kind = 0; kind < 4; ++kind) {
        ASSERT_EQ(Items(kind).size(), counts[kind]) << kind;
        for (size_t n = 0; n < counts[kind]; ++n) {
            const GroupGameItem& item = *Items(kind)[n];
            SCOPED_TRACE(GroupHome::GameSceneName(kind, int(n)));
            EXPECT_EQ(item.myGameType, kind);
            EXPECT_EQ(item.myOrder, int(n));
            EXPECT_EQ(item.theHOME, home);
            ASSERT_NE(item.myGameIcon->picture, nullptr);
            // Compared with the scene registry instead of a fixed list, so the check still holds
            // when another game's scene is added.
            EXPECT_EQ(item.imPlayable,
                      eng::FindScene(GroupHome::GameSceneName(kind, int(n))) != nullptr);
            EXPECT_FLOAT_EQ(item.myGroup->alpha, item.imPlayable ? 1.0f : 0.3f);
        }
    }
    // The downloads filled the bar; the loaded home hides it with the loading view.
    ASSERT_FALSE(barFills.empty());
    // The last sample comes from the last step in which the bar was visible, so it shows that the
    // bar was full before it was hidden.
    EXPECT_FLOAT_EQ(barFills.back(), 1.0f);
    EXPECT_FALSE(app->IsActive("LoadingView"));

    // The fifth tap on the hidden spot opens the overlay's debug dialog.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(app->Tap("HiddenDebugSpot"));
    EXPECT_TRUE(app->IsActive("Debug Dialog"));

    // Every game has its own icon.
    EXPECT_NE(Items(0)[0]->myGameIcon->picture, Items(0)[1]->myGameIcon->picture);
}

// The song's object hidden: the song falls silent within the next mixed block, fading rather
// than stepping; shown again, it plays on from where it was held.
TEST_F(GroupHomeFlow, HidingTheSongsObjectSilencesItInTheNextBlock) {
    FirstVisit();
    eng::Mixer& mixer = E().service<eng::Mixer>();
    constexpr size_t kBlock = 2048;
    // Samples are interleaved stereo, two floats per frame, so a block of 2048 frames takes 4096
    // floats.
    std::vector<float> before(2 * kBlock), after(2 * kBlock);
    // `from` counts frames, hence the doubling; both channels are searched from there to the end.
    auto loudest = [](const std::vector<float>& b, size_t from) {
        float m = 0;
        for (size_t i = 2 * from; i < b.size(); ++i) m = std::max(m, std::fabs(b[i]));
        return m;
    };
    // Finds the biggest jump between neighbouring samples of the first channel. `last` is the
    // sample that came before the block, so a click right at the seam between two blocks counts
    // too.
    auto largestStep = [](const std::vector<float>& b, float last) {
        float m = 0;
        for (size_t i = 0; i < b.size(); i += 2) {
            m = std::max(m, std::fabs(b[i] - last));
            last = b[i];
        }
        return m;
    };
    mixer.Render(before.data(), kBlock);
    ASSERT_GT(loudest(before, 0), 0.01f) << "the home's song plays";
    home->object().SetActive(false);
    // Read after hiding and before any further rendering, this is the position the song has to
    // keep.
    const double held = home->aPLAYER->time();
    mixer.Render(after.data(), kBlock);
    // The first 1024 frames of the block are left for the fade; from there on each sample must be
    // exactly zero.
    EXPECT_EQ(loudest(after, kBlock / 2), 0.0f);
    // Index 2 * kBlock - 2 is the first channel's last sample of the earlier block. The fade may
    // exceed the steepest step the song itself made by no more than 0.01, which an abrupt cut from
    // a loud sample would break.
    EXPECT_LE(largestStep(after, before[2 * kBlock - 2]), largestStep(before, before[0]) + 0.01f);
    app->Frames(10);
    EXPECT_DOUBLE_EQ(home->aPLAYER->time(), held);
    // A held song still counts as playing, so IsPlaying cannot tell silence from sound. That is
    // why the test measures the mixed samples, and asks IsSounding once the object is shown again.
    EXPECT_TRUE(home->aPLAYER->IsPlaying());
    home->object().SetActive(true);
    mixer.Render(after.data(), kBlock);
    EXPECT_GT(loudest(after, kBlock / 2), 0.01f);
    EXPECT_TRUE(home->aPLAYER->IsSounding());
}

TEST_F(GroupHomeFlow, AGameNotBuiltYetSaysSoAndABuiltOneStartsWithItsKindAndOrder) {
    FirstVisit();
    // The first entry through a real tap, then one of each playability.
    // Read before the tap: a built game's scene replaces the home and its items.
    const bool firstPlayable = Items(0)[0]->imPlayable;
    ASSERT_TRUE(app->Tap("GameItem_Action_0"));
    if (firstPlayable) {
        // The load may be still pending or already carried out when Tap returns, so either name is
        // accepted.
        EXPECT_TRUE(E().pendingSceneName() == "Game_Action_0" ||
                    E().sceneName() == "Game_Action_0");
        return;
    }
    ExpectDialog("NOT AVAILABLE YET",
                 "This games will be available in next update. Please check back later!");
    EXPECT_TRUE(E().pendingSceneName().empty());
    eng::Dialogs::PressButton(0);

    GroupGameItem* built = nullptr;
    for (int kind : {0, 2, 3})  // kinds without a song count test
        for (GroupGameItem* item : Items(kind))
            if (item->imPlayable) built = item;
    if (!built) GTEST_SKIP() << "no game of those kinds is built yet";
    // No kind is -1, so the comparison below can hold only if PickMe wrote the value.
    MyVari::_PlayingGameType = -1;
    built->PickMe();
    EXPECT_FALSE(eng::Dialogs::IsShowing());
    EXPECT_EQ(MyVari::_PlayingGameType, built->myGameType);
    EXPECT_EQ(MyVari::_PlayingGameID, built->myOrder);
    EXPECT_EQ(E().pendingSceneName(), GroupHome::GameSceneName(built->myGameType, built->myOrder));
}

TEST_F(GroupHomeFlow, ArtGamesNeedTheirSongCountOthersStartWithout) {
    FirstVisit();
    struct Case {
        int kind, order, songs;
        int needed;  // 0: no dialog
    };
    // The music games, kind 1, are tried around their limits: order 1 is refused with 22 songs and
    // passes with exactly 23. Order 4 has no minimum here, and the other kinds are tried with an
    // empty list. A `needed` of 0 rules out only the shortage dialog, since a game without a scene
    // still reports that it is not available.
    const Case cases[] = {
        {1, 1, 22, 23}, {1, 1, 23, 0}, {1, 0, 3, 10}, {1, 2, 14, 15}, {1, 3, 19, 20},
        {1, 4, 10, 0},  {1, 5, 9, 10}, {2, 0, 0, 0},  {3, 0, 0, 0},   {0, 4, 0, 0},
    };
    GroupManager& m = world.Manager();
    for (const Case& c : cases) {
        const std::string scene = GroupHome::GameSceneName(c.kind, c.order);
        SCOPED_TRACE(scene + " with " + std::to_string(c.songs) + " songs");
        // Only the length of the list matters to these cases, so the entries can all be the same.
        m._SongList.assign(size_t(c.songs), "Song");
        MyVari::_PlayingGameType = -1;
        MyVari::_PlayingGameID = -1;
        home->PickAGame(c.kind, c.order);
        // The kind and order are set before anything else, for the game-over panel.
        EXPECT_EQ(MyVari::_PlayingGameType, c.kind);
        EXPECT_EQ(MyVari::_PlayingGameID, c.order);
        if (c.needed) {
            // Expected whether or not the game's scene exists, so PickAGame has to test the song
            // count before it looks for the scene.
            ExpectDialog("Not enough songs", "This game require at least " +
                                                 std::to_string(c.needed) +
                                                 " songs to play. Our database currently have " +
                                                 std::to_string(c.songs) +
                                                 " songs. Please check back later for updates!");
            EXPECT_TRUE(E().pendingSceneName().empty());
            eng::Dialogs::PressButton(0);
        } else if (eng::FindScene(scene)) {
            EXPECT_FALSE(eng::Dialogs::IsShowing());
            EXPECT_EQ(E().pendingSceneName(), scene);
        } else {
            // Not in this build (a mission may name it): said as its entry says it.
            ExpectDialog("NOT AVAILABLE YET",
                         "This games will be available in next update. Please check back later!");
            eng::Dialogs::PressButton(0);
        }
        app->Frames(1);
        // A pending load is carried out by the frame above and takes the old home with it. Without
        // coming back and fetching `home` again, the next case would call through a dangling
        // pointer. After a refusal the scene is still "Group" and the pointer stays good.
        if (E().sceneName() != "Group") {
            // A game started: come back with the same manager, content already loaded.
            E().LoadSceneNow("Group");
            ASSERT_TRUE(WaitHome());
            home = test::Home(E());
        }
    }
}

TEST_F(GroupHomeFlow, TheInfoDialogsCheckAndDownloadButtonsReachTheManager) {
    FirstVisit();
    ASSERT_TRUE(app->Tap("InfoButton"));
    EXPECT_TRUE(app->IsActive("InfoDialog"));
    // Before a check has been asked for, the dialog claims neither an update nor that all is
    // current.
    EXPECT_FALSE(app->IsActive("InfoUpdateAvailable"));
    EXPECT_FALSE(app->IsActive("InfoNoUpdate"));
    EXPECT_EQ(app->Text("InfoGroupName"), world.Manager()._BasicInfo->GroupName);

    // A manual check: mandatory, and its success shows the all-clear.
    ASSERT_TRUE(app->Tap("CheckUpdateButton"));
    EXPECT_TRUE(world.Manager()._mandatoryCheckVersion);
    // The all-clear alone is not enough: the home must be showing again as well, or the taps that
    // follow could meet the loading view.
    ASSERT_TRUE(Settle([&] { return app->IsActive("InfoNoUpdate") && test::HomeShown(E()); }));
    EXPECT_FALSE(app->IsActive("InfoUpdateAvailable"));
    EXPECT_FALSE(eng::Dialogs::IsShowing());
    ASSERT_TRUE(app->Tap("InfoCloseButton"));
    EXPECT_FALSE(app->IsActive("InfoDialog"));

    // The database names newer songs: the next visit's check finds them and the info dialog
    // opens with the download button as soon as the home shows.
    const std::string db = world.cloud() + "/database.json";
    nlohmann::json tree = nlohmann::json::parse(*eng::ReadTextFile(db));
    // Only the version number goes up and no newer bundle is put in the cloud. That is enough here
    // because the test declines the download.
    tree["Brightarc"][kId]["SongUpdate"] = world.versions.song + 1;
    ASSERT_TRUE(eng::WriteFileAtomic(db, tree.dump()));
    // The stored day of the last check is set back and saved before the visit that is expected to
    // check again.
    world.Store().SetString(kId + "_LastDateCheckedUpdateContent", "20201225");
    ASSERT_TRUE(world.Store().Save());
    world.Visit(E());
    ASSERT_TRUE(WaitHome());
    EXPECT_TRUE(world.Manager()._UpdateAvailable);
    EXPECT_TRUE(app->IsActive("InfoDialog"));
    EXPECT_TRUE(app->IsActive("InfoUpdateAvailable"));
    EXPECT_FALSE(app->IsActive("InfoNoUpdate"));

    ASSERT_TRUE(app->Tap("DownloadUpdateButton"));
    // Only the song version was raised, so the songs are the one item listed.
    ExpectDialog("DOWNLOAD CONTENT",
                 "Updates found. Would you like to download them now?\n- Group Songs",
                 {"DOWNLOAD", "CANCEL"});
    EXPECT_FALSE(app->IsActive("InfoDialog"));
    ASSERT_TRUE(eng::Dialogs::PressButton("CANCEL"));
    app->Frames(2);
    EXPECT_EQ(E().sceneName(), "Group");
    EXPECT_TRUE(test::HomeShown(E()));
    EXPECT_TRUE(world.Manager()._UpdateAvailable) << "a declined update stays pending";
}

TEST_F(GroupHomeFlow, TheHomeShowsWhileItsSongIsDecodedAndASongOfAHomeLeftIsDropped) {
    FirstVisit();
    // The pass that stays comes first; the other ends in the "Home" scene.
    for (bool leave : {false, true}) {
        SCOPED_TRACE(leave ? "left before its song was decoded" : "the song starts once decoded");
        world.Visit(E());
        // The pictures are in: hold the workers before the home asks for its song.
        ASSERT_TRUE(Settle([&] { return world.Manager().GetTheLIBSong() != nullptr; }));
        // The moment matters. Closed earlier, the gate would hold back the content the home waits
        // for; closed later, the song might already be decoded. Each pass builds its own gate.
        test::WorkerGate gate(E());
        ASSERT_TRUE(Settle([&] {
            GroupHome* h = test::Home(E());
            return h && h->songLoading();
        }));
        GroupHome* h = test::Home(E());
        // With the workers held, the home must already be usable: its content is visible and the
        // loading dialog gone, and only the music is missing.
        EXPECT_TRUE(h->_HomeContent->activeInHierarchy());
        EXPECT_FALSE(h->_LoadingDialog->activeSelf());
        EXPECT_FALSE(h->aPLAYER->IsPlaying());
        if (leave) {
            app->Back();
            app->Frames(1);
            EXPECT_EQ(E().sceneName(), "Home");
            // The decode is released only after its home is gone. It must still finish and leave
            // the queue, without needing the scene that asked for it. `h` is not touched again in
            // this branch.
            gate.Open();
            app->Frames(2);
            EXPECT_EQ(E().service<eng::Workers>().outstanding(), 0u);
        } else {
            gate.Open();
            app->Frames(1);
            EXPECT_FALSE(h->songLoading());
            EXPECT_TRUE(h->aPLAYER->IsPlaying());
            const auto& songs = world.Manager()._SongList;
            EXPECT_NE(std::find(songs.begin(), songs.end(), *app->Text("NowPlayingSong")),
                      songs.end());
        }
    }
}

// The scene's build paints none of its art: its first frame paints what it draws (the
// loading view), and the workers the rest (the home, its dialogs, the missions).
TEST_F(GroupHomeFlow, TheBuildLeavesTheArtOfItsHiddenViewsToTheWorkers) {
    // Pictures cached by an earlier test would already be painted and would spoil both the count
    // and the painted() checks.
    eng::SpriteFactory::ClearCache();
    test::WorkerGate gate(E());
    // Taken after the cache is cleared and the workers are held, so any increase by the end of
    // Visit comes from building the scene.
    const size_t before = eng::SpriteFactory::PaintedCount();
    world.Visit(E());
    EXPECT_EQ(eng::SpriteFactory::PaintedCount(), before);
    auto picture = [&](const char* name) {
        eng::Object* o = app->Find(name);
        return o ? o->get<eng::Image>()->picture : nullptr;
    };
    // One picture from the loading view, which the first frame draws, and one from the home, which
    // is still hidden then.
    eng::PictureRef shown = picture("LoadingLogoFrame"), hidden = picture("BannerFrame");
    ASSERT_TRUE(shown && hidden);
    EXPECT_FALSE(shown->painted());
    app->Frames(1);
    EXPECT_TRUE(shown->painted());
    // The gate is still closed, so the frame can have painted only what it drew itself. The hidden
    // picture has to wait until the gate opens.
    EXPECT_FALSE(hidden->painted());
    gate.Open();
    app->Frames(1);
    EXPECT_TRUE(hidden->painted());
}

TEST_F(GroupHomeFlow, TheBackKeyClosesTheOpenDialogThenLeadsHome) {
    FirstVisit();
    EXPECT_FALSE(app->IsActive("DailyMissions"));
    ASSERT_TRUE(app->Tap("MissionButton"));
    EXPECT_TRUE(app->IsActive("DailyMissions"));
    app->Back();
    EXPECT_FALSE(app->IsActive("DailyMissions"));
    ASSERT_TRUE(app->Tap("InfoButton"));
    app->Back();
    EXPECT_FALSE(app->IsActive("InfoDialog"));
    // The settings panel, and turning the music off in it silences the home's song at once.
    ASSERT_TRUE(app->Tap("SettingsButton"));
    EXPECT_TRUE(app->IsActive("SettingsPanel"));
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(app->Tap("MusicDown"));
    EXPECT_EQ(app->Text("MusicValue"), "0%");
    EXPECT_FLOAT_EQ(E().service<eng::Mixer>().channelGain(eng::AudioChannel::Music), 0.0f);
    std::vector<float> block(2 * 4096);
    // Two blocks go into the same buffer and only the second is examined, which leaves the first
    // one for the gain to run down.
    for (int i = 0; i < 2; ++i) E().service<eng::Mixer>().Render(block.data(), 4096);
    EXPECT_EQ(*std::max_element(block.begin(), block.end()), 0.0f);
    // Turning the volume to zero mutes the song without stopping it.
    EXPECT_TRUE(home->aPLAYER->IsPlaying());
    app->Back();
    EXPECT_FALSE(app->IsActive("SettingsPanel"));
    EXPECT_EQ(E().sceneName(), "Group");
    // With no dialog or panel left open, the same key now leaves the scene; the frame after it
    // carries out the load.
    app->Back();
    app->Frames(1);
    EXPECT_EQ(E().sceneName(), "Home");
}

TEST_F(GroupHomeFlow, TheBackKeyCallsOffADownloadAsItsCancelWould) {
    // Slices small enough that a download spans many frames.
    E().service<eng::Web>().options.localBytesPerFrame = 2048;
    // Waits until some bytes have arrived but the transfer is still running, so that Back
    // interrupts a download that is truly under way.
    auto whileDownloading = [&] {
        return Settle([&] {
            const ContentDownloadProgress& p = world.Manager().downloadProgress();
            return p.running && p.received > 0;
        });
    };
    // Counts the ".part" files in the group's data folder; each comparison adds 0 or 1.
    auto strays = [&] {
        int n = 0;
        for (auto& e : fs::directory_iterator(world.data + "/" + kId))
            n += e.path().extension() == ".part";
        return n;
    };

    // A needed download: back to the home scene, nothing half-written left.
    world.Visit(E());
    ASSERT_TRUE(WaitDialog());
    ASSERT_TRUE(eng::Dialogs::PressButton("DOWNLOAD"));
    ASSERT_TRUE(whileDownloading());
    app->Back();
    app->Frames(1);
    EXPECT_EQ(E().sceneName(), "Home");
    EXPECT_EQ(strays(), 0);

    // An optional update: back to the group home with the content it had.
    E().service<eng::Web>().options.localBytesPerFrame = 1 << 20;
    // The cancelled download left the group without content, so a complete first visit, with its
    // mandatory dialog, is expected again.
    FirstVisit();
    // The song file's bytes before the update, to compare with after the cancel.
    const auto working = eng::ReadBinaryFile(world.Local("_song"));
    const int newSong = world.versions.song + 1;
    const std::string storage = world.cloud() + "/";
    // This download is really started, so the new version number needs a file behind it. The
    // current bundle is copied to the path for that number before the database names it.
    fs::copy_file(
        storage +
            contentpack::SongsBundlePath(kId, world.versions.song, contentpack::Platform::Android),
        storage + contentpack::SongsBundlePath(kId, newSong, contentpack::Platform::Android));
    auto tree = nlohmann::json::parse(*eng::ReadTextFile(storage + "database.json"));
    tree["Brightarc"][kId]["SongUpdate"] = newSong;
    ASSERT_TRUE(eng::WriteFileAtomic(storage + "database.json", tree.dump()));
    world.Manager().CallToCheckUpdate(true);
    ASSERT_TRUE(Settle([&] { return world.Manager()._UpdateAvailable; }));
    ASSERT_TRUE(WaitHome());
    // Slowed down only now, so that the first visit and the check before it ran with large slices.
    E().service<eng::Web>().options.localBytesPerFrame = 2048;
    world.Manager().ShowConfirmDownloadDiaglo(false);
    ASSERT_TRUE(eng::Dialogs::PressButton("DOWNLOAD"));
    ASSERT_TRUE(whileDownloading());
    app->Back();
    app->Frames(1);
    // Unlike the cancelled first download, this one leaves a usable home behind, so Back must
    // neither change the scene nor queue a load.
    EXPECT_EQ(E().sceneName(), "Group");
    EXPECT_TRUE(E().pendingSceneName().empty());
    EXPECT_TRUE(test::HomeShown(E()));
    EXPECT_EQ(eng::ReadBinaryFile(world.Local("_song")), working);
    EXPECT_EQ(strays(), 0);
}

TEST_F(GroupHomeFlow, LeavingTheFandomDeletesTheThreeFilesAndClearsTheJoinedFlag) {
    FirstVisit();
    const char* const files[] = {"_graphics", "_song", "_MVScene.txt"};
    for (const char* s : files) ASSERT_TRUE(eng::FileExists(world.Local(s))) << s;

    ASSERT_TRUE(app->Tap("InfoButton"));
    ASSERT_TRUE(app->Tap("LeaveFandomButton"));
    ExpectDialog("LEAVE", "Leave this fandom?", {"CONFIRM", "CANCEL"});
    // Declining comes first and must change nothing: same scene, all three files in place. The
    // info dialog stays open beneath, which is why the leave button can be tapped again directly.
    ASSERT_TRUE(eng::Dialogs::PressButton("CANCEL"));
    app->Frames(2);
    EXPECT_EQ(E().sceneName(), "Group");
    for (const char* s : files) EXPECT_TRUE(eng::FileExists(world.Local(s))) << s;

    ASSERT_TRUE(app->Tap("LeaveFandomButton"));
    ASSERT_TRUE(eng::Dialogs::PressButton("CONFIRM"));
    ASSERT_TRUE(Settle([&] { return E().sceneName() == "Home"; }));
    for (const char* s : files) EXPECT_FALSE(eng::FileExists(world.Local(s))) << s;
    // A second Preferences opened on the same file shows what was written to disk, not what the
    // running game holds in memory. The fallback values differ from the expected ones, so a
    // missing key fails the check too.
    eng::Preferences reread;
    ASSERT_TRUE(reread.Open(world.data + "/prefs.db"));
    EXPECT_EQ(reread.GetInt("IsUnlocked_Fandom_" + kId, 1), 0);
    EXPECT_EQ(reread.GetInt(kId + "_Version_Downloaded_1", 0), world.versions.song)
        << "the other values of the group stay";
    EXPECT_EQ(reread.GetInt("IHaventUnlockAny", 1), 0);

    // The home lists the group among all fandoms only.
    ASSERT_TRUE(Settle([&] {
        // The scene's name changes before its lists are ready, so wait for ready() before looking
        // at them.
        eng::Object* o = E().Find("HomeControl");
        return o && o->get<HomeControl>()->ready();
    }));
    EXPECT_TRUE(app->IsActive("AllFandoms"));
    EXPECT_FALSE(app->IsActive("JOINED ITEM 0"));
}

TEST_F(GroupHomeFlow, SavingTheRewardPhotoWritesAJpegIntoTheGallery) {
    const std::string gallery = world.tmp / "gallery";
    // Points the gallery into the test's temporary folder; it has to be set before the first save.
    ASSERT_EQ(setenv("FANGAME_GALLERY_DIR", gallery.c_str(), 1), 0);
    FirstVisit();
    ASSERT_NE(home->_DM_ViewingReward, nullptr) << "the mission layer's reward view";
    // Any loaded picture will do as the reward, and the banner is at hand after the first visit.
    home->_DM_ViewingReward->picture = world.Manager()._GR_HomeBanner;
    home->ClickSaveReward();
    EXPECT_TRUE(home->savingReward()) << "written on a worker";
    app->Frames(1);
    ExpectDialog("Successful", "Saved in your gallery");
    eng::Dialogs::PressButton(0);

    const std::string file =
        gallery + "/" +
        eng::SanitiseGalleryFileName(world.Manager()._BasicInfo->FandomName + " Reward");
    auto bytes = eng::ReadBinaryFile(file);
    ASSERT_TRUE(bytes) << file;
    // Fatal, because the lines below index into the bytes.
    ASSERT_GT(bytes->size(), 3u);
    // A JPEG starts with FF D8. The cast is needed where char is signed, since 0xFF would
    // otherwise compare as -1.
    EXPECT_EQ(uint8_t((*bytes)[0]), 0xFF);
    EXPECT_EQ(uint8_t((*bytes)[1]), 0xD8) << "a JPEG";

    // Nothing shown, nothing saved: the error dialog.
    home->_DM_ViewingReward->picture = nullptr;
    // With no picture there is nothing to hand to a worker, so the error is expected at once, with
    // no frame in between.
    home->ClickSaveReward();
    ExpectDialog("Error", "Got error when saving photo. Please try again");
    // The environment belongs to the whole process, so the setting would otherwise reach the tests
    // that run after this one.
    unsetenv("FANGAME_GALLERY_DIR");
}
