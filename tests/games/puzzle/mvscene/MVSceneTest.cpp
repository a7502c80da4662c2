// The MV scene puzzle played headless: the scene start (lives, progress, stage lines), the
// flicker and what a stop removes, the fitting of stills, answers with lives and the saved
// progress, the end of the stages with its reset, and a still that fails to download.
#include <map>

#include "MVSceneKit.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Log.h"
#include "platform/system/Dialogs.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

using namespace eng;

namespace {

using MVScene = mvtest::MVSceneTest;
using mvtest::kProgressKey;

TEST_F(MVScene, SceneStartMakesTheBlocksOnceOverTheStillAndShowsTheStageCounter) {
    StoreInt(kProgressKey, 1);
    app.engine().service<PhysicsWorld>().SetGravity({0, -9.8f});
    Open(Stages(3));
    MVS_Control& game = *Game();
    ASSERT_TRUE(game.ready());
    EXPECT_EQ(app.engine().service<PhysicsWorld>().gravity(), (Vec2{0, 0}));
    EXPECT_EQ(game.theProgressKey, kProgressKey);
    EXPECT_EQ(game._PROGRESS, 1);
    EXPECT_TRUE(app.IsActive("Pregame"));
    EXPECT_FALSE(app.IsActive("Loading"));
    EXPECT_FALSE(app.IsActive("PlayUI"));
    EXPECT_EQ(app.Text("StageCounter"), "stage 2 / 3");

    // 8 columns of 9 blocks, column by column, each filling its cell of the still's area.
    ASSERT_EQ(game._BlockPool.size(), 72u);
    Vec2 group[4];
    game._GroupOfBlock->get<RectTransform>()->GetWorldCorners(group);
    const Vec2 area = game._ContainerMV->size();
    const Vec2 cell{area.x / 8, area.y / 9};
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 9; ++j) {
            Vec2 c[4];
            game._BlockPool[size_t(i * 9 + j)]->get<RectTransform>()->GetWorldCorners(c);
            const Vec2 want = group[0] + Vec2{cell.x * float(i), cell.y * float(j)};
            ASSERT_NEAR(c[0].x, want.x, 0.01f) << i << "," << j;
            ASSERT_NEAR(c[0].y, want.y, 0.01f) << i << "," << j;
            ASSERT_NEAR(c[2].x - c[0].x, cell.x, 0.01f);
            ASSERT_NEAR(c[2].y - c[0].y, cell.y, 0.01f);
        }
    std::vector<int> order(72);
    for (int k = 0; k < 72; ++k) order[size_t(k)] = k;
    EXPECT_EQ(game._RD_Blocks, order);

    // A second stage reuses the same blocks.
    const std::vector<Object*> blocks = game._BlockPool;
    PlayUntilFlicker();
    ASSERT_TRUE(app.Tap("StopButton"));
    Answer(true);
    PlayUntilFlicker("NextStageButton");
    EXPECT_EQ(game._BlockPool, blocks);
    EXPECT_EQ(game._GroupOfBlock->children().size(), 72u);
    EXPECT_EQ(app.Text("StageOnPlay"), "STAGE 3 / 3");
}

// How many blocks a stop removes: 16 to 23 for stages 1 to 5, 12 to 19 from stage 6; the
// range's upper bound is never drawn.
TEST_F(MVScene, TheSelectionSizeFollowsTheProgressAndNeverReachesTheUpperBound) {
    struct Case {
        int progress, low, high;
    };
    for (const Case c : {Case{0, 16, 24}, Case{4, 16, 24}, Case{5, 12, 20}, Case{7, 12, 20}}) {
        SCOPED_TRACE(c.progress);
        StoreInt(kProgressKey, c.progress);
        Open(Stages(8), 100 + uint32_t(c.progress));
        PlayUntilFlicker();
        EXPECT_EQ(Game()->_RemoveableRange, (std::array<int, 2>{c.low, c.high}));
        std::set<int> sizes;
        const int from = Game()->selectionSteps();
        while (Game()->selectionSteps() < from + 80) {
            app.Frames(1);
            ASSERT_EQ(int(Coloured().size()), Game()->_AmountOfRemoveable);
            sizes.insert(Game()->_AmountOfRemoveable);
        }
        EXPECT_EQ(*sizes.begin(), c.low);
        EXPECT_EQ(*sizes.rbegin(), c.high - 1);
    }
}

