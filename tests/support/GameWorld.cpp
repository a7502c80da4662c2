/*
 * Assembles a pool, a manager and a catalogue record by hand, so code that reads the current group
 * finds one without a download.
 */
#include "support/GameWorld.h"

#include "content/AGroup.h"
#include "content/GroupManager.h"
#include "content/GroupPool.h"
#include "games/common/GroupContent.h"

namespace test {

GroupManager& MakeCurrentGroup(eng::Engine& e, const std::vector<std::string>& names,
                               std::vector<eng::PictureRef> avatars) {
    eng::Object& poolObj = e.CreateObject("GROUPs_POOL");
    e.KeepAcrossScenes(poolObj);
    auto& pool = poolObj.add<GroupPool>();
    // The manager and its record sit on a child of the pool object.
    eng::Object& managerObj = poolObj.CreateChild("gr007");
    auto& manager = managerObj.add<GroupManager>();
    auto& info = managerObj.add<AGroup>();
    for (size_t k = 0; k < names.size(); ++k) {
        info.GroupMembers.emplace_back(names[k], "20000101");
        // Only missing faces are filled in: three names with one avatar keep that one and gain
        // placeholders 1 and 2. Avatars beyond the number of names are left in place.
        if (avatars.size() <= k) avatars.push_back(gamekit::PlaceholderAvatar(int(k)));
    }
    manager._GR_MemAvatars = std::move(avatars);
    manager._BasicInfo = &info;
    pool._CurrentManager = managerObj.ref();
    return manager;
}

}  // namespace test
