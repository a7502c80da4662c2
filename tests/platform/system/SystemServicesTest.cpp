/*
 * Exercises the services around the game that touch the machine: saving pictures, opening web
 * addresses, reading start-up flags and setting up the data folder. Several of them take their
 * input from environment variables or keep process-wide state, so the tests set that state, call
 * the service and then put it back. Files go into a TempFolder, and address opening runs in record
 * mode, where the accepted addresses can be read back as a list.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/TempFolder.h"
#include "platform/scene/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PictureCodec.h"
#include "platform/storage/Preferences.h"
#include "platform/system/Gallery.h"
#include "platform/system/OpenAddress.h"
#include "platform/system/Settings.h"
#include "platform/system/Startup.h"

using namespace eng;

namespace {

TEST(GalleryTest, SavesAJpegThatDecodes) {
    TempFolder dir;
    setenv("FANGAME_GALLERY_DIR", (dir / "pics").c_str(), 1);
    Picture pic(32, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) pic.SetPixel(x, y, Color{0.9f, 0.2f, 0.1f, 1});

    // The name tries to climb out of the folder. The leading dots go, slashes and the space become
    // underscores and .png becomes .jpg, which gives _gr003_reward_1.jpg directly inside pics.
    GallerySaveResult r = SaveToGallery(pic, "../gr003 reward/1.png");
    unsetenv("FANGAME_GALLERY_DIR");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.path, dir / "pics/_gr003_reward_1.jpg");
    auto bytes = ReadBinaryFile(r.path);
    ASSERT_TRUE(bytes);
    ASSERT_GE(bytes->size(), 2u);
    EXPECT_EQ((*bytes)[0], 0xFF);
    EXPECT_EQ((*bytes)[1], 0xD8);  // JPEG start-of-image
    PictureRef back = DecodePicture(bytes->data(), bytes->size(), "back");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 32);
    EXPECT_EQ(back->height(), 16);
    // JPEG is lossy, so the colour is compared with a tolerance, at a pixel in the middle of the
    // flat area.
    EXPECT_NEAR(back->GetPixel(16, 8).r, 0.9f, 0.05f);
    EXPECT_NEAR(back->GetPixel(16, 8).g, 0.2f, 0.05f);
}

// Dots are dropped at the front but kept further in, so "../../etc/x" keeps its second pair. A
// name with nothing left falls back to "picture", and an old picture extension is replaced
// whatever its case.
TEST(GalleryTest, FileNamesAreSanitised) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"photo_1", "photo_1.jpg"},       {"photo.JPG", "photo.jpg"}, {"r.png", "r.jpg"},
        {"../../etc/x", "_.._etc_x.jpg"}, {"..", "picture.jpg"},      {"", "picture.jpg"},
        {"a b\tc", "a_b_c.jpg"},
    };
    for (const Case& c : cases) EXPECT_EQ(SanitiseGalleryFileName(c.in), c.out) << c.in;
    // The limit of 100 counts the added extension too.
    EXPECT_LE(SanitiseGalleryFileName(std::string(500, 'x')).size(), 100u);
}

// Walks up the order of precedence: with nothing configured the folder is Pictures under HOME, an
// entry in user-dirs.dirs replaces that, and the environment variable beats both. GalleryFolder
// has to look these up on each call, since the answers change within one process.
TEST(GalleryTest, PicturesFolderFollowsXdg) {
    TempFolder dir;
    const char* home = std::getenv("HOME");
    // Copied into a string because the pointer from getenv may no longer be valid once setenv
    // changes the variable.
    const std::string oldHome = home ? home : "";
    setenv("HOME", dir.path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    unsetenv("XDG_PICTURES_DIR");
    EXPECT_EQ(GalleryFolder(), dir / "Pictures/FanGame");
    MakeFolders(dir / "config");
    WriteFileAtomic(dir / "config/user-dirs.dirs",
                    "# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                    "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    EXPECT_EQ(GalleryFolder(), dir / "Bilder/FanGame");
    setenv("XDG_PICTURES_DIR", "/photos", 1);
    EXPECT_EQ(GalleryFolder(), "/photos/FanGame");
    unsetenv("XDG_PICTURES_DIR");
    unsetenv("XDG_CONFIG_HOME");
    setenv("HOME", oldHome.c_str(), 1);
}

TEST(OpenAddressTest, OnlyWebAddressesAreOpenedAndHeadlessRunsRecordThem) {
    // Record mode and the recorded list outlive a test, so the list is emptied first and the mode
    // is set back to Auto at the end.
    SetOpenAddressMode(OpenAddressMode::Record);
    ClearRecordedAddresses();
    struct Case {
        const char* address;
        bool opened;
    } cases[] = {
        {"https://news.example.org/post/1", true},
        {"HTTP://example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org/file", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--flag", false},
        {"example.org", false},
    };
    log::SetStderrEnabled(false);
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        EXPECT_EQ(OpenAddress(c.address), c.opened) << c.address;
        if (c.opened) expected.emplace_back(c.address);
    }
    log::SetStderrEnabled(true);
    EXPECT_EQ(RecordedAddresses(), expected);
    SetOpenAddressMode(OpenAddressMode::Auto);
}

// Both spellings, "--flag value" and "--flag=value", are accepted. The program name is skipped,
// and unknown arguments reach otherArgs in their order even when a known flag lacks its value.
TEST(StartupTest, FlagsAreParsedAndTheRestPassedOn) {
    struct Case {
        std::vector<const char*> args;
        std::string dataDir, settings, error;
        std::vector<std::string> rest;
    } cases[] = {
        {{"game"}, "", "", "", {}},
        {{"game", "--data-dir", "/d", "--headless"}, "/d", "", "", {"--headless"}},
        {{"game", "--settings=/s.json", "--data-dir=/d"}, "/d", "/s.json", "", {}},
        {{"game", "--frames", "3", "--settings"},
         "",
         "",
         "--settings needs a value",
         {"--frames", "3"}},
        {{"game", "--data-dir="}, "", "", "--data-dir needs a value", {}},
    };
    for (auto& c : cases) {
        std::vector<char*> argv;
        // The cast only satisfies the char* signature of argv; these are string literals, so the
        // parser must not write to them.
        for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
        StartupPaths p = ParseStartupFlags(int(argv.size()), argv.data());
        EXPECT_EQ(p.dataDir, c.dataDir);
        EXPECT_EQ(p.settingsFile, c.settings);
        EXPECT_EQ(p.error, c.error);
        EXPECT_EQ(p.otherArgs, c.rest);
    }
}

TEST(StartupTest, StartStorageMakesTheDataFolderAndTheLogFile) {
    TempFolder dir;
    WriteFileAtomic(dir / "s.json", R"({"cloudDatabase": "https://db.example.org/"})");
    // p.settingsFile stays empty here, so the settings path can come from the environment alone.
    // The variable is unset right after StartStorage, yet the override is still seen below: the
    // file has been read by then.
    setenv("FANGAME_SETTINGS", (dir / "s.json").c_str(), 1);
    StartupPaths p;
    p.dataDir = dir / "data";
    ASSERT_TRUE(StartStorage(p));
    unsetenv("FANGAME_SETTINGS");
    EXPECT_EQ(DataFolder(), dir / "data");
    EXPECT_EQ(CurrentSettings().cloudDatabase, "https://db.example.org/");
    // The settings file does not name this folder, so it follows the data folder that was passed
    // in.
    EXPECT_EQ(CurrentSettings().localCloudFolder, dir / "data/cloud");
    EXPECT_EQ(Preferences::Default().path(), dir / "data/prefs.db");
    log::Info("startup-test", "hello log file");
    // Read while the log is still directed at this file, so the line must reach it without the log
    // being closed first.
    auto text = ReadTextFile(dir / "data/log.txt");
    log::SetFile("");
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("hello log file"), std::string::npos);
}

}  // namespace
