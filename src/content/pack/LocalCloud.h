#pragma once
// The game's own cloud: on the first run the whole cloud folder is built into the settings'
// local cloud folder (<data>/cloud); later runs find it whole and reuse it.
#include <string>

#include "platform/system/Settings.h"

namespace contentpack {

// True when the folder holds a finished build of all groups for this seed and storage
// address, with the default song and still counts.
bool LocalCloudIsComplete(const std::string& folder, const std::string& storageBase, uint64_t seed);

// Builds the local cloud when the settings use it (their database or storage lies in the
// local cloud folder) and it is missing or incomplete; progress goes to the log. Blocks
// until done. False when a needed build failed.
bool EnsureLocalCloud(const eng::Settings& settings);

}  // namespace contentpack
