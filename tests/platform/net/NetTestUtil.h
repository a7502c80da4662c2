#pragma once
// Helpers shared by the net tests: small file helpers and a frame loop that waits for a
// request.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/net/Web.h"
#include "platform/scene/Engine.h"
#include "support/TempFolder.h"

namespace nettest {

namespace fs = std::filesystem;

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
