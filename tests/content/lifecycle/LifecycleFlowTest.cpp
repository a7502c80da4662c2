// A group's content life cycle driven headless through the manager's home start, against a
// small cloud served by the loopback server and read straight from the local cloud folder:
// first visit, a second visit the same day, an update of the songs, a failing transfer, a
// damaged bundle, an offline manual check and leaving the group.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/AGroup.h"
#include "content/GroupContentView.h"
#include "content/GroupManager.h"
#include "content/GroupPool.h"
#include "content/pack/CloudBuilder.h"
#include "content/pack/CloudLayout.h"
#include "core/MyUtilities.h"
#include "core/MyVari.h"
#include "platform/headless/HeadlessApp.h"
#include "platform/net/Web.h"
#include "platform/scene/Log.h"
#include "platform/storage/Bundle.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Resources.h"
#include "platform/system/Dialogs.h"
#include "platform/system/Settings.h"
#include "platform/ui/TextLabel.h"
#include "shell/ConnectionChecker.h"
#include "shell/GlobalUIManager.h"
#include "support/GroupWorld.h"
#include "support/LoopbackServer.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using test::LoopbackServer;

namespace {

constexpr int kGroup = 21;  // three members
const std::string kId = "gr021";
constexpr int kSongs = 3;
constexpr int kStills = 4;
// Compared as a whole, so the line order counts: graphics, songs, puzzles, the order of kinds 0, 1
// and 2.
const std::string kAllMissing =
    "To play games you need download content: \n- Graphic files\n- Group Songs\n- MV Scene "
    "Puzzles";

// What the content process showed, across scene reloads.
struct Journal {
    std::vector<std::string> loading;
    std::vector<std::pair<int, float>> progress;  // kind, fill
    int starts = 0;
    int homeShown = 0;
};
// Global because the scene builder makes TestHome without knowing the fixture, and a reload
// replaces that object while the counts have to go on.
Journal gJournal;

// The smallest group home: binds to the current manager and starts it.
class TestHome : public GroupContentView {
public:
    GroupManager* manager = nullptr;
    // Runs once for each TestHome the scene builder makes, so `starts` counts scene loads: a visit
    // with a download gives two.
    void OnStart() override {
        ++gJournal.starts;
        eng::Object* pool = engine().FindIncludingInactive("GROUPs_POOL");
        manager = pool->get<GroupPool>()->_CurrentManager->get<GroupManager>();
        // Set before the start, so that whatever the manager reports while starting already
        // reaches this view.
        manager->_HOME = this;
        manager->RunStartAtHome();
    }
    void ShowTheLoading(const std::string& lText) override { gJournal.loading.push_back(lText); }
    void ShowDownloadProgress(float per) override {
        // The fill alone does not say which file it belongs to; the kind is taken from the manager
        // at the moment of the call.
        gJournal.progress.push_back({manager->downloadProgress().kind, per});
    }
    void ShowTheHome() override { ++gJournal.homeShown; }
};

// Registered under a name of its own, so Visit can load this small scene in place of the real
// group home. The notice object is created because the view holds a pointer to it, and starts
// hidden.
const eng::SceneRegistration kTestHome{"LifecycleHome", [](eng::SceneBuilder& b) {
                                           eng::Object& root = b.root("TestHome");
                                           auto& home = root.add<TestHome>();
                                           home._InfoNoUpdate = &root.CreateChild("InfoNoUpdate");
                                           home._InfoNoUpdate->SetActive(false);
                                       }};

// Loopback can count requests and change its answers; LocalFolder has no server, so tests that
// need either run on Loopback alone.
enum class Backend { Loopback, LocalFolder };

// Runs the same visits against either backend. Visit clears the journal and loads the test scene,
// the Wait functions run frames until the journal or a dialog shows an outcome, and the tests then
// compare the journal, the stored preferences and the files on disk.
class LifecycleFlow : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        world.Prepare();
        data = world.data;
        versions = world.versions;
        settings = world.settings;
        server = world.server();
        app = std::make_unique<eng::HeadlessApp>();
        world.Start(*app);
        pool = world.pool;
        // The journal is global and may still hold what an earlier test in this process left.
        gJournal = {};
    }
    void TearDown() override {
        while (eng::Dialogs::IsShowing()) eng::Dialogs::PressButton(1);
        app.reset();
    }

    static eng::Preferences& Store() { return eng::Preferences::Default(); }
    std::string cloud() const { return world.cloud(); }
    std::string Local(const std::string& suffix) const { return world.Local(suffix); }
    // The same relative path names the file in the cloud folder and, with a leading slash, the
    // request on the loopback server.
    std::string Stored(const std::string& storagePath) const { return cloud() + "/" + storagePath; }
    // Ask again after a visit or a finished download: both start the scene anew, and a reference
    // taken before may belong to the manager that is gone.
    GroupManager& Manager() const { return world.Manager(); }
    // Reads of a path from the server; none when the cloud is read from its folder.
    int Requests(const std::string& path) const { return server ? server->RequestCount(path) : 0; }

    // A visit to the group home with a fresh manager, as after a pick on the home scene.
    void Visit() {
        // Cleared before the load, so the counts cover this visit together with a reload it
        // causes.
        gJournal = {};
        world.Visit(app->engine(), "LifecycleHome");
    }
    bool Settle(const std::function<bool()>& done) { return test::Settle(*app, done); }
    bool WaitDialog() {
        return Settle([] { return eng::Dialogs::IsShowing(); });
    }
    bool WaitHome(int count = 1) {
        // `count` is a total since the journal was cleared, not a number of further showings:
        // after an update accepted on a loaded home, the second showing is the one to wait for. A
        // dialog ends the wait early, and the result is then false unless the count was reached.
        return Settle([&] { return gJournal.homeShown >= count || eng::Dialogs::IsShowing(); }) &&
               gJournal.homeShown >= count;
    }
    void ExpectDialog(const std::string& title, const std::string& text,
                      const std::vector<std::string>& buttons) {
        const eng::DialogInfo* d = eng::Dialogs::Current();
        // Guards the reads below. A failed ASSERT leaves only this helper; the calling test goes
        // on.
        ASSERT_NE(d, nullptr) << "expected " << title;
        EXPECT_EQ(d->title, title);
        EXPECT_EQ(d->text, text);
        EXPECT_EQ(d->buttons, buttons);
    }
    int Shown(const std::string& text) const {
        // Counts whole texts. "DOWNLOADING Group Songs" followed by a line of kilobytes is a
        // different text, so one transfer counts once however often its byte line changes.
        return int(std::count(gJournal.loading.begin(), gJournal.loading.end(), text));
    }
    // The first visit, through the confirmation, to the loaded home.
    void FirstVisit() {
        Visit();
        ASSERT_TRUE(WaitDialog());
        ExpectDialog("DOWNLOAD CONTENT", kAllMissing, {"DOWNLOAD", "CANCEL"});
        ASSERT_TRUE(eng::Dialogs::PressButton("DOWNLOAD"));
        ASSERT_TRUE(WaitHome()) << (eng::Dialogs::Current() ? eng::Dialogs::Current()->title : "");
    }
    // Kinds are numbered as in the stored version keys and in _ContentToUpdate: 0 graphics, 1
    // songs, and anything else gives the puzzle text.
    std::string StorageOf(int kind, int version) const {
        using namespace contentpack;
        if (kind == 0) return GraphicsBundlePath(kId, version, Platform::Android);
        if (kind == 1) return SongsBundlePath(kId, version, Platform::Android);
        return PuzzleTextPath(kId, version);
    }
    // Other files than the three content files in the group's folder (leftovers).
    std::vector<std::string> StrayFiles() const {
        std::vector<std::string> out;
        // The group's folder must exist, as the iterator throws otherwise; the tests call this
        // after at least one file has arrived.
        for (auto& e : fs::directory_iterator(data + "/" + kId)) {
            const std::string name = e.path().filename().string();
            if (name != kId + "_graphics" && name != kId + "_song" && name != kId + "_MVScene.txt")
                out.push_back(name);
        }
        return out;
    }

    // GetParam() can be used here because gtest sets the parameter before it builds the fixture.
    test::GroupWorld world{{.group = kGroup,
                            .songs = kSongs,
                            .songSeconds = 2,
                            .stills = kStills,
                            .joined = false,
                            .loopback = GetParam() == Backend::Loopback}};
    std::string data;
    contentpack::GroupVersions versions;
    LoopbackServer* server = nullptr;  // with the loopback backend
    // A copy. Changing it has no effect until it is handed to eng::SetCurrentSettings.
    eng::Settings settings;
    std::unique_ptr<eng::HeadlessApp> app;
    GroupPool* pool = nullptr;
};

