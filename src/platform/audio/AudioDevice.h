#pragma once
// The meeting point of the mixer and the sound card. The backend (SDL or headless) owns the
// device; the mixer installs its render function before the device starts.
//
// Realtime (SDL): the device thread calls render(out, frames) with interleaved stereo floats at
// sampleRate. Headless: there is no device thread; the mixer advances its players with the game
// clock instead (see Mixer).
#include <atomic>
#include <functional>

#include "platform/scene/Engine.h"

namespace eng {

class AudioDevice : public Service {
public:
    explicit AudioDevice(Engine&) {}
    static constexpr int kDefaultSampleRate = 44100;

    // Set by the backend before the mixer is made.
    bool realtime = false;
    int sampleRate = kDefaultSampleRate;
    // Paused while the window is out of focus or the app is in the background: the device
    // then renders silence and the mixer's players do not advance.
    std::atomic<bool> paused{false};

    // Installed once by the mixer, called on the device thread (never on the game thread).
    std::function<void(float* interleavedStereo, int frames)> render;
};

}  // namespace eng
