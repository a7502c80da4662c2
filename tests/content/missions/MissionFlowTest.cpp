// Daily missions driven headless on a temporary data folder and a one-group local cloud: the
// day's draw and its reload, completion through the game-over panel, the reward numbers, the
// reward view's download and saving the photo to the gallery.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "content/AGroup.h"
#include "content/GroupHomeIcons.h"
#include "content/GroupManager.h"
#include "content/GroupPool.h"
#include "content/MissionLayer.h"
#include "content/pack/CloudBuilder.h"
#include "content/pack/CloudLayout.h"
#include "core/MyUtilities.h"
#include "core/MyVari.h"
#include "core/ScreenLook.h"
#include "core/UtcMoment.h"
#include "economy/GameOver.h"
#include "platform/gfx/SpriteFactory.h"
#include "platform/headless/HeadlessApp.h"
#include "platform/net/Web.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Resources.h"
#include "platform/system/Dialogs.h"
#include "platform/system/Gallery.h"
#include "platform/system/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiBuild.h"
#include "shell/GlobalUIManager.h"
#include "support/GroupWorld.h"
#include "support/TempFolder.h"
#include "support/WorkerGate.h"

namespace fs = std::filesystem;
using namespace std::chrono;

namespace {

constexpr int kGroup = 21;  // 52 reward photos
// The preference keys read and written below end in this id, and the per-slot ones add a slot
// digit from 0 to 2, so slot 1 of this group ends in "gr0211".
const std::string kId = "gr021";
constexpr int kActionGames = 9, kArtGames = 6;

// The group home's game icons.
std::vector<eng::PictureRef> Icons(int count, int kind) {
    std::vector<eng::PictureRef> out;
    for (int n = 0; n < count; ++n) out.push_back(grouphome::GameIcon(kind, n));
    return out;
}
// The layer is given the addresses of both lists, so they stay at file level and outlive every
// scene. They are filled during static initialisation, before main runs.
std::vector<eng::PictureRef> gAction = Icons(kActionGames, 0), gArt = Icons(kArtGames, 1);
// Filled by the scene's pickAGame callback. It outlives a single test, so SetUp clears it.
std::vector<std::pair<int, int>> gPicked;

// A stand-in group home: a canvas with the mission layer and its button, bound to the icons
// (the screenshot test loads it too).
const eng::SceneRegistration kMissionHome{
    "MissionHome", [](eng::SceneBuilder& b) {
        eng::Canvas& canvas = eng::ui::MakeCanvas(b.engine, "Canvas", 0);
        eng::ui::MakePanel(canvas, "Background", eng::ui::Place::Fill(), eng::Color::RGB(0x1a0b2e));
        auto& slot = eng::ui::MakeRect(canvas, "MissionSlot",
                                       eng::ui::Place::At({1, 1}, {130, 130}, {-190, -740}));
        MissionLayer& layer = BuildMissionLayer(canvas.object(), &slot.object());
        layer._ICAction = &gAction;
        layer._ICArt = &gArt;
        // Records the choice instead of starting a game, so a test can compare the kind and order
        // it was called with.
        layer.pickAGame = [](int kind, int order) { gPicked.push_back({kind, order}); };
    }};

// A reward photo's path as the manager gives it: below the groups' folder.
std::string RewardPath(int number) {
    // The + 1 also drops the slash after the folder name, so the result can be appended to
    // "/cloud/Brightarc/" as the wrap test does.
    return contentpack::RewardPhotoPath(kId, number)
        .substr(contentpack::kFolderOfGroups.size() + 1);
}

sys_days Day(int y, unsigned m, unsigned d) {
    return sys_days{year{y} / month{m} / day{d}};
}

// Each test gets its own app, world and gallery folder, with the clock fixed at a chosen UTC day.
// The usual order is to store the day's missions and completions first and then call Visit,
// because the scene's start is what reads them.
class MissionFlow : public ::testing::Test {
protected:
    void SetUp() override {
        world.Prepare();
        data = world.data;
        gallery = world.tmp / "gallery";
        setenv("FANGAME_GALLERY_DIR", gallery.c_str(), 1);
        // The day is fixed before the app starts, so nothing in the app's start sees the real
        // date. Tests that write "20261223" as a literal rely on this day.
        SetToday(Day(2026, 12, 23));
        gPicked.clear();

        app = std::make_unique<eng::HeadlessApp>();
        world.Start(*app);
        pool = world.pool;
        // A fatal failure here ends SetUp with panel still null. GoogleTest then skips the test
        // body but still runs TearDown.
        ASSERT_TRUE(pool->PickAFandom(kId));
        // The overlay's game-over panel, hidden between games.
        panel = GlobalUIManager::Instance()->_GOverManager;
    }
    void TearDown() override {
        // Dialogs are closed while the app is alive, and the app goes before the test clock is
        // dropped, so no part of it runs on the real date.
        world.CloseDialogs();
        app.reset();
        UtcMoment::SetClockForTests(nullptr);
        unsetenv("FANGAME_GALLERY_DIR");
    }

