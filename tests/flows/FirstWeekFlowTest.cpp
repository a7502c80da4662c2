// The whole game played headless from a first start, as a fan plays it: the policy, the fandom
// list and the entrance quiz, the group home's first download, the music quiz with its game-over
// panel and replay, the day's missions and a reward photo, then a second start of the program on
// the same data folder.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "content/GroupHome.h"
#include "content/GroupInfo.h"
#include "content/GroupManager.h"
#include "content/GroupPool.h"
#include "content/MissionLayer.h"
#include "content/pack/CloudBuilder.h"
#include "core/MyUtilities.h"
#include "core/MyVari.h"
#include "core/QuizOptions.h"
#include "core/UtcMoment.h"
#include "economy/GameOver.h"
#include "games/action/lane/GameLane_Control.h"
#include "games/music/quiz/GameMusicQuiz.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/headless/HeadlessApp.h"
#include "platform/net/Web.h"
#include "platform/scene/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Resources.h"
#include "platform/system/Dialogs.h"
#include "platform/system/Gallery.h"
#include "platform/system/Settings.h"
#include "platform/system/Startup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/TextLabel.h"
#include "shell/GlobalUIManager.h"
#include "shell/HomeControl.h"
#include "support/GroupWorld.h"
#include "support/Legibility.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using namespace std::chrono;

namespace {

constexpr int kGroup = 4;  // near the top of the fandom list, no app of its own
const std::string kId = "gr004";
constexpr int kSongs = 10;  // what the music quiz asks of a group
constexpr uint32_t kSeed = 20261223;
const char* const kContainers[] = {"Loading",      "MainMenu", "AllFandoms",
                                   "PolicyDialog", "Quiz",     "BirthdayDialog"};
const std::string kAllMissing =
    "To play games you need download content: \n- Graphic files\n- Group Songs\n- MV Scene "
    "Puzzles";

class FirstWeekFlow : public ::testing::Test {
protected:
    void SetUp() override {
        eng::SetResourceFolder(FAN_RESOURCE_DIR);
        data = tmp / "data";
        gallery = tmp / "gallery";
        ASSERT_EQ(setenv("FANGAME_GALLERY_DIR", gallery.c_str(), 1), 0);
        // The game's own cloud in <data>/cloud, made here for the one group instead of all.
        fs::create_directories(data);
        fs::copy(test::BuiltCloud({.group = kGroup,
                                   .songs = kSongs,
                                   .songSeconds = 3,
                                   .stills = 3,
                                   .rewardPhotos = -1}),
                 data + "/cloud", fs::copy_options::recursive);
        // A fixed UTC day: both starts fall on it.
        UtcMoment::SetClockForTests([this] { return UtcMoment::TimePoint(today + hours(9)); });
        auto read = contentpack::LoadCatalogueRecord("", kGroup);
        ASSERT_TRUE(read);
        record = *read;
    }
    void TearDown() override {
        Stop();
        UtcMoment::SetClockForTests({});
        unsetenv("FANGAME_GALLERY_DIR");
        eng::SetCurrentSettings(eng::Settings::Defaults(tmp.path()));
    }

    // A process start as main() makes it: storage on the data folder, then scene 0.
    void Launch(const std::function<void(eng::Preferences&)>& beforeStart = {}) {
        MyVari::_CreatedGlobalObjects = false;
        MyVari::_FANDOM_JoinedAmount = 0;
        MyVari::_ActivatingFandom.clear();
        MyVari::_TIME_TodayFullString.clear();
        MyVari::_TIME_TodayFullInt = 0;
        eng::StartupPaths paths;
        paths.dataDir = data;
        ASSERT_TRUE(eng::StartStorage(paths));
        if (beforeStart) beforeStart(eng::Preferences::Default());
        app = std::make_unique<eng::HeadlessApp>();
        app->engine().random().Seed(kSeed);
        ASSERT_TRUE(app->Start(0));
        app->Frames(1);
    }
    // The end of a process: every object destroyed, then the last save, as main() does.
    void Stop() {
        while (eng::Dialogs::IsShowing())
            if (!eng::Dialogs::PressButton(1) && !eng::Dialogs::PressButton(0)) break;
        app.reset();
        eng::Preferences& store = eng::Preferences::Default();
        if (store.isOpen()) {
            store.Save();
            store.Close();
        }
        eng::log::SetFile("");
    }