using LoopbackFlow = LifecycleFlow;

}  // namespace

TEST_P(LifecycleFlow, FirstVisitDownloadsTheThreeFilesInKindOrderReloadsAndLoads) {
    FirstVisit();
    const int graphics = Shown("DOWNLOADING Graphic files");
    EXPECT_EQ(graphics, 1);
    auto at = [](const std::string& t) {
        return std::find(gJournal.loading.begin(), gJournal.loading.end(), t) -
               gJournal.loading.begin();
    };
    EXPECT_LT(at("DOWNLOADING Graphic files"), at("DOWNLOADING Group Songs"));
    EXPECT_LT(at("DOWNLOADING Group Songs"), at("DOWNLOADING MV Scene Puzzles"));
    // The first start asks and downloads, the second loads the files, and the home is shown after
    // that.
    EXPECT_EQ(gJournal.starts, 2) << "the finished download reloads the scene";

    const int want[] = {versions.graphic, versions.song, versions.puzzle};
    const std::string suffix[] = {"_graphics", "_song", "_MVScene.txt"};
    // Bytes and version are checked together for each kind: the local file equals the one in the
    // cloud, and the stored number is the one it was fetched under.
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(eng::ReadBinaryFile(Local(suffix[k])),
                  eng::ReadBinaryFile(Stored(StorageOf(k, want[k]))))
            << k;
        EXPECT_EQ(Store().GetInt(kId + "_Version_Downloaded_" + std::to_string(k), 0), want[k]);
        // Each file's bar ends full.
        auto last = std::find_if(gJournal.progress.rbegin(), gJournal.progress.rend(),
                                 [&](auto& p) { return p.first == k; });
        // The search runs from the end and by kind, because reports of later files follow those of
        // this one.
        ASSERT_NE(last, gJournal.progress.rend()) << k;
        EXPECT_FLOAT_EQ(last->second, 1.0f);
    }
    EXPECT_TRUE(StrayFiles().empty());
    // This stored date is what lets a second visit on the same day skip the check.
    EXPECT_EQ(Store().GetString(kId + "_LastDateCheckedUpdateContent"),
              MyUtilities::GetStringDate(0));

    GroupManager& m = Manager();
    ASSERT_TRUE(m._LoadedAllContents);
    ASSERT_EQ(m._GR_MemAvatars.size(), m._BasicInfo->GroupMembers.size());
    EXPECT_EQ(m._GR_MemAvatars.size(), 3u);
    for (auto& a : m._GR_MemAvatars) EXPECT_NE(a, nullptr);
    EXPECT_NE(m._GR_HomeBanner, nullptr);
    // Asserted, not just expected: the lines below index into the song list and call through the
    // library pointer.
    ASSERT_EQ(m.GetAmountOfSong(), kSongs);
    ASSERT_NE(m.GetTheLIBSong(), nullptr);
    // Clips are named from m0, so with three songs the last one is m2.
    EXPECT_NE(m.GetTheLIBSong()->LoadAudioClip("m" + std::to_string(kSongs - 1)), nullptr);
    EXPECT_FALSE(m._SongList[0].empty());
    EXPECT_EQ(m.GetAmountOfPuzzleLevel(0), kStills);
    EXPECT_NE(m.GetThePuzzleLIB(0)[0].find("_MV_"), std::string::npos);
    EXPECT_TRUE(m.GetThePuzzleLIB(1).empty());
    EXPECT_FALSE(m._UpdateAvailable);

    // The debug notes of the last file check and load went to the overlay.
    const std::string& notes = GlobalUIManager::Instance()->_DBText->text;
    for (const char* line : {"Start Check file process", "FINISH loop", "Loaded banner ",
                             "Loaded song list from LIB", "Loaded puzzle txt"})
        EXPECT_NE(notes.find(line), std::string::npos) << line;
}

