/*
 * Carries an accepted request through two stages. Start puts it in running_, where Poll advances
 * it through libcurl or StepLocal, both storing bytes with WebCallbacks::Take, until Finish,
 * TooSlow or StepLocal passes the result to Complete. A file or picture that arrived then moves to
 * landing_, where a worker runs Landing::Run and Landed collects the outcome; texts and failures
 * end at once. The two lists hold the references that keep the raw pointers given to libcurl and
 * to jobs valid. Cancel can step in at either stage.
 */
#include "platform/net/Web.h"

#include <SDL.h>
#include <SDL_image.h>
#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>

#include "platform/net/Address.h"
#include "platform/scene/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PictureCodec.h"

namespace eng {

namespace {
constexpr const char* kTag = "web";

void GlobalInit() {
    static std::once_flag once;
    // libcurl's global set-up belongs to the process, so a second Web must not repeat it.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Addresses may carry tokens in their query; logs get the part before it.
std::string ForLog(const std::string& url) {
    // Without a '?' find returns npos and the whole address is kept; "/a?t=1" becomes "/a".
    return url.substr(0, url.find('?'));
}

std::string Errno(const char* what, const std::string& path) {
    // Reads errno, so it has to be called before anything else can overwrite the failing call's
    // value.
    return std::string(what) + " " + path + ": " + std::strerror(errno);
}

// write may take fewer bytes than offered, so the loop goes on from where it stopped. On false,
// part of the data may already be in the file.
bool WriteAll(int fd, const char* data, size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, data, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += w;
        n -= size_t(w);
    }
    return true;
}

// Takes `req` out of the running list; the returned reference keeps it alive meanwhile.
WebRequestRef TakeRunning(std::vector<WebRequestRef>& running, const WebRequest& req) {
    // Stays null when `req` is not in the list; Complete uses that to tell whether it holds a
    // reference to hand on.
    WebRequestRef keep;
    auto it = std::find_if(running.begin(), running.end(),
                           [&](const WebRequestRef& r) { return r.get() == &req; });
    if (it != running.end()) {
        keep = *it;
        running.erase(it);
    }
    return keep;
}

// libcurl reports 0 while no response has arrived, which Is2xx counts as a failure.
long ResponseCode(CURL* easy) {
    long code = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
    return code;
}
bool Is2xx(long code) {
    return code >= 200 && code < 300;
}
}  // namespace

// What a worker needs to finish a request: plain data, never the request itself.
struct WebRequest::Landing {
    // Filled by StartLanding before the job is queued. After that the worker and Cancel share just
    // the fields under `m`.
    Kind kind = Kind::File;
    // File: the synced temporary file, its destination and its check.
    int fd = -1;
    std::string temp, dest;
    Web::FileCheck check;
    // Picture: the body and its address for the log.
    std::string body, name;
    // Under `m`: a cancel keeps the rename from happening; after the rename it is too late.
    std::mutex m;
    // Together they settle the race between Cancel and the rename: whichever takes the lock first
    // decides, and the other side sees its flag.
    bool cancelled = false, renamed = false;

    struct Outcome {
        bool ok = true;
        std::string error;
        Failure failure = Failure::None;
        PictureRef picture;
    };
    Outcome Run();

