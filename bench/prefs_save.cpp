// 1,000 preference saves, each its own transaction (WAL, synchronous NORMAL, checkpoints on
// the store's own thread): time per save on the saving thread.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/storage/Preferences.h"

namespace {

void BM_PrefsSave(benchmark::State& state) {
    char tmpl[] = "/tmp/fan-bench-prefs-XXXXXX";
    std::string folder = mkdtemp(tmpl);
    eng::Preferences prefs;
    if (!prefs.Open(folder + "/prefs.db")) return state.SkipWithError("cannot open");
    // A store of realistic size: the game keeps a few hundred keys.
    for (int i = 0; i < 300; ++i)
        prefs.SetString("DM_GameIDOfMission_gr0" + std::to_string(i), "1_3");
    prefs.Save();
    int n = 0;
    for (auto _ : state) {
        prefs.SetInt("My Coins Amount", ++n);
        prefs.SetString("LastTimeICollectFreeCoins", std::to_string(n));
        if (!prefs.Save()) return state.SkipWithError("save failed");
    }
    prefs.Close();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_PrefsSave)->Iterations(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