    eng::Engine& E() const { return app->engine(); }
    bool Settle(const std::function<bool()>& done, double realSeconds = test::kSettleSeconds) {
        return test::Settle(*app, done, realSeconds);
    }

    HomeControl* Home() const {
        eng::Object* o = app->Find("HomeControl");
        return o ? o->get<HomeControl>() : nullptr;
    }
    bool WaitHomeReady() {
        return Settle([&] { return E().sceneName() == "Home" && Home() && Home()->ready(); });
    }
    void ExpectOnly(const std::string& shown) {
        for (const char* c : kContainers)
            EXPECT_EQ(app->IsActive(c), shown == c) << c << " while expecting " << shown;
    }
    GroupHome* Group() const {
        eng::Object* o = E().sceneName() == "Group" ? app->Find("GroupHome") : nullptr;
        return o ? o->get<GroupHome>() : nullptr;
    }
    bool GroupShown() const {
        GroupHome* h = Group();
        return h && h->_HomeContent && h->_HomeContent->activeInHierarchy() &&
               !h->_LoadingDialog->activeSelf() && !h->songLoading();
    }
    GroupManager& Manager() const {
        return *app->Find("GROUPs_POOL")->get<GroupPool>()->_CurrentManager->get<GroupManager>();
    }
    GlobalUIManager& Overlay() const { return *GlobalUIManager::Instance(); }
    GameOver& Panel() const { return *Overlay()._GOverManager; }

    std::string DialogText() const {
        const eng::DialogInfo* d = eng::Dialogs::Current();
        return d ? d->title + ": " + d->text : "no dialog";
    }

    // Drags the game list up like a finger, slowly, until the entry sits in the list's middle.
    void ScrollTo(const std::string& entry) {
        const eng::Vec2 list = *app->CentreOf("GameList");
        auto* scroll = app->Find("GameList")->get<eng::ScrollList>();
        for (int drag = 0; drag < 10; ++drag) {
            auto at = app->CentreOf(entry);
            ASSERT_TRUE(at) << entry;
            const float need = list.y - at->y;
            if (std::abs(need) < 150) break;
            const float by = std::clamp(need, -400.0f, 400.0f);
            app->Drag(list - eng::Vec2{0, by / 2}, list + eng::Vec2{0, by / 2}, 60);
            ASSERT_TRUE(app->RunUntil([&] { return scroll->velocity().Length() < 1; }, 5));
        }
        const float off = app->CentreOf(entry)->y - list.y;
        ASSERT_LT(std::abs(off), 150) << entry << " not scrolled into view";
    }

    // From the loaded group home: the quiz entry, then its start screen.
    GameMusicQuiz* OpenQuiz() {
        ScrollTo("GameItem_Art_0");
        if (!app->Tap("GameItem_Art_0")) return nullptr;
        if (eng::Dialogs::IsShowing()) {
            ADD_FAILURE() << DialogText();
            return nullptr;
        }
        GameMusicQuiz* quiz = nullptr;
        const bool ok = Settle([&] {
            eng::Object* c = E().sceneName() == "Game_Art_0" ? app->Find("Control") : nullptr;
            quiz = c ? c->get<GameMusicQuiz>() : nullptr;
            return quiz && quiz->ready();
        });
        if (!ok)
            ADD_FAILURE() << "scene " << E().sceneName() << ", pending '" << E().pendingSceneName()
                          << "'";
        return ok ? quiz : nullptr;
    }
    // Picks the right option (or the next one) as soon as the question is open.
    void Answer(GameMusicQuiz& quiz, bool right) {
        const QuizOptions& options = *quiz._OptionsManager;
        const int pick = right ? options.correctPick : (options.correctPick + 1) % 4;
        const size_t asked = quiz._LOG_SongName.size();
        ASSERT_TRUE(app->Tap("QuizOption" + std::to_string(pick)));
        if (right) {
            ASSERT_TRUE(app->RunUntil([&] { return quiz._LOG_SongName.size() > asked; }, 2))
                << "no next question after a right answer";
        }
    }
    void ShowGameOver() {
        ASSERT_TRUE(app->RunUntil([&] { return app->IsActive("ShowGameOverButton"); }, 60))
            << "the result rows never finished";
        app->Seconds(0.5f);  // the rows' fades end
        ExpectLegible("the music quiz's results");
        ASSERT_TRUE(app->Tap("ShowGameOverButton"));
        ASSERT_TRUE(Overlay()._GameOverOBJ->activeInHierarchy());
    }