TEST_P(LifecycleFlow, ASecondVisitTheSameDaySkipsTheCheckAndLoadsWithoutAsking) {
    FirstVisit();
    // With the local folder Requests gives 0 both times, and the journal's missing "CHECKING
    // UPDATES" carries the test there.
    const int reads = Requests("/Brightarc/" + kId + ".json");
    Visit();
    ASSERT_TRUE(WaitHome());
    EXPECT_EQ(Shown("CHECKING UPDATES"), 0);
    EXPECT_EQ(Shown("CHECKING FILES"), 1);
    EXPECT_EQ(Requests("/Brightarc/" + kId + ".json"), reads);
    EXPECT_TRUE(Manager()._LoadedAllContents);
    EXPECT_EQ(Manager().GetAmountOfSong(), kSongs);
}

TEST_P(LifecycleFlow, ADamagedBundleIsDeletedAndAskedForAgain) {
    struct Case {
        int kind;
        std::string suffix, listed;
    };
    const Case cases[] = {{0, "_graphics", "Graphic files"}, {1, "_song", "Group Songs"}};
    // One first visit is enough for both cases, since each case ends with its bundle fetched again
    // and loaded.
    FirstVisit();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listed);
        // The stored version is left as it was, so the file's content is the one sign that
        // something is wrong.
        ASSERT_TRUE(eng::WriteFileAtomic(Local(c.suffix), "this is no zip archive"));
        Visit();
        ASSERT_TRUE(WaitDialog());
        ExpectDialog("DOWNLOAD CONTENT", "To play games you need download content: \n- " + c.listed,
                     {"DOWNLOAD", "CANCEL"});
        // Gone before any button is pressed: the damaged file is removed when it is found, not
        // when its replacement arrives.
        EXPECT_FALSE(eng::FileExists(Local(c.suffix)));
        ASSERT_TRUE(eng::Dialogs::PressButton("DOWNLOAD"));
        ASSERT_TRUE(WaitHome());
        EXPECT_TRUE(Manager()._LoadedAllContents);
        // The undamaged files must stay untouched: the broken kind is announced once and the other
        // two not at all.
        EXPECT_EQ(Shown("DOWNLOADING " + c.listed), 1);
        EXPECT_EQ(Shown(c.kind == 0 ? "DOWNLOADING Group Songs" : "DOWNLOADING Graphic files"), 0);
        EXPECT_EQ(Shown("DOWNLOADING MV Scene Puzzles"), 0);
    }
}

