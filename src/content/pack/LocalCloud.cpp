#include "content/pack/LocalCloud.h"

#include <nlohmann/json.hpp>

#include "content/pack/CloudBuilder.h"
#include "content/pack/CloudLayout.h"
#include "platform/scene/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/JsonText.h"
#include "platform/system/Settings.h"

#include <cstdio>

namespace contentpack {
namespace {
constexpr const char* kTag = "cloud";

bool StartsWith(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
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
    return marker.value("seed", uint64_t(0)) == seed &&
           marker.value("songsPerGroup", 0) == defaults.songsPerGroup &&
           marker.value("stillsPerGroup", 0) == defaults.stillsPerGroup &&
           marker.value("storageBase", std::string()) == storageBase &&
           marker.value("groups", nlohmann::json::array()).size() == size_t(kGroupCount);
}

bool EnsureLocalCloud(const eng::Settings& settings) {
    const std::string& folder = settings.localCloudFolder;
    if (folder.empty()) return true;
    // The same address the settings' defaults give the folder.
    std::string base = eng::FileAddress(folder);
    if (base.back() != '/') base += '/';
    // Hosted services need no local copy.
    const bool used = StartsWith(settings.cloudStorage, base) ||
                      StartsWith(settings.cloudDatabase, base) ||
                      StartsWith(settings.cloudDatabase, folder + "/");
    if (!used) return true;
    if (LocalCloudIsComplete(folder, base, kDefaultSeed)) {
        eng::log::Info(kTag, "local cloud ready in " + folder);
        return true;
    }
    eng::log::Info(kTag, "making the local cloud in " + folder + " (first run, once)");
    BuildOptions o;
    o.outDir = folder;
    o.storageBase = base;
    o.progress = [](const std::string& line) { eng::log::Info(kTag, "local cloud: " + line); };
    BuildReport r = BuildCloud(o);
    for (const auto& e : r.errors) eng::log::Error(kTag, e);
    char summary[160];
    std::snprintf(summary, sizeof summary, "local cloud %s: %d files, %.1f MB, %.1f s",
                  r.ok ? "made" : "FAILED", r.files, double(r.bytes) / (1024.0 * 1024.0),
                  r.seconds);
    eng::log::Write(r.ok ? eng::LogLevel::Info : eng::LogLevel::Error, kTag, summary);
    return r.ok;
}

}  // namespace contentpack
