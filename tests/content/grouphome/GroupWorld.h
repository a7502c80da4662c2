#pragma once
// The group home tests' world: gr021 (three members) with a small cloud of three short songs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "content/GroupHome.h"
#include "content/GroupManager.h"
#include "content/GroupPool.h"
#include "content/pack/CloudLayout.h"
#include "core/MyVari.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "platform/system/Dialogs.h"
#include "support/GroupWorld.h"

namespace grouphome_test {

namespace fs = std::filesystem;

constexpr int kGroup = 21;
inline const std::string kId = "gr021";
constexpr int kSongs = 3;

inline test::WorldOptions World() {
    return {.group = kGroup, .songs = kSongs, .songSeconds = 2, .stills = 3};
}

}  // namespace grouphome_test
