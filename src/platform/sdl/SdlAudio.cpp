/*
 * Feeds the mixer's sound to an SDL output device and falls back to the silent dummy driver when
 * no card opens. Open tries the default driver first and tells the mixer, through the shared
 * AudioDevice, whether playback runs in real time. The device then plays silence until Poll,
 * called from the game thread, hands the render function to Callback on SDL's audio thread. Close
 * undoes it all, after which Open can start again.
 */
#include "platform/sdl/SdlAudio.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/scene/Log.h"

namespace eng {

namespace {
// The sound libraries under SDL (ALSA above all) write their own complaints to stderr while
// they look for a card; the player gets one line from us instead.
class QuietStderr {
public:
    // Flushing first sends text already buffered to the real stderr. Descriptor 2 belongs to the
    // whole process, so output from other threads is swallowed too while this object lives. If dup
    // fails, nothing is redirected, as there would be no way back.
    QuietStderr() {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
        if (null >= 0) ::close(null);
    }
    ~QuietStderr() {
        // Text still buffered goes to /dev/null here, before the real stderr returns.
        std::fflush(stderr);
        if (saved_ >= 0) {
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

const char* FormatName(SDL_AudioFormat f) {
    switch (f) {
        case AUDIO_F32SYS:
            return "32-bit float";
        case AUDIO_S16SYS:
            return "16-bit";
        case AUDIO_S32SYS:
            return "32-bit";
        default:
            return "converted";
    }
}
}  // namespace

void SdlAudio::Callback(void* self, Uint8* stream, int len) {
    auto* a = static_cast<SdlAudio*>(self);
    // One frame is two floats, 8 bytes, so a block of 8192 bytes asks for 1024 frames.
    const int frames = len / int(2 * sizeof(float));
    if (!a->render_ || a->device_.paused.load(std::memory_order_relaxed)) {
        std::memset(stream, 0, size_t(len));
        return;
    }
    a->render_(reinterpret_cast<float*>(stream), frames);
}

bool SdlAudio::OpenCurrentDriver() {
    SDL_AudioSpec want{}, have{};
    want.freq = AudioDevice::kDefaultSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudio::Callback;
    want.userdata = this;
    // No changes allowed: SDL converts to whatever the card wants.
    id_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!id_) return false;
    device_.sampleRate = have.freq;
    have_ = have;
    return true;
}

bool SdlAudio::Open() {
    if (id_) return true;
    std::string why;
    {
        QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && OpenCurrentDriver()) {
            initialised_ = true;
        } else {
            // The reason is copied now because the SDL calls below can overwrite it.
            why = SDL_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
            if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && OpenCurrentDriver())
                initialised_ = true;
            else
                SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    const char* driver = initialised_ ? SDL_GetCurrentAudioDriver() : nullptr;
    const bool dummy = !driver || std::strcmp(driver, "dummy") == 0;
    if (dummy) {
        log::Info("audio", "no sound device: silent");
        if (!why.empty()) log::Debug("audio", "the sound card said: " + why);
    } else {
        char line[160];
        std::snprintf(line, sizeof line, "%s, %d Hz, %s, %d channels, %d-frame blocks", driver,
                      have_.freq, FormatName(have_.format), int(have_.channels),
                      int(have_.samples));
        log::Info("audio", line);
    }
    if (!initialised_) {
        device_.realtime = false;
        return false;
    }
    // The dummy driver is no clock: let the mixer follow the game clock and keep it silent.
    device_.realtime = !dummy;
    // SDL opens devices paused; this starts the callbacks, which give silence while render_ is
    // empty.
    SDL_PauseAudioDevice(id_, 0);
    return true;
}

void SdlAudio::Poll() {
    // The function is taken once per opening; on the dummy driver it is not taken at all. SDL
    // holds the device lock during a callback, so the copy cannot change render_ in the middle of
    // a block.
    if (!id_ || !device_.realtime || playing_ || !device_.render) return;
    SDL_LockAudioDevice(id_);
    render_ = device_.render;
    SDL_UnlockAudioDevice(id_);
    playing_ = true;
}

void SdlAudio::Close() {
    if (id_) {
        // Closing waits for a running callback to finish, so render_ can be cleared afterwards
        // without the lock.
        SDL_CloseAudioDevice(id_);
        id_ = 0;
    }
    render_ = nullptr;
    playing_ = false;
    if (initialised_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        initialised_ = false;
    }
}

}  // namespace eng