    static eng::Preferences& Store() { return eng::Preferences::Default(); }
    static void SetToday(sys_days d) {
        // The lambda copies the day because the clock keeps it after this call returns. Time
        // stands still at 09:00 UTC until the next SetToday.
        UtcMoment::SetClockForTests([d] { return UtcMoment::TimePoint(d + hours(9)); });
    }
    // Resolved on each call through the pool's current manager, which the last test replaces with
    // another group's.
    GroupManager& Manager() const { return *pool->_CurrentManager->get<GroupManager>(); }
    // Looked up by name each time because every Visit loads the scene again. There is no null
    // check, so a Visit has to come first.
    MissionLayer& Layer() const { return *app->engine().Find("MissionLayer")->get<MissionLayer>(); }
    // A start of the group home: the layer prepares the day's missions.
    void Visit() {
        app->engine().LoadSceneNow("MissionHome");
        app->Frames(1);
    }
    std::array<std::string, 3> StoredIds() const {
        std::array<std::string, 3> out;
        // The fallback "-" tells a key that was never written from one that holds an empty string,
        // which is what a slot without a game has in the manager.
        for (int k = 0; k < 3; ++k)
            out[size_t(k)] =
                MyUtilities::GetSaveString("DM_GameIDOfMission_" + kId + std::to_string(k), "-");
        return out;
    }
    // Today's missions as given, as if drawn earlier today.
    void GivenMissions(const std::array<std::string, 3>& ids) {
        for (int k = 0; k < 3; ++k)
            MyUtilities::UpdateSaveString("DM_GameIDOfMission_" + kId + std::to_string(k),
                                          ids[size_t(k)]);
        // The stored date is the test clock's current day, which makes the next Visit reload these
        // ids instead of drawing new ones. Call this after SetToday and before Visit.
        MyUtilities::UpdateSaveString("DM_LastDateMisisonCreated_" + kId,
                                      MyUtilities::GetStringDate(0));
    }
    bool Settle(const std::function<bool()>& done) { return test::Settle(*app, done); }
    void Play(int kind, int order, int score) {
        // The panel takes the game from these two globals, so they are set before it is shown.
        // Kind 1 with order 0 matches the mission id "1_0". The set-up call before each score
        // starts a new game, so a notice left by the previous Play does not count for this one.
        MyVari::_PlayingGameType = kind;
        MyVari::_PlayingGameID = order;
        panel->CallSetUp(nullptr, "MakeANewGame");
        panel->CallToShowGameOver(score);
    }
    bool NoticeShown() const { return panel->_InformMissionAccomplished->activeSelf(); }

    // Every reward photo of the group: the numbers run round after the last.
    test::GroupWorld world{
        {.group = kGroup, .songs = 1, .songSeconds = 1, .stills = 1, .rewardPhotos = -1}};
    std::string data, gallery;
    // Declared after world and so destroyed before it, should the app still exist when the fixture
    // goes.
    std::unique_ptr<eng::HeadlessApp> app;
    GroupPool* pool = nullptr;
    GameOver* panel = nullptr;
};

}  // namespace

