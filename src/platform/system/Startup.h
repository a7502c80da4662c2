#pragma once
// Start-up of the storage side, for main():
//
//   eng::StartupPaths paths = eng::ParseStartupFlags(argc, argv);
//   if (!paths.error.empty()) { /* print it and exit 2 */ }
//   eng::StartStorage(paths);   // data folder, log file, preferences, settings
//
// Flags: --data-dir DIR (else FANGAME_DATA_DIR, else the platform's preferences folder)
// and --settings FILE (else FANGAME_SETTINGS, else the built-in defaults); both also
// accept the "--flag=value" form. Every other argument is passed through untouched.
#include <string>
#include <vector>

namespace eng {

struct StartupPaths {
    std::string dataDir;                 // empty: environment or default
    std::string settingsFile;            // empty: environment or none
    std::vector<std::string> otherArgs;  // the rest, in order, without argv[0]
    std::string error;                   // e.g. a flag missing its value
};

StartupPaths ParseStartupFlags(int argc, char** argv);

// Sets the data folder, points the log file at <data>/log.txt, opens the default
// preferences store (<data>/prefs.db) and loads the settings. False when the data folder
// cannot be created; the game can still run, but nothing will be kept.
bool StartStorage(const StartupPaths& paths);

// Appends the log to <dataFolder>/log.txt; a log over 2 MB is first moved to log.old.txt.
bool OpenLogFile(const std::string& dataFolder);

}  // namespace eng