TEST_F(MVScene, TheFlickerChangesEveryFifthOfASecondWithTheTapAndStopRemovesExactlyTheSelection) {
    Open(Stages(4));
    MVS_Control& game = *Game();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        PlayUntilFlicker(round == 0 ? "StartButton" : "NextStageButton");
        EXPECT_TRUE(app.IsActive("MVPhoto"));
        EXPECT_TRUE(Hidden().empty());
        EXPECT_FALSE(app.IsActive("MVLoading"));

        // Two seconds of flicker: ten selections, each heard as a tap, each a new pick.
        const int from = game.selectionSteps();
        std::set<std::set<int>> seen;
        for (int f = 0; f < 120; ++f) {
            app.Frames(1);
            seen.insert(Coloured());
        }
        EXPECT_NEAR(game.selectionSteps() - from, 10, 1);
        EXPECT_GE(seen.size(), 9u);
        EXPECT_EQ(SoundPlaying(), SoundManager::Instance()->_Tap);

        app.Frames(round * 5);  // stops at different moments of a selection's 0.2 s
        const std::set<int> shown = Coloured();
        ASSERT_TRUE(app.Tap("StopButton"));
        EXPECT_EQ(Hidden(), shown);
        EXPECT_EQ(int(shown.size()), game._AmountOfRemoveable);
        EXPECT_FALSE(game._RunningRandomBlock);
        EXPECT_FALSE(app.IsActive("StopButton"));
        EXPECT_TRUE(app.IsActive("QArea"));
        EXPECT_TRUE(app.IsActive("Footer Heart Group"));
        EXPECT_EQ(SoundPlaying(), SoundManager::Instance()->_Correct);
        // Nothing flickers on under the quiz.
        const int stopped = game.selectionSteps();
        app.Seconds(1);
        EXPECT_EQ(game.selectionSteps(), stopped);
        EXPECT_EQ(Hidden(), shown);
        Answer(true);
    }
}

// A portrait still takes the area's height, any other its width; the shape is kept.
TEST_F(MVScene, StillsAreFittedToTheAreaByTheirShape) {
    struct Case {
        std::string picture;
        Vec2 shown;
    };
    const Case cases[] = {{"portrait.png", {900, 1200}},
                          {"wide.png", {900, 450}},
                          {"square.png", {900, 900}},
                          {"still.png", {1200.0f * 720 / 810, 1200}}};
    std::vector<std::string> lines;
    for (const Case& c : cases) lines.push_back(c.picture + "_MV_" + Url(c.picture));
    Open(lines);
    MVS_Control& game = *Game();
    game._ContainerMV->SetSizeDelta({900, 1200});
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].picture);
        game._PROGRESS = int(i);
        game.LetsPlayNewStage();
        ASSERT_TRUE(test::Settle(app, [&] { return app.IsActive("StopButton"); }));
        EXPECT_EQ(game._CorrectAnswer, cases[i].picture);
        const auto* photo = game._MVPhoto->object().get<RectTransform>();
        EXPECT_EQ(photo->size(), cases[i].shown);
        EXPECT_EQ(photo->pivot(), (Vec2{0.5f, 0.5f}));
        EXPECT_EQ(photo->anchoredPosition(), (Vec2{0, 0}));
    }
}

