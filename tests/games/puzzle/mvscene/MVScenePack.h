#pragma once
// The content pack's own MV stills for the tests that look at them: one group's cloud built
// into a folder, and the stage lines of its MV puzzle text, their storage paths resolved
// against that folder (the game's storage setting names another).
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/net/CloudStorage.h"
#include "platform/storage/Resources.h"
#include "support/GroupWorld.h"

namespace mvtest {

inline std::vector<std::string> PackStageLines(const std::filesystem::path& dir, int group,
                                               int stills) {
    std::vector<std::string> lines;
    eng::SetResourceFolder(FAN_RESOURCE_DIR);  // the catalogue the cloud is made from
    if (!test::BuildOneGroupCloud(
            dir.string(),
            {.group = group, .songs = 3, .songSeconds = 2, .stills = stills, .rewardPhotos = 0}))
        return lines;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        if (entry.path().filename().string().find("_MVScene_") == std::string::npos) continue;
        std::ifstream in(entry.path());
        const eng::CloudStorage storage(dir.string());
        for (std::string line; std::getline(in, line);) {
            const size_t at = line.find("_MV_");
            if (at == std::string::npos) continue;
            const auto address = storage.Resolve(line.substr(at + 4));
            if (address) lines.push_back(line.substr(0, at + 4) + *address);
        }
    }
    return lines;
}

}  // namespace mvtest
