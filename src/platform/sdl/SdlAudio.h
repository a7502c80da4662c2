#pragma once
// The sound card through SDL: float stereo at 44100 Hz, the mixer's render function called on
// SDL's audio thread. Silence while nothing is installed or the device is paused.
#include <SDL.h>

#include <functional>

#include "platform/audio/AudioDevice.h"

namespace eng {

class SdlAudio {
public:
    explicit SdlAudio(AudioDevice& device) : device_(device) {}
    ~SdlAudio() { Close(); }
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Opens the device and sets device.realtime and device.sampleRate. With no sound card it
    // falls back to SDL's dummy driver; that driver runs faster than real time, so then the
    // device stays silent and the mixer follows the game clock (realtime = false).
    bool Open();
    void Close();
    // Game thread, once a frame: takes over the mixer's render function once it is installed.
    void Poll();
    bool open() const { return id_ != 0; }
    bool playing() const { return playing_; }

private:
    static void Callback(void* self, Uint8* stream, int len);
    bool OpenCurrentDriver();

    AudioDevice& device_;
    SDL_AudioDeviceID id_ = 0;
    std::function<void(float*, int)> render_;  // read on the audio thread under the device lock
    bool playing_ = false;                     // render_ installed and the device is real
    bool initialised_ = false;
    SDL_AudioSpec have_{};  // what the device gave
};

}  // namespace eng
