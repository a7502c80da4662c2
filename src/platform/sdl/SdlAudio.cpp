#include "platform/sdl/SdlAudio.h"

#include <cstring>
#include <string>

#include "platform/scene/Log.h"

namespace eng {

void SdlAudio::Callback(void* self, Uint8* stream, int len) {
    auto* a = static_cast<SdlAudio*>(self);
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
    return true;
}

bool SdlAudio::Open() {
    if (id_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && OpenCurrentDriver()) {
        initialised_ = true;
    } else {
        std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || !OpenCurrentDriver()) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            log::Warn("audio", "no sound device (" + why + ") and no dummy driver: no sound");
            device_.realtime = false;
            return false;
        }
        initialised_ = true;
        log::Warn("audio", "no sound device (" + why + "): using the silent dummy driver");
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    const bool dummy = driver && std::strcmp(driver, "dummy") == 0;
    // The dummy driver is no clock: let the mixer follow the game clock and keep it silent.
    device_.realtime = !dummy;
    SDL_PauseAudioDevice(id_, 0);
    return true;
}

void SdlAudio::Poll() {
    if (!id_ || !device_.realtime || playing_ || !device_.render) return;
    SDL_LockAudioDevice(id_);
    render_ = device_.render;
    SDL_UnlockAudioDevice(id_);
    playing_ = true;
}

void SdlAudio::Close() {
    if (id_) {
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