TEST_P(LifecycleFlow, CancellingTheFirstDownloadReturnsHome) {
    Visit();
    ASSERT_TRUE(WaitDialog());
    ASSERT_TRUE(eng::Dialogs::PressButton("CANCEL"));
    // No frame has run since the press, so the scene change is still pending and sceneName() would
    // not show it yet.
    EXPECT_EQ(app->engine().pendingSceneName(), "Home");
}

TEST_P(LifecycleFlow, LeavingDeletesTheFilesAndClearsTheJoinedFlag) {
    // Set by hand because this world starts with the group not joined; otherwise there would be no
    // flag to clear.
    Store().SetInt("IsUnlocked_Fandom_" + kId, 1);
    FirstVisit();
    Manager().LeaveThisFandom();
    ASSERT_TRUE(Settle([&] { return app->engine().sceneName() == "Home"; }));
    EXPECT_EQ(Shown("PROCESSING"), 1);
    for (const char* s : {"_graphics", "_song", "_MVScene.txt"})
        EXPECT_FALSE(eng::FileExists(Local(s)));
    // A second store opened on the same file shows what reached the disk, not what the running
    // store holds in memory.
    eng::Preferences reread;
    ASSERT_TRUE(reread.Open(data + "/prefs.db"));
    // The default is 1 on purpose: a missing key would read as 1 and fail, so 0 has to be the
    // stored value.
    EXPECT_EQ(reread.GetInt("IsUnlocked_Fandom_" + kId, 1), 0);
    EXPECT_EQ(reread.GetInt(kId + "_Version_Downloaded_1", 0), versions.song) << "versions stay";
}

// Runs each LifecycleFlow test once per backend, with the backend in the test's name.
INSTANTIATE_TEST_SUITE_P(Backends, LifecycleFlow,
                         ::testing::Values(Backend::Loopback, Backend::LocalFolder),
                         [](const auto& info) {
                             return info.param == Backend::Loopback ? "Loopback" : "LocalFolder";
                         });

// ---- what needs a server that can change its answers ----

TEST_P(LoopbackFlow, AnUpdateOfOnlyTheSongsAsksAndFetchesOnlyTheSongs) {
    FirstVisit();
    // A new songs bundle of four songs, and a database that names it.
    const int newSong = versions.song + 1;
    {
        // The temporary folder lives to the end of this block, by which time the bundle has been
        // built from it.
        TempFolder pack;
        auto old = eng::Bundle::Open(Local("_song"));
        ASSERT_NE(old, nullptr);
        // The first clip of the downloaded bundle is used for all four songs, so the new bundle
        // holds real audio without another encoder run.
        auto clip = old->LoadBytes("m0");
        ASSERT_TRUE(clip);
        std::string list;
        for (int i = 0; i < 4; ++i) {
            // Line i of the list goes with clip m<i>: the fourth line, "Song 3", belongs to
            // m3.ogg.
            list += "Song " + std::to_string(i) + "\n";
            ASSERT_TRUE(eng::WriteFileAtomic(pack / ("m" + std::to_string(i) + ".ogg"),
                                             std::string(clip->begin(), clip->end())));
        }
        ASSERT_TRUE(eng::WriteFileAtomic(pack / "SongLIB.txt", list));
        // Written under the new version's path; the old bundle stays in the cloud next to it.
        ASSERT_TRUE(contentpack::BuildBundleFromFolder(pack.path(), Stored(StorageOf(1, newSong))));
    }
    nlohmann::json tree = server->Tree();
    tree["Brightarc"][kId]["SongUpdate"] = std::to_string(newSong);  // as text this time
    server->SetTree(tree);
    // A day in the past. With today's date from the first visit, the next one would skip the check
    // and never see the new version.
    MyUtilities::UpdateSaveString(kId + "_LastDateCheckedUpdateContent", "20201225");

    Visit();
    ASSERT_TRUE(WaitHome()) << "the old content loads first";
    GroupManager& m = Manager();
    EXPECT_TRUE(m._UpdateAvailable);
    EXPECT_EQ(m._ContentToUpdate, (std::array<bool, 3>{false, true, false}));
    EXPECT_EQ(m.GetAmountOfSong(), kSongs);

    // Taken before the update, so the later comparison shows that the graphics were not requested
    // again.
    const int graphicsFetches = server->RequestCount("/" + StorageOf(0, versions.graphic));
    m.ShowConfirmDownloadDiaglo(false);  // the home's download-update button
    ExpectDialog("DOWNLOAD CONTENT",
                 "Updates found. Would you like to download them now?\n- Group Songs",
                 {"DOWNLOAD", "CANCEL"});
    ASSERT_TRUE(eng::Dialogs::PressButton("DOWNLOAD"));
    // The visit showed the home once; the second showing follows the reload after the download.
    ASSERT_TRUE(WaitHome(2));
    EXPECT_EQ(Shown("DOWNLOADING Group Songs"), 1);
    EXPECT_EQ(Shown("DOWNLOADING Graphic files"), 0);
    EXPECT_EQ(Shown("DOWNLOADING MV Scene Puzzles"), 0);
    EXPECT_EQ(server->RequestCount("/" + StorageOf(0, versions.graphic)), graphicsFetches);
    EXPECT_EQ(server->RequestCount("/" + StorageOf(1, newSong)), 1);
    EXPECT_EQ(Store().GetInt(kId + "_Version_Downloaded_1", 0), newSong);
    // Fetched anew, since the reload has replaced the manager that `m` refers to.
    EXPECT_FALSE(Manager()._UpdateAvailable);
    EXPECT_EQ(Manager().GetAmountOfSong(), 4);
    EXPECT_EQ(Manager()._SongList[3], "Song 3");
}

