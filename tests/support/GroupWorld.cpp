#include "support/GroupWorld.h"

#include "content/GroupManager.h"
#include "content/GroupPool.h"
#include "content/pack/CloudBuilder.h"
#include "shell/ConnectionChecker.h"
#include "shell/GlobalUIManager.h"

namespace test {

bool BuildOneGroupCloud(const std::string& dir, int group, int songs, int stills,
                        float songSeconds) {
    contentpack::BuildOptions o;
    o.outDir = dir;
    o.groups = {group};
    o.songsPerGroup = songs;
    o.stillsPerGroup = stills;
    o.audio.seconds = songSeconds;
    return contentpack::BuildCloud(o).ok;
}

GroupPool& MakeGroupHomePersistents(eng::Engine& e) {
    eng::Object& poolObject = e.CreateObject("GROUPs_POOL");
    GroupPool& pool = poolObject.add<GroupPool>();
    pool._PRFFandomManager = MakeGroupManagerTemplate;
    e.KeepAcrossScenes(poolObject);
    pool.CallInit();
    eng::Object& overlay = MakeGlobalUITemplate(e);
    e.KeepAcrossScenes(overlay);
    overlay.get<GlobalUIManager>()->CallInit();
    e.KeepAcrossScenes(MakeConnectionCheckerTemplate(e));
    return pool;
}

}  // namespace test
