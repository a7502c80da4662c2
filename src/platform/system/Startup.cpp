/*
 * Reads the storage flags from the command line and brings up the data folder, log file,
 * preferences and settings. ParseStartupFlags only collects values and an error text; StartStorage
 * acts on the paths. Its order matters: the folder is settled first because the log, the
 * preferences file and the default addresses are all based on it, and the log file is opened
 * before the later steps so that their messages can reach it.
 */
#include "platform/system/Startup.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/scene/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "platform/system/Settings.h"

namespace eng {
namespace {
constexpr const char* kTag = "startup";
constexpr int64_t kLogLimit = 2 * 1024 * 1024;

// Matches "--name VALUE" or "--name=VALUE"; advances i past what it took.
bool TakeFlag(std::string_view name, int argc, char** argv, int& i, std::string& out,
              std::string& error) {
    std::string_view arg = argv[i];
    if (arg == name) {
        if (i + 1 >= argc) {
            // Returning true along with an error marks the flag as recognized, so the caller does
            // not also pass it on in otherArgs.
            error = std::string(name) + " needs a value";
            return true;
        }
        out = argv[++i];
        return true;
    }
    // The size test keeps arg[name.size()] in range, and the '=' test stops "--settingsfoo" from
    // matching "--settings".
    if (arg.size() > name.size() && arg.substr(0, name.size()) == name && arg[name.size()] == '=') {
        out = std::string(arg.substr(name.size() + 1));
        if (out.empty()) error = std::string(name) + " needs a value";
        return true;
    }
    return false;
}
}  // namespace

StartupPaths ParseStartupFlags(int argc, char** argv) {
    StartupPaths p;
    for (int i = 1; i < argc; ++i) {
        if (TakeFlag("--data-dir", argc, argv, i, p.dataDir, p.error)) continue;
        if (TakeFlag("--settings", argc, argv, i, p.settingsFile, p.error)) continue;
        p.otherArgs.emplace_back(argv[i]);
    }
    return p;
}

bool OpenLogFile(const std::string& dataFolder) {
    std::string path = JoinPath(dataFolder, "log.txt");
    // A log of exactly 2 MB stays in place; only a larger one is moved.
    if (FileSize(path) > kLogLimit)
        std::rename(path.c_str(), JoinPath(dataFolder, "log.old.txt").c_str());
    if (log::SetFile(path)) return true;
    log::Warn(kTag, "cannot open the log file " + path);
    return false;
}

bool StartStorage(const StartupPaths& paths) {
    bool ok = paths.dataDir.empty() ? MakeFolders(DataFolder()) : SetDataFolder(paths.dataDir);
    const std::string& data = DataFolder();
    if (!ok) log::Error(kTag, "cannot create the data folder " + data);
    OpenLogFile(data);
    log::Info(kTag, "data folder " + data);
    // The first use of the default store opens it in the data folder set above.
    const std::string prefsFile = JoinPath(data, Preferences::kDefaultFileName);
    Preferences& prefs = Preferences::Default();
    if (!prefs.isOpen() || prefs.path() != prefsFile) prefs.Open(prefsFile);

    // The flag wins over the environment; if both are unset or empty, Load gets an empty path and
    // returns the defaults.
    std::string settings = paths.settingsFile;
    if (settings.empty())
        if (const char* env = std::getenv("FANGAME_SETTINGS")) settings = env;
    SetCurrentSettings(Settings::Load(settings, data));
    return ok;
}

}  // namespace eng
