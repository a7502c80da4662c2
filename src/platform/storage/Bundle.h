#pragma once
// Content bundles: zip archives of pictures, audio clips and texts, loaded by asset name.
//
// An asset is found by its exact entry name ("songs/m0.ogg"), or, ignoring case, by the
// entry name without extension ("songs/m0"), its file name ("m0.ogg") or its file name
// without extension ("m0"). The archive stays open while the bundle is loaded (opening
// costs a few microseconds per entry). Taken assets are shared: they outlive the bundle.
//
// Opening runs on the engine's workers (Bundles::LoadFromFileAsync); the result is handed to
// the game thread, and from then on a bundle is used on the game thread only (a libzip
// handle is never used by two threads). The ...Async loads read and decode an asset on the
// engine's workers through a handle of their own on the same file.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/gfx/Picture.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Workers.h"

struct zip;

namespace eng {

class Bundle : public std::enable_shared_from_this<Bundle> {
public:
    // Opens an archive (any thread). Null, with the reason in *error, when the file is
    // missing, empty, truncated or not a zip archive.
    static std::shared_ptr<Bundle> Open(const std::string& path, std::string* error = nullptr);
    // An entry that inflates to more than this is refused: it is read on the game thread, and
    // no song, picture or text of a bundle comes near it.
    static constexpr uint64_t kMaxEntryBytes = 32ull << 20;
    ~Bundle();
    Bundle(const Bundle&) = delete;
    Bundle& operator=(const Bundle&) = delete;

    const std::string& path() const { return path_; }
    // False once unloaded: cached assets may still be served, nothing new is read.
    bool isOpen() const { return zip_ != nullptr; }

    bool Contains(std::string_view name) const;
    // Entry names in archive order (folders left out).
    std::vector<std::string> GetAllAssetNames() const;

    // Null/nothing (and a log line) when the asset is missing or cannot be read or decoded.
    std::optional<std::vector<uint8_t>> LoadBytes(std::string_view name);
    std::optional<std::string> LoadText(std::string_view name);
    PictureRef LoadPicture(std::string_view name);
    ClipRef LoadAudioClip(std::string_view name);
    // The same read and decoded on a worker; done at once for a cached or missing asset. The
    // result is cached as a synchronous load's is, from its hand-over on.
    JobRef<PictureRef> LoadPictureAsync(Workers& workers, std::string_view name);
    JobRef<ClipRef> LoadAudioClipAsync(Workers& workers, std::string_view name);

    // Closes the archive. Assets already taken stay valid either way; with
    // unloadLoadedAssets the bundle also forgets its decoded pictures and clips.
    void Unload(bool unloadLoadedAssets);
    // Forgets decoded assets that nobody outside the bundle holds any more.
    void ReleaseUnused();

private:
    struct Entry {
        std::string name;
        uint64_t index;
        uint64_t size;
    };
    Bundle() = default;
    const Entry* Resolve(std::string_view name) const;
    bool Read(const Entry& e, std::vector<uint8_t>& out);
    static bool ReadEntry(zip* z, const std::string& path, const Entry& e,
                          std::vector<uint8_t>& out);
    // Any thread: reads an entry through a handle of its own on the file at `path`.
    static bool ReadAlone(const std::string& path, const Entry& e, std::vector<uint8_t>& out);
    template <class Ref, class Decode>
    JobRef<Ref> LoadDecodedAsync(Workers& workers, std::string_view name, const char* what,
                                 std::unordered_map<uint64_t, Ref>& cache, Decode decode);
    // Resolves, reads and decodes an asset once; later calls get the cached one.
    template <class Ref, class Decode>
    Ref LoadDecoded(std::string_view name, const char* what,
                    std::unordered_map<uint64_t, Ref>& cache, Decode decode);

    zip* zip_ = nullptr;
    std::string path_;
    std::vector<Entry> entries_;
    std::unordered_map<std::string, size_t> exact_, alias_;  // -> entries_ position
    std::unordered_map<uint64_t, PictureRef> pictures_;
    std::unordered_map<uint64_t, ClipRef> clips_;
};
using BundleRef = std::shared_ptr<Bundle>;

// An asynchronous open; a frame task can `co_await` it. Done from its hand-over (a frame's
// input phase) on.
class BundleRequest {
public:
    bool IsDone() const { return done_; }
    // The opened bundle, null when it failed.
    const BundleRef& bundle() const { return bundle_; }
    const std::string& error() const { return error_; }
    const std::string& path() const { return path_; }

private:
    friend class Bundles;
    struct Result {
        BundleRef bundle;
        std::string error;
    };
    std::string path_;
    JobRef<Result> job_;
    BundleRef bundle_;
    std::string error_;
    bool done_ = false;
};
using BundleRequestRef = std::shared_ptr<BundleRequest>;

// The engine's loaded bundles. Its opens run on the engine's workers and are taken at their
// hand-over (input phase, so a task awaiting one resumes in the same frame); an open nobody
// waits for is still taken into loaded(). Trims caches on Engine::UnloadUnusedAssets.
class Bundles : public Service {
public:
    explicit Bundles(Engine& engine);
    ~Bundles() override;

    BundleRequestRef LoadFromFileAsync(std::string path);
    // Blocking open on the game thread (tools, tests).
    BundleRef LoadFromFile(const std::string& path);

    void Unload(const BundleRef& bundle, bool unloadLoadedAssets);
    void UnloadAll(bool unloadLoadedAssets);
    const std::vector<BundleRef>& loaded() const { return loaded_; }

private:
    Engine& engine_;
    int unusedHook_ = 0;
    std::vector<BundleRequestRef> inFlight_;
    std::vector<BundleRef> loaded_;
};

}  // namespace eng
