#pragma once
// The game's own cloud: on the first run the whole cloud folder is built into the settings'
// local cloud folder (<data>/cloud); later runs find it whole and reuse it.
//
// The game builds it behind its loading cover (LocalCloudBuild, on worker threads); tools and
// benchmarks use the blocking EnsureLocalCloud. Either way the marker is written last, and
// every file is written whole under a temporary name first: a build stopped midway (the back
// key, a kill) leaves no marker and no half file under a real name, and the next start builds
// the folder again.
#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "content/pack/CloudBuilder.h"
#include "platform/scene/Engine.h"
#include "platform/system/Settings.h"

namespace contentpack {

// True when the folder holds a finished build of all groups for this seed and storage
// address (empty: storage paths), with the default song and still counts. A build of storage
// paths also takes an older one that holds the folder's own file:// address where it lies now.
bool LocalCloudIsComplete(const std::string& folder, const std::string& storageBase, uint64_t seed);

// The build the settings need: nothing when they name hosted services or the folder is
// already whole.
std::optional<BuildOptions> LocalCloudBuildFor(const eng::Settings& settings);

// Builds the local cloud when the settings use it (their database or storage lies in the
// local cloud folder) and it is missing or incomplete; progress goes to the log. Blocks
// until done. False when a needed build failed.
bool EnsureLocalCloud(const eng::Settings& settings);

// The first start's build, as an engine service: started before the first frame, read by the
// home's loading cover each frame, called off (and waited for) when the engine goes.
class LocalCloudBuild : public eng::Service {
public:
    explicit LocalCloudBuild(eng::Engine&) {}
    ~LocalCloudBuild() override;

    // Starts the build the settings need on a thread of its own (which runs the workers, at
    // a lower priority than the game); false when there is nothing to build.
    bool Start(const eng::Settings& settings);
    // The same for a build of one's own; its stageProgress, if any, is called as well.
    void Start(BuildOptions options);

    struct State {
        bool started = false;
        bool finished = false;
        bool ok = false;
        BuildStage stage;
    };
    // Any thread.
    State state() const;
    // Started and not finished yet.
    bool running() const;
    // "Preparing fandom songs 12 / 29"
    static std::string StageText(const BuildStage& stage);

    // Calls the build off and waits for its workers to put down their files.
    void Cancel();

private:
    mutable std::mutex mu_;
    State state_;
    std::atomic<bool> cancel_{false};
    std::thread thread_;
};

}  // namespace contentpack
