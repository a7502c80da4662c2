#pragma once
// Cloud storage: turns an object's path ("Brightarc/GroupSongs/gr003_song_...") into the
// address it downloads from.
//
// With an http(s) base the address is the base plus the path, each key percent-encoded and
// the "/" separators kept. With a local folder (a path or a file:// address; the embedded
// default) it is a file:// address inside that folder, and an object that is not there, or
// that leads out of the folder, is an error. The answer comes as a request, like the hosted
// service's, though it is known at once.
//
// The cloud's own files (puzzle lines, feed replies) name pictures by storage path, so a data
// folder moved or copied keeps its cloud; Resolve turns such an address into a download
// address, and leaves an absolute one (a hosted cloud's, or an older local build's) as it is.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class StorageRequest {
public:
    bool IsDone() const { return true; }
    bool succeeded() const { return !url_.empty(); }
    const std::string& url() const { return url_; }
    const std::string& error() const { return error_; }

private:
    friend class CloudStorage;
    std::string url_, error_;
};
using StorageRequestRef = std::shared_ptr<StorageRequest>;

class CloudStorage {
public:
    explicit CloudStorage(std::string address);

    StorageRequestRef GetDownloadUrl(std::string_view path) const;
    // The same answer without the request; nothing (and `error`) when refused or missing.
    std::optional<std::string> DownloadUrlOf(std::string_view path,
                                             std::string* error = nullptr) const;

    // `address` with a scheme ("https://...", "file://...") as it is; anything else is a
    // storage path, answered as DownloadUrlOf answers it.
    std::optional<std::string> Resolve(std::string_view address,
                                       std::string* error = nullptr) const;

    bool isLocal() const { return !folder_.empty(); }
    const std::string& address() const { return address_; }

private:
    std::string address_;
    std::string base_;    // http(s), without a trailing "/"
    std::string folder_;  // local, absolute, without a trailing "/"
};

// Resolve against the storage setting of the running game (CurrentSettings().cloudStorage):
// what every reader of a content address uses.
std::optional<std::string> ResolveContentAddress(std::string_view address,
                                                 std::string* error = nullptr);

}  // namespace eng