TEST_F(MissionFlow, DrawnOncePerUtcDayAndReloadedTheSameDay) {
    Visit();
    // A copy, not a reference, because the later visits may rewrite the manager's array.
    const auto first = Manager().myMissionGameID;
    EXPECT_EQ(Manager().todayString, "20261223");
    EXPECT_EQ(StoredIds(), first);
    EXPECT_EQ(MyUtilities::GetSaveString("DM_LastDateMisisonCreated_" + kId, ""), "20261223");
    // Equal ids would collapse in the set, so a size of 3 means three different games.
    std::set<std::string> distinct(first.begin(), first.end());
    EXPECT_EQ(distinct.size(), 3u);
    for (const std::string& id : first) {
        // The prefix test runs first, so stoi only sees what follows "0_" or "1_". With 9 Action
        // and 6 Art games, "0_8" passes and "1_6" does not.
        const bool action = id.rfind("0_", 0) == 0 && std::stoi(id.substr(2)) < kActionGames;
        const bool art = id.rfind("1_", 0) == 0 && std::stoi(id.substr(2)) < kArtGames;
        EXPECT_TRUE(action || art) << id;
    }

    // A reward viewed today stays with its slot on a later start of the same day.
    const std::string link = Manager().ARewardLinkForYou(1);
    Visit();
    EXPECT_EQ(Manager().myMissionGameID, first);
    // The link is read from the array rather than asked for, so the check itself cannot hand out a
    // photo.
    EXPECT_EQ(Manager().myRewardLinks[1], link);

    // The next UTC day draws again and clears the reward paths.
    SetToday(Day(2026, 12, 24));
    Visit();
    EXPECT_EQ(MyUtilities::GetSaveString("DM_LastDateMisisonCreated_" + kId, ""), "20261224");
    // The new ids are compared with the store and not with the first day's, since a fresh draw may
    // pick the same games by chance.
    EXPECT_EQ(StoredIds(), Manager().myMissionGameID);
    // The key has to exist with an empty value: a missing key would read "-" and fail.
    EXPECT_EQ(MyUtilities::GetSaveString("DM_RewardLinkForMission_" + kId + "1", "-"), "");
}

TEST_F(MissionFlow, CandidatesComeFromTheActionAndArtGamesOnly) {
    struct Case {
        int action, art;
        std::set<std::string> pool;  // every id the draw may pick
        size_t drawn;                // slots given a game
    };
    // Art order n is offered only while n is also below the Action count. With 1 Action and 3 Art
    // games the candidates are "0_0" and "1_0", so one of the three slots stays empty. With no
    // Action games nothing is offered, whatever the Art count.
    const Case cases[] = {
        {2, 1, {"0_0", "1_0", "0_1"}, 3},
        {1, 3, {"0_0", "1_0"}, 2},  // Art games beyond the Action count are not offered
        {0, 2, {}, 0},
    };
    for (const Case& c : cases) {
        // Without the stored date the manager draws again. Otherwise it would reload the previous
        // case's missions, since the day is the same.
        Store().DeleteKey("DM_LastDateMisisonCreated_" + kId);
        Manager().PrepareTodayMission(c.action, c.art);
        size_t drawn = 0;
        for (const std::string& id : Manager().myMissionGameID) {
            if (id.empty()) continue;
            ++drawn;
            EXPECT_TRUE(c.pool.count(id)) << id << " with " << c.action << "/" << c.art;
        }
        EXPECT_EQ(drawn, c.drawn) << c.action << "/" << c.art;
    }
}

TEST_F(MissionFlow, ArtGameMissionCompletesOnceADayWithTwoStars) {
    // Art 0 sits in slot 1, so its completion shows in myCompletion[1] and under the key ending in
    // "1".
    GivenMissions({"0_0", "1_0", "0_3"});
    Visit();
    const std::string key = "DM_LastDateCompletedMisisonID_" + kId + "1";

    Play(1, 0, 119);  // one star by the Art 0 thresholds
    EXPECT_EQ(panel->lastStars(), 1);
    EXPECT_FALSE(NoticeShown());
    EXPECT_FALSE(Manager().myCompletion[1]);
    // Reading back "none" shows that one star wrote nothing under the key, not even an empty date.
    EXPECT_EQ(MyUtilities::GetSaveString(key, "none"), "none");

    Play(1, 0, 120);  // two stars
    EXPECT_TRUE(NoticeShown());
    EXPECT_EQ(Manager().myCompletion, (std::array<bool, 3>{false, true, false}));
    EXPECT_EQ(MyUtilities::GetSaveString(key, ""), "20261223");

    Play(1, 0, 300);  // again the same day: no notice
    // Three stars are more than the two needed, so the missing notice comes from the completion
    // already stored for today and not from the score.
    EXPECT_EQ(panel->lastStars(), 3);
    EXPECT_FALSE(NoticeShown());

    Play(1, 2, 30);  // a game that is not a mission today
    EXPECT_FALSE(NoticeShown());
    Visit();  // a later start the same day keeps the completion
    EXPECT_TRUE(Manager().myCompletion[1]);

    SetToday(Day(2026, 12, 24));
    // The same Art game returns in another slot. Yesterday's win must neither mark it as done nor
    // stop it from being won again.
    GivenMissions({"1_0", "0_1", "0_2"});
    Visit();
    EXPECT_FALSE(Manager().myCompletion[0]);
    Play(1, 0, 120);
    EXPECT_TRUE(NoticeShown());
    EXPECT_TRUE(Manager().myCompletion[0]);
}

