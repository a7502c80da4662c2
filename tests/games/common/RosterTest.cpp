// The game roster: every slot of the group home has its row, the built games bring their own
// beside their scenes, and a game's row replaces the slot's coming row.
#include <gtest/gtest.h>

#include "core/GameRoster.h"
#include "core/MyUtilities.h"

namespace {

TEST(Roster, EverySlotHasARowAndTheBuiltGamesArePlayable) {
    // Nine action games, six music games, one puzzle, one duel: the mission draw's candidates
    // come from these counts, so they must not move.
    const int slots[GameRoster::kKinds] = {9, 6, 1, 1};
    for (int kind = 0; kind < GameRoster::kKinds; ++kind) {
        ASSERT_EQ(GameRoster::SlotCount(kind), slots[kind]) << "kind " << kind;
        for (int order = 0; order < slots[kind]; ++order) {
            const GameRow* row = GameRoster::Row(kind, order);
            ASSERT_NE(row, nullptr) << GameRoster::SceneName(kind, order);
            EXPECT_EQ(row->kind, kind);
            EXPECT_EQ(row->order, order);
            EXPECT_FALSE(row->title.empty());
            EXPECT_NE(row->glyph, nullptr);
        }
    }
    struct Built {
        int kind, order;
        const char* scene;
        const char* title;
        std::array<int, 3> stars;
        int songs;
    };
    for (const Built& b : {Built{1, 0, "Game_Art_0", "Music Quiz", {10, 120, 300}, 10},
                           Built{0, 7, "Game_Action_7", "Lane Game", {4, 20, 42}, 0},
                           Built{0, 1, "Game_Action_1", "Duet", {4, 20, 42}, 0},
                           Built{0, 8, "Game_Action_8", "Jumpy", {8, 16, 30}, 0}}) {
        SCOPED_TRACE(b.scene);
        EXPECT_EQ(GameRoster::SceneName(b.kind, b.order), b.scene);
        EXPECT_TRUE(GameRoster::Playable(b.kind, b.order));
        EXPECT_EQ(GameRoster::Row(b.kind, b.order)->title, b.title);
        EXPECT_EQ(GameRoster::Stars(b.kind, b.order), b.stars);
        EXPECT_EQ(GameRoster::SongsRequired(b.kind, b.order), b.songs);
    }
    EXPECT_EQ(GameRoster::SceneName(4, 0), "");
    EXPECT_FALSE(GameRoster::Playable(-1, 0));
}

TEST(Roster, AGamesRowReplacesItsComingRowAndNothingElseDoes) {
    // A slot far past the real ones, so the rows above stay as they are.
    constexpr int kKind = 3, kOrder = 40;
    GameRoster::Register({.kind = kKind, .order = kOrder, .title = "Coming", .stars = {1, 2, 3}},
                         true);
    EXPECT_EQ(GameRoster::Row(kKind, kOrder)->title, "Coming");
    EXPECT_EQ(MyUtilities::CalculateBestStar(2, kKind, kOrder), 2);

    GameRoster::Register({.kind = kKind, .order = kOrder, .title = "Game", .stars = {7, 8, 9}});
    EXPECT_EQ(GameRoster::Row(kKind, kOrder)->title, "Game");
    EXPECT_EQ(MyUtilities::CalculateBestStar(8, kKind, kOrder), 2);

    // A late coming row and a second game's row both leave the first game's row in place.
    GameRoster::Register({.kind = kKind, .order = kOrder, .title = "Coming again"}, true);
    GameRoster::Register({.kind = kKind, .order = kOrder, .title = "Impostor"});
    EXPECT_EQ(GameRoster::Row(kKind, kOrder)->title, "Game");

    // No scene of that name is built, and rows outside the kinds are refused.
    EXPECT_FALSE(GameRoster::Playable(kKind, kOrder));
    GameRoster::Register({.kind = 7, .order = 0, .title = "Nowhere"});
    EXPECT_EQ(GameRoster::Row(7, 0), nullptr);
    // A slot without a row counts stars by the default thresholds.
    EXPECT_EQ(GameRoster::Stars(kKind, kOrder + 1), GameRoster::kDefaultStars);
}

}  // namespace
