/*
 * Decides whether the settings need a cloud folder built on this machine and builds it, either
 * blocking or on a background thread. Starting from settings, both ways ask LocalCloudBuildFor,
 * which gives options only when the settings point into the local folder and its marker does not
 * match. The background build shares its state with readers under mu_ and is called off through
 * the atomic cancel_. Its thread uses both through this, so the object has to outlive the thread,
 * and the destructor joins it.
 */
#include "content/pack/LocalCloud.h"

#include <nlohmann/json.hpp>

#include "content/pack/CloudBuilder.h"
#include "content/pack/CloudLayout.h"
#include "content/pack/StillProps.h"
#include "platform/scene/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/JsonText.h"
#include "platform/system/Settings.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>

namespace contentpack {
namespace {
constexpr const char* kTag = "cloud";
constexpr int kBuildNice = 10;

bool StartsWith(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

void LogReport(const BuildReport& r) {
    for (const auto& e : r.errors) eng::log::Error(kTag, e);
    char summary[160];
    std::snprintf(summary, sizeof summary, "local cloud %s: %d files, %.1f MB, %.1f s",
                  r.ok ? "made" : "FAILED", r.files, double(r.bytes) / (1024.0 * 1024.0),
                  r.seconds);
    eng::log::Write(r.ok ? eng::LogLevel::Info : eng::LogLevel::Error, kTag, summary);
}
}  // namespace

bool LocalCloudIsComplete(const std::string& folder, const std::string& storageBase,
                          uint64_t seed) {
    auto text = eng::ReadTextFile(folder + "/" + std::string(kCompleteMarker));
    if (!text) return false;
    auto parsed = eng::ParseJson(*text);
    if (!parsed || !parsed->is_object()) return false;
    const nlohmann::json& marker = *parsed;
    const BuildOptions defaults;
    auto built = marker.find("storageBase");
    if (built == marker.end() || !built->is_string()) return false;
    // Older local builds wrote the folder's absolute address: good while it has not moved.
    const bool sameAddress =
        *built == storageBase || (storageBase.empty() && *built == FolderAddress(folder));
    // A missing count reads as 0 and so fails against a default such as 25. Changing one of these
    // defaults therefore makes folders already built count as incomplete, and they are built
    // again.
    return sameAddress && marker.value("seed", uint64_t(0)) == seed &&
           marker.value("songsPerGroup", 0) == defaults.songsPerGroup &&
           marker.value("stillsPerGroup", 0) == defaults.stillsPerGroup &&
           marker.value("stillsDrawing", 0) == kStillsDrawing &&
           marker.value("groups", nlohmann::json::array()).size() == size_t(kGroupCount);
}

std::optional<BuildOptions> LocalCloudBuildFor(const eng::Settings& settings) {
    const std::string& folder = settings.localCloudFolder;
    if (folder.empty()) return std::nullopt;
    // The same address the settings' defaults give the folder.
    std::string base = eng::FileAddress(folder);
    // The closing slash keeps a sibling out: without it, folder /data/cloud would also match an
    // address below /data/cloud2.
    if (base.back() != '/') base += '/';
    // Hosted services need no local copy.
    const bool used = StartsWith(settings.cloudStorage, base) ||
                      StartsWith(settings.cloudDatabase, base) ||
                      StartsWith(settings.cloudDatabase, folder + "/");
    if (!used) return std::nullopt;
    // Storage paths, so the folder keeps its cloud wherever it is moved or copied.
    if (LocalCloudIsComplete(folder, "", kDefaultSeed)) {
        eng::log::Info(kTag, "local cloud ready in " + folder);
        return std::nullopt;
    }
    // The rest stays at the defaults, the values LocalCloudIsComplete compares the marker with.
    BuildOptions o;
    o.outDir = folder;
    return o;
}

bool EnsureLocalCloud(const eng::Settings& settings) {
    std::optional<BuildOptions> o = LocalCloudBuildFor(settings);
    if (!o) return true;
    eng::log::Info(kTag, "making the local cloud in " + o->outDir + " (first run, once)");
    o->progress = [](const std::string& line) { eng::log::Info(kTag, "local cloud: " + line); };
    BuildReport r = BuildCloud(*o);
    LogReport(r);
    return r.ok;
}

LocalCloudBuild::~LocalCloudBuild() {
    Cancel();
}

bool LocalCloudBuild::Start(const eng::Settings& settings) {
    std::optional<BuildOptions> o = LocalCloudBuildFor(settings);
    if (!o) return false;
    eng::log::Info(kTag, "making the local cloud in " + o->outDir + " (first run, once)");
    Start(std::move(*o));
    return true;
}

void LocalCloudBuild::Start(BuildOptions options) {
    // A finished thread stays joinable until Cancel joins it, so a second build on the same object
    // is ignored until then.
    if (thread_.joinable()) return;
    cancel_ = false;
    {
        // Set before the thread exists, so running() is true once Start returns and a quick finish
        // is not overwritten.
        std::lock_guard lock(mu_);
        state_ = State{};
        state_.started = true;
        state_.stage.name = "Preparing fandom songs";
    }
    // The caller's own cancel and progress are replaced here; only its stageProgress is kept.
    options.cancel = &cancel_;
    options.progress = [](const std::string& line) {
        eng::log::Info(kTag, "local cloud: " + line);
    };
    options.stageProgress = [this, also = std::move(options.stageProgress)](const BuildStage& s) {
        {
            std::lock_guard lock(mu_);
            state_.stage = s;
        }
        // Called with mu_ released, so the callback may call state() or running() without a
        // deadlock.
        if (also) also(s);
    };
    thread_ = std::thread([this, options = std::move(options)] {
        // Below the game thread, so the loading cover keeps its pace; the workers this thread
        // starts inherit it.
        setpriority(PRIO_PROCESS, pid_t(syscall(SYS_gettid)), kBuildNice);
        BuildReport r = BuildCloud(options);
        // A build that was called off comes back as failed, which is not worth an error in the
        // log.
        if (!cancel_) LogReport(r);
        std::lock_guard lock(mu_);
        state_.finished = true;
        state_.ok = r.ok;
        if (r.ok) state_.stage.fraction = 1;
    });
}

LocalCloudBuild::State LocalCloudBuild::state() const {
    std::lock_guard lock(mu_);
    return state_;
}

bool LocalCloudBuild::running() const {
    std::lock_guard lock(mu_);
    return state_.started && !state_.finished;
}

std::string LocalCloudBuild::StageText(const BuildStage& stage) {
    // With no count yet, as before the first stage report, the name stands alone.
    if (stage.total <= 0) return stage.name;
    return stage.name + " " + std::to_string(stage.done) + " / " + std::to_string(stage.total);
}

void LocalCloudBuild::Cancel() {
    if (!thread_.joinable()) return;
    if (running()) {
        cancel_ = true;
        eng::log::Info(kTag, "local cloud: called off; the next start builds it again");
    }
    // Joined without holding mu_, which the thread needs to record its end. For the same reason a
    // stageProgress callback, running on that thread, must not call Cancel: it would wait for
    // itself.
    thread_.join();
}

}  // namespace contentpack
