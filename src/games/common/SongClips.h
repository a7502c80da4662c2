#pragma once
// The song clips of one music game's scene, decoded once each. Decoding a 13 s song takes a few
// milliseconds, so the next round's song is decoded on the engine's workers while the current
// one plays; its bytes are read here first, because a bundle is used on the game thread only.
// A scene that ends drops its clips: a decoding not started yet never runs.
#include <unordered_map>

#include "platform/audio/AudioClip.h"
#include "platform/scene/Workers.h"

namespace eng {
class Bundle;
}

class SongClips {
public:
    // Forgets every clip; songs come from `bundle` from now on (may be null: no clips) and are
    // decoded on `workers`.
    void Reset(eng::Bundle* bundle, eng::Workers& workers);
    // Starts decoding song i, unless it is decoded or on its way already.
    void Prefetch(int song);
    // Song i's clip, waiting for its decoding when it is on its way; null when the bundle has
    // no readable clip for it.
    eng::ClipRef Get(int song);

private:
    void CollectPending();

    eng::Bundle* bundle_ = nullptr;
    eng::Workers* workers_ = nullptr;
    std::unordered_map<int, eng::ClipRef> decoded_;
    int pendingSong_ = -1;
    eng::JobRef<eng::ClipRef> pending_;
};