    // A job dropped before it ran (its Web gone) still leaves nothing behind.
    ~Landing() {
        // Runs when the last of the request, the job and a running Cancel lets go. Run sets fd to
        // -1 and clears temp once it has dealt with them, so nothing is closed or unlinked twice.
        if (fd >= 0) ::close(fd);
        if (!renamed && !temp.empty()) ::unlink(temp.c_str());
    }
};

// Runs on a worker. A picture is decoded and returned in the outcome; a file goes through sync,
// close, check and rename in that order, and a failed step skips the later check and rename.
WebRequest::Landing::Outcome WebRequest::Landing::Run() {
    Outcome out;
    if (kind == Kind::Picture) {
        out.picture =
            DecodePicture(reinterpret_cast<const uint8_t*>(body.data()), body.size(), name);
        // Swapping with an empty string gives the encoded bytes back now; clear() could keep the
        // capacity until the landing goes.
        std::string().swap(body);
        if (!out.picture) {
            out.ok = false;
            out.error = "not a picture this game can show";
            out.failure = Failure::Content;
        }
        return out;
    }
    auto storageFault = [&](const char* what, const std::string& path) {
        out.ok = false;
        out.error = Errno(what, path);
        out.failure = Failure::Storage;
    };
    if (::fsync(fd) != 0) storageFault("cannot sync", temp);
    const int closing = fd;
    // Given up before the close, so the destructor can't close the number again after another
    // thread has been handed it.
    fd = -1;
    // The close happens even after a failed sync, but `out.ok` keeps the first error from being
    // replaced by a later one.
    if (::close(closing) != 0 && out.ok) storageFault("cannot close", temp);
    // The check runs before `m` is taken, so a slow one doesn't hold up a Cancel waiting for the
    // lock.
    if (out.ok && check) {
        std::string wrong = check(temp);
        if (!wrong.empty()) {
            out.ok = false;
            out.error = "not the file asked for: " + wrong;
            out.failure = Failure::Content;
        }
    }
    if (out.ok) {
        // The flag test and the rename share one lock. Otherwise a cancel could fall between them
        // and report "cancelled" for a file that then appears at its destination.
        std::lock_guard lock(m);
        if (cancelled) {
            out.ok = false;
            out.error = "cancelled";
            out.failure = Failure::Cancelled;
        } else if (::rename(temp.c_str(), dest.c_str()) != 0) {
            storageFault("cannot move the download to", dest);
        } else {
            renamed = true;
        }
    }
    // Read without the lock because this thread is the one that writes it. The folder work that
    // follows also stays outside, so Cancel need not wait for it.
    if (renamed) {
        SyncFolderOf(dest);
    } else {
        ::unlink(temp.c_str());
        // An empty name tells the destructor that the temporary file has been dealt with.
        temp.clear();
    }
    return out;
}

// The body sink shared by both kinds of transfer: libcurl reaches Take through OnBody, and
// StepLocal calls it directly.
struct WebCallbacks {
    // Keeps a piece of the body; false (with the reason in error_) stops the transfer.
    static bool Take(WebRequest& req, const char* data, size_t len) {
        if (req.kind_ == WebRequest::Kind::File) {
            if (!WriteAll(req.fd_, data, len)) {
                req.error_ = Errno("cannot write", req.temp_);
                req.failure_ = WebRequest::Failure::Storage;
                return false;
            }
            // Start write-back as the file grows, so the final fsync has little left to wait
            // for.
            req.unsynced_ += int64_t(len);
            // Counts up to 1 MiB, so pieces of 16 KiB trigger it on every 64th. Offset 0 with
            // length 0 covers the whole file up to its end. The result is ignored because the
            // fsync in Landing::Run is the step that decides.
            if (req.unsynced_ >= (1 << 20)) {
                ::sync_file_range(req.fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
                req.unsynced_ = 0;
            }
        } else {
            // Tested before the append, so the body never grows past the limit; one of exactly
            // memoryLimit_ bytes still passes.
            if (int64_t(req.body_.size() + len) > req.memoryLimit_) {
                req.error_ = "response larger than " + std::to_string(req.memoryLimit_) + " bytes";
                req.failure_ = WebRequest::Failure::Content;
                return false;
            }
            req.body_.append(data, len);
        }
        // Counts kept bytes only. Finish compares this with the announced size, and TooSlow
        // measures speed by it.
        req.received_ += int64_t(len);
        return true;
    }

    static size_t OnBody(char* data, size_t size, size_t n, void* user) {
        auto& req = *static_cast<WebRequest*>(user);
        size_t len = size * n;
        // An error page is not the file: drop it instead of writing it to disk.
        if (req.kind_ == WebRequest::Kind::File &&
            !Is2xx(ResponseCode(static_cast<CURL*>(req.easy_))))
            return len;
        // A return value other than `len` makes libcurl end the transfer with a write error;
        // Finish then prefers the reason Take left in error_.
        return Take(req, data, len) ? len : 0;
    }
};

void WebRequest::Cancel() {
    // web_ is null before a request is accepted and after it ends, so cancelling then, or twice,
    // does nothing.
    if (web_ && !done_) web_->Cancel(*this);
}

Web::Web(Engine& engine) : engine_(engine) {
    GlobalInit();
    multi_ = curl_multi_init();
    // The hook captures `this`, so the destructor has to remove it.
    hook_ = engine_.AddHook(Phase::Input, [this](float) { Poll(); });
}

// Each Cancel takes its request out of its list, which is what ends the loops. They come before
// the multi handle's cleanup because the easy handles must be removed from it first, and they
// unhook pending jobs so that none calls back into a destroyed Web.
Web::~Web() {
    while (!running_.empty()) Cancel(*running_.front());
    while (!landing_.empty()) Cancel(*landing_.front());
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
    engine_.RemoveHook(hook_);
}

WebRequestRef Web::GetText(std::string url) {
    // The constructor is private to WebRequest's friends, so make_shared could not call it.
    return Start(WebRequestRef(new WebRequest(WebRequest::Kind::Text, std::move(url))));
}

WebRequestRef Web::GetPicture(std::string url) {
    return Start(WebRequestRef(new WebRequest(WebRequest::Kind::Picture, std::move(url))));
}

WebRequestRef Web::GetToFile(std::string url, std::string destPath, FileCheck check) {
    WebRequestRef req(new WebRequest(WebRequest::Kind::File, std::move(url)));
    req->dest_ = std::move(destPath);
    req->check_ = std::move(check);
    return Start(std::move(req));
}

// Refusals are returned already done, without entering a list, so a caller handles them like any
// other failed request.
WebRequestRef Web::Send(std::string method, std::string url, std::string body,
                        std::string contentType) {
    WebRequestRef req(new WebRequest(WebRequest::Kind::Text, std::move(url)));
    static const char* kMethods[] = {"PATCH", "PUT", "POST", "DELETE"};
    // The match is exact and case-sensitive: "post" and "GET" are both refused.
    if (std::find(std::begin(kMethods), std::end(kMethods), method) == std::end(kMethods)) {
        Fail(*req, "refused method " + method);
        return req;
    }
    Scheme scheme = SchemeOf(req->url_);
    if (scheme != Scheme::Http && scheme != Scheme::Https) {
        Fail(*req, "refused address: a request with a body goes to http or https only");
        return req;
    }
    // A line break here would end the Content-Type header early and turn the rest into further
    // header lines.
    if (contentType.find_first_of("\r\n") != std::string::npos) {
        Fail(*req, "refused content type");
        return req;
    }
    req->method_ = std::move(method);
    req->sendBody_ = std::move(body);
    req->contentType_ = std::move(contentType);
    return Start(std::move(req));
}

// Marks and logs the failure but frees nothing and leaves the lists alone; callers do that first.
// A caller with a more exact failure kind sets failure_ beforehand, otherwise it becomes Network.
void Web::Fail(WebRequest& req, std::string error) {
    req.ok_ = false;
    req.done_ = true;
    req.error_ = std::move(error);
    if (req.failure_ == WebRequest::Failure::None) req.failure_ = WebRequest::Failure::Network;
    log::Warn(kTag, ForLog(req.url_) + ": " + req.error_);
}

// Returns the request in every case: already done if it was refused or could not start, otherwise
// waiting in running_ for the next Poll. Limits are copied from `options` here, so later changes
// don't reach it.
WebRequestRef Web::Start(WebRequestRef req) {
    WebRequest& r = *req;
    // libcurl may write up to CURL_ERROR_SIZE bytes into this buffer.
    static_assert(sizeof(r.curlError_) >= CURL_ERROR_SIZE);
    if (SchemeOf(r.url_) == Scheme::Other) {
        Fail(r, "refused address: only http, https and file are fetched");
        return req;
    }
    if (r.kind_ == WebRequest::Kind::File) {
        // The temporary file sits next to the destination so the final rename stays on one
        // file system; its unique name keeps parallel downloads apart.
        std::string tmpl = r.dest_ + ".XXXXXX.part";
        // mkostemps rewrites the X's in place, so it needs a writable, null-terminated copy.
        std::vector<char> buf(tmpl.begin(), tmpl.end());
        buf.push_back('\0');
        // The 5 is the length of ".part", which must stay after the replaced X's: "a.png" may
        // become "a.png.Ab12Cd.part".
        int fd = ::mkostemps(buf.data(), 5, O_CLOEXEC);
        if (fd < 0) {
            r.failure_ = WebRequest::Failure::Storage;
            Fail(r, Errno("cannot create a temporary file for", r.dest_));
            return req;
        }
        r.fd_ = fd;
        r.temp_ = buf.data();
    }
    r.memoryLimit_ = options.maxMemoryBytes;

    if (SchemeOf(r.url_) == Scheme::File) {
        std::optional<std::string> path = PathFromFileUrl(r.url_);
        int src = path ? ::open(path->c_str(), O_RDONLY | O_CLOEXEC) : -1;
        struct stat st {};
        std::string error;
        if (!path)
            error = "refused address: a file address names a local path";
        else if (src < 0 || ::fstat(src, &st) != 0)
            error = Errno("cannot read", *path);
        else if (!S_ISREG(st.st_mode))
            error = "not a file: " + *path;
        // Goes through Complete because that also closes and removes the temporary file made
        // above. `src` is closed here since source_ has not taken it over yet.
        if (!error.empty()) {
            r.failure_ = WebRequest::Failure::Network;
            if (src >= 0) ::close(src);
            r.web_ = this;
            running_.push_back(req);
            Complete(r, false, std::move(error));
            return req;
        }
        r.source_ = src;
        r.total_ = int64_t(st.st_size);
        // The floor keeps a zero or negative option from giving StepLocal no budget, which would
        // leave the request running forever.
        r.localChunk_ = std::max<int64_t>(options.localBytesPerFrame, 4096);
        r.web_ = this;
        running_.push_back(req);
        return req;
    }

    CURL* easy = curl_easy_init();
    if (!easy) {
        // Fail does not touch files, so the temporary one is closed and removed here.
        if (r.fd_ >= 0) {
            ::close(r.fd_);
            ::unlink(r.temp_.c_str());
            r.fd_ = -1;
        }
        Fail(r, "cannot start a transfer");
        return req;
    }
    r.easy_ = easy;
    curl_easy_setopt(easy, CURLOPT_URL, r.url_.c_str());
    // Lets Poll find the request from a finished handle. The raw pointer holds because running_
    // owns a reference until the handle is detached.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &r);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, r.curlError_);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebCallbacks::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &r);
    // Keeps libcurl from using signals for time-outs, which doesn't work well in a program with
    // several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    if (!r.method_.empty()) {
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, r.method_.c_str());
        // The explicit size lets the body be empty or contain zero bytes; otherwise libcurl would
        // measure it as a C string.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(r.sendBody_.size()));
        // libcurl keeps this pointer without copying, so sendBody_ must not change until the
        // transfer ends.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r.sendBody_.data());
        std::string type = "Content-Type: " + r.contentType_;
        // The easy handle refers to this list, so it is stored in the request and freed by Detach.
        r.headers_ = curl_slist_append(nullptr, type.c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, static_cast<curl_slist*>(r.headers_));
    }
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, r.method_.empty() ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, options.maxRedirects);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, options.caFile.c_str());
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, options.stallBytesPerSecond);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, options.stallSeconds);
    // The total time and the first averaging window both start now, so time spent connecting
    // counts towards them.
    r.started_ = r.windowStart_ = std::chrono::steady_clock::now();
    r.minAverage_ = options.minAverageBytesPerSecond;
    r.windowMs_ = options.averageWindowMs;
    r.maxMs_ = options.maxTransferMs;
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "127.0.0.1,localhost");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, options.userAgent.c_str());

    CURLMcode mc = curl_multi_add_handle(static_cast<CURLM*>(multi_), easy);
    if (mc != CURLM_OK) {
        Detach(r);
        if (r.fd_ >= 0) {
            ::close(r.fd_);
            ::unlink(r.temp_.c_str());
            r.fd_ = -1;
        }
        Fail(r, curl_multi_strerror(mc));
        return req;
    }
    r.web_ = this;
    running_.push_back(req);
    return req;
}

