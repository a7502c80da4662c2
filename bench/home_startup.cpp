// Start-up to the first interactive frame of the home scene, headless.
//
// BM_HomeStartupProcess runs the whole game as a new process each time (`fangame --headless
// --frames N`, N being the frames a returning player's home needs until its lists take taps)
// and measures it from spawn to exit: loading the program, storage and settings, the
// catalogue and its logos, the persistent objects, the lists and the first drawn frames.
// BM_HomeStartupInProcess measures the scene's part alone: a new engine, the home scene, and
// frames until the lists are ready.
//
//   build/bench/bench_home_startup     (target: process start <= 150 ms)
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "content/pack/LocalCloud.h"
#include "core/MyVari.h"
#include "platform/headless/HeadlessApp.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "platform/system/Settings.h"
#include "shell/HomeControl.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

// A data folder of a returning player: policy accepted, two groups joined.
std::string ReturningPlayerFolder() {
    std::string tmpl = (fs::temp_directory_path() / "home-bench-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) return {};
    eng::Preferences prefs;
    prefs.Open(tmpl + "/" + eng::Preferences::kDefaultFileName);
    prefs.SetInt("PolicyAccept", 1);
    prefs.SetInt("IsUnlocked_Fandom_gr000", 1);
    prefs.SetInt("IsUnlocked_Fandom_gr004", 1);
    prefs.SetInt("IHaventUnlockAny", 0);
    prefs.Save();
    return tmpl;
}

void ResetProcessValues() {
    MyVari::_CreatedGlobalObjects = false;
    MyVari::_FANDOM_JoinedAmount = 0;
}

// Frames until the home's lists take taps, or -1.
int RunHomeUntilReady(eng::HeadlessApp& app) {
    app.Start("Home");
    for (int frames = 1; frames <= 120; ++frames) {
        app.Frames(1);
        eng::Object* o = app.Find("HomeControl");
        if (o && o->get<HomeControl>()->ready()) return frames;
    }
    return -1;
}

int FramesToReady(const std::string& folder) {
    eng::SetDataFolder(folder);
    eng::Preferences::Default().Open(folder + "/" + eng::Preferences::kDefaultFileName);
    eng::SetCurrentSettings(eng::Settings::Defaults(folder));
    ResetProcessValues();
    int frames = -1;
    {
        eng::HeadlessApp app;
        frames = RunHomeUntilReady(app);
    }
    eng::Preferences::Default().Close();
    return frames;
}

void BM_HomeStartupInProcess(benchmark::State& state) {
    const std::string folder = ReturningPlayerFolder();
    eng::SetDataFolder(folder);
    eng::Preferences::Default().Open(folder + "/" + eng::Preferences::kDefaultFileName);
    eng::SetCurrentSettings(eng::Settings::Defaults(folder));
    int frames = 0;
    for (auto _ : state) {
        ResetProcessValues();
        eng::HeadlessApp app;
        frames = RunHomeUntilReady(app);
        if (frames < 0) state.SkipWithError("the home never became ready");
    }
    state.counters["frames"] = frames;
    eng::Preferences::Default().Close();
    fs::remove_all(folder);
}
BENCHMARK(BM_HomeStartupInProcess)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_HomeStartupProcess(benchmark::State& state) {
    // The game sits next to the build's resource folder.
    const std::string game = (fs::path(FAN_RESOURCE_DIR).parent_path() / "fangame").string();
    if (!fs::exists(game)) {
        state.SkipWithError(("no game program at " + game).c_str());
        return;
    }
    const std::string folder = ReturningPlayerFolder();
    const int frames = FramesToReady(folder);
    if (frames < 0) {
        state.SkipWithError("the home never became ready");
        return;
    }
    std::vector<std::string> args = {game,         "--headless", "--frames", std::to_string(frames),
                                     "--data-dir", folder};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    double cpuMs = 0;  // the game's own processor time, which other load does not stretch
    auto run = [&]() -> bool {
        pid_t pid = 0;
        if (posix_spawn(&pid, game.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
            return false;
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
        cpuMs += ms(usage.ru_utime) + ms(usage.ru_stime);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    };
    // A returning player has the local cloud the first start made.
    if (!contentpack::EnsureLocalCloud(eng::Settings::Defaults(folder)))
        state.SkipWithError("the local cloud could not be made");
    if (!run()) state.SkipWithError("the game did not run cleanly");
    cpuMs = 0;
    for (auto _ : state)
        if (!run()) {
            state.SkipWithError("the game did not run cleanly");
            break;
        }
    state.counters["frames"] = frames;
    state.counters["game_cpu_ms"] = cpuMs / double(std::max<int64_t>(1, state.iterations()));
    fs::remove_all(folder);
}
BENCHMARK(BM_HomeStartupProcess)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
