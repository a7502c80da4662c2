/*
 * Checks the path and file helpers of the data folder and the read-only lookups in the resource
 * folder. Both folders are process-wide settings, so tests point them at a temporary folder before
 * using them. Relative paths that could leave their base must be refused, and missing files must
 * give an empty result or -1.
 */
#include <gtest/gtest.h>

#include "platform/scene/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PictureCodec.h"
#include "platform/storage/Resources.h"
#include "support/TempFolder.h"

using namespace eng;

namespace {

// Anything but plain segments is refused, including ".", empty segments and backslashes; a
// trailing slash is allowed and kept.
TEST(SafeJoinTest, KeepsPathsInsideTheBase) {
    struct Case {
        const char* rel;
        const char* joined;  // null: refused
    } cases[] = {
        {"gr003", "/base/gr003"},
        {"gr003/gr003_graphics", "/base/gr003/gr003_graphics"},
        {"gr003/", "/base/gr003/"},
        {"..", nullptr},
        {"gr003/../../etc/passwd", nullptr},
        {"/etc/passwd", nullptr},
        {"./x", nullptr},
        {"a//b", nullptr},
        {"a\\..\\b", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rel);
        auto got = SafeJoin("/base", c.rel);
        if (c.joined)
            EXPECT_EQ(got, std::string(c.joined));
        else
            EXPECT_FALSE(got);
    }
}

TEST(DataFolderTest, FileHelpers) {
    TempFolder dir;
    // The trailing slash is dropped, so that joined paths don't end up with two.
    ASSERT_TRUE(SetDataFolder(dir.path() + "/data/"));
    EXPECT_EQ(DataFolder(), dir.path() + "/data");
    std::string folder = *DataPath("gr003/deep");
    ASSERT_TRUE(MakeFolders(folder));
    std::string file = JoinPath(folder, "gr003_MVScene.txt");

    EXPECT_FALSE(FileExists(file));
    EXPECT_EQ(FileSize(file), -1);
    EXPECT_FALSE(ReadTextFile(file));
    // Nine bytes, the two newlines included, which must come back unconverted. The ".part" file
    // must be gone once the write has succeeded.
    ASSERT_TRUE(WriteFileAtomic(file, "a_MV_b\n\nc"));
    EXPECT_EQ(FileSize(file), 9);
    EXPECT_EQ(ReadTextFile(file), "a_MV_b\n\nc");
    EXPECT_FALSE(FileExists(file + ".part"));
    EXPECT_EQ(FileSize(folder), -1) << "a folder has no file size";
    EXPECT_FALSE(ReadTextFile(folder)) << "a folder is not a readable file";
    EXPECT_FALSE(ReadBinaryFile(folder)) << "a folder is not a readable file";
    EXPECT_TRUE(DeleteFile(file));
    EXPECT_FALSE(FileExists(file));
    EXPECT_TRUE(DeleteFile(file)) << "deleting a missing file is not an error";
}

TEST(ResourcesTest, TextAndPicturesByPathWithoutExtension) {
    TempFolder dir;
    MakeFolders(dir / "GroupJSON");
    MakeFolders(dir / "GroupLogo");
    WriteFileAtomic(dir / "GroupJSON/gr000.json", R"({"GroupID":"gr000"})");
    WriteFileAtomic(dir / "GroupJSON/gr001.json", "{}");
    Picture logo(2, 2);
    logo.SetPixel(1, 1, Color{0, 1, 0, 1});
    ASSERT_TRUE(SavePng(logo, dir / "GroupLogo/GroupLogo000.png"));
    SetResourceFolder(dir.path());

    EXPECT_EQ(LoadResourceText("GroupJSON/gr000"), R"({"GroupID":"gr000"})");
    EXPECT_EQ(LoadResourceText("GroupJSON/gr000.json"), R"({"GroupID":"gr000"})");
    PictureRef pic = LoadResourcePicture("GroupLogo/GroupLogo000");
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->width(), 2);
    EXPECT_EQ(pic->GetPixel(1, 1).g, 1.0f);
    // Names come without folder or extension, ready to be passed back to the loaders.
    EXPECT_EQ(ListResources("GroupJSON"), (std::vector<std::string>{"gr000", "gr001"}));

    log::SetStderrEnabled(false);
    EXPECT_FALSE(LoadResourceText("GroupJSON/gr999"));
    // Cuts off "/tmp/", so for a folder /tmp/x the path is "../x/GroupJSON/gr000" and leads back
    // to a file that exists. The refusal must therefore come from the "..", not from a missing
    // file.
    EXPECT_FALSE(LoadResourceText("../" + dir.path().substr(5) + "/GroupJSON/gr000"));
    EXPECT_FALSE(LoadResourcePicture("GroupJSON/gr000")) << "a text is not a picture";
    log::SetStderrEnabled(true);
}

}  // namespace
