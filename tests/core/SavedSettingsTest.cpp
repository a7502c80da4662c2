/*
 * Tests the helpers that keep values in the shared preferences store, create save folders for
 * groups and read the current settings. Each test gets its own temporary data folder with an empty
 * store in it. Values are written through the helpers and read back through them or directly from
 * the store, which shows the stored form and whether it has been saved to the file. The store and
 * the current settings are shared by the whole process, so they are put back after each test.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/MyContanst.h"
#include "core/MyUtilities.h"
#include "platform/scene/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "platform/system/Settings.h"

namespace fs = std::filesystem;

namespace {

class SavedSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so it needs a writable string, and tmpl
        // holds the real folder name afterwards.
        std::string tmpl = (fs::temp_directory_path() / "core-prefs-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        ASSERT_TRUE(eng::SetDataFolder(dir));
        ASSERT_TRUE(Store().Open(dir + "/prefs.db"));
        Store().DeleteAll();
        // Saves the emptied store, so that changes seen as unsaved in a test are its own.
        ASSERT_TRUE(Store().Save());
    }
    void TearDown() override {
        // Closed before its folder is removed, as the database file lies inside.
        Store().Close();
        eng::SetCurrentSettings(eng::Settings::Defaults(dir));
        fs::remove_all(dir);
    }
    static eng::Preferences& Store() { return eng::Preferences::Default(); }
    std::string dir;
};

TEST_F(SavedSettingsTest, BooleansAreIntsThatMustEqualOne) {
    struct Case {
        const char* key;
        // No value means that the key is never written, and only then does the default decide. A
        // stored 2 reads as false even where the default is true.
        std::optional<int> stored;
        bool def, expected;
    } cases[] = {{"b1", 1, false, true},           {"b0", 0, true, false},
                 {"b2", 2, true, false},           {"bm", -1, true, false},
                 {"ba", std::nullopt, true, true}, {"bb", std::nullopt, false, false}};
    for (const auto& c : cases) {
        if (c.stored) Store().SetInt(c.key, *c.stored);
        EXPECT_EQ(MyUtilities::GetBool(c.key, c.def), c.expected) << c.key;
    }
    // Clears the unsaved changes made by the loop, so that those found below can only come from
    // SetBool.
    ASSERT_TRUE(Store().Save());
    EXPECT_TRUE(MyUtilities::SetBool("PolicyAccept", true));
    EXPECT_EQ(Store().GetInt("PolicyAccept", 0), 1);
    EXPECT_TRUE(Store().hasUnsavedChanges());  // SetBool leaves saving to the caller
    EXPECT_TRUE(MyUtilities::SetBool("PolicyAccept", false));
    // False is stored as 0 and the key is not removed, or the default of 7 would come back.
    EXPECT_EQ(MyUtilities::GetSaveInt("PolicyAccept", 7), 0);
}

TEST_F(SavedSettingsTest, UpdatesAreSavedAtOnce) {
    EXPECT_EQ(MyUtilities::GetSaveInt("My Coins Amount", 5), 5);
    EXPECT_EQ(MyUtilities::GetSaveString("gr003_Version_Downloaded_1", "none"), "none");
    MyUtilities::UpdateSaveInt("My Coins Amount", 40);
    MyUtilities::UpdateSaveString("gr003_Version_Downloaded_1", "3");
    EXPECT_FALSE(Store().hasUnsavedChanges());
    ASSERT_TRUE(Store().Open(dir + "/prefs.db"));  // a fresh read from the file
    EXPECT_EQ(MyUtilities::GetSaveInt("My Coins Amount", 5), 40);
    EXPECT_EQ(MyUtilities::GetSaveString("gr003_Version_Downloaded_1", "none"), "3");
}

TEST_F(SavedSettingsTest, MomentsAreStoredAsBinaryDateText) {
    using namespace std::chrono;
    const UtcMoment::TimePoint christmas{sys_days{year{2020} / 12 / 25}};
    MyUtilities::UpdateSaveMoment("LastTimeICollectFreeCoins", christmas);
    // The text is a count of 100-nanosecond ticks since the start of year 1 with a UTC mark added:
    // 637444512000000000 + 2^62 = 5249130530427387904. The unmarked number below must therefore
    // read as the same moment.
    EXPECT_EQ(MyUtilities::GetSaveString("LastTimeICollectFreeCoins", ""), "5249130530427387904");
    EXPECT_EQ(MyUtilities::GetSaveMoment("LastTimeICollectFreeCoins"), christmas);
    // A value written by another reader of the format, without the UTC mark.
    MyUtilities::UpdateSaveString("KeyLastTimeLostLife", "637444512000000000");
    EXPECT_EQ(MyUtilities::GetSaveMoment("KeyLastTimeLostLife"), christmas);
    MyUtilities::UpdateSaveString("KeyLastTimeLostLife", "yesterday");
    // Text that is no number and a key that was never written both give no moment, not some
    // default date.
    EXPECT_FALSE(MyUtilities::GetSaveMoment("KeyLastTimeLostLife").has_value());
    EXPECT_FALSE(MyUtilities::GetSaveMoment("FirstDateTimeOpenKey").has_value());
}

TEST_F(SavedSettingsTest, GroupSaveFolderIsCreatedInsideTheDataFolder) {
    const std::string f = MyUtilities::_DT_SaveFolderOfAGroup("gr003");
    EXPECT_EQ(f, eng::DataFolder() + "/gr003/");
    EXPECT_TRUE(fs::is_directory(f));
    EXPECT_EQ(MyUtilities::_DT_SaveFolderOfAGroup("gr003"), f);  // already there
    eng::log::SetStderrEnabled(false);
    // Whatever the name holds, the folder must be created directly inside the data folder;
    // "../escape" may not end up beside it.
    for (const char* odd : {"../escape", "/etc", "", "a/b"}) {
        const std::string g = MyUtilities::_DT_SaveFolderOfAGroup(odd);
        // The result ends in a slash, so the first step up only drops that and the second drops
        // the folder's name: "/data/gr003/" becomes "/data/gr003", then "/data".
        const fs::path parent = fs::path(g).parent_path().parent_path();
        // Both sides are resolved first, so ".." parts and symbolic links cannot make different
        // folders look alike or the same one look different.
        EXPECT_EQ(fs::weakly_canonical(parent), fs::weakly_canonical(eng::DataFolder())) << odd;
        EXPECT_TRUE(fs::is_directory(g)) << odd;
    }
    eng::log::SetStderrEnabled(true);
}

TEST_F(SavedSettingsTest, DevelopmentHostAndCloudAddressComeFromTheSettings) {
    std::vector<std::string> lines;
    const int id =
        eng::log::AddObserver([&](eng::LogLevel, std::string_view tag, std::string_view text) {
            // Only lines tagged "editor" are kept, so other logging cannot upset the comparison.
            if (tag == "editor") lines.emplace_back(text);
        });
    eng::SetCurrentSettings(eng::Settings::Defaults(dir));
    EXPECT_FALSE(MyUtilities::RunningOnWindowsEditor());
    // The defaults have the development host off, so this line must not reach the log.
    MyUtilities::_DebugOnEditor("hidden");
    eng::Settings s = eng::Settings::Defaults(dir);
    s.developmentHost = true;
    s.cloudDatabase = "https://db.example.org";
    // The helpers read the current settings on each call: the same questions asked again now get
    // the new answers.
    eng::SetCurrentSettings(s);
    EXPECT_TRUE(MyUtilities::RunningOnWindowsEditor());
    MyUtilities::_DebugOnEditor("shown");
    eng::log::RemoveObserver(id);
    EXPECT_EQ(lines, std::vector<std::string>{"shown"});
    EXPECT_EQ(MyContanst::_FRBUrl(), "https://db.example.org");
    MyUtilities::CheckAndRequestAndroidPermission();  // nothing to ask for off Android
}

}  // namespace