void Web::Poll() {
    // Requests in landing_ need no polling; their jobs report back through onHandOver.
    if (running_.empty()) return;
    auto* multi = static_cast<CURLM*>(multi_);
    int still = 0;
    curl_multi_perform(multi, &still);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        WebRequest* req = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &req);
        // The result is passed by value because Finish removes the handle, after which `msg` is no
        // longer valid.
        if (req) Finish(*req, msg->data.result);
    }
    // A copy: finished requests leave running_ while this walks it.
    std::vector<WebRequestRef> now = running_;
    for (auto& r : now) {
        if (r->source_ >= 0) {
            StepLocal(*r);
        } else if (r->easy_) {
            // Stays -1 when the server announces no length.
            curl_off_t total = -1;
            curl_easy_getinfo(static_cast<CURL*>(r->easy_), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T,
                              &total);
            r->total_ = total;
            TooSlow(*r);
        }
    }
}

// Checks the total time first, then the average over back-to-back windows. A limit of 0 or less
// switches its check off.
bool Web::TooSlow(WebRequest& req) {
    using namespace std::chrono;
    const auto now = steady_clock::now();
    std::string why;
    if (req.maxMs_ > 0 && now - req.started_ >= milliseconds(req.maxMs_)) {
        why = "the transfer took longer than " + std::to_string(req.maxMs_ / 1000) + " s";
    } else if (req.windowMs_ > 0 && now - req.windowStart_ >= milliseconds(req.windowMs_)) {
        const int64_t got = req.received_ - req.windowBytes_;
        // Multiplied out to avoid rounding. With 4096 bytes a second over 30000 ms, 122880 bytes
        // just pass and 122879 fail.
        if (got * 1000 < int64_t(req.minAverage_) * req.windowMs_)
            why = "slower than " + std::to_string(req.minAverage_) + " bytes a second over " +
                  std::to_string(req.windowMs_) + " ms";
        // A new window starts whatever the outcome, so a fast beginning can't make up for a later
        // trickle.
        req.windowStart_ = now;
        req.windowBytes_ = req.received_;
    }
    if (why.empty()) return false;
    // This reference keeps the request alive to the end of the function. Complete won't find it in
    // running_ any more, which is fine for a failure since nothing lands.
    WebRequestRef keep = TakeRunning(running_, req);
    // Complete doesn't release the easy handle, so it has to go first.
    Detach(req);
    req.timedOut_ = true;
    req.failure_ = WebRequest::Failure::Network;
    Complete(req, false, why);
    return true;
}