    // Three quick right answers (two stars), then the time runs out; ends on the game-over panel.
    void PlayForTwoStars(GameMusicQuiz& quiz, int& score) {
        ASSERT_TRUE(app->Tap("StartButton"));
        ASSERT_TRUE(quiz._ImPlaying);
        for (int q = 0; q < 3; ++q) {
            // The question plays one of the group's own songs, and offers its name.
            EXPECT_EQ(quiz._OptionsManager->correctAnswer(),
                      Manager()._SongList[size_t(quiz.currentSong())]);
            ASSERT_TRUE(quiz.mPlayers->clip());
            EXPECT_TRUE(quiz.mPlayers->IsPlaying());
            Answer(quiz, true);
        }
        score = quiz._SCORE;
        ASSERT_GE(score, 120) << "three quick answers make two stars";
        ASSERT_LT(score, 300);
        ASSERT_TRUE(app->RunUntil([&] { return !quiz._ImPlaying; }, 31))
            << "the time never ran out";
        EXPECT_EQ(quiz._LOG_Correction.size(), 3u) << "the open question gets no row";
        ShowGameOver();
    }
    // From the main menu: the joined group's home, loaded without any question.
    void VisitJoinedGroup() {
        ASSERT_TRUE(app->Tap("JOINED ITEM " + std::to_string(kGroup)));
        ASSERT_TRUE(Settle([&] { return GroupShown() || eng::Dialogs::IsShowing(); }));
        ASSERT_TRUE(GroupShown()) << DialogText();
    }

    // The lane game from the loaded group home, steered like a careful player: an avatar
    // whose lane has an obstacle close ahead switches lanes. Once two stars are won the
    // player lets go and the run ends on the game-over panel.
    void PlayLaneForTwoStars() {
        ScrollTo("GameItem_Action_7");
        ASSERT_TRUE(app->Tap("GameItem_Action_7"));
        GameLane_Control* game = nullptr;
        ASSERT_TRUE(Settle([&] {
            eng::Object* c = E().sceneName() == "Game_Action_7" ? app->Find("Control") : nullptr;
            game = c ? c->get<GameLane_Control>() : nullptr;
            return game && app->IsActive("StartButton") && !app->IsActive("Loading");
        })) << "the lane game did not open";
        ASSERT_TRUE(app->Tap("StartButton"));
        app->Frames(1);
        ASSERT_TRUE(game->_ImPlaying);
        constexpr int kTwoStars = 20;
        for (int frame = 0; frame < 60 * 60 && game->_ImPlaying && game->_SCORE < kTwoStars;
             ++frame) {
            bool tapped = false;
            for (int r = 0; r < 2 && !tapped; ++r) {
                if (game->_CHA_ChanginLane[size_t(r)]) continue;
                const eng::Vec3 me = game->_CHA_Trans[size_t(r)]->localPosition;
                for (eng::Object* o : game->_POOL_OBs[size_t(r)]) {
                    const float ahead = o->localPosition.y - me.y;
                    if (ahead > -0.3f && ahead < 2.0f &&
                        std::abs(o->localPosition.x - me.x) < 0.6f) {
                        app->Tap(eng::Vec2{r == 0 ? 200.0f : 880.0f, 700});
                        tapped = true;
                        break;
                    }
                }
            }
            if (!tapped) app->Frames(1);
        }
        ASSERT_GE(game->_SCORE, kTwoStars) << "the steering lost the run early";
        ASSERT_TRUE(app->RunUntil([&] { return !game->_ImPlaying; }, 30)) << "the run never ended";
        ASSERT_TRUE(app->RunUntil([&] { return Overlay()._GameOverOBJ->activeInHierarchy(); }, 3));
        EXPECT_EQ(Panel()._TXTScore->text, "SCORE: " + std::to_string(game->_SCORE));
        EXPECT_GE(Panel().lastStars(), 2);
        EXPECT_TRUE(Panel()._InformMissionAccomplished->activeSelf());
        ASSERT_TRUE(app->Tap("Replay"));
        ASSERT_TRUE(app->RunUntil([&] { return app->IsActive("Back Button"); }, 2));
        ASSERT_TRUE(app->Tap("Back Button"));
        ASSERT_TRUE(Settle([&] { return GroupShown() || eng::Dialogs::IsShowing(); }));
        ASSERT_TRUE(GroupShown()) << DialogText();
    }

