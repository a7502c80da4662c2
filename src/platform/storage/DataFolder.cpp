/*
 * Chooses and remembers the app's data folder, builds checked paths below it, and wraps file
 * reading, writing and deleting so that failures come back as return values. The folder lives in
 * one mutex-guarded object, filled by SetDataFolder or by the first call to DataFolder. Reads
 * share ReadWhole, and WriteFileAtomic relies on SyncFolderOf to finish its rename.
 */
#include "platform/storage/DataFolder.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "platform/scene/Log.h"

namespace eng {
namespace fs = std::filesystem;

namespace {
constexpr const char* kTag = "storage";

// An empty path means that no folder has been chosen yet.
struct Folder {
    std::mutex mu;
    std::string path;
};
Folder& TheFolder() {
    // Built on the first call, so it is usable during start-up whatever the order of static
    // initialisation.
    static Folder f;
    return f;
}

// "/data//" becomes "/data", while the root "/" is kept.
std::string StripTrailingSlash(std::string p) {
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}

std::string DefaultFolder() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("FANGAME_DATA_DIR"); env && *env) return env;
    if (char* pref = SDL_GetPrefPath("FanGame", "fangame")) {
        std::string p = pref;
        SDL_free(pref);
        return p;
    }
    // No home folder at all (a bare container): fall back to the working folder.
    log::Warn(kTag,
              std::string("no preferences folder (") + SDL_GetError() + "), using ./fangame-data");
    return "fangame-data";
}
}  // namespace

const std::string& DataFolder() {
    Folder& f = TheFolder();
    std::lock_guard lock(f.mu);
    if (f.path.empty()) {
        f.path = StripTrailingSlash(DefaultFolder());
        MakeFolders(f.path);
    }
    return f.path;
}

bool SetDataFolder(const std::string& path) {
    if (path.empty()) return false;
    Folder& f = TheFolder();
    std::lock_guard lock(f.mu);
    // The new path stays in force even when creating it fails; the return value is the only sign.
    f.path = StripTrailingSlash(path);
    return MakeFolders(f.path);
}

// Checks only the text of rel, part by part; base is taken as given.
std::optional<std::string> SafeJoin(std::string_view base, std::string_view rel) {
    if (rel.empty()) return std::nullopt;
    size_t start = 0;
    // The comparison includes the end so that the empty part after a trailing slash is visited:
    // "gr003/" yields "gr003", then an empty part at position 6, which is allowed.
    while (start <= rel.size()) {
        size_t end = rel.find('/', start);
        if (end == std::string_view::npos) end = rel.size();
        std::string_view part = rel.substr(start, end - start);
        // A trailing slash ("gr003/") names the folder itself and is allowed.
        bool last = end == rel.size();
        // Refuses "/a", whose first part is empty, and "a//b", whose middle one is.
        if (part.empty() && !(last && start > 0)) return std::nullopt;
        if (part == "." || part == "..") return std::nullopt;
        for (char c : part)
            if (c == '\\' || c == '\0') return std::nullopt;
        start = end + 1;
    }
    return JoinPath(base, rel);
}

std::optional<std::string> DataPath(std::string_view rel) {
    return SafeJoin(DataFolder(), rel);
}

// "data/" and "//x" give "data/x". With an empty first part the result is the second without its
// leading slashes, so it is always relative.
std::string JoinPath(std::string_view a, std::string_view b) {
    std::string out(a);
    while (!b.empty() && b.front() == '/') b.remove_prefix(1);
    if (out.empty()) return std::string(b);
    if (out.back() != '/') out += '/';
    out += b;
    return out;
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

int64_t FileSize(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return -1;
    auto n = fs::file_size(path, ec);
    return ec ? -1 : int64_t(n);
}

bool DeleteFile(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
    // The outcome is judged by whether the path still exists, not by what remove reported.
    return !fs::exists(path, ec);
}

// Regular files only: a folder or a device where a file was expected is "cannot be read",
// never an exception from the stream library.
template <class Bytes>
std::optional<Bytes> ReadWhole(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    Bytes out;
    struct stat st {};
    // Checking the open descriptor, not the path, ensures the file tested is the file read.
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    // Only a hint: the loop reads until the end, so a file that changes size meanwhile is still
    // read through.
    if (ok) out.reserve(size_t(st.st_size));
    char buf[64 * 1024];
    while (ok) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Zero is the end of the file; a negative count is an error, and the bytes gathered so
            // far are then discarded.
            ok = n == 0;
            break;
        }
        out.insert(out.end(), buf, buf + n);
    }
    ::close(fd);
    if (!ok) return std::nullopt;
    return out;
}

std::optional<std::vector<uint8_t>> ReadBinaryFile(const std::string& path) {
    return ReadWhole<std::vector<uint8_t>>(path);
}

std::optional<std::string> ReadTextFile(const std::string& path) {
    return ReadWhole<std::string>(path);
}

bool WriteFileAtomic(const std::string& path, std::string_view bytes) {
    // Sits beside the target so that the rename stays within one file system.
    std::string tmp = path + ".part";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const char* p = bytes.data();
    size_t left = bytes.size();
    bool ok = true;
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        p += n;
        // write may accept fewer bytes than offered, so the loop goes on with the rest.
        left -= size_t(n);
    }
    // The data must reach the disk before the rename, or a crash could leave the new name on
    // incomplete contents.
    ok = ok && ::fsync(fd) == 0;
    // close stands first so that it runs even after an earlier failure.
    ok = (::close(fd) == 0) && ok;
    if (ok && std::rename(tmp.c_str(), path.c_str()) == 0) {
        SyncFolderOf(path);
        return true;
    }
    ::unlink(tmp.c_str());
    return false;
}

void SyncFolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    // The slash is kept so that "/x" gives "/" and not an empty name.
    std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return;
    ::fsync(dfd);
    ::close(dfd);
}

bool MakeFolders(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // create_directories also returns false for a folder that was already there, so the result is
    // asked for separately; a regular file at the path gives false.
    return fs::is_directory(path, ec);
}

}  // namespace eng
