// The music challenge drawn by the real SDL renderer (offscreen driver or Xvfb): the challenge
// choice (one challenge used, dimmed), a listening challenge with its markers, and the answer
// screen with the bonus bar part run down.
#include <gtest/gtest.h>

#include "core/QuizOptions.h"
#include "games/music/challenge/GameMusicChallenge_Control.h"
#include "support/MusicGameScene.h"
#include "support/ScreenTest.h"
#include "support/SongsBundle.h"

namespace {

using MusicChallengeScreenshots = ScreenTest;

TEST_F(MusicChallengeScreenshots, ChoiceListeningAndAnswer) {
    const auto names = testsongs::SongNames(20);
    ASSERT_TRUE(testsongs::WriteSongsBundle(tmp / "songs.zip", names, false, 7));
    auto bundle = engine.service<eng::Bundles>().LoadFromFile(tmp / "songs.zip");
    ASSERT_TRUE(bundle);
    eng::Object* object = testsongs::StartArtGame(engine, 3);
    ASSERT_NE(object, nullptr);
    auto& control = *object->get<GameMusicChallenge_Control>();
    control._TakeSongs = testsongs::SongsFrom(bundle, names);
    ASSERT_TRUE(RunUntil([&] { return control.ready(); }, 120));
    engine.random().Seed(4);
    Tap("StartButton");
    Shot("music_challenge_choice_first", 20);

    // A first round on one second, then the fragments while they play.
    Tap("Challenge0");
    ASSERT_TRUE(RunUntil([&] { return control.answering(); }, 200));
    Tap("QuizOption" + std::to_string(control._OptionsManager->correctPick));
    ASSERT_TRUE(RunUntil([&] { return control.roundCount == 1; }, 400));
    Shot("music_challenge_choice", 20);
    Tap("Challenge5");
    Shot("music_challenge_fragments", 100);
    ASSERT_TRUE(RunUntil([&] { return control.answering(); }, 400));
    Shot("music_challenge_answer", 200);
}

TEST_F(MusicChallengeScreenshots, MeetInTheMiddle) {
    const auto names = testsongs::SongNames(20);
    ASSERT_TRUE(testsongs::WriteSongsBundle(tmp / "songs.zip", names, false, 7));
    auto bundle = engine.service<eng::Bundles>().LoadFromFile(tmp / "songs.zip");
    ASSERT_TRUE(bundle);
    eng::Object* object = testsongs::StartArtGame(engine, 3);
    ASSERT_NE(object, nullptr);
    auto& control = *object->get<GameMusicChallenge_Control>();
    control._TakeSongs = testsongs::SongsFrom(bundle, names);
    ASSERT_TRUE(RunUntil([&] { return control.ready(); }, 120));
    Tap("StartButton");
    Frames(5);
    Tap("Challenge2");
    Shot("music_challenge_meet", 150);
}

}  // namespace
