#include "support/LoopbackServer.h"

#include <httplib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/net/JsonTree.h"

namespace test {

using nlohmann::json;
namespace fs = std::filesystem;

namespace {
bool EndsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

json ErrorBody(const std::string& text) {
    return json{{"error", text}};
}

// A throw-away key and self-signed certificate (127.0.0.1 and localhost, valid 2020-2120),
// made for this test server only.
const char* kTlsKey = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgrOWraEUjOka3AdMs
JPVd+oJ9Y4CAesD5qf3d17aWLxahRANCAASmWLfPe1t96/kfjhlLxRtWbtmKdFtk
ph1c6795+JooLuMdpGNjCSt29F1Ec/R2zHlqOveN3IrFLUOPCUhHU+50
-----END PRIVATE KEY-----
)";
const char* kTlsCertificate = R"(-----BEGIN CERTIFICATE-----
MIIBZzCCAQ2gAwIBAgIBATAKBggqhkjOPQQDAjAUMRIwEAYDVQQDDAkxMjcuMC4w
LjEwIBcNMjAwMTAxMDAwMDAwWhgPMjEyMDAxMDEwMDAwMDBaMBQxEjAQBgNVBAMM
CTEyNy4wLjAuMTBZMBMGByqGSM49AgEGCCqGSM49AwEHA0IABKZYt897W33r+R+O
GUvFG1Zu2Yp0W2SmHVzrv3n4migu4x2kY2MJK3b0XURz9HbMeWo6943cisUtQ48J
SEdT7nSjTjBMMBoGA1UdEQQTMBGHBH8AAAGCCWxvY2FsaG9zdDAPBgNVHRMBAf8E
BTADAQH/MB0GA1UdDgQWBBR1FMqdIaFSSk2jRwa1HPGfIzZHIjAKBggqhkjOPQQD
AgNIADBFAiEAt7rdC+SXR/Gsnd+Vr6nUu8w32FnUWfT8P3WfnMvzBfICIE8c931H
PWJnGFXMI88UWC5F/4bVuHjTDDNSyjgSErQ/
-----END CERTIFICATE-----
)";

// httplib loads the key pair from files; they are needed only while the server is made.
std::unique_ptr<httplib::Server> MakeTlsServer() {
    char tmpl[] = "/tmp/fan-loopback-XXXXXX";
    if (!mkdtemp(tmpl)) throw std::runtime_error("loopback server: no temporary folder");
    fs::path dir = tmpl;
    std::ofstream(dir / "key.pem") << kTlsKey;
    std::ofstream(dir / "cert.pem") << kTlsCertificate;
    auto server =
        std::make_unique<httplib::SSLServer>((dir / "cert.pem").c_str(), (dir / "key.pem").c_str());
    fs::remove_all(dir);
    if (!server->is_valid()) throw std::runtime_error("loopback server: TLS set-up failed");
    return server;
}
}  // namespace

const char* LoopbackServer::TlsCertificatePem() {
    return kTlsCertificate;
}