TEST_F(MissionFlow, RewardNumbersGoInOrderAndWrapAfterTheGroupsCount) {
    // The manager's counts decide where the numbers wrap and the builder's decide which photo
    // files exist. If the two tables drift apart, the game asks for photos the cloud does not
    // have.
    for (int n = 0; n < contentpack::kGroupCount; ++n)
        EXPECT_EQ(GroupManager::_AmountOfRewardFiles[size_t(n)],
                  contentpack::kRewardCounts[size_t(n)])
            << "group " << n;

    Visit();
    MyUtilities::UpdateSaveInt("DM_RewardOrder_" + kId, 50);  // the group has 52
    struct Ask {
        int slot;
        int number;
    };
    // The stored order is the last number handed out. From 50, slot 0 gets 51 and keeps it when
    // asked again, slot 1 gets 52, and slot 2 wraps to 1 because the group has 52. The last ask
    // returns slot 1's own 52 and leaves the order at 1.
    const Ask asks[] = {{0, 51}, {0, 51}, {1, 52}, {2, 1}, {1, 52}};
    for (const Ask& a : asks) {
        EXPECT_EQ(Manager().ARewardLinkForYou(a.slot), RewardPath(a.number)) << "slot " << a.slot;
    }
    EXPECT_EQ(MyUtilities::GetSaveInt("DM_RewardOrder_" + kId, 0), 1);
    // The path is where the cloud keeps that photo (below the groups' folder).
    EXPECT_TRUE(fs::exists(data + "/cloud/Brightarc/" + Manager().ARewardLinkForYou(2)));

    // The next day's first view goes on from the last number.
    SetToday(Day(2026, 12, 24));
    Visit();
    EXPECT_EQ(Manager().ARewardLinkForYou(2), RewardPath(2));
}

