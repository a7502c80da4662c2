#pragma once
// Where everything lives in a cloud folder: database keys, storage paths of the content
// files and reward photos, asset names inside the bundles, and the local service files.
// The game reads these very names, so they are kept in one place.
#include <array>
#include <string>
#include <string_view>

namespace contentpack {

constexpr int kGroupCount = 29;
inline constexpr std::string_view kFolderOfGroups = "Brightarc";

// Version keys of a group's database node, in content-kind order.
inline constexpr std::array<std::string_view, 3> kVersionKeys = {"GraphicUpdate", "SongUpdate",
                                                                 "PuzzleMV"};

// Reward photos per group number; groups with 0 have none.
inline constexpr std::array<int, kGroupCount> kRewardCounts = {
    90, 66, 109, 94, 89, 0, 0,  86, 94, 83, 0,  77, 57, 98, 94,
    86, 0,  85,  93, 84, 0, 52, 0,  91, 0,  82, 85, 97, 71};

enum class Platform { Android, Ios };
inline constexpr std::array<Platform, 2> kPlatforms = {Platform::Android, Platform::Ios};
std::string_view PlatformSuffix(Platform p);  // "_android", "_ios"

std::string GroupIdOf(int number);            // 3 -> "gr003"
int GroupNumberOf(std::string_view groupId);  // "gr003" -> 3; -1 when not a group id
int RewardCountOf(int number);                // 0 outside 0..28

// Storage paths, relative to the storage root.
std::string GraphicsBundlePath(const std::string& groupId, int version, Platform p);
std::string SongsBundlePath(const std::string& groupId, int version, Platform p);
std::string PuzzleTextPath(const std::string& groupId, int version);
std::string RewardPhotoPath(const std::string& groupId, int number);  // number from 1
// The MV stills the puzzle lines point at (our own choice of place), index from 0.
std::string StillPath(const std::string& groupId, int index);

// Asset names inside the bundles.
std::string BannerAsset(const std::string& groupId);              // gr003_graphic
std::string MemberAsset(const std::string& groupId, int member);  // gr003_mem_0
inline constexpr std::string_view kSongListAsset = "SongLIB";
std::string SongAsset(int index);  // m0, m1, ...

// A database path below the root: "Brightarc/gr003/SongUpdate".
std::string VersionPath(const std::string& groupId, std::string_view key);

// A puzzle line: title, "_MV_", the still's download address.
std::string PuzzleLine(const std::string& title, const std::string& address);

// The local service files next to the storage tree (the settings' defaults name them).
inline constexpr std::string_view kDatabaseFile = "database.json";
inline constexpr std::string_view kProbeFile = "probe.txt";
inline constexpr std::string_view kNewsFeedFile = "feeds/news.json";
inline constexpr std::string_view kPromotionFeedFile = "feeds/promotion.json";
inline constexpr std::string_view kHoroscopeFeedFile = "feeds/horoscope.xml";
// Written last by a build: its presence means the folder is whole.
inline constexpr std::string_view kCompleteMarker = "cloud-complete.json";

}  // namespace contentpack