TEST_P(LoopbackFlow, SongsFailingAfterTheGraphicsKeepTheNewGraphicsAndLeaveNoSongsFile) {
    // The fault sits on the songs' path alone. The graphics are fetched first and arrive whole,
    // and the puzzle text is not reached.
    server->SetFault("/" + StorageOf(1, versions.song), LoopbackServer::Fault::Drop);
    Visit();
    ASSERT_TRUE(WaitDialog());
    ASSERT_TRUE(eng::Dialogs::PressButton("DOWNLOAD"));
    ASSERT_TRUE(WaitDialog());
    ExpectDialog("DOWNLOAD CONTENTS FAIL",
                 "Connection error! Please check your internet connection!",
                 {"TRY AGAIN", "CANCEL"});
    // A version is stored as its own file completes, not at the end of the whole download, so kind
    // 0 has its number while kind 1 still reads the default 0.
    EXPECT_EQ(Store().GetInt(kId + "_Version_Downloaded_0", 0), versions.graphic);
    EXPECT_EQ(Store().GetInt(kId + "_Version_Downloaded_1", 0), 0);
    EXPECT_TRUE(eng::FileExists(Local("_graphics")));
    EXPECT_FALSE(eng::FileExists(Local("_song")));
    // The index in the message is evaluated only when the check fails, and then the list has at
    // least one entry.
    EXPECT_TRUE(StrayFiles().empty()) << StrayFiles()[0];

    // TRY AGAIN starts over: the songs and the puzzle text are still missing.
    server->ClearFaults();
    // Cleared by hand because TRY AGAIN goes on without a call to Visit.
    gJournal = {};
    ASSERT_TRUE(eng::Dialogs::PressButton("TRY AGAIN"));
    ASSERT_TRUE(WaitDialog());
    ExpectDialog("DOWNLOAD CONTENT",
                 "To play games you need download content: \n- Group Songs\n- MV Scene Puzzles",
                 {"DOWNLOAD", "CANCEL"});
    ASSERT_TRUE(eng::Dialogs::PressButton("DOWNLOAD"));
    ASSERT_TRUE(WaitHome());
    EXPECT_EQ(Manager().GetAmountOfSong(), kSongs);
}

