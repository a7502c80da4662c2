// A small cloud build (one group, few and short songs): the files it makes, what the engine
// reads from them, and that the same seed gives the same bytes whatever the thread count.
#include <gtest/gtest.h>
#include <sched.h>

#include <filesystem>
#include <map>
#include <set>

#include "content/pack/CloudBuilder.h"
#include "content/pack/CloudLayout.h"
#include "content/pack/PackFiles.h"
#include "content/pack/StaticDatabase.h"
#include "core/MyUtilities.h"
#include "platform/net/CloudDatabase.h"
#include "platform/net/CloudStorage.h"
#include "platform/net/Web.h"
#include "platform/scene/Engine.h"
#include "platform/storage/Bundle.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PictureCodec.h"
#include "support/TempFolder.h"

using namespace contentpack;
namespace fs = std::filesystem;

namespace {

constexpr int kGroup = 21;  // 3 members, 52 reward photos
const std::string kId = "gr021";
// Only a prefix for the links written into the puzzle text, never fetched here. It ends in a
// slash, so cutting it off leaves a path relative to the output folder.
const std::string kBase = "https://cdn.example.org/cloud/";

// Both builds in this file take their options from here, so they differ only in output folder and
// thread count. A count of 0 leaves the choice to the build.
BuildOptions SmallBuild(const std::string& out, int threads) {
    BuildOptions o;
    o.outDir = out;
    o.groups = {kGroup};
    o.threads = threads;
    o.songsPerGroup = 3;
    o.stillsPerGroup = 4;
    o.audio.seconds = 2;
    o.storageBase = kBase;
    o.staticDatabase = "db";
    return o;
}

// Keys are paths relative to the root with forward slashes, so the maps of two different folders
// can be compared entry by entry.
std::map<std::string, std::vector<uint8_t>> FilesOf(const std::string& root) {
    std::map<std::string, std::vector<uint8_t>> files;
    for (auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file())
            files[fs::relative(e.path(), root).generic_string()] =
                *eng::ReadBinaryFile(e.path().string());
    return files;
}

// The cloud is built once and shared by all the suite's tests, so they must only read it. Tests
// that write use a TempFolder of their own.
class SmallCloud : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = new TempFolder;
        // Built on three threads, to be compared with the single-threaded build in the last test
        // of the suite.
        report_ = new BuildReport(BuildCloud(SmallBuild(folder_->path(), 3)));
    }
    static void TearDownTestSuite() {
        delete report_;
        delete folder_;
    }
    static std::string Path(const std::string& rel) { return *folder_ / rel; }
    static TempFolder* folder_;
    static BuildReport* report_;
};
TempFolder* SmallCloud::folder_ = nullptr;
BuildReport* SmallCloud::report_ = nullptr;

}  // namespace

TEST_F(SmallCloud, WritesTheNamedFilesAndTheDatabase) {
    ASSERT_TRUE(report_->ok) << (report_->errors.empty() ? "" : report_->errors[0]);
    const GroupVersions v = VersionsOf(kDefaultSeed, kGroup);
    // With the stills and reward photos added below, this makes 5 + 4 + 52 = 61 files. Stills are
    // numbered from 0 and reward photos from 1.
    std::set<std::string> want = {
        GraphicsBundlePath(kId, v.graphic, Platform::Android),
        GraphicsBundlePath(kId, v.graphic, Platform::Ios),
        SongsBundlePath(kId, v.song, Platform::Android),
        SongsBundlePath(kId, v.song, Platform::Ios),
        PuzzleTextPath(kId, v.puzzle),
    };
    for (int i = 0; i < 4; ++i) want.insert(StillPath(kId, i));
    for (int n = 1; n <= 52; ++n) want.insert(RewardPhotoPath(kId, n));
    std::set<std::string> got, rewardBytes;
    for (auto& [rel, bytes] : FilesOf(folder_->path())) {
        // Only the groups' folder is compared name by name, so a missing file and an extra one
        // both fail. The database and the feeds lie outside it and are checked for size further
        // down.
        if (rel.rfind("Brightarc/", 0) == 0) got.insert(rel);
        // The set holds whole file contents, so two identical photos would count once and bring
        // the size below 52.
        if (rel.find("_Reward/") != std::string::npos)
            rewardBytes.insert(std::string(bytes.begin(), bytes.end()));
    }
    EXPECT_EQ(got, want);
    EXPECT_EQ(rewardBytes.size(), 52u) << "every reward photo differs";
    for (auto f : {kDatabaseFile, kProbeFile, kNewsFeedFile, kPromotionFeedFile, kHoroscopeFeedFile,
                   kCompleteMarker})
        EXPECT_GT(eng::FileSize(Path(std::string(f))), 0) << f;

    auto db = nlohmann::json::parse(*eng::ReadTextFile(Path(std::string(kDatabaseFile))));
    // Checked first because operator[] on a mutable JSON object adds a null entry for a missing
    // key instead of failing.
    ASSERT_TRUE(db["Brightarc"].is_object());
    EXPECT_EQ(db["Brightarc"].size(), 1u);
    EXPECT_EQ(db["Brightarc"][kId], DatabaseNodeOf(kDefaultSeed, kGroup));
}

