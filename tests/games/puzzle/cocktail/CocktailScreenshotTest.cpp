// The cocktail drawn by the real SDL renderer (offscreen driver or Xvfb): the start screen,
// marking while the mix plays, the check under way and the round result. Each picture must be
// the window's size and show a real screen, not a blank one.
//
// FANGAME_SHOT_DIR=<folder> keeps the pictures there; otherwise they go to a temporary folder
// that is removed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "games/puzzle/cocktail/GameCocktail_Control.h"
#include "support/MusicGameScene.h"
#include "support/ScreenTest.h"
#include "support/SongsBundle.h"

namespace {

using CocktailScreenshots = ScreenTest;

TEST_F(CocktailScreenshots, StartMarkingCheckAndResult) {
    const auto names = testsongs::SongNames(12);
    ASSERT_TRUE(testsongs::WriteSongsBundle(tmp / "songs.zip", names));
    auto bundle = engine.service<eng::Bundles>().LoadFromFile(tmp / "songs.zip");
    ASSERT_TRUE(bundle);
    eng::Object* control = testsongs::StartArtGame(engine, 4);
    ASSERT_NE(control, nullptr);
    auto& game = *control->get<GameCocktail_Control>();
    game._TakeSongs = testsongs::SongsFrom(bundle, names);
    ASSERT_TRUE(RunUntil([&] { return game.ready(); }, 120));
    engine.random().Seed(5);
    Shot("cocktail_start");

    Tap("StartButton");
    ASSERT_TRUE(RunUntil([&] { return game._ImPlaying; }, 30));
    // Two names out of the mix and one in it: the check will show a find and two misses.
    auto inMix = [&](int k) {
        return std::find(game._CorrectNames.begin(), game._CorrectNames.end(),
                         game.optionNames()[size_t(k)]) != game._CorrectNames.end();
    };
    int wrong = 0, right = 0;
    for (int k = 0; k < 8; ++k) {
        if (inMix(k) ? right++ < 1 : wrong++ < 2) Tap("CocktailOption" + std::to_string(k));
        if (game.pickedByUser.size() == 2) Shot("cocktail_marking", 20);
    }
    Tap("SubmitButton");
    ASSERT_TRUE(RunUntil([&] { return game.checkingOption() >= 5; }, 1200));
    Shot("cocktail_check", 10);
    ASSERT_TRUE(RunUntil([&] { return game.resultShown(); }, 1200));
    Shot("cocktail_result", 20);
}

}  // namespace
