#include "platform/net/CloudStorage.h"

#include <filesystem>

#include "platform/net/Address.h"
#include "platform/scene/Log.h"
#include "platform/system/Settings.h"

namespace eng {

namespace fs = std::filesystem;

namespace {
constexpr const char* kTag = "storage";

// Rejects names that would step through folders. Characters such as "#" or "?" may pass because
// the address is percent-encoded later.
bool KeyAllowed(std::string_view key) {
    if (key.empty() || key == "." || key == "..") return false;
    for (unsigned char c : key)
        if (c < 0x20 || c == 0x7f || c == '\\') return false;
    return true;
}

// "https://...", "file://...": a scheme name (a letter, then letters, digits, "+", "-", ".")
// before "://". Anything else is a storage path, even with a "://" further on.
bool IsAbsolute(std::string_view address) {
    const size_t at = address.find("://");
    if (at == std::string_view::npos || at == 0) return false;
    auto alpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (!alpha(address[0])) return false;
    for (char c : address.substr(0, at))
        if (!alpha(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') return false;
    return true;
}

// Logs before the move, because the text is gone afterwards. `error` may be null.
bool SetError(std::string* error, std::string text) {
    log::Warn(kTag, text);
    if (error) *error = std::move(text);
    return false;
}
}  // namespace

CloudStorage::CloudStorage(std::string address) : address_(std::move(address)) {
    Scheme scheme = SchemeOf(address_);
    if (scheme == Scheme::Http || scheme == Scheme::Https) {
        base_ = address_;
        while (!base_.empty() && base_.back() == '/') base_.pop_back();
        return;
    }
    std::string folder = LocalPathOf(address_).value_or("");
    if (folder.empty()) {
        log::Error(kTag, "unusable storage address " + address_);
        return;
    }
    // Made absolute here so that a later change of the working directory does not move the
    // storage.
    folder_ = fs::absolute(folder).lexically_normal().string();
    while (folder_.size() > 1 && folder_.back() == '/') folder_.pop_back();
}

std::optional<std::string> CloudStorage::DownloadUrlOf(std::string_view path,
                                                       std::string* error) const {
    std::vector<std::string> keys = SplitPath(path);
    bool allowed = !keys.empty();
    for (const auto& k : keys) allowed = allowed && KeyAllowed(k);
    if (!allowed) {
        SetError(error, "refused storage path \"" + std::string(path) + "\"");
        return std::nullopt;
    }
    // Rejoining the checked keys drops a leading or trailing "/", so "/a/b/" becomes "a/b".
    std::string rel;
    for (const auto& k : keys) rel += (rel.empty() ? "" : "/") + k;

    if (!base_.empty()) return base_ + "/" + PercentEncodePath(rel);
    if (folder_.empty()) {
        SetError(error, "unusable storage address " + address_);
        return std::nullopt;
    }

    // The keys are plain names, but a link inside the folder could still point outside it.
    std::error_code ec, rootEc;
    fs::path file = fs::path(folder_) / rel;
    // canonical resolves links and fails when the file does not exist, so one call covers both the
    // missing object and the real location.
    fs::path real = fs::canonical(file, ec);
    fs::path root = fs::canonical(folder_, rootEc);
    if (ec || rootEc || !fs::is_regular_file(real, ec)) {
        SetError(error, "no object at " + rel);
        return std::nullopt;
    }
    // Compares resolved paths: /s/a against /s gives "a", while /t/a gives "../t/a", whose first
    // part marks it as outside.
    fs::path inside = real.lexically_relative(root);
    if (inside.empty() || *inside.begin() == "..") {
        SetError(error, "refused storage path \"" + rel + "\": it leaves the storage folder");
        return std::nullopt;
    }
    return FileUrlFromPath(file.string());
}

std::optional<std::string> CloudStorage::Resolve(std::string_view address,
                                                 std::string* error) const {
    if (IsAbsolute(address)) return std::string(address);
    return DownloadUrlOf(address, error);
}

std::optional<std::string> ResolveContentAddress(std::string_view address, std::string* error) {
    if (IsAbsolute(address)) return std::string(address);
    return CloudStorage(CurrentSettings().cloudStorage).Resolve(address, error);
}

StorageRequestRef CloudStorage::GetDownloadUrl(std::string_view path) const {
    auto req = std::make_shared<StorageRequest>();
    if (auto url = DownloadUrlOf(path, &req->error_)) req->url_ = std::move(*url);
    return req;
}

}  // namespace eng
