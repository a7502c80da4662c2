// The music quiz played headless on the engine clock: answers at chosen times, a wrong answer,
// time running out, the result rows, the game-over panel and replay.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "QuizTestKit.h"
#include "content/GroupManager.h"
#include "content/GroupPool.h"
#include "core/MyContanst.h"
#include "core/MyUtilities.h"
#include "core/QuizOptions.h"
#include "core/TimerControl.h"
#include "economy/GameOver.h"
#include "games/music/quiz/PerformanceItem.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/headless/HeadlessApp.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "platform/system/AppFocus.h"
#include "platform/system/Settings.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "support/TempFolder.h"

using namespace eng;

namespace {

// Drives the real quiz scene through taps and frame steps on a headless engine, then checks logs,
// labels, clips and rows against worked values. The fixture writes a small song bundle to a
// temporary folder, starts the scene on it and gives the tests helpers to answer at a set time and
// to wait for the next question or the result rows. A game goes from the start button through
// questions to a wrong answer or time up, then the rows, the game-over panel and replay. Separate
// tests cover where songs come from, unreadable clips and the points table.
constexpr int kSongs = 4;

// Members are destroyed in reverse order, so the bundle goes before the engine that loaded it, and
// the temporary folder goes last, once nothing above it can still be using its files. A failed
// ASSERT inside a helper leaves only that helper, and the test body carries on.
class MusicQuizFlow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SetDataFolder(tmp.path()));
        // Best scores are saved through these preferences, so a fresh, emptied store makes the
        // first score of a test a new best.
        ASSERT_TRUE(Preferences::Default().Open(tmp / "prefs.db"));
        Preferences::Default().DeleteAll();
        SetCurrentSettings(Settings::Defaults(tmp.path()));
        names = quiztest::SongNames(kSongs);
        ASSERT_TRUE(quiztest::WriteSongsBundle(tmp / "songs.zip", names));
        bundle = app.engine().service<Bundles>().LoadFromFile(tmp / "songs.zip");
        ASSERT_TRUE(bundle);
        quiz = quiztest::StartQuiz(app.engine(), bundle, names);
        ASSERT_NE(quiz, nullptr);
        // StartQuiz only loads the scene and sets its song source; the scene's start task runs in
        // later frames, so nothing may be tapped before ready() turns true.
        ASSERT_TRUE(app.RunUntil([&] { return quiz->ready(); }, 2));
        // StartQuiz builds the overlay, so the instance is fetched only after it.
        overlay = GlobalUIManager::Instance();
        ASSERT_NE(overlay, nullptr);
    }
    // The preferences file lies inside the temporary folder, so it is closed here, before the
    // members and that folder are destroyed.
    void TearDown() override { Preferences::Default().Close(); }

    QuizOptions& Options() { return *quiz->_OptionsManager; }
    double Now() { return app.engine().time(); }

    void StartGame() {
        ASSERT_TRUE(app.Tap("StartButton"));
        ASSERT_TRUE(quiz->_ImPlaying);
    }
    // Picks an option so that the pick lands `seconds` after the question opened (a tap is a
    // press frame and a release frame; the release is the pick).
    void AnswerAt(float seconds, bool right) {
        // The loop stops two frames early to leave room for the tap. For 0.05 s at 60 frames a
        // second it runs one frame, and the tap's two make three. The 1e-4 slack keeps a rounding
        // error in the clock from adding a frame. Times under two frames cannot be met.
        const double opened = quiz->_QStartTime;
        while (Now() + 2 * HeadlessApp::kFrameTime - opened < seconds - 1e-4) app.Frames(1);
        // A wrong pick is the option after the correct one, wrapping from 3 to 0. kSongs serves as
        // the number of options here as well as the number of songs.
        const int pick = right ? Options().correctPick : (Options().correctPick + 1) % kSongs;
        ASSERT_TRUE(app.Tap("QuizOption" + std::to_string(pick)));
    }
    // After an answer: the pause, then the next question.
    void WaitNextQuestion() {
        // A song name is logged when its question opens, so growth of this log marks the next
        // question. The size has to be read before that question opens, so call this straight
        // after a right answer.
        const size_t asked = quiz->_LOG_SongName.size();
        ASSERT_TRUE(app.RunUntil([&] { return quiz->_LOG_SongName.size() > asked; }, 1));
    }
    // The button appears only once the rows are filled, so its being active means the list is
    // complete.
    void WaitAllRows() {
        ASSERT_TRUE(app.RunUntil([&] { return app.IsActive("ShowGameOverButton"); }, 60));
    }
    PerformanceItem& Row(int i) { return *quiz->_PoolResulItem[size_t(i)]->get<PerformanceItem>(); }
    // Counts rows that are switched on and also placed under the scroll content; activeSelf
    // ignores whether the panel around them is showing.
    int RowsShownInList() {
        int n = 0;
        for (Object* row : quiz->_PoolResulItem)
            if (row->activeSelf() && row->parent() == &quiz->_CTNResultScrollContent->object()) ++n;
        return n;
    }

    TempFolder tmp;
    HeadlessApp app;
    std::vector<std::string> names;
    BundleRef bundle;
    GameMusicQuiz* quiz = nullptr;
    GlobalUIManager* overlay = nullptr;
};

