/*
 * Puts together the names and relative paths of the cloud folder from a group id, a version and a
 * platform, as plain string work that never looks at the disk. The content paths all pass through
 * Storage, which sets the shared root folder in front. GroupIdOf and GroupNumberOf are each
 * other's reverse for the numbers 0 to 28.
 */
#include "content/pack/CloudLayout.h"

#include <cstdio>

namespace contentpack {
namespace {
std::string Storage(std::string_view folder, const std::string& file) {
    std::string s(kFolderOfGroups);
    s += '/';
    s += folder;
    s += '/';
    s += file;
    return s;
}
// The width is a minimum: Pad(7, 3) gives "007", while 1234 keeps its four digits.
std::string Pad(int n, int width) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*d", width, n);
    return buf;
}
}  // namespace

std::string_view PlatformSuffix(Platform p) {
    return p == Platform::Ios ? "_ios" : "_android";
}

std::string GroupIdOf(int number) {
    return "gr" + Pad(number, 3);
}

int GroupNumberOf(std::string_view id) {
    // With exactly three digits n stays below 1000 and cannot overflow; "gr028" gives 28, while
    // "gr029" is past the last group and gives -1.
    if (id.size() != 5 || id.substr(0, 2) != "gr") return -1;
    int n = 0;
    for (char c : id.substr(2)) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n < kGroupCount ? n : -1;
}

int RewardCountOf(int number) {
    // The range test comes first, so the -1 of GroupNumberOf gives 0 instead of an index outside
    // the table.
    return number >= 0 && number < kGroupCount ? kRewardCounts[size_t(number)] : 0;
}

std::string GraphicsBundlePath(const std::string& g, int version, Platform p) {
    return Storage("GroupGraphics",
                   g + "_graphics_" + std::to_string(version) + std::string(PlatformSuffix(p)));
}

std::string SongsBundlePath(const std::string& g, int version, Platform p) {
    return Storage("GroupSongs",
                   g + "_song_" + std::to_string(version) + std::string(PlatformSuffix(p)));
}

std::string PuzzleTextPath(const std::string& g, int version) {
    return Storage("PuzzleMV", g + "_MVScene_" + std::to_string(version) + ".txt");
}

std::string RewardPhotoPath(const std::string& g, int number) {
    return Storage("GroupReward", g + "_Reward/Reward_" + Pad(number, 3) + ".jpg");
}

std::string StillPath(const std::string& g, int index) {
    return Storage("MVStills", g + "/" + g + "_still_" + Pad(index, 2) + ".jpg");
}

std::string BannerAsset(const std::string& g) {
    return g + "_graphic";
}

std::string MemberAsset(const std::string& g, int member) {
    return g + "_mem_" + std::to_string(member);
}

std::string SongAsset(int index) {
    return "m" + std::to_string(index);
}

std::string VersionPath(const std::string& g, std::string_view key) {
    return std::string(kFolderOfGroups) + "/" + g + "/" + std::string(key);
}

std::string PuzzleLine(const std::string& title, const std::string& address) {
    return title + "_MV_" + address;
}

}  // namespace contentpack