void Web::StepLocal(WebRequest& req) {
    // One buffer serves all local reads on this thread; its bytes are used up by Take before the
    // next read.
    static thread_local std::vector<char> buf(256 * 1024);
    int64_t budget = req.localChunk_;
    while (budget > 0) {
        ssize_t n = ::read(req.source_, buf.data(), size_t(std::min<int64_t>(budget, buf.size())));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            Complete(req, false,
                     std::string("cannot read ") + ForLog(req.url_) + ": " + std::strerror(errno));
            return;
        }
        // The end is recognised by an empty read, not by total_. A file of exactly one frame's
        // budget therefore completes on the following Poll.
        if (n == 0) {
            Complete(req, true, {});
            return;
        }
        if (!WebCallbacks::Take(req, buf.data(), size_t(n))) {
            Complete(req, false, req.error_);
            return;
        }
        budget -= n;
    }
}

void Web::WaitForActivity(int maxMs) {
    // Also returns at once when only landings are left. Waiting moves no data, so a loop has to
    // call Poll as well.
    if (running_.empty()) return;
    curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, maxMs, nullptr);
}

// Takes the handle off the multi handle, frees it, and only then frees the header list it refers
// to. Repeated calls are harmless. It must not run inside OnBody, while libcurl is still using the
// handle.
void Web::Detach(WebRequest& req) {
    if (req.easy_) {
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(req.easy_));
        curl_easy_cleanup(static_cast<CURL*>(req.easy_));
        req.easy_ = nullptr;
    }
    if (req.headers_) {
        curl_slist_free_all(static_cast<curl_slist*>(req.headers_));
        req.headers_ = nullptr;
    }
    req.web_ = nullptr;
}

