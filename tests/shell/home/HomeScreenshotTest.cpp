// The home scene drawn by the real SDL renderer (offscreen driver or Xvfb): the policy dialog,
// the fandom list, a quiz question, the main menu with its birthday badge and the birthday
// dialog, the horoscope list and a sign's detail. Each picture must be the window's size and show a
// real screen, not a blank one.
//
// FANGAME_SHOT_DIR=<folder> keeps the pictures there (see the README); otherwise they go to
// a temporary folder that is removed.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "content/pack/SampleFeeds.h"
#include "core/MyVari.h"
#include "core/QuizHelper.h"
#include "core/UtcMoment.h"
#include "platform/net/Address.h"
#include "platform/scene/Engine.h"
#include "platform/sdl/SdlApp.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "platform/system/Dialogs.h"
#include "platform/system/Settings.h"
#include "shell/HomeControl.h"
#include "support/Screenshot.h"

namespace fs = std::filesystem;

namespace {

constexpr float kFrame = 1.0f / 60;

class HomeScreenshots : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "home-shots-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        ASSERT_TRUE(eng::SetDataFolder(dir + "/data"));
        ASSERT_TRUE(Store().Open(dir + "/data/prefs.db"));
        Store().DeleteAll();
        ASSERT_TRUE(Store().Save());
        eng::SetCurrentSettings(eng::Settings::Defaults(dir + "/data"));
        MyVari::_CreatedGlobalObjects = false;
        MyVari::_FANDOM_JoinedAmount = 0;
        // A day with a few birthdays ahead, so the badge has something to count.
        UtcMoment::SetClockForTests([] {
            using namespace std::chrono;
            return time_point_cast<UtcMoment::Ticks>(sys_days(2026y / October / 20) + 10h);
        });

        app = std::make_unique<eng::SdlApp>(engine);
        if (!app->Open(ShotWindow(720, 1280))) GTEST_SKIP() << "no display for SDL";
        shots = std::make_unique<Shots>(*app);
    }
    void TearDown() override {
        shots.reset();
        app.reset();
        Store().Close();
        UtcMoment::SetClockForTests({});
        fs::remove_all(dir);
    }
    static eng::Preferences& Store() { return eng::Preferences::Default(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) app->Frame(kFrame);
    }
    HomeControl& Home() { return *engine.Find("HomeControl")->get<HomeControl>(); }
    bool WaitReady() {
        for (int i = 0; i < 300; ++i) {
            if (engine.Find("HomeControl") && Home().ready()) return true;
            Frames(1);
        }
        return false;
    }
    void Tap(const std::string& name) { TapOn(*app, engine, name, kFrame); }
    // Lets tweens settle, then writes the window and checks the picture.
    void Shot(const std::string& name, int settle = 40) {
        Frames(settle);
        ASSERT_TRUE(shots->Take(name)) << name;
        ExpectScreen(shots->PathOf(name), 720, 1280, 50u);
    }

    std::string dir;
    eng::Engine engine;
    std::unique_ptr<eng::SdlApp> app;
    std::unique_ptr<Shots> shots;
};

TEST_F(HomeScreenshots, PolicyFandomListQuizAndMainMenu) {
    engine.LoadSceneNow("Home");
    Shot("home_loading", 0);  // the first frame is the loading cover
    Frames(2);
    Shot("home_policy");

    Tap("AcceptPolicyButton");
    ASSERT_TRUE(WaitReady());
    Shot("home_fandoms");

    Tap("FANDOM ITEM 5");
    Frames(2);
    Tap("Option" + std::to_string(Home().eQUIZ->theCORRECTOrder));
    Frames(25);
    Tap("Option" + std::to_string(Home().eQUIZ->theCORRECTOrder));
    Frames(2);
    Shot("home_quiz");
    // A right pick, inside the pause before the next question.
    Tap("Option" + std::to_string(Home().eQUIZ->theCORRECTOrder));
    Shot("home_quiz_answered", 1);

    for (const char* g : {"gr000", "gr004", "gr008", "gr011", "gr014", "gr019", "gr025"})
        Store().SetInt(std::string("IsUnlocked_Fandom_") + g, 1);
    ASSERT_TRUE(Store().Save());
    engine.LoadScene("Home");
    Frames(1);
    ASSERT_TRUE(WaitReady());
    Shot("home_main_menu");

    Tap("BirthdayButton");
    Shot("home_birthdays");

    Home().ShowTheMainMenu();
    Tap("SettingsButton");
    Tap("MusicDown");
    Tap("MusicDown");
    Shot("home_settings");
}

TEST_F(HomeScreenshots, HoroscopeListAndASignsDetail) {
    // The local cloud's sample feed, as a returning player's main menu reads it.
    const fs::path cloud = fs::path(dir) / "cloud";
    for (const auto& f : contentpack::MakeSampleFeeds(eng::FileUrlFromPath(cloud) + "/", 5)) {
        fs::create_directories((cloud / f.path).parent_path());
        std::ofstream(cloud / f.path, std::ios::binary)
            .write(reinterpret_cast<const char*>(f.bytes.data()), std::streamsize(f.bytes.size()));
    }
    eng::Settings s = eng::CurrentSettings();
    s.horoscopeFeed = eng::FileUrlFromPath(cloud / "feeds/horoscope.xml");
    eng::SetCurrentSettings(s);
    Store().SetInt("PolicyAccept", 1);
    Store().SetInt("IsUnlocked_Fandom_gr003", 1);
    ASSERT_TRUE(Store().Save());
    engine.LoadSceneNow("Home");
    ASSERT_TRUE(WaitReady());

    Tap("HoroscopeButton");
    auto loading = [&] { return engine.Find("HoroscopeLoading") != nullptr; };
    for (int i = 0; i < 300 && loading(); ++i) Frames(1);
    ASSERT_FALSE(loading());
    ASSERT_FALSE(eng::Dialogs::IsShowing());
    Shot("home_horoscope");
    Tap("SIGN 7");
    Shot("home_horoscope_detail");
}

}  // namespace
