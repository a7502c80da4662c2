#pragma once
// The song duel started headless on a songs bundle of the test's own, with the persistent
// sound object and ads object beside the overlay, and the moves two players make: ready taps,
// fingers on a panel's options by screen point, the right and a wrong option of a panel.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/SoundManager.h"
#include "economy/AdsNetwork.h"
#include "games/multi/duel/MultiSong_Control.h"
#include "games/multi/duel/MultiSong_Player.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/headless/HeadlessApp.h"
#include "platform/storage/Bundle.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "platform/system/Settings.h"
#include "platform/ui/TextLabel.h"
#include "support/GameOverlay.h"
#include "support/MusicGameScene.h"
#include "support/SongsBundle.h"
#include "support/TempFolder.h"

class DuelTest : public ::testing::Test {
protected:
    void Open(int songs) {
        ASSERT_TRUE(eng::SetDataFolder(tmp.path()));
        ASSERT_TRUE(eng::Preferences::Default().Open(tmp / "prefs.db"));
        eng::Preferences::Default().DeleteAll();
        eng::SetCurrentSettings(eng::Settings::Defaults(tmp.path()));
        eng::Engine& e = app.engine();
        test::MakeSoundAndAds(e);
        duel = testsongs::StartOnTestSongs<MultiSong_Control>(e, tmp.path(), songs, 3, 0, &names);
        ASSERT_NE(duel, nullptr);
        ASSERT_TRUE(app.RunUntil([&] { return duel->ready(); }, 2));
    }
    void SetUp() override { Open(8); }
    void TearDown() override {
        if (eng::Object* o = app.engine().FindIncludingInactive("ADS_MANAGER")) {
            app.engine().Destroy(*o);
            app.Frames(1);
        }
        eng::Preferences::Default().Close();
    }

    MultiSong_Player& Player(int p) { return *duel->_PLAYERs[size_t(p)]; }
    std::string OptionName(int p, int k) {
        return "P" + std::to_string(p) + "QuizOption" + std::to_string(k);
    }
    // Screen centre of option k of player p's panel.
    eng::Vec2 At(int p, int k) {
        auto c = app.CentreOf(OptionName(p, k));
        EXPECT_TRUE(c) << OptionName(p, k);
        return c.value_or(eng::Vec2{});
    }
    int Right(int p) { return Player(p)._CorrectCHOICE; }
    int Wrong(int p) { return (Right(p) + 1) % Player(p).optionCount(); }

    void BothReady() {
        ASSERT_TRUE(app.Tap("ReadyButton0"));
        ASSERT_TRUE(app.Tap("ReadyButton1"));
        ASSERT_TRUE(duel->countingToNextQuestion);
    }
    void ToQuestion() {
        ASSERT_TRUE(app.RunUntil([&] { return duel->canAnswer; }, 4));
    }
    // Answers player p's question, right or wrong, by a tap on their panel.
    void Answer(int p, bool right) {
        ToQuestion();
        app.Tap(At(p, right ? Right(p) : Wrong(p)));
    }
    // Through the 1 s score pause: the next countdown or the win.
    void AfterScore() {
        ASSERT_TRUE(
            app.RunUntil([&] { return duel->countingToNextQuestion || duel->winner() >= 0; }, 3));
    }
    // Plays one game from its ready screen with answers drawn by the seed; returns the rounds
    // it took and checks that every passage starts 2 s before its song's end.
    int PlayOneGame(std::vector<int>* songs = nullptr) {
        duel->LetStartANewGame();
        app.Frames(1);
        BothReady();
        while (duel->winner() < 0 && duel->roundsDecided() <= 20) {
            ToQuestion();
            const int song = duel->currentSong();
            if (songs) songs->push_back(song);
            EXPECT_LE(duel->passageStart(), testsongs::SongLength(song) - 2 + 1e-6);
            EXPECT_GE(duel->passageStart(), 0);
            eng::Random& r = app.engine().random();
            const int p = r.Range(0, 2);
            Answer(p, r.Range(0, 2) == 0);
            AfterScore();
        }
        return duel->roundsDecided();
    }
    const eng::ClipRef& SoundPlaying() { return SoundManager::Instance()->mPLAYER->clip(); }
    // Which song the player holds: the test songs differ in length.
    int SongInPlayer() {
        const double len = duel->mPlayers->clip() ? duel->mPlayers->clip()->length() : -1;
        return int(std::lround((len - testsongs::kBaseLength) / testsongs::kLengthStep));
    }

    TempFolder tmp;
    eng::HeadlessApp app;
    std::vector<std::string> names;
    MultiSong_Control* duel = nullptr;
};