TEST_F(SmallCloud, TheDatabaseIsAlsoWrittenAsOneStaticFilePerNode) {
    ASSERT_TRUE(report_->ok);
    auto db = nlohmann::json::parse(*eng::ReadTextFile(Path(std::string(kDatabaseFile))));
    // What a static server answers for the reads the game makes: base/path.json.
    const std::pair<std::string, nlohmann::json> nodes[] = {
        {"db/.json", db},
        {"db/Brightarc.json", db["Brightarc"]},
        {"db/Brightarc/" + kId + ".json", db["Brightarc"][kId]},
        {"db/Brightarc/" + kId + "/SongUpdate.json", db["Brightarc"][kId]["SongUpdate"]},
    };
    for (const auto& [file, node] : nodes) {
        auto text = eng::ReadTextFile(Path(file));
        ASSERT_TRUE(text) << file;
        // Parsed values are compared rather than text, so spacing in the files does not matter.
        EXPECT_EQ(nlohmann::json::parse(*text), node) << file;
    }
    // A key that cannot be a file name is refused, not written outside the folder.
    TempFolder out;
    std::string error;
    // The key ".." would climb out of the folder, and "a/b" would be taken as a folder and a file.
    EXPECT_FALSE(WriteStaticDatabase({{"..", 1}}, out.path(), &error));
    EXPECT_FALSE(WriteStaticDatabase({{"a/b", 1}}, out.path(), &error));
    EXPECT_NE(error.find("cannot be a file name"), std::string::npos) << error;
}

TEST_F(SmallCloud, BundlesOpenThroughTheEngineWithExactlyTheNamedAssets) {
    ASSERT_TRUE(report_->ok);
    const GroupVersions v = VersionsOf(kDefaultSeed, kGroup);
    for (Platform p : kPlatforms) {
        auto graphics = eng::Bundle::Open(Path(GraphicsBundlePath(kId, v.graphic, p)));
        ASSERT_TRUE(graphics);
        // Names are compared in order and carry no extension, unlike those of the hand-made bundle
        // at the end of this file.
        EXPECT_EQ(graphics->GetAllAssetNames(),
                  (std::vector<std::string>{"gr021_graphic", "gr021_mem_0", "gr021_mem_1",
                                            "gr021_mem_2"}));
        auto banner = graphics->LoadPicture("gr021_graphic");
        ASSERT_TRUE(banner);
        EXPECT_EQ(banner->width(), 1024);
        for (int k = 0; k < 3; ++k) {
            auto avatar = graphics->LoadPicture(MemberAsset(kId, k));
            ASSERT_TRUE(avatar);
            EXPECT_EQ(avatar->width(), 256);
        }

        auto songs = eng::Bundle::Open(Path(SongsBundlePath(kId, v.song, p)));
        ASSERT_TRUE(songs);
        EXPECT_EQ(songs->GetAllAssetNames(),
                  (std::vector<std::string>{"SongLIB", "m0", "m1", "m2"}));
        auto lib = MyUtilities::ExtractListFromTxt(*songs->LoadText("SongLIB"));
        ASSERT_EQ(lib.size(), 3u);
        // Three distinct lines in the list, one for each of the three clips m0 to m2.
        EXPECT_EQ(std::set<std::string>(lib.begin(), lib.end()).size(), 3u);
        for (int i = 0; i < 3; ++i) {
            auto clip = songs->LoadAudioClip(SongAsset(i));
            ASSERT_TRUE(clip) << i;
            EXPECT_NEAR(clip->length(), 2.0, 0.1);
        }
    }
}

TEST_F(SmallCloud, PuzzleLinesPointAtStillsInTheFolder) {
    ASSERT_TRUE(report_->ok);
    const GroupVersions v = VersionsOf(kDefaultSeed, kGroup);
    auto text = eng::ReadTextFile(Path(PuzzleTextPath(kId, v.puzzle)));
    ASSERT_TRUE(text);
    auto lines = MyUtilities::ExtractListFromTxt(*text);
    ASSERT_EQ(lines.size(), 4u);
    for (const auto& line : lines) {
        // Each line is a non-empty text, the separator "_MV_" and the link to a still.
        auto parts = MyUtilities::GetStringArrayBySplitAString(line, "_MV_");
        ASSERT_EQ(parts.size(), 2u) << line;
        EXPECT_FALSE(parts[0].empty());
        // This must hold before the substr below, which cuts the base off by length and treats the
        // rest as a path in the built folder.
        ASSERT_EQ(parts[1].rfind(kBase, 0), 0u) << line;
        auto still = eng::ReadBinaryFile(Path(parts[1].substr(kBase.size())));
        ASSERT_TRUE(still) << line;
        auto pic = eng::DecodePicture(still->data(), still->size(), "still");
        ASSERT_TRUE(pic);
        // Whole numbers, so this means the width is at most the height: a still is portrait or
        // square.
        EXPECT_LT(pic->width(), pic->height() + 1);
    }
}

