// Where the music games start their songs: random passages keep their tail, short clips start
// at 0, and a chosen start is kept within the clip.
#include <gtest/gtest.h>

#include <vector>

#include "games/common/SongPlayer.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/headless/HeadlessApp.h"
#include "platform/scene/Random.h"

namespace {

// A constant level at one channel and 8000 samples a second, so the clip's length follows from its
// sample count alone: 0.25 s is 2000 samples.
eng::ClipRef Tone(double seconds) {
    return eng::MakeClip(std::vector<float>(size_t(seconds * 8000), 0.1f), 1, 8000, "tone");
}

TEST(SongPlayer, RandomPassagesLeaveTwoSecondsAndShortClipsStartAtZero) {
    eng::Random random(7);
    const auto song = Tone(10);
    // Both extremes start at the opposite end of the range, so the first draw replaces them.
    float lowest = 10, highest = 0;
    for (int i = 0; i < 2000; ++i) {
        const float t = RandomPassageStart(*song, random);
        lowest = std::min(lowest, t);
        highest = std::max(highest, t);
    }
    EXPECT_GE(lowest, 0.0f);
    // With 2000 draws spread evenly over 0 to 8 s, about 25 land in the first 0.1 s and as many in
    // the last, so both ends must be reached as well as respected.
    EXPECT_LT(lowest, 0.1f);
    EXPECT_LE(highest, 8.0f);
    EXPECT_GT(highest, 7.9f);
    // 2.0 is the boundary: taking the two-second tail off leaves 0, and the shorter clips would go
    // negative without a floor.
    for (double shortLength : {2.0, 1.5, 0.25})
        EXPECT_EQ(RandomPassageStart(*Tone(shortLength), random), 0.0f) << shortLength;
}

TEST(SongPlayer, PlaysFromTheChosenSecondWithinTheClipAndStaysSilentWithout) {
    eng::HeadlessApp app;
    app.Start("SongPlayerTest", [](eng::SceneBuilder& b) { b.root("P").add<eng::AudioPlayer>(); });
    auto& player = *app.Find("P")->get<eng::AudioPlayer>();
    const auto song = Tone(4);
    // On a 4 s clip, a start of 9 is pulled back to the clip's end, 4.
    struct Case {
        double from, expect;
    } cases[] = {{1.5, 1.5}, {0, 0}, {9, 4}};
    for (const Case& c : cases) {
        PlaySongFrom(player, song, c.from);
        EXPECT_NEAR(player.time(), c.expect, 1e-3) << c.from;
    }
    PlaySongFrom(player, song, 1);
    EXPECT_TRUE(player.IsPlaying());
    // The song from the call before is still playing here, so a null clip has to stop it and clear
    // it, not merely start nothing.
    PlaySongFrom(player, nullptr, 1);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.clip(), nullptr);
}

}  // namespace