TEST_F(MVScene, ARightAnswerSavesTheProgressAndTheCompletePanelPlaysTheNextStage) {
    Open({"Moonlit Parade_MV_" + Url("still.png"), "Silver Lanterns_MV_" + Url("square.png"),
          "Paper Comet_MV_" + Url("wide.png")});
    MVS_Control& game = *Game();
    const int ads = InterstitialRequests();
    PlayUntilFlicker();
    EXPECT_EQ(game._CorrectAnswer, "Moonlit Parade");
    ASSERT_TRUE(app.Tap("StopButton"));
    EXPECT_EQ(ShownOptions().size(), 3u);
    Answer(true);
    EXPECT_EQ(SoundPlaying(), SoundManager::Instance()->_Applause);
    EXPECT_EQ(Progress(), 1);
    EXPECT_TRUE(app.IsActive("CompleteArea"));
    EXPECT_EQ(app.Text("MVNameTXT"), "Moonlit Parade");
    EXPECT_FALSE(app.IsActive("QArea"));
    EXPECT_FALSE(app.IsActive("GroupOfBlock"));
    EXPECT_TRUE(app.IsActive("MVPhoto"));
    EXPECT_FALSE(app.IsActive("Footer Heart Group"));
    EXPECT_EQ(Lives().myLIVES, 5);
    LetTheAdDecide();
    EXPECT_EQ(InterstitialRequests(), ads + 1);

    PlayUntilFlicker("NextStageButton");
    EXPECT_EQ(game._CorrectAnswer, "Silver Lanterns");
    EXPECT_FALSE(app.IsActive("CompleteArea"));
    EXPECT_TRUE(app.IsActive("GroupOfBlock"));
    EXPECT_TRUE(Hidden().empty());
    EXPECT_EQ(game._MVPhoto->picture->width(), 500);
    EXPECT_EQ(app.Text("StageOnPlay"), "STAGE 2 / 3");
}

TEST_F(MVScene, AWrongAnswerCostsALifeAndAllowsAnotherPickUntilTheLivesAreGone) {
    Open(Stages(4));
    MVS_Control& game = *Game();
    PlayUntilFlicker();
    ASSERT_TRUE(app.Tap("StopButton"));
    const int ads = InterstitialRequests();
    const int wrong = WrongOption();
    ASSERT_TRUE(app.Tap(OptionName(wrong)));
    app.Frames(1);
    EXPECT_EQ(Lives().myLIVES, 4);
    EXPECT_EQ(Preferences::Default().GetInt(LifeManager::_LIVES_AmountLeft, -1), 4);
    EXPECT_EQ(app.Text("Countdown"), "02:00");
    EXPECT_TRUE(game._QUIZ->canClick);
    EXPECT_TRUE(app.IsActive("OptionWrong" + std::to_string(wrong)));
    EXPECT_TRUE(app.IsActive("QArea"));
    EXPECT_EQ(Progress(), -1);
    // The option marked wrong takes no second life.
    ASSERT_TRUE(app.Tap(OptionName(wrong)));
    EXPECT_EQ(Lives().myLIVES, 4);
    LetTheAdDecide();
    EXPECT_EQ(InterstitialRequests(), ads + 1);

    // The other wrong options, down to the last life: then the no-lives dialog, quiz locked.
    StoreInt(LifeManager::_LIVES_AmountLeft, 1);
    Lives().myLIVES = 1;
    int other = -1;
    for (int k = 0; k < 4; ++k)
        if (k != wrong && k != RightOption()) other = k;
    ASSERT_TRUE(app.Tap(OptionName(other)));
    EXPECT_EQ(Lives().myLIVES, 0);
    EXPECT_TRUE(app.IsActive("No Lives Dialog"));
    EXPECT_FALSE(game._QUIZ->canClick);
    LetTheAdDecide();
    EXPECT_EQ(InterstitialRequests(), ads + 2);
    EXPECT_EQ(Progress(), -1);
}