TEST_F(MusicQuizFlow, SceneStartShowsTheStartScreenWithEightyHiddenRows) {
    EXPECT_TRUE(app.IsActive("Pregame"));
    EXPECT_FALSE(app.IsActive("Loading"));
    EXPECT_FALSE(app.IsActive("PlayUI"));
    ASSERT_EQ(quiz->_PoolResulItem.size(), 80u);
    EXPECT_TRUE(std::none_of(quiz->_PoolResulItem.begin(), quiz->_PoolResulItem.end(),
                             [](Object* r) { return r->activeSelf(); }));
    EXPECT_FALSE(quiz->_OptionsManager->soundOnAnswer);
    EXPECT_TRUE(quiz->_OptionsManager->showTheCorrectAnswer);
    // The same id is the key under which the best score is saved, as the replay test reads it
    // back.
    EXPECT_EQ(overlay->_GOverManager->_LeaderboardID, "LEADERBOARD_1_0");
    EXPECT_FALSE(overlay->_GroupHomeBTNHeader->activeSelf());
}

TEST_F(MusicQuizFlow, RightAnswersScoreByTheirTimeAndTheOrderComesRound) {
    StartGame();
    EXPECT_TRUE(app.IsActive("PlayUI"));
    EXPECT_TRUE(overlay->_GroupHomeBTNHeader->activeInHierarchy());
    EXPECT_FALSE(overlay->_ScoreGroupOBJ->activeInHierarchy());
    EXPECT_TRUE(quiz->theTimer->counting);

    struct Case {
        float seconds;
        int points;
        const char* time;
    };
    // On whole frames: 30 frames read as 0.5 s, 3 frames (0.05 s) round up to 0.1 s.
    const Case cases[] = {{0.5f, 65, "0.5"},
                          {1.45f, 55, "1.5"},
                          {0.05f, 69, "0.1"},
                          {4.95f, 20, "5"},
                          {6.0f, 20, "6"}};
    int total = 0;
    std::vector<int> songs;
    for (const Case& c : cases) {
        songs.push_back(quiz->currentSong());
        // The question's own clip plays, from a point at least two seconds before its end.
        const AudioPlayer& player = *quiz->mPlayers;
        ASSERT_TRUE(player.clip());
        // The expected length depends on the song's index, so comparing lengths shows that the
        // clip belongs to the current song.
        EXPECT_NEAR(player.clip()->length(),
                    quiztest::kBaseLength + quiztest::kLengthStep * quiz->currentSong(), 1e-3);
        EXPECT_TRUE(player.IsPlaying());
        EXPECT_LE(player.time(), player.clip()->length() - 2 + 0.05);
        EXPECT_EQ(Options().correctAnswer(), names[size_t(quiz->currentSong())]);

        AnswerAt(c.seconds, true);
        total += c.points;
        EXPECT_EQ(quiz->_LOG_ScoreGet.back(), c.points) << c.seconds << " s";
        EXPECT_EQ(quiz->_LOG_TimeTook.back(), c.time);
        EXPECT_EQ(quiz->_SCORE, total);
        EXPECT_EQ(overlay->_TxtScoreHeader->text, std::to_string(total));
        // The header text is expected to match right after the pick, while the play screen's own
        // label is read one frame later.
        app.Frames(1);
        EXPECT_EQ(app.Text("ScoreValue"), std::to_string(total));
        EXPECT_FALSE(quiz->mPlayers->IsPlaying());
        WaitNextQuestion();
    }
    // Four songs: the fifth question is the first song again, in the same order.
    EXPECT_EQ(songs[4], songs[0]);
    // Sorting drops the shuffled order, leaving the check that each of the four songs came up once
    // before any repeat.
    std::vector<int> firstRound(songs.begin(), songs.begin() + kSongs);
    std::sort(firstRound.begin(), firstRound.end());
    EXPECT_EQ(firstRound, (std::vector<int>{0, 1, 2, 3}));

    // Time runs out with the sixth question open: it gets no row.
    ASSERT_TRUE(app.RunUntil([&] { return !quiz->_ImPlaying; }, 30));
    // Opening a question logs its name and answering it logs the correction, so one open,
    // unanswered question makes the counts 6 and 5.
    EXPECT_EQ(quiz->_LOG_SongName.size(), 6u);
    EXPECT_EQ(quiz->_LOG_Correction.size(), 5u);
    EXPECT_FALSE(app.IsActive("PlayUI"));
    EXPECT_TRUE(overlay->_GroupHomeBTNHeader->activeInHierarchy());
    EXPECT_FALSE(overlay->_ScoreGroupOBJ->activeInHierarchy());

    // Rows fill one by one, and only then the button shows.
    ASSERT_TRUE(app.RunUntil([&] { return quiz->rowsShown() == 1; }, 2));
    EXPECT_FALSE(quiz->_BTNShowGameOver->activeSelf());
    WaitAllRows();
    EXPECT_EQ(RowsShownInList(), 5);
    EXPECT_FALSE(app.IsActive("NoAnswerText"));
    EXPECT_EQ(Row(0).txtName->text, names[size_t(songs[0])]);
    EXPECT_EQ(Row(0).txtTime->text, "0.5s");
    EXPECT_EQ(Row(0).txtScore->text, "+65");
    EXPECT_TRUE(Row(0).rCorrect->activeSelf());
    EXPECT_FALSE(Row(0).rWrong->activeSelf());
    EXPECT_EQ(Row(4).txtTime->text, "6s");
    EXPECT_FALSE(quiz->_PoolResulItem[5]->activeSelf());
}

