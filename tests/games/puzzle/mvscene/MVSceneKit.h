#pragma once
// The MV scene puzzle started headless on stage lines of the test's own, with the overlay (its
// lives and no-more-level dialog), the sound object and the ads object as start-up makes
// them, a fixed UTC clock for the lives, and the stills served by a loopback server. The moves
// of a player: play, stop, the right or a wrong option.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/MyVari.h"
#include "core/QuizOptions.h"
#include "core/SoundManager.h"
#include "core/UtcMoment.h"
#include "economy/AdsNetwork.h"
#include "economy/LifeManager.h"
#include "games/puzzle/mvscene/MVS_Control.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/gfx/SpriteFactory.h"
#include "platform/headless/HeadlessApp.h"
#include "platform/storage/PictureCodec.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "shell/GlobalUIManager.h"
#include "support/GameOverlay.h"
#include "support/LoopbackServer.h"
#include "support/Settle.h"
#include "support/TempFolder.h"

namespace mvtest {

inline const std::string kGroup = "gr005";
inline const std::string kProgressKey = "gr005_ProgressMVScene";

class MVSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(overlay.ok());
        UtcMoment::SetClockForTests([] { return UtcMoment::FromTicks(639'000'000'000'000'000); });
        test::MakeSoundAndAds(app.engine());
        MyVari::_ActivatingFandom = kGroup;
        MyVari::_PlayingGameType = 2;
        MyVari::_PlayingGameID = 0;
        // The stills: the content pack's shape (720 x 810), and the shapes of the fitting rule.
        WritePicture("still.png", 720, 810);
        WritePicture("portrait.png", 600, 800);
        WritePicture("wide.png", 1000, 500);
        WritePicture("square.png", 500, 500);
        server = std::make_unique<test::LoopbackServer>(tmp.path());
    }
    void TearDown() override {
        if (eng::Object* o = app.engine().FindIncludingInactive("ADS_MANAGER")) {
            app.engine().Destroy(*o);
            app.Frames(1);
        }
        UtcMoment::SetClockForTests({});
    }

    void WritePicture(const std::string& name, int w, int h) {
        eng::Picture pic(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                pic.SetPixel(x, y, eng::Color(float(x) / float(w), float(y) / float(h), 0.6f, 1));
        ASSERT_TRUE(eng::SavePng(pic, tmp / name));
    }
    std::string Url(const std::string& picture) const { return server->Url("/" + picture); }
    // `count` stages "MV 1", "MV 2", ... on the content pack's still.
    std::vector<std::string> Stages(int count, const std::string& picture = "still.png") const {
        std::vector<std::string> lines;
        for (int i = 1; i <= count; ++i)
            lines.push_back("MV " + std::to_string(i) + "_MV_" + Url(picture));
        return lines;
    }

    static void StoreInt(const std::string& key, int value) {
        eng::Preferences::Default().SetInt(key, value);
        ASSERT_TRUE(eng::Preferences::Default().Save());
    }
    static int Progress() { return eng::Preferences::Default().GetInt(kProgressKey, -1); }

    MVS_Control* Game() {
        eng::Object* o = app.engine().Find("Control");
        return o ? o->get<MVS_Control>() : nullptr;
    }
    // The scene's controller before its first frame takes these lines as puzzle list 0.
    void GiveLines(std::vector<std::string> lines) {
        ASSERT_NE(Game(), nullptr);
        Game()->_TakeContent = [lines](eng::Engine&) {
            gamekit::GroupContent c;
            c.puzzles = {lines};
            c.groupId = kGroup;
            return c;
        };
    }
    // Loads the scene on these lines and runs its start (a seeded shared generator).
    void Open(std::vector<std::string> lines, uint32_t seed = 27) {
        lines_ = lines;
        app.engine().random().Seed(seed);
        ASSERT_TRUE(app.Start("Game_Puzzle_0"));
        GiveLines(std::move(lines));
        app.Frames(3);
    }
    // The reloaded scene (after a reset) gets the same lines before it starts.
    void AfterReload() {
        ASSERT_TRUE(app.RunUntil([&] { return !app.engine().sceneLoadPending(); }, 1));
        GiveLines(lines_);
        app.Frames(3);
    }

    // Play (from the pre-game panel or any panel's control) until the flicker runs.
    void PlayUntilFlicker(const std::string& button = "StartButton") {
        ASSERT_TRUE(app.Tap(button)) << button;
        ASSERT_TRUE(test::Settle(
            app, [&] { return app.IsActive("StopButton") || app.IsActive("MVNetworkError"); }));
        ASSERT_TRUE(app.IsActive("StopButton")) << "the still did not load";
    }
    std::set<int> Coloured() {
        std::set<int> s;
        for (size_t b = 0; b < Game()->_BlockImages.size(); ++b)
            if (Game()->_BlockImages[b]->color != Game()->_BlockColor[0]) s.insert(int(b));
        return s;
    }
    std::set<int> Hidden() {
        std::set<int> s;
        for (size_t b = 0; b < Game()->_BlockPool.size(); ++b)
            if (!Game()->_BlockPool[b]->activeSelf()) s.insert(int(b));
        return s;
    }
    std::string OptionName(int k) { return "QuizOption" + std::to_string(k); }
    int RightOption() { return Game()->_QUIZ->correctPick; }
    int WrongOption() {
        for (int k = 0; k < Game()->_QUIZ->AmountOfOptions(); ++k)
            if (k != RightOption() && app.IsActive(OptionName(k))) return k;
        ADD_FAILURE() << "no wrong option shows";
        return -1;
    }
    void Answer(bool right) {
        ASSERT_TRUE(app.Tap(OptionName(right ? RightOption() : WrongOption())));
    }
    // The names on the options that show.
    std::vector<std::string> ShownOptions() {
        std::vector<std::string> names;
        for (int k = 0; k < Game()->_QUIZ->AmountOfOptions(); ++k)
            if (app.IsActive(OptionName(k)))
                names.push_back(Game()->_QUIZ->_TXTNames[size_t(k)]->text);
        return names;
    }
    LifeManager& Lives() { return *ui->_MyLifeManager; }
    const eng::ClipRef& SoundPlaying() { return SoundManager::Instance()->mPLAYER->clip(); }
    int InterstitialRequests() { return AdsNetwork::Instance()->interstitialRequests(); }
    // Frames until the interstitial asked for after an answer reached its decision.
    void LetTheAdDecide() { app.Seconds(0.5f); }

    // The stills' folder and server outlive the app, whose web connections to it close first.
    TempFolder tmp;
    std::unique_ptr<test::LoopbackServer> server;
    eng::HeadlessApp app;
    test::GameOverlay overlay{app.engine()};
    GlobalUIManager* ui = overlay.ui();

private:
    std::vector<std::string> lines_;
};

}  // namespace mvtest
