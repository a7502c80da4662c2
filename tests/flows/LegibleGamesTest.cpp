// Every game of this build reached from a group home as a player reaches it: its start screen
// and its first second of play show no text a small phone (540 x 960) draws under 12 px.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/HeadlessApp.h"
#include "support/GroupHomeGames.h"
#include "support/Legibility.h"

namespace {

struct Game {
    int kind, order;
    const char* ready;  // what its start screen shows once it takes taps
    const char* start;  // the tap that starts play ("" : none)
};

TEST(LegibleGames, StartScreensAndPlayShowNoTextUnder12Px) {
    const Game games[] = {
        {0, 0, "StartButton", "StartButton"}, {0, 1, "StartButton", "StartButton"},
        {0, 2, "StartButton", "StartButton"}, {0, 4, "Instruction", ""},
        {0, 6, "StartButton", "StartButton"}, {0, 7, "StartButton", "StartButton"},
        {0, 8, "StartButton", "StartButton"}, {1, 0, "StartButton", "StartButton"},
        {1, 2, "StartButton", "StartButton"}, {1, 4, "StartButton", "StartButton"},
        {1, 5, "StartButton", "StartButton"}, {3, 0, "ReadyButton1", ""},
    };
    test::GroupHomeGames world;
    ASSERT_TRUE(world.Open(9, 15));
    ASSERT_TRUE(world.ShowGroupHome());
    for (const Game& g : games) {
        SCOPED_TRACE("game " + std::to_string(g.kind) + "_" + std::to_string(g.order));
        ASSERT_NE(world.OpenGame(g.kind, g.order, g.ready), nullptr);
        world.app().Frames(2);
        EXPECT_EQ(test::TextsUnder12Px(world.engine()), std::vector<std::string>{})
            << "the start screen";
        if (*g.start) {
            ASSERT_TRUE(world.app().Tap(g.start));
            world.app().Seconds(1);
            EXPECT_EQ(test::TextsUnder12Px(world.engine()), std::vector<std::string>{})
                << "in play";
        }
        world.BackKeyHome();
    }
}

}  // namespace
