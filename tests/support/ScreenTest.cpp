/*
 * Draws a test engine in a real SDL window, with preferences and settings kept in the test's
 * temporary folder. SetUp opens the window before it makes the picture taker, which refers to the
 * app, and TearDown destroys them in reverse. RunUntil, Settle and Shot move time on through
 * Frames, which drains the workers before drawing.
 */
#include "support/ScreenTest.h"

#include "platform/scene/Workers.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "platform/system/Settings.h"
#include "support/Settle.h"

void ScreenTest::SetUp() {
    ASSERT_TRUE(eng::SetDataFolder(tmp / "data"));
    ASSERT_TRUE(eng::Preferences::Default().Open(tmp / "data/prefs.db"));
    eng::Preferences::Default().DeleteAll();
    eng::SetCurrentSettings(eng::Settings::Defaults(tmp / "data"));
    app = std::make_unique<eng::SdlApp>(engine);
    // The skip leaves SetUp with `shots` still null; TearDown runs all the same, and resetting a
    // null pointer does nothing.
    if (!app->Open(ShotWindow(kWidth, kHeight))) GTEST_SKIP() << "no display for SDL";
    shots = std::make_unique<Shots>(*app);
}

void ScreenTest::TearDown() {
    shots.reset();
    app.reset();
    eng::Preferences::Default().Close();
}

void ScreenTest::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        // As HeadlessApp does: a worker's job is handed over the frame after it started.
        if (auto* workers = engine.findService<eng::Workers>()) workers->Drain();
        app->Frame(kFrame);
    }
}

bool ScreenTest::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames && !done(); ++i) Frames(1);
    return done();
}

bool ScreenTest::Settle(const std::function<bool()>& done) {
    return test::Settle(
        engine, [this] { Frames(1); }, done);
}

void ScreenTest::Shot(const std::string& name, int settleFrames) {
    Frames(settleFrames);
    ASSERT_TRUE(shots->Take(name)) << name;
    ExpectScreen(shots->PathOf(name), kWidth, kHeight, 200u);
}