TEST_P(LoopbackFlow, DownloadProgressCountsTheBytesOfEachFile) {
    server->SetSlowPace(2048, std::chrono::milliseconds(2));
    // A fault given without a path applies to the whole server; the two calls after it take the
    // database and the probe out again.
    server->SetFault(LoopbackServer::Fault::Slow);
    // The database and the probe answer at once; only the files come slowly.
    server->SetFault("/Brightarc/" + kId + ".json", LoopbackServer::Fault::None);
    server->SetFault("/probe.txt", LoopbackServer::Fault::None);
    FirstVisit();
    std::vector<float> songs;
    for (auto& [kind, per] : gJournal.progress)
        if (kind == 1) songs.push_back(per);
    ASSERT_FALSE(songs.empty());
    // Equal neighbours are allowed, as two frames may see the same byte count; a step back is not.
    EXPECT_TRUE(std::is_sorted(songs.begin(), songs.end()));
    // Strictly between the ends: a bar that jumped from 0 to 1 would pass the order check but not
    // this one.
    EXPECT_TRUE(std::any_of(songs.begin(), songs.end(), [](float p) { return p > 0 && p < 1; }));
    // Kilobytes below a megabyte, megabytes with a decimal above.
    const std::regex mb(R"(DOWNLOADING Group Songs\n(\d+ / \d+ KB|\d+\.\d / \d+\.\d MB))");
    // regex_match needs the whole text to fit, so received and total must both be there: "12 / 80
    // KB" on the second line passes, "12 KB" does not.
    EXPECT_TRUE(std::any_of(gJournal.loading.begin(), gJournal.loading.end(),
                            [&](const std::string& t) { return std::regex_match(t, mb); }));
}

TEST_P(LoopbackFlow, AnOfflineManualCheckOffersTryAgainAndCancelKeepsTheHome) {
    FirstVisit();
    // Port 1 on the loopback address is expected to have no listener, so the probe is refused at
    // once. The database address stays good, which leaves the probe to decide that the player is
    // offline.
    settings.probe = "http://127.0.0.1:1/";
    eng::SetCurrentSettings(settings);
    // The second round comes through TRY AGAIN and must end in the same dialog as the first.
    for (int round = 0; round < 2; ++round) {
        if (round == 0) {
            Manager().CallToCheckUpdate(true);  // the info dialog's check button
        } else {
            ASSERT_TRUE(eng::Dialogs::PressButton("TRY AGAIN"));
        }
        ASSERT_TRUE(WaitDialog());
        ExpectDialog("CONNECTION ERROR", "Please check your internet connection!",
                     {"TRY AGAIN", "CANCEL"});
    }
    ASSERT_TRUE(eng::Dialogs::PressButton("CANCEL"));
    EXPECT_TRUE(app->engine().pendingSceneName().empty()) << "the graphics are loaded: stay";
    EXPECT_FALSE(eng::Dialogs::IsShowing());
}

// LoopbackFlow is the same fixture class under a second suite name, run with the server only.
// Tests defined further down take part too, because gtest expands the instantiation when it
// starts.
INSTANTIATE_TEST_SUITE_P(Server, LoopbackFlow, ::testing::Values(Backend::Loopback),
                         [](const auto&) { return std::string("Loopback"); });

TEST_P(LoopbackFlow, NewerVersionsAsNumbersOrTextMarkTheirKinds) {
    struct Case {
        int downloaded;
        nlohmann::json inDatabase;
        bool newer;
        int latest;  // as read
    };
    // An update needs a database number above the downloaded one: 20220930 over 20201225 is newer,
    // while an equal or lower number is not, though it is still kept as the latest. 99999999999
    // lies above the int limit of 2147483647 and reads as 0, as a number or as text.
    const Case cases[] = {
        {20201225, 20220930, true, 20220930},
        {20201225, "20220930", true, 20220930},
        {20220930, 20220930, false, 20220930},
        {20220930, "20220930", false, 20220930},
        {20220930, 20201225, false, 20201225},
        {20201225, " +20220930\n", true, 20220930},  // as a decimal parse of text reads it
        // Outside the int range, or not a whole number: unreadable, never an update.
        {20201225, 99999999999, false, 0},
        {20201225, "99999999999", false, 0},
        {20201225, "2022-09-30", false, 0},
        {20201225, 20220930.5, false, 0},
        {20201225, std::string(1 << 20, '7'), false, 0},
    };
    std::vector<std::string> warnings;
    // Collects the content warnings about unreadable versions. The callback writes to the local
    // `warnings`, which is why it is removed before the test ends.
    const int observer =
        eng::log::AddObserver([&](eng::LogLevel, std::string_view tag, std::string_view text) {
            if (tag == "content" && text.find("is not an integer") != std::string_view::npos)
                warnings.emplace_back(text);
        });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inDatabase.dump() + " over " + std::to_string(c.downloaded));
        nlohmann::json tree = server->Tree();
        // The three kinds get the same value, so one expected flag and one expected number fill
        // the arrays below.
        for (const char* key : {"GraphicUpdate", "SongUpdate", "PuzzleMV"})
            tree["Brightarc"][kId][key] = c.inDatabase;
        server->SetTree(tree);
        // Only the version numbers are stored, with no files behind them; the missing files are
        // what brings up the dialog in each case.
        for (int k = 0; k < 3; ++k)
            Store().SetInt(kId + "_Version_Downloaded_" + std::to_string(k), c.downloaded);
        // Each visit records a check, so the date is set back in each round to make the next visit
        // read the database again.
        MyUtilities::UpdateSaveString(kId + "_LastDateCheckedUpdateContent", "20201225");
        Visit();
        ASSERT_TRUE(WaitDialog()) << "no files yet: the download is asked for";
        EXPECT_EQ(Shown("CHECKING UPDATES"), 1);
        EXPECT_EQ(Manager()._ContentToUpdate, (std::array<bool, 3>{c.newer, c.newer, c.newer}));
        EXPECT_EQ(Manager()._UpdateAvailable, c.newer);
        EXPECT_EQ(Manager()._Content_Version_Latest,
                  (std::array<int, 3>{c.latest, c.latest, c.latest}));
        // Cancelling fetches nothing, so the next case also starts without files, and no dialog is
        // left open for it.
        ASSERT_TRUE(eng::Dialogs::PressButton("CANCEL"));
    }
    eng::log::RemoveObserver(observer);
    ASSERT_FALSE(warnings.empty());
    // A huge value is logged by its start only.
    for (const std::string& w : warnings) EXPECT_LT(w.size(), 400u) << w.substr(0, 100);
}