LoopbackServer::LoopbackServer(std::string folder, bool tls)
    : server_(tls ? MakeTlsServer() : std::make_unique<httplib::Server>()),
      tls_(tls),
      folder_(std::move(folder)) {
    server_->Get(".*", [this](const httplib::Request& q, httplib::Response& r) { OnGet(q, r); });
    server_->Patch(".*",
                   [this](const httplib::Request& q, httplib::Response& r) { OnPatch(q, r); });
    server_->set_tcp_nodelay(true);  // small answers otherwise wait for delayed ACKs
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("loopback server: no free port");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer() {
    {
        std::lock_guard lock(mu_);
        stopping_ = true;
    }
    wake_.notify_all();
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

std::string LoopbackServer::Url(std::string_view path) const {
    return (tls_ ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(port_) +
           std::string(path);
}

void LoopbackServer::ServeFolder(std::string folder) {
    std::lock_guard lock(mu_);
    folder_ = std::move(folder);
}

void LoopbackServer::SetTree(json tree) {
    std::lock_guard lock(mu_);
    tree_ = std::move(tree);
}

json LoopbackServer::Tree() const {
    std::lock_guard lock(mu_);
    return tree_;
}

void LoopbackServer::SetFault(Fault f) {
    std::lock_guard lock(mu_);
    globalFault_ = f;
}

void LoopbackServer::SetFault(const std::string& path, Fault f) {
    std::lock_guard lock(mu_);
    pathFaults_[path] = f;
}

void LoopbackServer::ClearFaults() {
    std::lock_guard lock(mu_);
    globalFault_ = Fault::None;
    pathFaults_.clear();
}

void LoopbackServer::SetRedirect(const std::string& path, std::string target) {
    std::lock_guard lock(mu_);
    redirects_[path] = std::move(target);
}

void LoopbackServer::ReleaseStalls() {
    {
        std::lock_guard lock(mu_);
        ++releaseEpoch_;
    }
    wake_.notify_all();
}

void LoopbackServer::SetStallLimit(std::chrono::milliseconds limit) {
    std::lock_guard lock(mu_);
    stallLimit_ = limit;
}

void LoopbackServer::SetSlowPace(size_t bytesPerPiece, std::chrono::milliseconds pause) {
    std::lock_guard lock(mu_);
    slowPiece_ = bytesPerPiece ? bytesPerPiece : 1;
    slowPause_ = pause;
}

int LoopbackServer::RequestCount(const std::string& path) const {
    std::lock_guard lock(mu_);
    auto it = counts_.find(path);
    return it == counts_.end() ? 0 : it->second;
}

int LoopbackServer::TotalRequests() const {
    std::lock_guard lock(mu_);
    return total_;
}

LoopbackServer::Fault LoopbackServer::FaultFor(const std::string& path) const {
    auto it = pathFaults_.find(path);
    return it != pathFaults_.end() ? it->second : globalFault_;
}

void LoopbackServer::OnGet(const httplib::Request& req, httplib::Response& res) {
    Fault fault;
    std::string folder, redirect;
    std::optional<std::string> treeAnswer;
    {
        std::lock_guard lock(mu_);
        ++counts_[req.path];
        ++total_;
        fault = FaultFor(req.path);
        folder = folder_;
        if (auto it = redirects_.find(req.path); it != redirects_.end()) redirect = it->second;
        if (EndsWith(req.path, ".json")) {
            auto keys = eng::ParseDbPath(req.path.substr(0, req.path.size() - 5));
            if (keys) {
                const json* node = eng::FindDbNode(tree_, *keys);
                treeAnswer = node ? node->dump() : "null";
            }
        }
    }
    if (!redirect.empty()) {
        res.set_redirect(redirect);
        return;
    }
    // Files first: every part of the path must be a plain name inside the folder.
    fs::path rel;
    bool plain = !folder.empty();
    for (const auto& part : fs::path(req.path).relative_path()) {
        if (part == ".." || part == "." || part.empty()) plain = false;
        rel /= part;
    }
    fs::path file = fs::path(folder) / rel;
    std::error_code ec;
    if (plain && !rel.empty() && fs::is_regular_file(file, ec)) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        Answer(res, fault, ss.str(),
               EndsWith(req.path, ".json") ? "application/json" : "application/octet-stream");
        return;
    }
    if (treeAnswer) {
        Answer(res, fault, std::move(*treeAnswer), "application/json");
        return;
    }
    res.status = EndsWith(req.path, ".json") ? 400 : 404;
    res.set_content(ErrorBody(res.status == 400 ? "invalid path" : "not found").dump(),
                    "application/json");
}

void LoopbackServer::OnPatch(const httplib::Request& req, httplib::Response& res) {
    Fault fault;
    std::string answer;
    {
        std::lock_guard lock(mu_);
        ++counts_[req.path];
        ++total_;
        fault = FaultFor(req.path);
        std::string error;
        std::optional<eng::DbPath> at;
        if (EndsWith(req.path, ".json"))
            at = eng::ParseDbPath(req.path.substr(0, req.path.size() - 5), &error);
        json changes = json::parse(req.body, nullptr, false);
        if (fault == Fault::None || fault == Fault::Slow) {
            if (!at || changes.is_discarded() || !eng::CheckDbUpdate(changes, &error)) {
                res.status = 400;
                res.set_content(ErrorBody(error.empty() ? "invalid data" : error).dump(),
                                "application/json");
                return;
            }
            eng::ApplyDbUpdate(tree_, *at, changes);
        }
        answer = changes.is_discarded() ? "{}" : changes.dump();
    }
    Answer(res, fault, std::move(answer), "application/json");
}

void LoopbackServer::Answer(httplib::Response& res, Fault fault, std::string body,
                            const char* type) {
    switch (fault) {
        case Fault::None:
            res.set_content(std::move(body), type);
            return;
        case Fault::NotFound:
            res.status = 404;
            res.set_content(ErrorBody("not found").dump(), "application/json");
            return;
        case Fault::ServerError:
            res.status = 500;
            res.set_content(ErrorBody("server error").dump(), "application/json");
            return;
        case Fault::HtmlPage:
            res.set_content(
                "<!DOCTYPE html>\n<html><head><title>Hotspot</title></head>"
                "<body><p>Sign in to continue</p></body></html>\n",
                "text/html");
            return;
        case Fault::Drop:
        case Fault::Stall:
        case Fault::Slow:
            break;
    }
    auto data = std::make_shared<std::string>(std::move(body));
    size_t size = data->size();
    size_t half = size / 2;
    uint64_t epoch;  // taken before any byte goes out, so a release never comes too early
    {
        std::lock_guard lock(mu_);
        epoch = releaseEpoch_;
    }
    res.set_content_provider(
        size, type,
        [this, data, half, fault, epoch](size_t offset, size_t, httplib::DataSink& sink) {
            if (fault == Fault::Slow) {
                size_t piece;
                std::chrono::milliseconds pause;
                {
                    std::lock_guard lock(mu_);
                    piece = std::min(slowPiece_, data->size() - offset);
                    pause = slowPause_;
                }
                if (!sink.write(data->data() + offset, piece)) return false;
                std::unique_lock lock(mu_);
                return !wake_.wait_for(lock, pause, [this] { return stopping_; });
            }
            if (offset < half) return sink.write(data->data() + offset, half - offset);
            if (fault == Fault::Stall) {
                std::unique_lock lock(mu_);
                bool released = wake_.wait_for(lock, stallLimit_, [&] {
                    return stopping_ || releaseEpoch_ != epoch;
                }) && !stopping_;
                lock.unlock();
                if (released) return sink.write(data->data() + offset, data->size() - offset);
            }
            return false;  // closes the connection before the announced length
        });
}

}  // namespace test