TEST_F(MVScene, NoLivesAtSceneStartShowsOnlyTheNoLivesDialog) {
    StoreInt(LifeManager::_LIVES_AmountLeft, 0);
    Open(Stages(3));
    app.Seconds(1);
    EXPECT_TRUE(app.IsActive("No Lives Dialog"));
    EXPECT_FALSE(Game()->ready());
    for (const char* screen : {"Pregame", "PlayUI", "Loading", "No More Level", "Group Home Header",
                               "Footer Heart Group"})
        EXPECT_FALSE(app.IsActive(screen)) << screen;
    EXPECT_TRUE(Game()->_BlockPool.empty());
    EXPECT_EQ(server->TotalRequests(), 0);
}

TEST_F(MVScene, SolvingTheLastStageOpensTheNoMoreLevelDialogWhoseResetAsksFirst) {
    StoreInt(kProgressKey, 2);
    Open(Stages(3));
    PlayUntilFlicker();
    ASSERT_TRUE(app.Tap("StopButton"));
    Answer(true);
    EXPECT_EQ(Progress(), 3);
    EXPECT_TRUE(app.IsActive("No More Level"));
    EXPECT_FALSE(app.IsActive("CompleteArea"));
    EXPECT_FALSE(app.IsActive("PlayUI"));
    EXPECT_NE(app.Text("MVNameTXT"), "MV 3");

    // "NO" keeps the progress and the scene.
    ASSERT_TRUE(app.Tap("Reset Button"));
    const DialogInfo* asked = Dialogs::Current();
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(asked->title, "RESET PROGRESS?");
    EXPECT_EQ(asked->text, "Are you sure you want to reset your progress and play from beginning?");
    EXPECT_EQ(asked->buttons, (std::vector<std::string>{"YES", "NO"}));
    ASSERT_TRUE(Dialogs::PressButton("NO"));
    app.Frames(2);
    EXPECT_EQ(Progress(), 3);
    EXPECT_FALSE(app.engine().sceneLoadPending());
    EXPECT_TRUE(app.IsActive("No More Level"));

    // "YES" saves 0 and reloads: the first stage on the pre-game panel.
    ASSERT_TRUE(app.Tap("Reset Button"));
    ASSERT_TRUE(Dialogs::PressButton("YES"));
    EXPECT_EQ(Progress(), 0);
    AfterReload();
    ASSERT_TRUE(Game()->ready());
    EXPECT_TRUE(app.IsActive("Pregame"));
    EXPECT_FALSE(app.IsActive("No More Level"));
    EXPECT_EQ(app.Text("StageCounter"), "stage 1 / 3");
}

// The saved progress picks the stage: every stage done (or more, after the list shrank) goes
// straight to the no-more-level dialog; a damaged value below 0 counts as none done.
TEST_F(MVScene, TheSavedProgressPicksTheStageOrTheNoMoreLevelDialog) {
    struct Case {
        int saved;
        std::string counter;  // empty: the no-more-level dialog
    };
    for (const Case& c :
         {Case{-3, "stage 1 / 3"}, Case{2, "stage 3 / 3"}, Case{3, ""}, Case{7, ""}}) {
        SCOPED_TRACE(c.saved);
        StoreInt(kProgressKey, c.saved);
        Open(Stages(3));
        ASSERT_TRUE(Game()->ready());
        EXPECT_EQ(app.IsActive("No More Level"), c.counter.empty());
        EXPECT_EQ(app.IsActive("Pregame"), !c.counter.empty());
        if (!c.counter.empty()) {
            EXPECT_EQ(app.Text("StageCounter"), c.counter);
        }
    }
    EXPECT_EQ(server->TotalRequests(), 0);
}

