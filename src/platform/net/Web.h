#pragma once
// Web requests over libcurl's multi interface, advanced once a frame in the input phase, so
// nothing blocks the game thread.
//
//   auto req = engine.service<Web>().GetToFile(url, path);
//   co_await req;                       // inside a frame task
//   if (!req->succeeded()) ShowError(req->error());
//
// Only http, https and file addresses are fetched; file:// is read by the engine itself, a
// slice per frame. Redirects are followed (a few, and only to http or https). TLS peers and
// host names are always verified. A file download is written to a temporary file next to the
// destination, synced and renamed into place only when the whole body arrived with a 2xx
// status (or the local read had no error); otherwise the temporary file is removed and the
// destination is left untouched. The final sync, check and rename of a download and the
// decoding of a picture run on the engine's workers (Workers.h); the request is done once
// they are.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/Picture.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Workers.h"

namespace eng {

class Web;

struct WebOptions {
    long connectTimeoutMs = 10'000;
    // A transfer slower than stallBytesPerSecond for stallSeconds is given up.
    long stallBytesPerSecond = 1;
    long stallSeconds = 15;
    // A transfer that trickles just above the stall limit is given up too: fewer than
    // minAverageBytesPerSecond over each window of averageWindowMs, or longer than
    // maxTransferMs in all (0: no ceiling). Network transfers only.
    long minAverageBytesPerSecond = 4096;
    long averageWindowMs = 30'000;
    long maxTransferMs = 15 * 60'000;
    long maxRedirects = 5;
    // Bodies kept in memory (text, pictures) larger than this fail; files have no limit.
    int64_t maxMemoryBytes = 64ll << 20;
    // file:// addresses are read by the engine itself, this much per request per frame, so a
    // large local file never stalls a frame (libcurl would read it whole in one call).
    int64_t localBytesPerFrame = 1 << 20;
    std::string userAgent = "FanGame/1.0";
    // A PEM file of certificate authorities to trust instead of the system's (a self-hosted
    // deployment, tests). Peers and host names are verified either way.
    std::string caFile;
};

class WebRequest {
public:
    enum class Kind { Text, File, Picture };
    // Why a request failed, for words a player can act on.
    enum class Failure {
        None,
        Network,  // no answer, a dropped or too slow transfer
        Server,   // an answer that is not 2xx
        Content,  // an answer that is not what was asked for (short, wrong kind, undecodable)
        Storage,  // the device could not keep it (full disk, no write access)
        Cancelled,
    };

    bool IsDone() const { return done_; }
    bool succeeded() const { return ok_; }
    // The stall limit or the connect time-out ended it.
    bool timedOut() const { return timedOut_; }
    // HTTP status of the final response; 0 for file:// and when nothing was answered.
    long status() const { return status_; }
    const std::string& error() const { return error_; }
    Failure failure() const { return failure_; }
    const std::string& url() const { return url_; }
    Kind kind() const { return kind_; }

    // Text: the body (also kept for a failed HTTP answer, for the log).
    const std::string& text() const { return body_; }
    // Picture: the decoded picture on success, otherwise null.
    const PictureRef& picture() const { return picture_; }
    // File: the destination path (holds the body only on success).
    const std::string& filePath() const { return dest_; }

    // Progress while running: body bytes so far and the announced size (-1 when unknown).
    int64_t bytesReceived() const { return received_; }
    int64_t bytesTotal() const { return total_; }

    // Stops a running request; it ends as failed with the error "cancelled". A download whose
    // file was already renamed into place by then ends as succeeded instead.
    void Cancel();

private:
    friend class Web;
    friend struct WebCallbacks;
    WebRequest(Kind kind, std::string url) : kind_(kind), url_(std::move(url)) {}

    Kind kind_;
    std::string url_, dest_, temp_;
    std::string body_;
    std::string method_, sendBody_, contentType_;
    PictureRef picture_;
    int fd_ = -1;      // File: the temporary file
    int source_ = -1;  // file:// addresses: the file being read
    int64_t localChunk_ = 0;
    int64_t unsynced_ = 0;
    bool done_ = false, ok_ = false, timedOut_ = false;
    long status_ = 0;
    std::string error_;
    int64_t received_ = 0, total_ = -1;
    int64_t memoryLimit_ = 0;
    Failure failure_ = Failure::None;
    // File: checks the complete file, on a worker.
    std::function<std::string(const std::string&)> check_;
    // The worker's part once the body is in: the file's sync and rename, or the picture's
    // decoding (Web.cpp).
    struct Landing;
    std::shared_ptr<Landing> landing_;
    std::shared_ptr<detail::WorkerJob> landingJob_;
    std::chrono::steady_clock::time_point started_, windowStart_;
    int64_t windowBytes_ = 0;
    long minAverage_ = 0, windowMs_ = 0, maxMs_ = 0;
    Web* web_ = nullptr;       // set while running
    void* easy_ = nullptr;     // the CURL easy handle while running
    void* headers_ = nullptr;  // its extra header list
    char curlError_[256] = {};
};
using WebRequestRef = std::shared_ptr<WebRequest>;

class Web : public Service {
public:
    explicit Web(Engine& engine);
    ~Web() override;  // cancels whatever still runs

    WebRequestRef GetText(std::string url);
    // Checks a complete download (its temporary file) before it replaces the destination:
    // an empty answer means it is the right kind of file, else the reason it is not. It runs
    // on a worker thread, so it reads the file and nothing of the game.
    using FileCheck = std::function<std::string(const std::string& path)>;
    WebRequestRef GetToFile(std::string url, std::string destPath, FileCheck check = {});
    WebRequestRef GetPicture(std::string url);
    // A request with a body (PATCH, PUT, POST, DELETE) to an http or https address, answered
    // with text. Redirects are not followed, so the body goes only where it was addressed.
    WebRequestRef Send(std::string method, std::string url, std::string body,
                       std::string contentType = "application/json");

    // Apply to requests started afterwards.
    WebOptions options;

    // Advances every transfer without blocking; the engine calls it once a frame.
    void Poll();
    // Waits up to `maxMs` for network activity (loading loops and tests only; frame code
    // relies on Poll).
    void WaitForActivity(int maxMs);
    // Requests not done yet, the ones finishing on a worker included.
    size_t runningCount() const { return running_.size() + landing_.size(); }

private:
    friend class WebRequest;
    WebRequestRef Start(WebRequestRef req);
    void Finish(WebRequest& req, int curlCode);
    void StepLocal(WebRequest& req);
    void Complete(WebRequest& req, bool ok, std::string error);
    // Hands a finished body to a worker (a download's sync and rename, a picture's decoding).
    void StartLanding(WebRequestRef req, int fd);
    void Landed(WebRequest& req);
    void End(WebRequest& req, bool ok, std::string error);
    void Cancel(WebRequest& req);
    void Detach(WebRequest& req);
    void Fail(WebRequest& req, std::string error);
    // Ends a network transfer that is too slow on average or has run too long.
    bool TooSlow(WebRequest& req);

    Engine& engine_;
    int hook_ = 0;
    void* multi_ = nullptr;
    std::vector<WebRequestRef> running_;
    std::vector<WebRequestRef> landing_;  // done with the transfer, finishing on a worker
};

}  // namespace eng
