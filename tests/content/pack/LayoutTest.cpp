// The names a cloud folder must use: storage paths, asset names and database keys.
#include <gtest/gtest.h>

#include "content/pack/CloudBuilder.h"
#include "content/pack/CloudLayout.h"

using namespace contentpack;

// Compares whole strings, so a change in one separator or folder name fails here. Numbering
// differs by kind: group ids and reward photos are padded to three digits (94 gives Reward_094),
// while member and song assets are not (12 gives m12).
TEST(CloudLayout, StorageAndAssetNamesOfASampleGroup) {
    const std::string g = "gr003";
    struct Case {
        std::string got, want;
    };
    const Case cases[] = {
        {GraphicsBundlePath(g, 20201225, Platform::Android),
         "Brightarc/GroupGraphics/gr003_graphics_20201225_android"},
        {GraphicsBundlePath(g, 20201225, Platform::Ios),
         "Brightarc/GroupGraphics/gr003_graphics_20201225_ios"},
        {SongsBundlePath(g, 20201225, Platform::Android),
         "Brightarc/GroupSongs/gr003_song_20201225_android"},
        {SongsBundlePath(g, 20220930, Platform::Ios),
         "Brightarc/GroupSongs/gr003_song_20220930_ios"},
        {PuzzleTextPath(g, 20201225), "Brightarc/PuzzleMV/gr003_MVScene_20201225.txt"},
        {RewardPhotoPath(g, 1), "Brightarc/GroupReward/gr003_Reward/Reward_001.jpg"},
        {RewardPhotoPath(g, 94), "Brightarc/GroupReward/gr003_Reward/Reward_094.jpg"},
        {BannerAsset(g), "gr003_graphic"},
        {MemberAsset(g, 0), "gr003_mem_0"},
        {MemberAsset(g, 6), "gr003_mem_6"},
        {std::string(kSongListAsset), "SongLIB"},
        {SongAsset(0), "m0"},
        {SongAsset(12), "m12"},
        {VersionPath(g, kVersionKeys[0]), "Brightarc/gr003/GraphicUpdate"},
        {VersionPath(g, kVersionKeys[1]), "Brightarc/gr003/SongUpdate"},
        {VersionPath(g, kVersionKeys[2]), "Brightarc/gr003/PuzzleMV"},
        {PuzzleLine("Silver Lanterns", "file:///c/x.jpg"), "Silver Lanterns_MV_file:///c/x.jpg"},
        {GroupIdOf(0), "gr000"},
        {GroupIdOf(28), "gr028"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

// Group numbers run from 0 to 28, so the well-formed gr029 is refused with -1 just like the
// misshapen gr03. A reward count of 0 does not mean a bad id: gr005 is a real group that has none.
TEST(CloudLayout, GroupIdsAndRewardCounts) {
    struct Case {
        const char* id;
        int number, rewards;
    };
    const Case cases[] = {{"gr000", 0, 90},  {"gr002", 2, 109}, {"gr003", 3, 94}, {"gr005", 5, 0},
                          {"gr021", 21, 52}, {"gr028", 28, 71}, {"gr029", -1, 0}, {"gr03", -1, 0},
                          {"xx003", -1, 0},  {"gr0a3", -1, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(GroupNumberOf(c.id), c.number) << c.id;
        // Takes the table's number, not the parsed one, so this check also covers -1 as input and
        // does not depend on the line above.
        EXPECT_EQ(RewardCountOf(c.number), c.rewards) << c.id;
    }
}

// Groups 2 and 3 stand for even and odd: PuzzleMV is a number in the first and text in the second.
TEST(CloudLayout, DatabaseNodeHoldsTheThreeVersionsAsNumbersOrText) {
    for (int n : {2, 3}) {
        const auto node = DatabaseNodeOf(kDefaultSeed, n);
        const auto v = VersionsOf(kDefaultSeed, n);
        ASSERT_EQ(node.size(), 3u);
        EXPECT_EQ(node["GraphicUpdate"], v.graphic);
        // JSON equality respects type, so the text "20210101" would not match the number 20210101.
        EXPECT_EQ(node["SongUpdate"], std::to_string(v.song));
        if (n % 2 == 0)
            EXPECT_EQ(node["PuzzleMV"], v.puzzle);
        else
            EXPECT_EQ(node["PuzzleMV"], std::to_string(v.puzzle));
        for (int date : {v.graphic, v.song, v.puzzle}) {
            EXPECT_GE(date, 20210101);
            EXPECT_LE(date, 20241228);
            // Dates are packed as year, month, day: 20210415 / 100 is 202104, and % 100 leaves
            // month 4.
            EXPECT_GE(date / 100 % 100, 1);
            EXPECT_LE(date / 100 % 100, 12);
        }
    }
}
