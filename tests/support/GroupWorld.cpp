/*
 * Gives group tests a world of their own: a small cloud for one group, an opened store, settings
 * that point at both, and the persistent objects the group home needs. A cloud is built once for
 * each set of build options and then copied into each world's data folder. Prepare comes first,
 * then Start or MakePersistent, which sets the pool that Visit and Manager use. OpenLoadedHome
 * then goes through the download to the loaded home. Store, settings and dialogs are shared by the
 * whole process, so the destructor resets them.
 */
#include "support/GroupWorld.h"

#include <filesystem>
#include <map>
#include <tuple>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/AGroup.h"
#include "content/GroupHome.h"
#include "content/GroupManager.h"
#include "content/GroupPool.h"
#include "core/MyContanst.h"
#include "core/MyVari.h"
#include "platform/headless/HeadlessApp.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Resources.h"
#include "platform/system/Dialogs.h"
#include "shell/ConnectionChecker.h"
#include "shell/GlobalUIManager.h"
#include "support/LoopbackServer.h"

namespace test {

namespace fs = std::filesystem;

namespace {

// What a built cloud depends on; the same options share one build.
using CloudKey = std::tuple<int, int, float, int, int, bool>;
// Holds the options that BuildOneGroupCloud reads. `joined` and `loopback` stay out because they
// only change the store and the settings. An option that starts to affect the built files must be
// added here, or worlds with different needs would share one cloud.
CloudKey KeyOf(const WorldOptions& o) {
    return {o.group, o.songs, o.songSeconds, o.stills, o.rewardPhotos, o.memberAvatars};
}

}  // namespace

const std::string& BuiltCloud(const WorldOptions& o) {
    static std::map<CloudKey, std::unique_ptr<TempFolder>> built;
    // A new key gets an empty pointer, which marks a cloud not built yet. The map is static and
    // its entries are not erased, so a folder stays until the process ends.
    auto& slot = built[KeyOf(o)];
    if (!slot) {
        eng::SetResourceFolder(FAN_RESOURCE_DIR);  // the catalogue the cloud is made from
        slot = std::make_unique<TempFolder>();
        EXPECT_TRUE(BuildOneGroupCloud(slot->path(), o)) << "the test cloud could not be built";
    }
    return slot->path();
}

bool BuildOneGroupCloud(const std::string& dir, const WorldOptions& o) {
    contentpack::BuildOptions b;
    b.outDir = dir;
    b.groups = {o.group};
    b.songsPerGroup = o.songs;
    b.stillsPerGroup = o.stills;
    b.rewardPhotosPerGroup = o.rewardPhotos;
    b.memberAvatars = o.memberAvatars;
    b.audio.seconds = o.songSeconds;
    return contentpack::BuildCloud(b).ok;
}

bool BuildOneGroupCloud(const std::string& dir, int group, int songs, int stills,
                        float songSeconds) {
    return BuildOneGroupCloud(dir, {.group = group,
                                    .songs = songs,
                                    .songSeconds = songSeconds,
                                    .stills = stills,
                                    .rewardPhotos = -1});
}

GroupPool& MakeGroupHomePersistents(eng::Engine& e) {
    eng::Object& poolObject = e.CreateObject(MyContanst::_GLBNameForGroupPool);
    GroupPool& pool = poolObject.add<GroupPool>();
    // The manager template is in place before the pool is initialised.
    pool._PRFFandomManager = MakeGroupManagerTemplate;
    e.KeepAcrossScenes(poolObject);
    pool.CallInit();
    eng::Object& overlay = MakeGlobalUITemplate(e);
    e.KeepAcrossScenes(overlay);
    overlay.get<GlobalUIManager>()->CallInit();
    e.KeepAcrossScenes(MakeConnectionCheckerTemplate(e));
    return pool;
}

GroupWorld::GroupWorld(WorldOptions options)
    : options_(options), id_(GroupPool::GetStringIDOfAGroup(options.group)) {}

// The store is closed here, while the temporary folder still exists, since members are destroyed
// after this body has run.
GroupWorld::~GroupWorld() {
    CloseDialogs();
    Store().Close();
    MyVari::_CreatedGlobalObjects = false;
    eng::SetCurrentSettings(eng::Settings::Defaults(tmp.path()));
}

// The assertions return from this function only, so a caller that must stop on a failure has to
// check for it.
void GroupWorld::Prepare() {
    eng::SetResourceFolder(FAN_RESOURCE_DIR);
    data = tmp / "data";
    ASSERT_TRUE(eng::SetDataFolder(data));
    // Each world works on its own copy, so a test that changes cloud files does not alter the
    // build shared with later tests.
    fs::copy(BuiltCloud(options_), cloud(), fs::copy_options::recursive);
    ASSERT_TRUE(Store().Open(data + "/prefs.db"));
    Store().DeleteAll();
    Store().SetInt(MyContanst::_GDPRKey, 1);
    // This key is the opposite of `joined`. The group's own unlock key is written only for a
    // joined group; otherwise it is absent, as the store was just emptied.
    Store().SetInt(MyContanst::_UnlockFandomVirginity, options_.joined ? 0 : 1);
    if (options_.joined) Store().SetInt(MyContanst::_UnlockFandomKeyPrefix + id_, 1);
    ASSERT_TRUE(Store().Save());
    MyVari::PreapareTheConvenience();
    MyVari::_CreatedGlobalObjects = true;  // made below; a return home must not remake them
    versions = contentpack::VersionsOf(contentpack::kDefaultSeed, options_.group);

    settings = eng::Settings::Defaults(data);  // the local cloud in <data>/cloud
    // With loopback, the database, storage and probe addresses all lead to a local server, which
    // serves the copied files and the tree parsed from database.json. Without it the default
    // settings stand. The server must exist before its addresses can be read.
    if (options_.loopback) {
        server_ = std::make_unique<LoopbackServer>(cloud());
        auto tree = eng::ReadTextFile(cloud() + "/database.json");
        ASSERT_TRUE(tree);
        server_->SetTree(nlohmann::json::parse(*tree));
        settings.cloudDatabase = server_->Url();
        settings.cloudStorage = server_->Url("/");
        settings.probe = server_->Url("/probe.txt");
    }
    eng::SetCurrentSettings(settings);
}

GroupPool& GroupWorld::MakePersistent(eng::Engine& e) {
    pool = &MakeGroupHomePersistents(e);
    return *pool;
}

void GroupWorld::Start(eng::HeadlessApp& app) {
    app.Start("Empty", [](eng::SceneBuilder&) {});
    MakePersistent(app.engine());
    app.Frames(1);
}

// Drops the previous manager and the pool's list of managers before picking the group again, so a
// repeated visit does not start from the old ones. The pool must have been made already. If the
// pick fails, the scene is not loaded.
void GroupWorld::Visit(eng::Engine& e, const std::string& scene) {
    if (eng::Object* old = pool->_CurrentManager.get()) e.Destroy(*old);
    pool->_AllFandomManagers = {};
    ASSERT_TRUE(pool->PickAFandom(id_));
    e.LoadSceneNow(scene);
}

bool GroupWorld::OpenLoadedHome(eng::HeadlessApp& app) {
    eng::Engine& e = app.engine();
    Visit(e);
    // The download offer is required: without a dialog, or without its DOWNLOAD button, the result
    // is false.
    if (!Settle(app, [] { return eng::Dialogs::IsShowing(); }) ||
        !eng::Dialogs::PressButton("DOWNLOAD"))
        return false;
    // A dialog also ends this wait, so an error shows up at once instead of after the time limit.
    // The second HomeShown then tells a shown home from a dialog.
    const bool shown =
        Settle(app, [&e] { return HomeShown(e) || eng::Dialogs::IsShowing(); }) && HomeShown(e);
    if (!shown && eng::Dialogs::Current())
        ADD_FAILURE() << "the home did not show: " << eng::Dialogs::Current()->title;
    return shown;
}

void GroupWorld::CloseDialogs() {
    // Closing one dialog may bring up another, hence the loop. Button 1 is tried before button 0,
    // and when neither can be pressed the loop stops rather than spin forever.
    while (eng::Dialogs::IsShowing())
        if (!eng::Dialogs::PressButton(1) && !eng::Dialogs::PressButton(0)) break;
}

int GroupWorld::members() const {
    // The two branches give a temporary optional, a copy of the record or an empty one, and the
    // reference keeps it alive to the end of the function. No pool or no record counts as 0
    // members.
    const auto& info = pool ? pool->_GroupsBasicInfo[size_t(options_.group)] : std::nullopt;
    return info ? int(info->Members.size()) : 0;
}

// Needs a pool and a picked group. The reference is good only until the next Visit, which destroys
// the manager.
GroupManager& GroupWorld::Manager() const {
    return *pool->_CurrentManager->get<GroupManager>();
}

eng::Preferences& GroupWorld::Store() {
    return eng::Preferences::Default();
}

// The id is both the folder and the start of the file name: id "x" with suffix "_a" gives
// <data>/x/x_a.
std::string GroupWorld::Local(const std::string& suffix) const {
    return data + "/" + id_ + "/" + id_ + suffix;
}

// Null when the scene has no such object or the object lacks the component, so HomeShown can be
// polled while a scene is still loading.
GroupHome* Home(eng::Engine& e) {
    eng::Object* o = e.Find("GroupHome");
    return o ? o->get<GroupHome>() : nullptr;
}

bool HomeShown(eng::Engine& e) {
    GroupHome* h = Home(e);
    // Its song decodes on a worker and starts a frame after the home shows, or later.
    return h && h->_HomeContent && h->_HomeContent->activeInHierarchy() &&
           !h->_LoadingDialog->activeSelf() && !h->songLoading();
}

}  // namespace test