TEST_F(MissionFlow, MissionDialogOpensGamesAndShowsAndSavesTheRewardPhoto) {
    GivenMissions({"1_4", "0_7", "0_2"});
    MyUtilities::UpdateSaveString("DM_LastDateCompletedMisisonID_" + kId + "0", "20261223");
    Visit();
    ASSERT_TRUE(app->Tap("MissionButton"));
    app->Frames(1);
    MissionLayer& layer = Layer();
    EXPECT_TRUE(app->IsActive("MissionDialog"));
    EXPECT_FALSE(app->IsActive("MissionReward"));
    EXPECT_EQ(layer._DM_MIcon[0]->picture, layer._CompletedIcon);
    EXPECT_EQ(layer._DM_MIcon[0]->color, layer._DM_IColor[1]);
    EXPECT_EQ(layer._DM_MIcon[1]->picture, gAction[7]);
    EXPECT_EQ(layer._DM_MIcon[1]->color, layer._DM_IColor[0]);

    ASSERT_TRUE(app->Tap("Mission_1"));
    EXPECT_EQ(gPicked, (std::vector<std::pair<int, int>>{{0, 7}}));

    ASSERT_TRUE(app->Tap("Mission_0"));
    app->Frames(1);
    EXPECT_TRUE(app->IsActive("MissionReward"));
    EXPECT_FALSE(app->IsActive("MissionDialog"));
    ASSERT_TRUE(Settle([&] { return !layer.rewardLoading(); }));
    EXPECT_FALSE(app->IsActive("RewardLoading"));
    ASSERT_NE(layer._DM_ViewingReward, nullptr);
    EXPECT_EQ(layer._DM_RPhoto->picture, layer._DM_ViewingReward);
    // The height stays; the width follows the 3 : 4 photo.
    const eng::Vec2 size = layer._DM_RPhoto->object().get<eng::RectTransform>()->size();
    EXPECT_FLOAT_EQ(size.x, size.y * 3 / 4);

    // The photo is encoded and written on a worker: meanwhile the button says so and takes no
    // second save.
    eng::TextLabel* saveLabel = look::LabelOf(*layer._DM_SaveButton);
    ASSERT_NE(saveLabel, nullptr);
    const std::string file =
        eng::GalleryFolder() + "/" +
        eng::SanitiseGalleryFileName(Manager()._BasicInfo->FandomName + " Reward");
    {
        test::WorkerGate gate(app->engine());
        ASSERT_TRUE(app->Tap("SaveRewardButton"));
        app->Frames(2);
        EXPECT_TRUE(layer.savingReward());
        EXPECT_EQ(saveLabel->text, "SAVING...");
        EXPECT_FALSE(layer._DM_SaveButton->interactable);
        layer.ClickSaveReward();
        EXPECT_EQ(gate.waiting(), 1u) << "one save at a time";
        EXPECT_FALSE(eng::Dialogs::IsShowing());
        EXPECT_FALSE(fs::exists(file));
    }
    app->Frames(1);
    ASSERT_TRUE(eng::Dialogs::IsShowing());
    EXPECT_EQ(eng::Dialogs::Current()->title, "Successful");
    EXPECT_EQ(eng::Dialogs::Current()->text, "Saved in your gallery");
    EXPECT_TRUE(fs::is_regular_file(file)) << file;
    EXPECT_EQ(saveLabel->text, "SAVE TO GALLERY");
    EXPECT_TRUE(layer._DM_SaveButton->interactable);
    eng::Dialogs::PressButton(0);

    // A folder that cannot be made: the worker's failure gets the error dialog.
    setenv("FANGAME_GALLERY_DIR", (file + "/inside").c_str(), 1);
    ASSERT_TRUE(app->Tap("SaveRewardButton"));
    app->Frames(1);
    ASSERT_TRUE(eng::Dialogs::IsShowing());
    EXPECT_EQ(eng::Dialogs::Current()->title, "Error");
    EXPECT_EQ(eng::Dialogs::Current()->text, "Got error when saving photo. Please try again");
    EXPECT_EQ(saveLabel->text, "SAVE TO GALLERY");
    eng::Dialogs::PressButton(0);

    // Leaving the scene while a save waits: it is dropped, nothing is written or shown.
    setenv("FANGAME_GALLERY_DIR", gallery.c_str(), 1);
    fs::remove(file);
    {
        test::WorkerGate gate(app->engine());
        ASSERT_TRUE(app->Tap("SaveRewardButton"));
        Visit();
    }
    app->Frames(2);
    EXPECT_FALSE(eng::Dialogs::IsShowing());
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(app->engine().service<eng::Workers>().outstanding(), 0u);
}

