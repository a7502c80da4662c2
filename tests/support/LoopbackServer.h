#pragma once
// A small HTTP server on 127.0.0.1 for tests, on its own thread and a free port.
//
// It serves the files of a folder (GET /a/b.bin -> folder/a/b.bin) and a JSON tree like the
// hosted database's REST interface (GET /path.json -> the subtree or null; PATCH /path.json
// with {"a/b": value, ...} applies a multi-path update); a ".json" path that names a file
// of the folder is that file. It can be told to misbehave, for every path or one path, and
// counts the requests per path. With `tls` it speaks https with a self-signed certificate
// for 127.0.0.1 that nothing trusts unless told to (TlsCertificatePem()).
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include <nlohmann/json.hpp>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace test {

class LoopbackServer {
public:
    enum class Fault {
        None,
        NotFound,     // 404
        ServerError,  // 500
        Drop,         // headers with the full Content-Length, half the body, then close
        Stall,        // half the body, then nothing; ReleaseStalls() sends the rest, the
                      // stall limit closes the connection
        Slow,         // the body in small pieces with pauses
        HtmlPage,     // 200 with an HTML page instead (a captive portal, a host's error page)
    };

    explicit LoopbackServer(std::string folder = {}, bool tls = false);
    ~LoopbackServer();  // stops and joins; releases stalled answers
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return port_; }
    static const char* TlsCertificatePem();
    // "http://127.0.0.1:<port>" (https with tls) + path (path starts with "/" or is empty).
    std::string Url(std::string_view path = "") const;

    void ServeFolder(std::string folder);
    void SetTree(nlohmann::json tree);
    nlohmann::json Tree() const;

    // A path fault wins over the global one; path as requested, e.g. "/Brightarc/gr003.json".
    void SetFault(Fault f);
    void SetFault(const std::string& path, Fault f);
    void ClearFaults();
    // Answers `path` with a 302 to `target`.
    void SetRedirect(const std::string& path, std::string target);
    void ReleaseStalls();
    void SetStallLimit(std::chrono::milliseconds limit);
    void SetSlowPace(size_t bytesPerPiece, std::chrono::milliseconds pause);

    int RequestCount(const std::string& path) const;
    int TotalRequests() const;

private:
    void OnGet(const httplib::Request& req, httplib::Response& res);
    void OnPatch(const httplib::Request& req, httplib::Response& res);
    Fault FaultFor(const std::string& path) const;
    void Answer(httplib::Response& res, Fault fault, std::string body, const char* type);

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    bool tls_ = false;

    mutable std::mutex mu_;
    std::condition_variable wake_;
    std::string folder_;
    nlohmann::json tree_;
    Fault globalFault_ = Fault::None;
    std::map<std::string, Fault> pathFaults_;
    std::map<std::string, std::string> redirects_;
    std::map<std::string, int> counts_;
    int total_ = 0;
    bool stopping_ = false;
    uint64_t releaseEpoch_ = 0;
    std::chrono::milliseconds stallLimit_{30'000};
    size_t slowPiece_ = 1024;
    std::chrono::milliseconds slowPause_{5};
};

}  // namespace test