    // From the open mission list: a completed slot's reward photo, loaded and saved.
    void SaveReward(int slot) {
        MissionLayer& layer = *app->Find("MissionLayer")->get<MissionLayer>();
        ASSERT_TRUE(app->Tap("Mission_" + std::to_string(slot)));
        app->Frames(1);
        EXPECT_TRUE(app->IsActive("MissionReward"));
        ASSERT_TRUE(Settle([&] { return !layer.rewardLoading(); }));
        ASSERT_NE(layer._DM_ViewingReward, nullptr) << "the reward photo did not load";
        EXPECT_FALSE(app->IsActive("RewardLoading"));
        ASSERT_TRUE(app->Tap("SaveRewardButton"));
        app->Frames(1);  // written on a worker, handed over in the next frame
        ASSERT_TRUE(eng::Dialogs::IsShowing());
        EXPECT_EQ(DialogText(), "Successful: Saved in your gallery");
        eng::Dialogs::PressButton(0);
        const std::string file = eng::GalleryFolder() + "/" +
                                 eng::SanitiseGalleryFileName(record.FandomName + " Reward");
        auto bytes = eng::ReadBinaryFile(file);
        ASSERT_TRUE(bytes && bytes->size() > 2) << file;
        EXPECT_EQ(uint8_t((*bytes)[0]), 0xFF);
        EXPECT_EQ(uint8_t((*bytes)[1]), 0xD8) << "a JPEG";
    }

    // Every screen the fan meets is legible on a small phone.
    void ExpectLegible(const std::string& screen) {
        EXPECT_EQ(test::TextsUnder12Px(E()), std::vector<std::string>{}) << screen;
    }

