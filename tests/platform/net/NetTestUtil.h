#pragma once
// Helpers shared by the net tests: a scratch folder and a frame loop that waits for a request.
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/net/Web.h"
#include "platform/scene/Engine.h"

namespace nettest {

namespace fs = std::filesystem;

struct TempDir {
    fs::path path;
    TempDir() {
        static int n = 0;
        path = fs::temp_directory_path() /
               ("fan-net-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string operator/(const std::string& rel) const { return (path / rel).string(); }
};

inline void WriteFile(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline std::vector<std::string> FilesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    return names;
}

// Runs frames until the request is done; the wall-clock bound only keeps a broken test from
// hanging.
template <class Req>
bool RunUntilDone(eng::Engine& engine, const Req& req, int boundSeconds = 60) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(boundSeconds);
    eng::Web& web = engine.service<eng::Web>();
    while (!req->IsDone() && std::chrono::steady_clock::now() < deadline) {
        web.WaitForActivity(5);
        engine.Frame(1 / 60.f);
    }
    return req->IsDone();
}

}  // namespace nettest