TEST_P(LoopbackFlow, AFailedOptionalUpdateKeepsTheWorkingFileAndItsVersion) {
    struct Case {
        const char* what;
        bool inStorage;  // else the database names a file that storage lacks
        LoopbackServer::Fault fault;
        std::string text;  // of the failure dialog, by its cause
    };
    const std::string unavailable =
        "The content is not available right now! Please try again later!";
    // Four ways for a transfer to fail, with three texts: a missing file and a server error read
    // the same to the player, while a lost connection and a wrong body have texts of their own.
    const Case cases[] = {{"missing in storage", false, LoopbackServer::Fault::None, unavailable},
                          {"dropped mid-way", true, LoopbackServer::Fault::Drop,
                           "Connection error! Please check your internet connection!"},
                          {"a server error", true, LoopbackServer::Fault::ServerError, unavailable},
                          {"an HTML page with 200", true, LoopbackServer::Fault::HtmlPage,
                           "The content arrived damaged! Please try again!"}};
    FirstVisit();
    const auto working = eng::ReadBinaryFile(Local("_song"));
    ASSERT_TRUE(working);
    int newSong = versions.song;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A version of its own for each case, from one to four above the first: the new number
        // counts as an update, has no fault left from an earlier case, and gives copy_file a
        // target that does not exist yet, without which it would throw.
        ++newSong;
        // The copy is a valid bundle, so in these cases the failure comes from the server's fault
        // and not from the file.
        if (c.inStorage) fs::copy_file(Local("_song"), Stored(StorageOf(1, newSong)));
        server->SetFault("/" + StorageOf(1, newSong), c.fault);
        nlohmann::json tree = server->Tree();
        tree["Brightarc"][kId]["SongUpdate"] = newSong;
        server->SetTree(tree);
        MyUtilities::UpdateSaveString(kId + "_LastDateCheckedUpdateContent", "20201225");

        Visit();
        ASSERT_TRUE(WaitHome());
        ASSERT_TRUE(Manager()._UpdateAvailable);
        Manager().ShowConfirmDownloadDiaglo(false);
        ASSERT_TRUE(eng::Dialogs::PressButton("DOWNLOAD"));
        ASSERT_TRUE(WaitDialog());
        ExpectDialog("DOWNLOAD CONTENTS FAIL", c.text, {"TRY AGAIN", "CANCEL"});
        ASSERT_TRUE(eng::Dialogs::PressButton("CANCEL"));
        // The visit showed the home once and CANCEL shows it again, already by the time the press
        // returns, as no frame runs in between.
        EXPECT_EQ(gJournal.homeShown, 2) << "the home with the content already loaded";
        EXPECT_EQ(eng::ReadBinaryFile(Local("_song")), working);
        // The number must stay with the file that is in use. If the failed version were stored,
        // the next check would no longer offer the update.
        EXPECT_EQ(Store().GetInt(kId + "_Version_Downloaded_1", 0), versions.song);
        EXPECT_TRUE(StrayFiles().empty());

        // The next visit plays on the working file; nothing is asked for.
        Visit();
        // Had the failed transfer harmed the songs file, a download dialog would end this wait
        // with false.
        ASSERT_TRUE(WaitHome());
        EXPECT_FALSE(eng::Dialogs::IsShowing());
        EXPECT_EQ(Manager().GetAmountOfSong(), kSongs);
    }
}