TEST_F(MissionFlow, AMissingRewardPhotoSaysSoWithTryAgainAndSavingReportsTheError) {
    GivenMissions({"1_4", "0_7", "0_2"});
    MyUtilities::UpdateSaveString("DM_LastDateCompletedMisisonID_" + kId + "2", "20261223");
    Visit();
    // With no reward order stored yet, the first photo handed out is number 1.
    const std::string stored = data + "/cloud/" + contentpack::RewardPhotoPath(kId, 1);
    const std::string aside = world.tmp / "aside.jpg";
    // Moved aside rather than deleted, so the same file can come back for the retry further down.
    fs::rename(stored, aside);
    Layer().ShowTheMissionDialog();
    Layer().ClickBTNMission(2);
    ASSERT_TRUE(Settle([&] { return !Layer().rewardLoading(); }));
    EXPECT_EQ(Layer().rewardState(), MissionLayer::RewardState::Failed);
    EXPECT_EQ(Layer()._DM_RewardStatus->text, "THE PHOTO DID NOT LOAD");
    EXPECT_FALSE(app->IsActive("Spinner")) << "no spinner left turning for ever";
    EXPECT_TRUE(app->IsActive("RetryRewardButton"));
    // No picture is held after the failure, which is the state the save below has to report as an
    // error.
    EXPECT_EQ(Layer()._DM_ViewingReward, nullptr);
    // The slot keeps the photo it was given, so TRY AGAIN asks for the same one.
    EXPECT_EQ(MyUtilities::GetSaveString("DM_RewardLinkForMission_" + kId + "2", ""),
              RewardPath(1));

    Layer().ClickSaveReward();
    ASSERT_TRUE(eng::Dialogs::IsShowing());
    EXPECT_EQ(eng::Dialogs::Current()->title, "Error");
    EXPECT_EQ(eng::Dialogs::Current()->text, "Got error when saving photo. Please try again");
    eng::Dialogs::PressButton(0);

    // The file must be back before the tap, because the retry asks for the same path.
    fs::rename(aside, stored);
    ASSERT_TRUE(app->Tap("RetryRewardButton"));
    ASSERT_TRUE(Settle([&] { return !Layer().rewardLoading(); }));
    ASSERT_NE(Layer()._DM_ViewingReward, nullptr);
    EXPECT_FALSE(app->IsActive("RewardLoading"));
}

TEST_F(MissionFlow, AViewedRewardPhotoOpensAgainWithoutTheCloud) {
    GivenMissions({"1_4", "0_7", "0_2"});
    MyUtilities::UpdateSaveString("DM_LastDateCompletedMisisonID_" + kId + "0", "20261223");
    Visit();
    Layer().ClickBTNMission(0);
    ASSERT_TRUE(Settle([&] { return !Layer().rewardLoading(); }));
    ASSERT_NE(Layer()._DM_ViewingReward, nullptr);
    // Kept as a plain number, since the picture belongs to a layer that the next Visit replaces.
    const int w = Layer()._DM_ViewingReward->width();

    // With the whole cloud folder gone, the second view can succeed only from a copy kept
    // elsewhere by the first one.
    fs::remove_all(data + "/cloud");  // offline, or the storage gone
    Layer().ClickCloseReward();
    Visit();  // a later start of the group home the same day
    Layer().ClickBTNMission(0);
    ASSERT_TRUE(Settle([&] { return !Layer().rewardLoading(); }));
    ASSERT_NE(Layer()._DM_ViewingReward, nullptr);
    EXPECT_EQ(Layer()._DM_ViewingReward->width(), w);
    EXPECT_FALSE(app->IsActive("RewardLoading"));
}

TEST_F(MissionFlow, AGroupWithoutRewardPhotosSaysSoInsteadOfLoading) {
    const std::string id = "gr005";  // its count is 0
    MyVari::_ActivatingFandom = id;
    // Both the active id and the pool's manager are switched, and from here on Manager() returns
    // this group's. Its files are not in the one-group cloud, which does not matter as no photo is
    // requested.
    pool->_CurrentManager = pool->GetTheManagerByID(id)->ref();
    Visit();
    MyUtilities::UpdateSaveString("DM_LastDateCompletedMisisonID_" + id + "1", "20261223");
    // The first visit draws the day's missions, and this one reloads them with slot 1 already won.
    Visit();
    ASSERT_TRUE(Manager().myCompletion[1]);
    ASSERT_TRUE(app->Tap("MissionButton"));
    ASSERT_TRUE(app->Tap("Mission_1"));
    ASSERT_TRUE(Settle([&] { return !Layer().rewardLoading(); }));
    EXPECT_EQ(Layer().rewardState(), MissionLayer::RewardState::NoPhoto);
    EXPECT_EQ(Layer()._DM_RewardStatus->text, "NO PHOTO FOR THIS FANDOM YET");
    EXPECT_FALSE(app->IsActive("Spinner"));
    // A retry could not help when the group has no photos, so the button is absent here, unlike
    // after a failed download.
    EXPECT_FALSE(app->IsActive("RetryRewardButton"));
    EXPECT_EQ(MyUtilities::GetSaveString("DM_RewardLinkForMission_" + id + "1", ""), "")
        << "no photo is handed out";
}
