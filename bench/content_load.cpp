// Loading one group's three content files into memory through its manager (graphics bundle
// with banner and avatars, songs bundle with its list, puzzle text), driven by engine frames
// as in the game, next to the least that work can cost: reading the three files raw and
// decoding what the loader decodes at once (the banner, the avatars, the two texts). Song
// clips are decoded later, by the games, and are in neither figure.
// Goal: load_ms <= 2 x baseline_ms (counter "ratio"). Run as
//   ./bench_content_load
// The group is built once with the default pack settings into /tmp/fan-bench-content-load.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "content/AGroup.h"
#include "content/GroupManager.h"
#include "content/GroupPool.h"
#include "content/pack/CloudBuilder.h"
#include "content/pack/CloudLayout.h"
#include "core/MyUtilities.h"
#include "core/MyVari.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"
#include "platform/storage/Bundle.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PictureCodec.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Resources.h"
#include "platform/system/Settings.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kGroup = 3;  // seven members
const std::string kRoot = "/tmp/fan-bench-content-load";

double Ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// The group's cloud files, built once per machine.
bool EnsureCloud(const std::string& cloud) {
    const std::string id = contentpack::GroupIdOf(kGroup);
    const auto v = contentpack::VersionsOf(contentpack::kDefaultSeed, kGroup);
    if (fs::exists(cloud + "/" + contentpack::PuzzleTextPath(id, v.puzzle))) return true;
    contentpack::BuildOptions o;
    o.outDir = cloud;
    o.groups = {kGroup};
    return contentpack::BuildCloud(o).ok;
}

void BM_LoadGroupContent(benchmark::State& state) {
    eng::log::SetStderrLevel(eng::LogLevel::Warn);
    eng::SetResourceFolder(FAN_RESOURCE_DIR);
    const std::string cloud = kRoot + "/cloud", data = kRoot + "/data";
    if (!EnsureCloud(cloud)) {
        state.SkipWithError("cannot build the group's content");
        return;
    }
    eng::SetDataFolder(data);
    eng::SetCurrentSettings(eng::Settings::Defaults(data));
    eng::Preferences::Default().Open(data + "/prefs.db");
    MyVari::PreapareTheConvenience();

    const std::string id = contentpack::GroupIdOf(kGroup);
    const auto v = contentpack::VersionsOf(contentpack::kDefaultSeed, kGroup);
    const std::string folder = MyUtilities::_DT_SaveFolderOfAGroup(id);
    const std::string files[3] = {folder + id + "_graphics", folder + id + "_song",
                                  folder + id + "_MVScene.txt"};
    using contentpack::Platform;
    const std::string sources[3] = {
        cloud + "/" + contentpack::GraphicsBundlePath(id, v.graphic, Platform::Android),
        cloud + "/" + contentpack::SongsBundlePath(id, v.song, Platform::Android),
        cloud + "/" + contentpack::PuzzleTextPath(id, v.puzzle)};
    int64_t bytes = 0;
    for (int k = 0; k < 3; ++k) {
        fs::copy_file(sources[k], files[k], fs::copy_options::overwrite_existing);
        bytes += eng::FileSize(files[k]);
    }

    eng::Engine engine;
    eng::Object& poolObject = engine.CreateObject("GROUPs_POOL");
    auto& pool = poolObject.add<GroupPool>();
    pool._PRFFandomManager = MakeGroupManagerTemplate;
    engine.KeepAcrossScenes(poolObject);
    pool.CallInit();
    eng::Object* managerObject = pool.GetTheManagerByID(id);
    if (!managerObject) {
        state.SkipWithError("no catalogue record");
        return;
    }
    GroupManager& manager = *managerObject->get<GroupManager>();
    engine.Frame(1 / 60.0f);
    manager.InitIfNeed();
    const size_t members = manager._BasicInfo->GroupMembers.size();

    // The eagerly decoded assets as stored bytes, taken out of the bundles beforehand.
    std::vector<std::vector<uint8_t>> pictures;
    std::string songList;
    {
        auto graphics = eng::Bundle::Open(files[0]);
        auto songs = eng::Bundle::Open(files[1]);
        pictures.push_back(*graphics->LoadBytes(id + "_graphic"));
        for (size_t k = 0; k < members; ++k)
            pictures.push_back(*graphics->LoadBytes(id + "_mem_" + std::to_string(k)));
        songList = *songs->LoadText("SongLIB");
    }

    double baselineMs = 0, loadMs = 0;
    int frames = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        int64_t read = 0;
        for (const auto& f : files) read += int64_t(eng::ReadBinaryFile(f)->size());
        size_t decoded = 0;
        for (const auto& p : pictures)
            decoded += eng::DecodePicture(p.data(), p.size(), "bench") != nullptr;
        auto puzzle = eng::ReadTextFile(files[2]);
        decoded += MyUtilities::ExtractListFromTxt(songList).size() +
                   MyUtilities::ExtractListFromTxt(*puzzle).size();
        benchmark::DoNotOptimize(read + int64_t(decoded));
        auto t1 = Clock::now();

        manager.LoadContentFiles();
        while (!manager._LoadedAllContents) {
            engine.Frame(1 / 60.0f);
            ++frames;
        }
        auto t2 = Clock::now();
        baselineMs += Ms(t0, t1);
        loadMs += Ms(t1, t2);
        state.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
        if (manager._GR_MemAvatars.size() != members || !manager._GR_HomeBanner ||
            manager.GetAmountOfSong() == 0) {
            state.SkipWithError("the content did not load");
            break;
        }

        state.PauseTiming();
        engine.service<eng::Bundles>().UnloadAll(true);
        manager._ABGraphic.reset();
        manager._ABSongs.reset();
        manager._GR_HomeBanner.reset();
        manager._GR_MemAvatars.clear();
        manager._SongList.clear();
        manager._LoadedAllContents = false;
        state.ResumeTiming();
    }
    const double n = double(state.iterations());
    state.counters["baseline_ms"] = baselineMs / n;
    state.counters["load_ms"] = loadMs / n;
    state.counters["ratio"] = baselineMs > 0 ? loadMs / baselineMs : 0;
    state.counters["frames"] = double(frames) / n;
    state.counters["file_MB"] = double(bytes) / (1024.0 * 1024.0);
    eng::Preferences::Default().Close();
}
BENCHMARK(BM_LoadGroupContent)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
