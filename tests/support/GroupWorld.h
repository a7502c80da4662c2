#pragma once
// The world of the group-level tests and flows: one group's local cloud, built once per test
// program for each set of options and copied into a fresh data folder per test; the
// preferences store (policy accepted, the group joined or not); the settings pointing at the
// cloud folder or at a loopback server that serves it; the persistent objects a group home
// needs; a visit to the group home with a fresh manager, as after a pick on the home scene.
//
//   class MyFlow : public ::testing::Test {
//   protected:
//       void SetUp() override {
//           world.Prepare();                 // before the engine
//           app = std::make_unique<eng::HeadlessApp>();
//           world.Start(*app);               // an empty scene and the persistent objects
//       }
//       test::GroupWorld world;              // declared before the app: it outlives it
//       std::unique_ptr<eng::HeadlessApp> app;
//   };
//   ...
//   world.Visit(app->engine());
//   ASSERT_TRUE(test::Settle(*app, [&] { return test::HomeShown(app->engine()); }));  // Settle.h
#include <functional>
#include <memory>
#include <string>

#include "content/pack/CloudBuilder.h"
#include "platform/scene/Engine.h"
#include "platform/system/Settings.h"
#include "support/Settle.h"
#include "support/TempFolder.h"

namespace eng {
class HeadlessApp;
class Preferences;
}  // namespace eng

class GroupHome;
class GroupManager;
class GroupPool;

namespace test {

class LoopbackServer;

struct WorldOptions {
    // The group: its members (and their avatars) are the catalogue's; gr000 has five, gr021
    // three.
    int group = 0;
    int songs = 25;
    float songSeconds = 13;
    int stills = 3;
    int rewardPhotos = 3;       // -1: as many as the game hands out
    bool memberAvatars = true;  // false: the graphics bundle has no member pictures
    bool joined = true;         // the group's joined flag (and that a group was joined once)
    bool loopback = false;      // the cloud served over HTTP by a loopback server
};

class GroupWorld {
public:
    explicit GroupWorld(WorldOptions options = {});
    ~GroupWorld();
    GroupWorld(const GroupWorld&) = delete;
    GroupWorld& operator=(const GroupWorld&) = delete;

    // Call from the fixture's SetUp, before the engine exists: the built-in resources, a fresh
    // data folder with the cloud copied in, the store, today's date and the settings.
    void Prepare();
    // The group pool, the overlay and the connectivity checker, made, kept across scenes and
    // initialised as start-up does, on an engine that has a scene loaded.
    GroupPool& MakePersistent(eng::Engine& e);
    // Starts `app` on an empty scene, makes the persistent objects and runs a frame.
    void Start(eng::HeadlessApp& app);
    // A fresh manager of the group made current, then `scene` loaded.
    void Visit(eng::Engine& e, const std::string& scene = "Group");
    // A first visit to the group home: the mandatory download confirmed, then frames until the
    // loaded home shows. False (the open dialog's title logged) when it does not.
    bool OpenLoadedHome(eng::HeadlessApp& app);
    // Answers every open dialog with its second button (CANCEL), else its first.
    static void CloseDialogs();

    const WorldOptions& options() const { return options_; }
    const std::string& id() const { return id_; }  // "gr000"
    int members() const;                           // members of the group's record
    GroupManager& Manager() const;
    GroupPool& Pool() const { return *pool; }
    static eng::Preferences& Store();
    std::string cloud() const { return data + "/cloud"; }
    // A file of the group's save folder: <data>/<id>/<id><suffix> ("_song", "_graphics").
    std::string Local(const std::string& suffix) const;
    LoopbackServer* server() const { return server_.get(); }

    TempFolder tmp;
    std::string data;                     // <tmp>/data
    contentpack::GroupVersions versions;  // of the built cloud
    eng::Settings settings;               // as set by Prepare
    GroupPool* pool = nullptr;            // set by MakePersistent

private:
    WorldOptions options_;
    std::string id_;
    std::unique_ptr<LoopbackServer> server_;
};

// Builds a one-group cloud into `dir`; true when the build succeeded.
bool BuildOneGroupCloud(const std::string& dir, const WorldOptions& o);
// The same for a group with `songs` songs of `songSeconds` and `stills` MV stills, every
// reward photo, the avatars (what a GroupWorld does, for fixtures of their own).
bool BuildOneGroupCloud(const std::string& dir, int group, int songs, int stills,
                        float songSeconds);
// The persistent objects a group home needs, as GroupWorld::MakePersistent makes them.
GroupPool& MakeGroupHomePersistents(eng::Engine& e);
// The folder of a cloud built for these options, built on first use in this test program and
// removed at its exit; copy it, never change it.
const std::string& BuiltCloud(const WorldOptions& o);

// The group home of the loaded scene, and whether it shows its loaded home (content loaded,
// loading view gone).
GroupHome* Home(eng::Engine& e);
bool HomeShown(eng::Engine& e);

}  // namespace test
