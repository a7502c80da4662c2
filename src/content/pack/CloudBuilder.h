#pragma once
// Builds a cloud folder from a seed: the database file of content versions, each group's
// graphics and songs bundles (one per platform), MV puzzle text and stills, reward photos,
// and the sample feeds. The work is spread over a thread pool; the same seed, groups and
// catalogue give the same files.
//
//   contentpack::BuildOptions o;
//   o.outDir = "/tmp/cloud";
//   auto report = contentpack::BuildCloud(o);   // report.ok, report.bytes, report.seconds
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/GroupInfo.h"
#include "content/pack/SongSynth.h"

namespace contentpack {

constexpr uint64_t kDefaultSeed = 20201225;

// Where a build stands, for a progress bar: the stage in words, the groups (or items) that
// stage has finished out of its count, and the share of the whole build done.
struct BuildStage {
    std::string name;  // "Preparing fandom songs"
    int done = 0, total = 0;
    float fraction = 0;  // 0..1
};

struct BuildOptions {
    std::string outDir;
    uint64_t seed = kDefaultSeed;
    std::vector<int> groups;   // group numbers; empty: all 29
    std::string catalogueDir;  // folder of the grNNN.json records; empty: built-in resources
    // Download address of the cloud folder, which the puzzle lines and feed replies point
    // into; empty (the local cloud's way): they hold storage paths, which the game resolves
    // against its storage setting (CloudStorage::Resolve), so the folder may move.
    std::string storageBase;
    // A folder below outDir to write the database into as static files as well (each node at
    // its path + ".json", see StaticDatabase.h), so any static web server can serve the whole
    // cloud; empty: none.
    std::string staticDatabase;
    int threads = 0;  // 0: one per usable CPU (affinity), and never more than those
    int songsPerGroup = 25;
    int stillsPerGroup = 25;
    // Reward photos per group: -1 makes as many as the game hands out (RewardCountOf); tests
    // that view only the first few make fewer.
    int rewardPhotosPerGroup = -1;
    // Off: the graphics bundles hold the banner alone, as a group whose member pictures are
    // missing (the games then draw faces).
    bool memberAvatars = true;
    SongAudioSettings audio;  // the songs' own small-pack settings
    int jpegQuality = 75;
    // Progress lines ("gr003 songs done", "40% ..."); called from the calling thread only.
    std::function<void(const std::string&)> progress;
    // The same by stage, as work ends (stages run in order: songs, pictures, stills, reward
    // photos, feeds); called from the calling thread only.
    std::function<void(const BuildStage&)> stageProgress;
    // Set from any thread to call the build off: the workers finish the file each is writing
    // and take no more; the build then fails with "cancelled" and writes no marker.
    const std::atomic<bool>* cancel = nullptr;
};

struct BuildReport {
    bool ok = false;
    std::vector<std::string> errors;
    int groups = 0;
    int threads = 0;    // workers it ran on
    int files = 0;      // files written by this build
    int64_t bytes = 0;  // their total size
    double seconds = 0;
};

BuildReport BuildCloud(const BuildOptions& options);

// The content versions (yyyyMMdd) of a group for a seed: graphics, songs, puzzle.
struct GroupVersions {
    int graphic = 0, song = 0, puzzle = 0;
};
GroupVersions VersionsOf(uint64_t seed, int groupNumber);
// A group's database node: {"GraphicUpdate": ..., "SongUpdate": ..., "PuzzleMV": ...}, some
// values numbers and some decimal text, as the game accepts both.
nlohmann::json DatabaseNodeOf(uint64_t seed, int groupNumber);

// Catalogue records from a folder of grNNN.json files (empty: the built-in resources);
// nothing when a record is missing or unreadable (*error says which).
std::optional<GroupInfo> LoadCatalogueRecord(const std::string& catalogueDir, int groupNumber,
                                             std::string* error = nullptr);

// A folder's file:// address with a trailing "/" (the storage base of older local builds).
std::string FolderAddress(const std::string& folder);

// A bundle from every regular file below `folder` (names relative to it, sorted), for packs
// made by hand. Already-compressed pictures and audio are stored, the rest deflated.
bool BuildBundleFromFolder(const std::string& folder, const std::string& outFile,
                           std::vector<std::string>* names = nullptr, std::string* error = nullptr);

}  // namespace contentpack
