// Download throughput of a content file from a loopback HTTP server: the game's transfer
// (Web::GetToFile polled once a frame by a frame task reading its progress, as the group
// manager does; temporary file, sync, rename) next to the curl command-line tool fetching
// the same file from the same server in the same run.
// Goal: game_MBps / curl_MBps >= 0.8 (counter "ratio"). Run as
//   ./bench_download_throughput
// A group's content files are about 1 MB with the default packs. The curl figure includes
// starting the curl process (a few milliseconds), which weighs on the small sizes. The game
// syncs each file to disk before renaming it into place and curl does not, which weighs on
// the large ones; "ratio_synced" compares with curl followed by an fsync of its file.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <httplib.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/net/Web.h"
#include "platform/scene/Engine.h"
#include "platform/scene/FrameTask.h"
#include "platform/scene/Log.h"
#include "platform/storage/DataFolder.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

const fs::path kDir = fs::temp_directory_path() / "fan-bench-download";

// Serves kDir/www on 127.0.0.1 at a free port, on its own thread.
class Server {
public:
    Server() {
        server_.set_mount_point("/", (kDir / "www").string());
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~Server() {
        server_.stop();
        thread_.join();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

// The manager's way of waiting for a transfer: a frame task reading the progress each frame.
class Watcher : public eng::Component {
public:
    eng::WebRequestRef request;
    int64_t lastSeen = 0;
    eng::FrameTask Watch() {
        while (!request->IsDone()) {
            lastSeen = request->bytesReceived();
            co_await eng::NextFrame();
        }
    }
};

double Seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

void BM_DownloadThroughput(benchmark::State& state) {
    eng::log::SetStderrLevel(eng::LogLevel::Warn);
    const int64_t size = int64_t(state.range(0)) << 20;
    fs::create_directories(kDir / "www");
    {
        std::ofstream out(kDir / "www" / "content.bin", std::ios::binary);
        std::string block(1 << 20, '\0');
        for (size_t i = 0; i < block.size(); ++i) block[i] = char((i * 2654435761u) >> 24);
        for (int64_t i = 0; i < size; i += int64_t(block.size()))
            out.write(block.data(), block.size());
    }
    Server server;
    const std::string url = server.Url("/content.bin");
    const std::string gameFile = (kDir / "game.bin").string();
    const std::string curlFile = (kDir / "curl.bin").string();
    // Only our own fixed paths and port go into the command line.
    const std::string curl = "curl -sS --fail --noproxy '*' -o '" + curlFile + "' '" + url + "'";

    eng::Engine engine;
    eng::Web& web = engine.service<eng::Web>();
    auto& watcher = engine.CreateObject("Watcher").add<Watcher>();
    engine.Frame(1 / 60.0f);

    double gameSeconds = 0, curlSeconds = 0, curlSyncedSeconds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        watcher.request = web.GetToFile(url, gameFile);
        watcher.StartTask(watcher.Watch());
        while (!watcher.request->IsDone()) {
            web.WaitForActivity(1);
            engine.Frame(1 / 60.0f);
        }
        auto t1 = Clock::now();
        if (!watcher.request->succeeded() || eng::FileSize(gameFile) != size) {
            state.SkipWithError(("game download failed: " + watcher.request->error()).c_str());
            break;
        }
        const int rc = std::system(curl.c_str());
        auto t2 = Clock::now();
        if (rc != 0 || eng::FileSize(curlFile) != size) {
            state.SkipWithError("curl failed");
            break;
        }
        // The same durability as the game's transfer: the file's data on disk.
        const int fd = ::open(curlFile.c_str(), O_RDONLY);
        if (fd >= 0) {
            ::fsync(fd);
            ::close(fd);
        }
        auto t3 = Clock::now();
        gameSeconds += Seconds(t0, t1);
        curlSeconds += Seconds(t1, t2);
        curlSyncedSeconds += Seconds(t1, t3);
        state.SetIterationTime(Seconds(t0, t1));
        fs::remove(gameFile);
        fs::remove(curlFile);
    }
    const double mb = double(size) / (1024.0 * 1024.0) * double(state.iterations());
    state.counters["game_MBps"] = gameSeconds > 0 ? mb / gameSeconds : 0;
    state.counters["curl_MBps"] = curlSeconds > 0 ? mb / curlSeconds : 0;
    state.counters["ratio"] = gameSeconds > 0 ? curlSeconds / gameSeconds : 0;
    state.counters["ratio_synced"] = gameSeconds > 0 ? curlSyncedSeconds / gameSeconds : 0;
    state.SetBytesProcessed(int64_t(state.iterations()) * size);
    fs::remove_all(kDir);
}
BENCHMARK(BM_DownloadThroughput)
    ->Arg(1)
    ->Arg(4)
    ->Arg(32)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