void Web::Finish(WebRequest& req, int curlCode) {
    auto* easy = static_cast<CURL*>(req.easy_);
    // Status and length are read before Detach frees the handle; curlError_ belongs to the request
    // and stays readable afterwards.
    req.status_ = ResponseCode(easy);
    curl_off_t total = -1;
    curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
    req.total_ = total;
    Detach(req);

    CURLcode code = CURLcode(curlCode);
    req.timedOut_ = code == CURLE_OPERATION_TIMEDOUT;
    bool ok = code == CURLE_OK && Is2xx(req.status_);
    std::string error;
    if (!ok) {
        if (!req.error_.empty()) {
            error = req.error_;  // the body handler's reason, with its failure kind
        } else if (code != CURLE_OK) {
            // libcurl doesn't fill the buffer for every error, so the general text for the code
            // stands in when it is empty.
            error = req.curlError_[0] ? req.curlError_ : curl_easy_strerror(code);
            req.failure_ = WebRequest::Failure::Network;
        } else {
            error = "HTTP status " + std::to_string(req.status_);
            req.failure_ = WebRequest::Failure::Server;
        }
    } else if (req.total_ >= 0 && req.received_ != req.total_) {
        // Catches a short body despite a 2xx status, such as 900 of 1000 announced bytes. The
        // counts are comparable because no content decoding is asked of libcurl.
        ok = false;
        error = "the body has " + std::to_string(req.received_) + " of its " +
                std::to_string(req.total_) + " announced bytes";
        req.failure_ = WebRequest::Failure::Content;
    }
    Complete(req, ok, std::move(error));
}