TEST_F(MusicQuizFlow, TheFirstWrongAnswerEndsTheGame) {
    StartGame();
    AnswerAt(0.45f, true);
    WaitNextQuestion();
    const int correct = Options().correctPick;
    // The same step AnswerAt takes for a wrong pick, repeated here so the marks can be checked by
    // index.
    const int picked = (correct + 1) % kSongs;
    AnswerAt(1.25f, false);
    EXPECT_FALSE(quiz->_ImPlaying);
    EXPECT_FALSE(quiz->theTimer->counting);
    // The pick's wrong mark and the correct option's right mark.
    EXPECT_TRUE(Options()._ResWrong[size_t(picked)]->activeSelf());
    EXPECT_TRUE(Options()._ResCorrect[size_t(correct)]->activeSelf());

    WaitAllRows();
    // Only the first answer scores: 0.45 s rounds to 0.5 s and gives 65, and the wrong one adds
    // nothing.
    EXPECT_EQ(quiz->_SCORE, 65);
    ASSERT_EQ(RowsShownInList(), 2);
    EXPECT_TRUE(Row(1).rWrong->activeSelf());
    EXPECT_FALSE(Row(1).rCorrect->activeSelf());
    EXPECT_EQ(Row(1).txtScore->text, "+0");
    EXPECT_EQ(Row(1).txtTime->text, "1.3s");
    // The countdown stays stopped: no time-up comes later.
    app.Seconds(31);
    // The 31 s just waited outlast a full 30 s countdown, so a timer still running would have
    // shown itself by now.
    EXPECT_EQ(quiz->_LOG_Correction.size(), 2u);
}

TEST_F(MusicQuizFlow, TimeUpWithNothingAnsweredShowsTheButtonAtOnce) {
    StartGame();
    // Nothing is tapped, so the list can appear only when the 30 s countdown ends; the limit
    // leaves one second over.
    ASSERT_TRUE(app.RunUntil([&] { return app.IsActive("PerformanceCTN"); }, 31));
    EXPECT_TRUE(app.IsActive("ShowGameOverButton"));
    EXPECT_EQ(quiz->rowsShown(), 0);
    EXPECT_TRUE(app.IsActive("NoAnswerText"));
    EXPECT_EQ(app.Text("NoAnswerText"), "TIME UP\nNo song was answered in time.");
    ASSERT_TRUE(app.Tap("ShowGameOverButton"));
    EXPECT_EQ(overlay->_GOverManager->_TXTScore->text, "NO SCORE");
}