    sys_days today = sys_days{year{2026} / 12 / 23};
    TempFolder tmp;
    std::string data, gallery;
    GroupInfo record;
    std::unique_ptr<eng::HeadlessApp> app;
};

TEST_F(FirstWeekFlow, FromFirstStartToAReturningPlayer) {
    // ---- first start: the policy alone ----
    Launch();
    app->Frames(2);
    ExpectOnly("PolicyDialog");
    ExpectLegible("the policy");
    EXPECT_FALSE(eng::Dialogs::IsShowing());
    EXPECT_EQ(app->Find("GROUPs_POOL"), nullptr) << "nothing is made before the policy";
    ASSERT_TRUE(app->Tap("AcceptPolicyButton"));
    ASSERT_TRUE(WaitHomeReady()) << "the fandom list never came";
    ExpectOnly("AllFandoms");
    EXPECT_EQ(app->Text("FANDOM ITEM " + std::to_string(kGroup)), record.FandomName);
    ExpectLegible("the fandom list");
    // The fandoms with an app of their own say so before their quiz.
    for (int n = 0; n < GroupPool::kGroups; ++n) {
        const std::string id = "gr0" + std::string(n < 10 ? "0" : "") + std::to_string(n);
        const bool own = std::any_of(eng::CurrentSettings().exclusiveApps.begin(),
                                     eng::CurrentSettings().exclusiveApps.end(),
                                     [&](const eng::ExclusiveApp& a) { return a.groupId == id; });
        const eng::Object* item = app->Find("FANDOM ITEM " + std::to_string(n));
        ASSERT_NE(item, nullptr) << id;
        const eng::Object* mark = item->FindDeep("OwnAppMark");
        EXPECT_EQ(mark && mark->activeSelf(), own) << id;
    }

    // ---- the entrance quiz, answered from the catalogue record ----
    ASSERT_TRUE(app->Tap("FANDOM ITEM " + std::to_string(kGroup)));
    app->Frames(2);
    ASSERT_TRUE(app->IsActive("Quiz"));
    ASSERT_EQ(record.EntranceQuiz.size(), 5u);
    for (size_t q = 0; q < 5; ++q) {
        SCOPED_TRACE("entrance question " + std::to_string(q + 1));
        ASSERT_EQ(app->Text("QuizQuestion"), record.EntranceQuiz[q].theQuestion);
        if (q == 0) ExpectLegible("the entrance quiz");
        const std::string& right = record.EntranceQuiz[q].answerOptions.front();
        int pick = -1;
        for (int o = 0; o < 4; ++o)
            if (app->Text("OptionText" + std::to_string(o)) == right) pick = o;
        ASSERT_GE(pick, 0) << "the right answer is not among the options: " << right;
        ASSERT_TRUE(app->Tap("Option" + std::to_string(pick)));
        app->Seconds(0.35f);
    }
    ASSERT_TRUE(WaitHomeReady()) << "joining did not lead back to the main menu";
    ExpectOnly("MainMenu");
    ASSERT_TRUE(app->IsActive("JOINED ITEM " + std::to_string(kGroup)));
    EXPECT_EQ(app->Find("JOINED ITEM " + std::to_string(kGroup + 1)), nullptr);
    app->Frames(1);
    ExpectLegible("the main menu");
    ASSERT_TRUE(app->Tap("SettingsButton"));
    ExpectLegible("the settings");
    app->Back();

    // ---- the group home: the confirmed download of the three files, then the home ----
    ASSERT_TRUE(app->Tap("JOINED ITEM " + std::to_string(kGroup)));
    ASSERT_TRUE(Settle([&] { return eng::Dialogs::IsShowing() || GroupShown(); }));
    ASSERT_EQ(E().sceneName(), "Group");
    ASSERT_TRUE(eng::Dialogs::IsShowing()) << "a first visit must ask to download";
    EXPECT_EQ(eng::Dialogs::Current()->title, "DOWNLOAD CONTENT");
    EXPECT_EQ(eng::Dialogs::Current()->text, kAllMissing);
    EXPECT_FALSE(GroupShown());
    ASSERT_TRUE(eng::Dialogs::PressButton("DOWNLOAD"));
    std::vector<float> fills;
    ASSERT_TRUE(Settle([&] {
        if (GroupHome* h = Group(); h && h->_DLProgressBar->activeInHierarchy())
            fills.push_back(h->_DLProgress->fillAmount);
        return GroupShown() || eng::Dialogs::IsShowing();
    }));
    ASSERT_TRUE(GroupShown()) << DialogText();
    ASSERT_FALSE(fills.empty()) << "no download progress was shown";
    EXPECT_LT(fills.front(), 1.0f);
    EXPECT_FLOAT_EQ(fills.back(), 1.0f);
    for (const char* f : {"_graphics", "_song", "_MVScene.txt"})
        EXPECT_TRUE(fs::is_regular_file(data + "/" + kId + "/" + kId + f)) << f;
    GroupHome& home = *Group();
    ASSERT_NE(Manager()._GR_HomeBanner, nullptr);
    EXPECT_EQ(home._GRGraphicBanner->picture, Manager()._GR_HomeBanner);
    EXPECT_EQ(app->Text("GroupName"), record.GroupName);
    ExpectLegible("the group home");
    EXPECT_EQ(Manager().GetAmountOfSong(), kSongs);
    EXPECT_EQ(home._GItems_Action.size(), 9u);
    EXPECT_EQ(home._GItems_Music.size(), 6u);
    // One of the group's songs plays, and the row names it.
    ASSERT_NE(home.aPLAYER, nullptr);
    EXPECT_TRUE(home.aPLAYER->IsPlaying());
    const auto& songs = Manager()._SongList;
    EXPECT_NE(std::find(songs.begin(), songs.end(), *app->Text("NowPlayingSong")), songs.end());
    const auto missions = Manager().myMissionGameID;

    // ---- the music quiz: right answers, then the time runs out ----
    GameMusicQuiz* quiz = OpenQuiz();
    ASSERT_NE(quiz, nullptr) << "the quiz did not open from the game list";
    int score = 0;
    PlayForTwoStars(*quiz, score);
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(Panel()._TXTScore->text, "SCORE: " + std::to_string(score));
    EXPECT_EQ(Panel().lastStars(), 2);
    for (size_t s = 0; s < 3; ++s) EXPECT_EQ(Panel()._Stars[s]->activeSelf(), s < 2) << s;
    EXPECT_EQ(Panel()._TXTBest->text, "new best score");
    ExpectLegible("the game-over panel");
    const auto quizMission = std::find(missions.begin(), missions.end(), "1_0");
    EXPECT_EQ(Panel()._InformMissionAccomplished->activeSelf(), quizMission != missions.end());

    // Replay: a fresh round at once; then the header's back button to the loaded home.
    ASSERT_TRUE(app->Tap("Replay"));
    EXPECT_FALSE(Overlay()._GameOverOBJ->activeInHierarchy());
    EXPECT_TRUE(app->IsActive("PlayUI"));
    EXPECT_EQ(quiz->_SCORE, 0);
    EXPECT_TRUE(quiz->_LOG_Correction.empty());
    ASSERT_TRUE(app->Tap("Back Button"));
    ASSERT_TRUE(Settle([&] { return GroupShown() || eng::Dialogs::IsShowing(); }));
    ASSERT_TRUE(GroupShown()) << DialogText();
    EXPECT_TRUE(Manager()._LoadedAllContents);

    // ---- today's missions ----
    ASSERT_TRUE(app->Tap("MissionButton"));
    ASSERT_TRUE(app->IsActive("MissionDialog"));
    app->Frames(1);
    ExpectLegible("the missions");
    MissionLayer& layer = *app->Find("MissionLayer")->get<MissionLayer>();
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE("mission " + std::to_string(k) + " " + missions[size_t(k)]);
        EXPECT_TRUE(app->IsActive("Mission_" + std::to_string(k)));
        EXPECT_FALSE(missions[size_t(k)].empty());
        const bool done = missions[size_t(k)] == "1_0";
        EXPECT_EQ(layer._DM_MStatus[size_t(k)]->text,
                  done ? std::string("DONE! Tap to see your photo")
                       : std::string("Win 2 stars in this ") +
                             (missions[size_t(k)][0] == '1' ? "music" : "action") + " game");
    }
    const auto laneMission = std::find(missions.begin(), missions.end(), "0_7");
    if (quizMission != missions.end()) {
        SaveReward(int(quizMission - missions.begin()));
    } else if (laneMission != missions.end()) {
        // The other game of this build that a mission can name: won, then its photo.
        app->Back();
        EXPECT_FALSE(app->IsActive("MissionDialog"));
        PlayLaneForTwoStars();
        ASSERT_FALSE(HasFailure());
        ASSERT_TRUE(app->Tap("MissionButton"));
        SaveReward(int(laneMission - missions.begin()));
    } else {
        std::cout << "[ flow     ] today's missions (" << missions[0] << " " << missions[1] << " "
                  << missions[2] << ") name no game of this build: no reward photo today\n";
    }

