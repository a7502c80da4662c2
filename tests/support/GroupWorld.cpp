#include "support/GroupWorld.h"

#include <chrono>
#include <thread>

#include "content/GroupManager.h"
#include "content/GroupPool.h"
#include "content/pack/CloudBuilder.h"
#include "platform/net/Web.h"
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

bool Settle(eng::Engine& e, const std::function<void()>& frame, const std::function<bool()>& done,
            double realSeconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    eng::Web& web = e.service<eng::Web>();
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        if (web.runningCount() > 0) {
            web.WaitForActivity(5);
        } else {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        frame();
    }
    return done();
}

}  // namespace test