TEST_F(MusicQuizFlow, LosingFocusHoldsTheTimerAndTheSongUntilItComesBack) {
    StartGame();
    app.Seconds(2);
    const float left = quiz->theTimer->TimeLeft();
    const double songAt = quiz->mPlayers->time();
    SetAppFocused(app.engine(), false);
    app.Seconds(20);
    // Two seconds played and twenty unfocused stay below 30, so this would hold even with a
    // running timer; the unchanged time left is what proves the hold.
    EXPECT_TRUE(quiz->_ImPlaying);
    EXPECT_FLOAT_EQ(quiz->theTimer->TimeLeft(), left);
    EXPECT_NEAR(quiz->mPlayers->time(), songAt, 1e-6);
    EXPECT_FALSE(quiz->mPlayers->IsSounding());

    // Back in focus it goes on from there: one frame later, one frame less.
    SetAppFocused(app.engine(), true);
    app.Frames(1);
    EXPECT_NEAR(quiz->theTimer->TimeLeft(), left - HeadlessApp::kFrameTime, 1e-4);
    EXPECT_TRUE(quiz->mPlayers->IsSounding());
    EXPECT_NEAR(quiz->mPlayers->time(), songAt + HeadlessApp::kFrameTime, 0.02);
}

TEST_F(MusicQuizFlow, GameOverPanelStarsAndReplayStartAfresh) {
    struct Round {
        std::vector<float> answers;  // right answers, then a wrong one ends the round
        int score;
        int stars;  // the first music game's thresholds: 10, 120, 300
        const char* best;
    };
    // Scores come from rounded times: 0.45 s and 1.45 s give 65 + 55 = 120, which just reaches the
    // second star; five answers at 0.05 s give 5 x 69 = 345. The best carries over between rounds,
    // so 69 and 0 still show 120.
    const Round rounds[] = {
        {{0.45f, 1.45f}, 120, 2, "new best score"},
        {{0.05f}, 69, 1, "best: 120"},
        {{}, 0, 0, "best: 120"},
        {{0.05f, 0.05f, 0.05f, 0.05f, 0.05f}, 345, 3, "new best score"},
    };
    GameOver& panel = *overlay->_GOverManager;
    StartGame();
    // StartGame runs once; after that, the Replay tap at the end of each pass starts the game that
    // the next pass plays.
    for (const Round& r : rounds) {
        // Every round starts afresh: no score, no rows, a full countdown.
        EXPECT_EQ(quiz->_SCORE, 0);
        EXPECT_EQ(quiz->rowsShown(), 0);
        EXPECT_EQ(quiz->_LOG_SongName.size(), 1u);
        EXPECT_TRUE(quiz->_LOG_Correction.empty());
        EXPECT_NEAR(quiz->theTimer->TimeLeft(), 30, 0.05);
        EXPECT_EQ(quiz->theTimer->txtCount->text, "30");
        EXPECT_EQ(RowsShownInList(), 0);
        for (float t : r.answers) {
            AnswerAt(t, true);
            // Waiting after the last right answer too makes the wrong pick below fall on a fresh
            // question.
            WaitNextQuestion();
        }
        AnswerAt(0.5f, false);
        WaitAllRows();
        ASSERT_TRUE(app.Tap("ShowGameOverButton"));
        EXPECT_FALSE(app.IsActive("PerformanceCTN"));
        EXPECT_TRUE(overlay->_GameOverOBJ->activeInHierarchy());
        EXPECT_FALSE(overlay->_GroupHomeBTNHeader->activeInHierarchy());
        EXPECT_EQ(panel._TXTScore->text,
                  r.score > 0 ? "SCORE: " + std::to_string(r.score) : std::string("NO SCORE"));
        EXPECT_EQ(panel.lastStars(), r.stars);
        // The star objects are checked only for rounds with a score; a round without one is
        // covered by lastStars().
        for (int i = 0; i < 3 && r.score > 0; ++i)
            EXPECT_EQ(panel._Stars[size_t(i)]->activeSelf(), i < r.stars) << "star " << i;
        EXPECT_EQ(panel._TXTBest->text, r.best);
        ASSERT_TRUE(app.Tap("Replay"));
        EXPECT_FALSE(overlay->_GameOverOBJ->activeInHierarchy());
        EXPECT_TRUE(app.IsActive("PlayUI"));
    }
    EXPECT_EQ(MyUtilities::GetSaveInt("LEADERBOARD_1_0", 0), 345);
}