    // ---- leave: the back key closes the missions, the next one leads home ----
    app->Back();
    EXPECT_FALSE(app->IsActive("DailyMissions"));
    app->Back();
    ASSERT_TRUE(WaitHomeReady());
    ExpectOnly("MainMenu");
    Stop();

    // What the first start left in the store file.
    {
        eng::Preferences stored;
        ASSERT_TRUE(stored.Open(data + "/prefs.db"));
        EXPECT_EQ(stored.GetInt("PolicyAccept", 0), 1);
        EXPECT_EQ(stored.GetInt("IsUnlocked_Fandom_" + kId, 0), 1);
        EXPECT_EQ(stored.GetInt("IHaventUnlockAny", 1), 0);
        EXPECT_EQ(stored.GetInt("LEADERBOARD_1_0", 0), score);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(stored.GetString("DM_GameIDOfMission_" + kId + std::to_string(k)),
                      missions[size_t(k)]);
    }

    // ---- second start on the same data folder ----
    Launch();
    ASSERT_TRUE(WaitHomeReady()) << "the second start did not reach the main menu";
    ExpectOnly("MainMenu");
    EXPECT_NE(app->Find("GROUPs_POOL"), nullptr);
    ASSERT_TRUE(app->IsActive("JOINED ITEM " + std::to_string(kGroup)));
    VisitJoinedGroup();  // the same day asks nothing
    EXPECT_EQ(Manager().myMissionGameID, missions) << "the same day keeps its missions";
    if (quizMission != missions.end()) {
        EXPECT_TRUE(Manager().myCompletion[size_t(quizMission - missions.begin())]);
    }

