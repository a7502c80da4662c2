/*
 * Checks how settings come about: defaults built from a data folder, then a JSON file laid over
 * them key by key. The file tests compare Settings::Load with Settings::Defaults for the same
 * folder, which shows what the file changed and what it left alone. Log output is shared by the
 * whole process, so LogCapture is set up before Load runs and its lines are read while it still
 * exists.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/net/Address.h"
#include "platform/scene/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/system/Settings.h"
#include "support/TempFolder.h"

using namespace eng;

namespace {

// Collects the text of log lines at Warn or above for as long as it lives, with stderr muted
// meanwhile. The destructor must remove the observer, because the callback writes into lines.
struct LogCapture {
    LogCapture() {
        log::SetStderrEnabled(false);
        // The callback holds the address of this object. Use it as a plain local and do not copy
        // it: the copy's destructor would remove the same id.
        id = log::AddObserver([this](LogLevel l, std::string_view, std::string_view text) {
            if (l >= LogLevel::Warn) lines.emplace_back(text);
        });
    }
    ~LogCapture() {
        log::RemoveObserver(id);
        log::SetStderrEnabled(true);
    }
    int id;
    std::vector<std::string> lines;
};

TEST(SettingsTest, DefaultsPointAtTheLocalCloud) {
    Settings s = Settings::Defaults("/data dir");
    EXPECT_EQ(s.localCloudFolder, "/data dir/cloud");
    EXPECT_EQ(s.cloudDatabase, "file:///data%20dir/cloud/database.json");
    EXPECT_EQ(s.cloudStorage, "file:///data%20dir/cloud/");
    // rfind with position 0 can match only at the start, so a result of 0 is a prefix test.
    for (const std::string* a : {&s.probe, &s.newsFeed, &s.promotionFeed, &s.horoscopeFeed})
        EXPECT_EQ(a->rfind("file:///data%20dir/cloud/", 0), 0u) << *a;
    for (const std::string* id : {&s.adUnits.interstitialAndroid, &s.adUnits.interstitialIos,
                                  &s.adUnits.rewardedAndroid, &s.adUnits.rewardedIos})
        EXPECT_EQ(id->rfind("fake-", 0), 0u) << *id;
    ASSERT_EQ(s.exclusiveApps.size(), 6u);
    for (const ExclusiveApp& app : s.exclusiveApps)
        for (const std::string* a : {&app.androidStore, &app.iosStore})
            EXPECT_EQ(a->rfind("https://apps.example.com/", 0), 0u) << *a;
    EXPECT_FALSE(s.developmentHost);
}

// A relative --data-dir must not turn its first folder into the host of the address.
TEST(SettingsTest, DefaultsOfARelativeDataFolderNameItsAbsolutePath) {
    Settings s = Settings::Defaults("rel data/x");
    auto path = PathFromFileUrl(s.cloudDatabase);
    ASSERT_TRUE(path) << s.cloudDatabase;
    EXPECT_EQ(*path, (std::filesystem::current_path() / "rel data/x/cloud/database.json").string());
}

TEST(SettingsTest, FileOverridesWhatItNamesAndKeepsTheRest) {
    TempFolder dir;
    const std::string file = dir / "settings.json";
    WriteFileAtomic(file, R"({
        "cloudDatabase": "https://db.example.org/",
        "probe": 42,
        "unknownKey": {"x": 1},
        "adUnits": {"rewardedIos": "secret-unit-id"},
        "exclusiveApps": [
            {"groupId": "gr004", "name": "Four", "androidStore": "https://store.example/a"},
            {"name": "no group id"}, "not an object"
        ],
        "developmentHost": true
    })");
    LogCapture log;
    Settings s = Settings::Load(file, "/d");
    Settings d = Settings::Defaults("/d");
    EXPECT_EQ(s.cloudDatabase, "https://db.example.org/");
    EXPECT_EQ(s.probe, d.probe) << "a wrong type keeps the default";
    EXPECT_EQ(s.cloudStorage, d.cloudStorage);
    EXPECT_EQ(s.adUnits.rewardedIos, "secret-unit-id");
    EXPECT_EQ(s.adUnits.rewardedAndroid, d.adUnits.rewardedAndroid);
    // The list in the file replaces the six defaults instead of adding to them, and the entry
    // without a groupId and the one that is not an object are dropped.
    ASSERT_EQ(s.exclusiveApps.size(), 1u);
    EXPECT_EQ(s.exclusiveApps[0].groupId, "gr004");
    EXPECT_EQ(s.exclusiveApps[0].androidStore, "https://store.example/a");
    EXPECT_EQ(s.exclusiveApps[0].iosStore, "");
    EXPECT_TRUE(s.developmentHost);
    // The overriding unit id contains "secret", so this catches a warning that quotes values from
    // the file.
    for (auto& line : log.lines) EXPECT_EQ(line.find("secret"), std::string::npos) << line;
}

TEST(SettingsTest, MalformedOrMissingFileGivesDefaultsWithOneLogLine) {
    TempFolder dir;
    // This text breaks off after a comma and cannot be parsed; the array below is valid JSON, but
    // its root is not an object.
    WriteFileAtomic(dir / "broken.json", R"({"cloudDatabase": "https://x/", )");
    WriteFileAtomic(dir / "array.json", R"(["cloudDatabase"])");
    for (std::string name : {"broken.json", "array.json", "missing.json"}) {
        SCOPED_TRACE(name);
        LogCapture log;
        Settings s = Settings::Load(dir / name, "/d");
        EXPECT_EQ(s.cloudDatabase, Settings::Defaults("/d").cloudDatabase);
        EXPECT_EQ(log.lines.size(), 1u);
    }
}

}  // namespace