// The game's own route to the songs: the group pool's current manager.
TEST(MusicQuizSongs, ComeFromTheCurrentGroupManager) {
    TempFolder tmp;
    const auto names = quiztest::SongNames(5);
    ASSERT_TRUE(quiztest::WriteSongsBundle(tmp / "songs.zip", names));
    HeadlessApp app;
    // Checked before any group pool exists, when the song list has to come back empty.
    EXPECT_TRUE(TakeCurrentGroupSongs(app.engine()).names.empty());

    Object& poolObject = app.engine().CreateObject(MyContanst::_GLBNameForGroupPool);
    // Starting the quiz loads a scene, and the pool has to outlive that change for the quiz to
    // find its manager.
    app.engine().KeepAcrossScenes(poolObject);
    auto& pool = poolObject.add<GroupPool>();
    Object& managerObject = poolObject.CreateChild("gr003");
    auto& manager = managerObject.add<GroupManager>();
    manager._ABSongs = app.engine().service<Bundles>().LoadFromFile(tmp / "songs.zip");
    manager._SongList = names;
    pool._CurrentManager = managerObject.ref();

    // With a null bundle StartQuiz leaves _TakeSongs alone, so the quiz uses its own route through
    // the current group.
    GameMusicQuiz* quiz = quiztest::StartQuiz(app.engine(), nullptr, {});
    ASSERT_NE(quiz, nullptr);
    ASSERT_TRUE(app.RunUntil([&] { return quiz->ready(); }, 2));
    // Compares addresses: the quiz must use the very bundle the manager holds, not a second load
    // of it.
    EXPECT_EQ(quiz->_ABSONG, manager._ABSongs.get());
    EXPECT_EQ(quiz->_LibSongs, names);
    ASSERT_TRUE(app.Tap("StartButton"));
    ASSERT_TRUE(quiz->mPlayers->clip());
    EXPECT_NEAR(quiz->mPlayers->clip()->length(),
                quiztest::kBaseLength + quiztest::kLengthStep * quiz->currentSong(), 1e-3);
}

// Damaged song files leave the questions silent; the game still plays.
TEST(MusicQuizSongs, UnreadableClipsLeaveTheQuestionSilent) {
    TempFolder tmp;
    const auto names = quiztest::SongNames(4);
    // The last argument makes the clips in the bundle unreadable, while the song names stay usable
    // as options.
    ASSERT_TRUE(quiztest::WriteSongsBundle(tmp / "songs.zip", names, true));
    HeadlessApp app;
    auto bundle = app.engine().service<Bundles>().LoadFromFile(tmp / "songs.zip");
    GameMusicQuiz* quiz = quiztest::StartQuiz(app.engine(), bundle, names);
    ASSERT_TRUE(app.RunUntil([&] { return quiz->ready(); }, 2));
    ASSERT_TRUE(app.Tap("StartButton"));
    EXPECT_FALSE(quiz->mPlayers->clip());
    EXPECT_FALSE(quiz->mPlayers->IsPlaying());
    app.Seconds(1);
    ASSERT_TRUE(app.Tap("QuizOption" + std::to_string(quiz->_OptionsManager->correctPick)));
    EXPECT_GT(quiz->_SCORE, 0);
    // A second logged name shows that the game moved on to another question without any sound.
    EXPECT_TRUE(app.RunUntil([&] { return quiz->_LOG_SongName.size() == 2; }, 1));
}

TEST(MusicQuizPoints, FollowTheRoundedTime) {
    // The cases fit 70 points less ten per second, never below 20: 1.3 s gives 57, 5.0 s lands
    // exactly on 20, and 12.4 s stays there.
    const std::pair<float, int> cases[] = {{0.1f, 69}, {0.5f, 65}, {1.3f, 57}, {1.5f, 55},
                                           {4.9f, 21}, {5.0f, 20}, {12.4f, 20}};
    for (auto [t, points] : cases) EXPECT_EQ(GameMusicQuiz::PointsForAnswer(t), points) << t;
    // Whole seconds are written without a decimal part.
    EXPECT_EQ(GameMusicQuiz::TimeText(2.0f), "2");
    EXPECT_EQ(GameMusicQuiz::TimeText(1.3f), "1.3");
}

}  // namespace
