// The reversed song drawn by the real SDL renderer (offscreen driver or Xvfb): a round while the
// song plays backwards, and the result of a right answer.
#include <gtest/gtest.h>

#include "core/QuizOptions.h"
#include "games/music/reversed/RevSongControl.h"
#include "support/MusicGameScene.h"
#include "support/ScreenTest.h"
#include "support/SongsBundle.h"

namespace {

using ReversedSongScreenshots = ScreenTest;

TEST_F(ReversedSongScreenshots, RoundAndResult) {
    const auto names = testsongs::SongNames(12);
    ASSERT_TRUE(testsongs::WriteSongsBundle(tmp / "songs.zip", names, false, 7));
    auto bundle = engine.service<eng::Bundles>().LoadFromFile(tmp / "songs.zip");
    ASSERT_TRUE(bundle);
    eng::Object* control = testsongs::StartArtGame(engine, 5);
    ASSERT_NE(control, nullptr);
    auto& rev = *control->get<RevSongControl>();
    rev._TakeSongs = testsongs::SongsFrom(bundle, names);
    ASSERT_TRUE(RunUntil([&] { return rev.ready(); }, 120));
    engine.random().Seed(5);
    Shot("reversed_song_start", 30);
    Tap("StartButton");
    Shot("reversed_song_round", 150);
    Tap("QuizOption" + std::to_string(rev._OptionsManager->correctPick));
    ASSERT_TRUE(RunUntil([&] { return rev._SCORE > 0; }, 120));
    Shot("reversed_song_result", 20);
}

}  // namespace