TEST_P(LoopbackFlow, AManualCheckAfterADownloadThatReadTheVersionsOnlyChecks) {
    FirstVisit();
    // The same day: no check, so a download of a lost file has to read the versions first.
    ASSERT_TRUE(eng::DeleteFile(Local("_song")));
    Visit();
    ASSERT_TRUE(WaitDialog());
    ASSERT_TRUE(eng::Dialogs::PressButton("DOWNLOAD"));
    ASSERT_TRUE(WaitHome());
    // The check belongs to the download: it needs the version numbers to know which file to fetch.
    EXPECT_EQ(Shown("CHECKING UPDATES"), 1);

    // A newer graphics file, found by the player's check: offered, not fetched behind the
    // player's back, and the scene stays.
    const int newGraphic = versions.graphic + 1;
    // The same bytes under a higher number are enough, because the check compares version numbers
    // and not content.
    fs::copy_file(Stored(StorageOf(0, versions.graphic)), Stored(StorageOf(0, newGraphic)));
    nlohmann::json tree = server->Tree();
    tree["Brightarc"][kId]["GraphicUpdate"] = newGraphic;
    server->SetTree(tree);
    // The journal is not cleared here, so the manual check is measured against these counts.
    const int starts = gJournal.starts, shown = gJournal.homeShown;
    Manager().CallToCheckUpdate(true);
    // A manual check ends by showing the home again, which makes one showing more the sign that it
    // is done.
    ASSERT_TRUE(WaitHome(shown + 1));
    EXPECT_EQ(gJournal.starts, starts) << "no reload";
    EXPECT_TRUE(Manager()._UpdateAvailable);
    EXPECT_EQ(Manager()._ContentToUpdate, (std::array<bool, 3>{true, false, false}));
    EXPECT_EQ(server->RequestCount("/" + StorageOf(0, newGraphic)), 0);
    EXPECT_EQ(Store().GetInt(kId + "_Version_Downloaded_0", 0), versions.graphic);
}

TEST_P(LoopbackFlow, OfflineFirstVisitAsksForTheFilesThenReportsTheConnectionAndCancelGoesHome) {
    // Both the probe and the database are out of reach, and the settings are in place before the
    // visit starts.
    settings.probe = "http://127.0.0.1:1/";
    settings.cloudDatabase = "http://127.0.0.1:1";
    eng::SetCurrentSettings(settings);
    Visit();
    ASSERT_TRUE(WaitDialog());
    // The failed check does not stop the visit: the missing files are asked for first, and the
    // connection is reported once a download is wanted.
    ExpectDialog("DOWNLOAD CONTENT", kAllMissing, {"DOWNLOAD", "CANCEL"});
    ASSERT_TRUE(eng::Dialogs::PressButton("DOWNLOAD"));
    ASSERT_TRUE(WaitDialog()) << "the versions are needed before any file";
    ExpectDialog("CONNECTION ERROR", "Please check your internet connection!",
                 {"TRY AGAIN", "CANCEL"});
    ASSERT_TRUE(eng::Dialogs::PressButton("CANCEL"));
    EXPECT_EQ(app->engine().pendingSceneName(), "Home") << "nothing loaded: back to the home";
}

TEST_P(LoopbackFlow, OnTheDevelopmentHostTheDownloadStartsWithoutAsking) {
    settings.developmentHost = true;
    eng::SetCurrentSettings(settings);
    Visit();
    // WaitHome would also stop at a dialog and return false, so reaching the home already shows
    // that no question was left waiting.
    ASSERT_TRUE(WaitHome());
    EXPECT_FALSE(eng::Dialogs::IsShowing());
    EXPECT_EQ(gJournal.starts, 2);
    EXPECT_TRUE(Manager()._LoadedAllContents);
}

TEST(ContentDownloadText, SmallFilesCountInKilobytes) {
    struct Case {
        int64_t received, total;
        const char* second;  // the second line, "" for none
    };
    // A total of -1 means the size is unknown, and the received amount stands alone. The total
    // picks the unit when it is known: 512 KB of 3472 KB shows as 0.5 / 3.4 MB, since 3472 / 1024
    // is about 3.39. Kilobytes are rounded to whole numbers, so 1536 bytes, or 1.5 KB, show as 2.
    // With nothing received and no total there is no second line.
    const Case cases[] = {
        {0, -1, ""},
        {1536, 2048, "\n2 / 2 KB"},
        {700 * 1024, -1, "\n700 KB"},
        {512 * 1024, 3 * 1024 * 1024 + 400 * 1024, "\n0.5 / 3.4 MB"},
        {2 * 1024 * 1024, -1, "\n2.0 MB"},
    };
    for (const Case& c : cases) {
        ContentDownloadProgress p;
        p.name = "Group Songs";
        p.received = c.received;
        p.total = c.total;
        EXPECT_EQ(p.Text(), std::string("DOWNLOADING Group Songs") + c.second) << c.received;
    }
}
