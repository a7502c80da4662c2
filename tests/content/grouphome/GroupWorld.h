#pragma once
// The group home tests' world: gr021 (three members) with a small cloud of three short songs.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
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

// That world under the names the group-level tests have used (Finish, Close and the static
// helpers); new tests use test::GroupWorld and the helpers in support/ directly.
class GroupWorld : public test::GroupWorld {
public:
    GroupWorld() : test::GroupWorld(World()) {}
    void Finish() { CloseDialogs(); }
    void Close() {}  // the world closes the store when it goes
    static bool Settle(eng::Engine& e, const std::function<void()>& frame,
                       const std::function<bool()>& done,
                       double realSeconds = test::kSettleSeconds) {
        return test::Settle(e, frame, done, realSeconds);
    }
    static GroupHome* Home(eng::Engine& e) { return test::Home(e); }
    static bool HomeShown(eng::Engine& e) { return test::HomeShown(e); }
};

}  // namespace grouphome_test