// Common end of network and local transfers; a network one must be detached already. It closes the
// source, then either starts a landing or ends the request.
void Web::Complete(WebRequest& req, bool ok, std::string error) {
    WebRequestRef keep = TakeRunning(running_, req);
    req.web_ = nullptr;
    if (req.source_ >= 0) {
        ::close(req.source_);
        req.source_ = -1;
    }
    if (req.kind_ == WebRequest::Kind::File && req.fd_ >= 0) {
        const int fd = req.fd_;
        // Ownership of the descriptor leaves the request here: it goes to the landing or is closed
        // below, and a later Cancel won't close it again.
        req.fd_ = -1;
        if (ok && keep) return StartLanding(std::move(keep), fd);
        ::close(fd);
        ::unlink(req.temp_.c_str());
    } else if (req.kind_ == WebRequest::Kind::Picture && ok && keep) {
        return StartLanding(std::move(keep), -1);
    }
    End(req, ok, std::move(error));
}

void Web::StartLanding(WebRequestRef ref, int fd) {
    WebRequest& req = *ref;
    auto landing = std::make_shared<WebRequest::Landing>();
    landing->kind = req.kind_;
    if (req.kind_ == WebRequest::Kind::File) {
        landing->fd = fd;
        landing->temp = req.temp_;
        landing->dest = req.dest_;
        landing->check = req.check_;
    } else {
        // Moves the bytes without copying, so text() is empty for a picture from here on.
        landing->body.swap(req.body_);
        landing->name = ForLog(req.url_);
    }
    // The job holds its own reference to the landing, so the worker's data outlives a cancelled
    // request.
    auto job = engine_.service<Workers>().Run([landing] { return landing->Run(); });
    // Both captured pointers are raw. landing_ keeps the request alive, and Cancel clears this
    // callback before letting go.
    job->onHandOver = [this, r = &req] { Landed(*r); };
    req.landing_ = std::move(landing);
    req.landingJob_ = std::move(job);
    // Complete cleared this; setting it again lets WebRequest::Cancel work during the landing.
    req.web_ = this;
    landing_.push_back(std::move(ref));
}

