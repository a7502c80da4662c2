/*
 * Caches decoded songs by index with one decoding under way at most: Prefetch reads the bytes and
 * starts the job, and Get moves its result into the cache, starting it first if needed.
 */
#include "games/common/SongClips.h"

#include <optional>
#include <string>
#include <vector>

#include "games/common/QuizSongs.h"
#include "platform/storage/Bundle.h"

void SongClips::Reset(eng::Bundle* bundle, eng::Workers& workers) {
    pending_ = nullptr;  // a song of the old bundle is no longer wanted
    pendingSong_ = -1;
    decoded_.clear();
    bundle_ = bundle;
    workers_ = &workers;
}

void SongClips::CollectPending() {
    if (pending_) decoded_[pendingSong_] = workers_->Finish(pending_);
    pending_ = nullptr;
    pendingSong_ = -1;
}

void SongClips::Prefetch(int song) {
    if (!bundle_ || decoded_.count(song) || song == pendingSong_) return;
    // There is one pending slot, so prefetching song 5 while song 4 decodes first waits for 4 and
    // stores it.
    CollectPending();
    std::string name = SongClipName(song);
    std::optional<std::vector<uint8_t>> bytes = bundle_->LoadBytes(name);
    if (!bytes) {
        // The stored null counts as decoded, so the bundle is not read again for this song until
        // Reset.
        decoded_[song] = nullptr;  // the bundle has logged why
        return;
    }
    pendingSong_ = song;
    pending_ = workers_->Run([bytes = std::move(*bytes), name = std::move(name)] {
        return eng::DecodeClip(bytes.data(), bytes.size(), name);
    });
}

eng::ClipRef SongClips::Get(int song) {
    if (song != pendingSong_ && !decoded_.count(song)) Prefetch(song);
    if (song == pendingSong_) CollectPending();
    auto it = decoded_.find(song);
    return it != decoded_.end() ? it->second : nullptr;
}