TEST_F(SmallCloud, TheEnginesCloudServicesReadTheFolder) {
    ASSERT_TRUE(report_->ok);
    const GroupVersions v = VersionsOf(kDefaultSeed, kGroup);
    eng::Engine engine;
    eng::CloudDatabase db(engine.service<eng::Web>(), Path(std::string(kDatabaseFile)));
    auto read = db.Get("Brightarc/" + kId);
    // The read finishes while frames run, so the engine is stepped for at most 60 frames, one
    // second of frame time.
    for (int i = 0; i < 60 && !read->IsDone(); ++i) engine.Frame(1.0f / 60);
    ASSERT_TRUE(read->exists());
    // The order has to match kVersionKeys, since both are walked with the same index.
    const int want[] = {v.graphic, v.song, v.puzzle};
    for (size_t k = 0; k < kVersionKeys.size(); ++k) {
        const auto& value = read->value()[std::string(kVersionKeys[k])];
        // A version may be stored as a string or as a number. Calling dump() on a string would
        // keep its quotes, and stoi would throw on them.
        const std::string text = value.is_string() ? value.get<std::string>() : value.dump();
        EXPECT_EQ(std::stoi(text), want[k]) << kVersionKeys[k];
    }
    eng::CloudStorage storage(folder_->path());
    for (Platform p : kPlatforms)
        for (const auto& path :
             {GraphicsBundlePath(kId, v.graphic, p), SongsBundlePath(kId, v.song, p)})
            EXPECT_TRUE(storage.DownloadUrlOf(path)) << path;
    EXPECT_TRUE(storage.DownloadUrlOf(PuzzleTextPath(kId, v.puzzle)));
    EXPECT_TRUE(storage.DownloadUrlOf(RewardPhotoPath(kId, 52)));
    // One past the last photo, which shows that a link is given only for a file that exists.
    EXPECT_FALSE(storage.DownloadUrlOf(RewardPhotoPath(kId, 53)));
}

// Pinned to one CPU (as under taskset), a build left to choose its threads takes one.
TEST_F(SmallCloud, SameSeedGivesSameBytesOnOneThread) {
    ASSERT_TRUE(report_->ok);
    TempFolder again;
    cpu_set_t saved, one;
    ASSERT_EQ(sched_getaffinity(0, sizeof saved, &saved), 0);
    // CPU 0 may be outside the set this process is allowed to use. With CPUs 2 and 3 allowed, the
    // search stops at 2.
    int first = 0;
    while (!CPU_ISSET(first, &saved)) ++first;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    // Process id 0 means the calling thread, and threads started from it afterwards inherit the
    // same mask.
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    BuildOptions o = SmallBuild(again.path(), 0);
    std::vector<std::string> lines;
    o.progress = [&lines](const std::string& line) { lines.push_back(line); };
    const bool ok = BuildCloud(o).ok;
    // The old mask comes back before the result is asserted. A fatal assertion returns at once and
    // would leave the following tests pinned to one CPU, which is why the result is kept in ok.
    ASSERT_EQ(sched_setaffinity(0, sizeof saved, &saved), 0);
    ASSERT_TRUE(ok);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.front().find(" on 1 threads "), std::string::npos) << lines.front();
    auto a = FilesOf(folder_->path()), b = FilesOf(again.path());
    ASSERT_EQ(a.size(), b.size());
    // With equal sizes, finding every entry of a in b proves the folders equal. count() comes
    // first because b[rel] would insert an empty entry for a missing name.
    for (auto& [rel, bytes] : a) EXPECT_TRUE(b.count(rel) && b[rel] == bytes) << rel;
}

TEST(HandMadeBundle, HoldsEveryFileOfTheFolder) {
    TempFolder src, out;
    ASSERT_TRUE(WriteWholeFile(src / "gr030_graphic.png", std::string("png bytes")));
    ASSERT_TRUE(WriteWholeFile(src / "gr030_mem_0.png", std::string("more png bytes")));
    ASSERT_TRUE(WriteWholeFile(src / "notes/SongLIB", std::string("One\nTwo\n")));
    ASSERT_TRUE(BuildBundleFromFolder(src.path(), out / "pack"));
    auto bundle = eng::Bundle::Open(out / "pack");
    ASSERT_TRUE(bundle);
    // A bundle made from a folder keeps extensions and subfolders in its asset names, yet the text
    // below loads by its bare file name without "notes/".
    EXPECT_EQ(bundle->GetAllAssetNames(),
              (std::vector<std::string>{"gr030_graphic.png", "gr030_mem_0.png", "notes/SongLIB"}));
    EXPECT_EQ(bundle->LoadText("SongLIB"), "One\nTwo\n");
    // A source folder that does not exist is reported by the return value.
    EXPECT_FALSE(BuildBundleFromFolder(out / "missing", out / "none"));
}
