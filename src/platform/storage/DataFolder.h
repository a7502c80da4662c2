#pragma once
// The app's persistent data folder and the small file helpers the game needs.
//
// The folder is, in order of precedence: SetDataFolder() (the --data-dir flag), the
// environment variable FANGAME_DATA_DIR, SDL_GetPrefPath("FanGame", "fangame").
// Paths built from outside input (group ids, file names from the cloud) go through
// DataPath()/SafeJoin(), which refuse anything that could leave the folder.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// The data folder, without a trailing slash; created on first use.
const std::string& DataFolder();
// Replaces the data folder for the rest of the process (start-up, tests). Creates it.
bool SetDataFolder(const std::string& path);

// `base` + "/" + `rel` when every part of `rel` is a plain name (no "..", no absolute part,
// no empty part, no backslash or NUL); otherwise nothing.
std::optional<std::string> SafeJoin(std::string_view base, std::string_view rel);
// SafeJoin(DataFolder(), rel).
std::optional<std::string> DataPath(std::string_view rel);
// Plain join with exactly one separator; for trusted parts only.
std::string JoinPath(std::string_view a, std::string_view b);

bool FileExists(const std::string& path);
// Size in bytes, or -1 when the file is missing or not a regular file.
int64_t FileSize(const std::string& path);
// Removes a file; true when it is gone afterwards (missing counts as gone).
bool DeleteFile(const std::string& path);
// Whole file as text (bytes as they are), or nothing when it cannot be read.
std::optional<std::string> ReadTextFile(const std::string& path);
std::optional<std::vector<uint8_t>> ReadBinaryFile(const std::string& path);
// Writes through a temporary file that is synced and renamed into place, so a crash
// leaves either the old file or the new one; once it returns true the new one stays.
bool WriteFileAtomic(const std::string& path, std::string_view bytes);
// Syncs the folder holding `path`: a file renamed into it is only durable after that.
void SyncFolderOf(const std::string& path);
// Creates a folder and its parents; true when it exists afterwards.
bool MakeFolders(const std::string& path);

}  // namespace eng