// The answer set names each MV once; lines that are no stage are left out with a log line
// and count nowhere; a quiz with fewer names than options shows only those it has.
TEST_F(MVScene, TheAnswerSetHasNoRepeatsAndLinesThatAreNoStageAreLeftOut) {
    std::vector<std::string> logged;
    const int watch = log::AddObserver([&](LogLevel, std::string_view tag, std::string_view text) {
        if (tag == "mvscene") logged.emplace_back(text);
    });
    const std::string still = Url("still.png");
    Open({"Ribbon Sky_MV_" + still, "no separator here", "Ribbon Sky_MV_" + Url("square.png"),
          "_MV_" + still, "Lost Address_MV_", "Paper Comet_MV_" + still});
    log::RemoveObserver(watch);
    MVS_Control& game = *Game();
    EXPECT_EQ(game._LIB.size(), 3u);
    EXPECT_EQ(game._AllMVNames, (std::vector<std::string>{"Ribbon Sky", "Paper Comet"}));
    EXPECT_EQ(app.Text("StageCounter"), "stage 1 / 3");
    ASSERT_EQ(logged.size(), 3u);
    EXPECT_NE(logged[0].find("line 2"), std::string::npos) << logged[0];
    EXPECT_NE(logged[0].find("no separator here"), std::string::npos) << logged[0];
    EXPECT_NE(logged[1].find("line 4"), std::string::npos) << logged[1];
    EXPECT_NE(logged[2].find("Lost Address"), std::string::npos) << logged[2];

    // Stage 3 of the list read is its sixth line; the progress indexes the list without the
    // bad lines.
    StoreInt(kProgressKey, 2);
    Open({"Ribbon Sky_MV_" + still, "no separator here", "Ribbon Sky_MV_" + still,
          "Paper Comet_MV_" + Url("wide.png")});
    PlayUntilFlicker();
    EXPECT_EQ(Game()->_CorrectAnswer, "Paper Comet");
    ASSERT_TRUE(app.Tap("StopButton"));
    std::vector<std::string> shown = ShownOptions();
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::string>{"Paper Comet", "Ribbon Sky"}));

    // One MV name on two lines: one option, the right one.
    StoreInt(kProgressKey, 0);
    Open({"Ribbon Sky_MV_" + still, "Ribbon Sky_MV_" + Url("square.png")});
    EXPECT_EQ(Game()->_AllMVNames, (std::vector<std::string>{"Ribbon Sky"}));
    PlayUntilFlicker();
    ASSERT_TRUE(app.Tap("StopButton"));
    EXPECT_EQ(ShownOptions(), (std::vector<std::string>{"Ribbon Sky"}));
    Answer(true);
    EXPECT_EQ(Progress(), 1);
}

// A still that cannot be fetched (the server answers 404): the error panel, lives and
// progress untouched; TRY AGAIN after the server recovers plays the same stage.
TEST_F(MVScene, AFailedStillShowsTheErrorPanelAndTryAgainPlaysTheStageOnceTheServerRecovers) {
    server->SetFault("/square.png", test::LoopbackServer::Fault::NotFound);
    Open({"Ribbon Sky_MV_" + Url("square.png"), "Paper Comet_MV_" + Url("still.png")});
    ASSERT_TRUE(app.Tap("StartButton"));
    EXPECT_TRUE(app.IsActive("MVLoading"));
    ASSERT_TRUE(test::Settle(app, [&] { return app.IsActive("MVNetworkError"); }));
    EXPECT_FALSE(app.IsActive("MVLoading"));
    EXPECT_FALSE(app.IsActive("StopButton"));
    EXPECT_FALSE(app.IsActive("MVPhoto"));
    EXPECT_FALSE(Game()->_RunningRandomBlock);
    app.Seconds(1);
    EXPECT_EQ(Game()->selectionSteps(), 0);
    EXPECT_EQ(Lives().myLIVES, 5);
    EXPECT_EQ(Progress(), -1);
    EXPECT_EQ(server->RequestCount("/square.png"), 1);

    server->ClearFaults();
    PlayUntilFlicker("TryAgainButton");
    EXPECT_FALSE(app.IsActive("MVNetworkError"));
    EXPECT_EQ(Game()->_CorrectAnswer, "Ribbon Sky");
    EXPECT_EQ(Game()->_MVPhoto->picture->width(), 500);
    EXPECT_EQ(server->RequestCount("/square.png"), 2);
    ASSERT_TRUE(app.Tap("StopButton"));
    Answer(true);
    EXPECT_EQ(Progress(), 1);
}

}  // namespace
