// Cost of one frame of the MV scene puzzle while the blocks flicker: a new random selection
// of the 72 blocks every 0.2 s with its colours and pulse, over a 720 x 810 still fetched from
// a local file as the local cloud serves it. Headless, and drawn through the real renderer in
// a 540 x 960 window.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "GameFrameBench.h"
#include "games/puzzle/mvscene/MVS_Control.h"
#include "platform/storage/PictureCodec.h"

using namespace eng;

namespace {

// A still of the content pack's size in a folder of its own, removed at exit.
const std::string& StillAddress() {
    static const struct Still {
        std::filesystem::path dir, file;
        Still() {
            dir = std::filesystem::temp_directory_path() /
                  ("mvscene_bench_" + std::to_string(::getpid()));
            std::filesystem::create_directories(dir);
            file = dir / "still.png";
            Picture pic(720, 810);
            for (int y = 0; y < 810; ++y)
                for (int x = 0; x < 720; ++x)
                    pic.SetPixel(x, y, Color(float(x) / 720, float(y) / 810, 0.6f, 1));
            SavePng(pic, file.string());
        }
        ~Still() { std::filesystem::remove_all(dir); }
    } still;
    static const std::string address = "file://" + still.file.string();
    return address;
}

bench::KeepPlaying StartGame(Engine& engine, const std::function<void()>& frame) {
    engine.random().Seed(7);
    engine.LoadSceneNow("Game_Puzzle_0");
    auto* game = engine.Find("Control")->get<MVS_Control>();
    std::vector<std::string> lines;
    for (int i = 0; i < 8; ++i)
        lines.push_back("MV " + std::to_string(i) + "_MV_" + StillAddress());
    game->_TakeContent = [lines](Engine&) {
        gamekit::GroupContent c;
        c.puzzles = {lines};
        return c;
    };
    for (int i = 0; i < 3; ++i) frame();
    game->LetsPlayNewStage();
    for (int i = 0; i < 600 && !game->_RunningRandomBlock; ++i) frame();
    return [game] { return game->_RunningRandomBlock; };
}

void BM_MVSceneFrameWhileFlickering(benchmark::State& state) {
    bench::HeadlessGame(state, StartGame);
}
BENCHMARK(BM_MVSceneFrameWhileFlickering)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_MVSceneFrameDrawn(benchmark::State& state) {
    bench::DrawnGame(state, StartGame);
}
BENCHMARK(BM_MVSceneFrameDrawn)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
