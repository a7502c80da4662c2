/*
 * Checks how a score turns into stars, and what the game-over panel shows and saves for it. The
 * first test is a plain table over the star calculation. The second drives one panel through a
 * sequence in which the best score stored by one call decides the outcome of the next, so its
 * steps cannot be reordered freely.
 */
#include <gtest/gtest.h>

#include "core/MyUtilities.h"
#include "core/MyVari.h"
#include "economy/GameOver.h"
#include "platform/scene/Engine.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiBuild.h"
#include "support/TempFolder.h"

namespace {

struct StarCase {
    int kind, order, score, stars;
};

TEST(Stars, FollowThePerGameThresholds) {
    // Thresholds belong to a kind and order together: a score of 10 earns three stars in kind 1
    // order 4 but two in order 6.
    const StarCase cases[] = {
        {0, 0, 7, 2},   {0, 4, 12, 3},  {0, 3, 1, 0},    {0, 1, 20, 2}, {0, 7, 41, 2},
        {0, 2, 30, 3},  {0, 8, 15, 1},  {0, 5, 80, 3},   {0, 6, 29, 1}, {0, 9, 25, 3},
        {1, 0, 119, 1}, {1, 0, 300, 3}, {1, 1, 80, 2},   {1, 2, 1, 0},  {1, 2, 10, 2},
        {1, 3, 100, 2}, {1, 4, 10, 3},  {1, 5, 2999, 2}, {1, 6, 10, 2}, {2, 0, 25, 3},
        {3, 0, 9, 1},   {2, 5, 10, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MyUtilities::CalculateBestStar(c.score, c.kind, c.order), c.stars)
            << "kind " << c.kind << " order " << c.order << " score " << c.score;
}

TEST(GameOverPanel, BestScoreIsSharedAndOnlyBeatenByMore) {
    TempFolder dir;
    eng::SetDataFolder(dir.path());
    eng::Preferences::Default().Open(dir / "prefs.db");
    eng::Engine engine;
    auto& canvas = eng::ui::MakeCanvas(engine, "Overlay", 10);
    auto& container = eng::ui::MakeRect(canvas, "Game Over Manager", eng::ui::Place::Fill());
    GameOver& panel = BuildGameOverPanel(container.object());
    auto& game = engine.CreateObject("Control");
    int replays = 0;
    // The panel reaches the game by this operation name, so it must match the one given to
    // CallSetUp.
    game.add<eng::Component>().ops.on("MakeANewGame", [&] { ++replays; });

    // These statics choose both the star thresholds and the LEADERBOARD_0_0 key; 7 earns two stars
    // here, as in the table's first row.
    MyVari::_PlayingGameType = 0;
    MyVari::_PlayingGameID = 0;
    panel.CallSetUp(&game, "MakeANewGame");
    panel.CallToShowGameOver(7);
    EXPECT_EQ(panel._TXTScore->text, "SCORE: 7");
    EXPECT_EQ(panel._TXTBest->text, "new best score");
    EXPECT_EQ(panel.lastStars(), 2);
    EXPECT_TRUE(panel._Stars[1]->activeSelf());
    EXPECT_FALSE(panel._Stars[2]->activeSelf());
    EXPECT_EQ(MyUtilities::GetSaveInt("LEADERBOARD_0_0", 0), 7);

    panel.CallToShowGameOver(7);  // equal is not a new best
    EXPECT_EQ(panel._TXTBest->text, "best: 7");
    EXPECT_FALSE(panel.lastWasNewBest());

    panel.CallToShowGameOver(0);
    EXPECT_EQ(panel._TXTScore->text, "NO SCORE");

    panel.ClickReplayGame();
    EXPECT_EQ(replays, 1);

    // A short link does nothing when tapped.
    panel.ShowTheCross(nullptr, "https://a");
    // The flag is set even for this short link, so having a link does not mean that a tap acts on
    // it.
    EXPECT_TRUE(panel.iHaveLink);
    panel.ClickOnPromotion();
}

}  // namespace