void Web::Landed(WebRequest& req) {
    WebRequestRef keep = TakeRunning(landing_, req);
    // landingJob_ is stored by its base type; the cast matches what the lambda in StartLanding
    // returns. The local pointer keeps the result alive, since `out` below refers into it.
    auto job = std::static_pointer_cast<Job<WebRequest::Landing::Outcome>>(req.landingJob_);
    req.landingJob_.reset();
    req.landing_.reset();
    req.web_ = nullptr;
    WebRequest::Landing::Outcome& out = job->result();
    req.picture_ = std::move(out.picture);
    // Set before End, because Fail would otherwise record Network.
    if (!out.ok) req.failure_ = out.failure;
    End(req, out.ok, std::move(out.error));
}

void Web::End(WebRequest& req, bool ok, std::string error) {
    if (ok) {
        req.ok_ = true;
        req.done_ = true;
        req.error_.clear();
        req.failure_ = WebRequest::Failure::None;
    } else {
        Fail(req, std::move(error));
    }
}

// A running request is detached and its files are closed; a landing one is settled with the worker
// under the lock.
void Web::Cancel(WebRequest& req) {
    WebRequestRef keep = TakeRunning(running_, req);
    Detach(req);
    if (auto landing = std::move(req.landing_)) {
        // Held to the end: the web's list may have been its last owner (the web's end).
        if (WebRequestRef landed = TakeRunning(landing_, req)) keep = std::move(landed);
        // Cleared before the job is released, so a job already finished can't call Landed for this
        // request.
        req.landingJob_->onHandOver = nullptr;
        req.landingJob_.reset();  // a job still queued is dropped with it
        bool renamed = false;
        {
            // May wait for a rename in progress, and then sees its result. If `cancelled` is set
            // first, the worker skips the rename and removes the temporary file.
            std::lock_guard lock(landing->m);
            landing->cancelled = true;
            renamed = landing->renamed;
        }
        if (renamed) return End(req, true, {});  // it is in place already
    }
    if (req.source_ >= 0) {
        ::close(req.source_);
        req.source_ = -1;
    }
    // Applies to a download still receiving its body; during a landing fd_ is already -1 and the
    // landing cleans up.
    if (req.fd_ >= 0) {
        ::close(req.fd_);
        req.fd_ = -1;
        ::unlink(req.temp_.c_str());
    }
    // Set directly instead of through Fail, so a cancel logs no warning.
    req.ok_ = false;
    req.done_ = true;
    req.error_ = "cancelled";
    req.failure_ = WebRequest::Failure::Cancelled;
}

}  // namespace eng