    // The best score is still there: a round lost at once shows it.
    quiz = OpenQuiz();
    ASSERT_NE(quiz, nullptr);
    ASSERT_TRUE(app->Tap("StartButton"));
    Answer(*quiz, false);
    ShowGameOver();
    EXPECT_EQ(Panel()._TXTScore->text, "NO SCORE");
    EXPECT_EQ(Panel()._TXTBest->text, "best: " + std::to_string(score));
    EXPECT_EQ(MyUtilities::GetSaveInt("LEADERBOARD_1_0", 0), score);
}

// The reward on the first day whose missions hold the quiz: a returning fan comes back day
// after day (the draw is random) until then, without ever being asked to download again.
TEST_F(FirstWeekFlow, ADayWithTheQuizAsAMissionEndsWithItsPhotoInTheGallery) {
    Launch([](eng::Preferences& store) {
        store.SetInt("PolicyAccept", 1);
        store.SetInt("IHaventUnlockAny", 0);
        store.SetInt("IsUnlocked_Fandom_" + kId, 1);
        store.Save();
    });
    ASSERT_TRUE(WaitHomeReady());
    ExpectOnly("MainMenu");
    ASSERT_TRUE(app->Tap("JOINED ITEM " + std::to_string(kGroup)));
    ASSERT_TRUE(Settle([] { return eng::Dialogs::IsShowing(); }));
    ASSERT_TRUE(eng::Dialogs::PressButton("DOWNLOAD"));
    ASSERT_TRUE(Settle([&] { return GroupShown() || eng::Dialogs::IsShowing(); }));
    ASSERT_TRUE(GroupShown()) << DialogText();

    // One in five days holds it; 60 days miss it once in about a million runs.
    int slot = -1;
    for (int day = 0; day < 60 && slot < 0; ++day) {
        const auto& m = Manager().myMissionGameID;
        if (auto it = std::find(m.begin(), m.end(), "1_0"); it != m.end()) {
            slot = int(it - m.begin());
            break;
        }
        app->Back();
        ASSERT_TRUE(WaitHomeReady());
        today += days(1);
        VisitJoinedGroup();
        ASSERT_FALSE(HasFailure()) << "day " << day + 1;
        EXPECT_EQ(MyUtilities::GetSaveString("DM_LastDateMisisonCreated_" + kId, ""),
                  MyUtilities::GetStringDate(0))
            << "a new day draws anew";
    }
    ASSERT_GE(slot, 0) << "no day in 60 had the quiz as a mission";

    GameMusicQuiz* quiz = OpenQuiz();
    ASSERT_NE(quiz, nullptr);
    int score = 0;
    PlayForTwoStars(*quiz, score);
    ASSERT_FALSE(HasFailure());
    EXPECT_TRUE(Panel()._InformMissionAccomplished->activeSelf());
    EXPECT_EQ(MyUtilities::GetSaveString(
                  "DM_LastDateCompletedMisisonID_" + kId + std::to_string(slot), ""),
              MyUtilities::GetStringDate(0));

    // Back on the home the slot is done; its photo goes to the gallery.
    ASSERT_TRUE(app->Tap("Replay"));
    ASSERT_TRUE(app->Tap("Back Button"));
    ASSERT_TRUE(Settle([&] { return GroupShown() || eng::Dialogs::IsShowing(); }));
    ASSERT_TRUE(GroupShown()) << DialogText();
    ASSERT_TRUE(app->Tap("MissionButton"));
    MissionLayer& layer = *app->Find("MissionLayer")->get<MissionLayer>();
    EXPECT_EQ(layer._DM_MStatus[size_t(slot)]->text, "DONE! Tap to see your photo");
    EXPECT_EQ(layer._DM_MIcon[size_t(slot)]->picture, layer._CompletedIcon);
    SaveReward(slot);
}

}  // namespace
