/*
 * Plays short synthesized effects through one audio player and holds the shared pointer by which
 * callers reach the manager. MakeSoundObject puts the player and the manager on one object and
 * fills in the clips. CallInit has to follow, because Play does nothing until the player has been
 * found.
 */
#include "core/SoundManager.h"

#include <array>

#include "core/EffectSynth.h"
#include "core/MyContanst.h"
#include "core/PlayerSettings.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"

namespace {

SoundManager* gInstance = nullptr;

constexpr int kEffectRate = 44100;

// The static local is filled on the first call, so the synthesis runs once and later managers
// share the same clips.
const std::array<eng::ClipRef, 7>& BuiltInClips() {
    static const std::array<eng::ClipRef, 7> clips = [] {
        // Indexed by the same number that is cast to EffectKind below, so a reordered enum needs
        // this list reordered too.
        static const char* const kNames[7] = {"fx_correct", "fx_wrong1", "fx_tap",
                                              "fx_error",   "fx_wrong2", "fx_completion",
                                              "fx_applause"};
        std::array<eng::ClipRef, 7> c;
        for (int k = 0; k < 7; ++k)
            c[size_t(k)] = eng::MakeClip(SynthesizeEffect(EffectKind(k), kEffectRate), 1,
                                         kEffectRate, kNames[k]);
        return c;
    }();
    return clips;
}

}  // namespace

SoundManager* SoundManager::Instance() {
    return gInstance;
}

// Takes the shared pointer even when another manager holds it, whereas OnCreate claims it just
// when it is free.
void SoundManager::CallInit() {
    mPLAYER = object().get<eng::AudioPlayer>();
    gInstance = this;
}

void SoundManager::OnCreate() {
    if (!gInstance) gInstance = this;
}

void SoundManager::OnDestroy() {
    // A manager that does not hold the pointer leaves it alone, so destroying a spare one does not
    // cut off the shared one.
    if (gInstance == this) gInstance = nullptr;
}

void SoundManager::OnUpdate() {
    // Only the one shared instance, so two managers in a test do not undo each other.
    if (gInstance == this && engine().input().keyDown(eng::Key::M))
        PlayerSettings::ToggleMute(engine());
}

void SoundManager::Play(const eng::ClipRef& clip) {
    if (!mPLAYER || !clip) return;
    mPLAYER->SetClip(clip);  // also rewinds when it is the same clip
    mPLAYER->Play();
}

void SoundManager::UseBuiltInClips() {
    const auto& c = BuiltInClips();
    _Correct = c[size_t(EffectKind::Correct)];
    _Wrong1 = c[size_t(EffectKind::Wrong1)];
    _Tap = c[size_t(EffectKind::Tap)];
    _Error = c[size_t(EffectKind::Error)];
    _Wrong2 = c[size_t(EffectKind::Wrong2)];
    _Completion = c[size_t(EffectKind::Completion)];
    _Applause = c[size_t(EffectKind::Applause)];
}

eng::Object& SoundManager::MakeSoundObject(eng::Engine& engine, eng::Object* parent) {
    eng::Object& o = parent ? parent->CreateChild(MyContanst::_GLBNameForSoundManager)
                            : engine.CreateObject(MyContanst::_GLBNameForSoundManager);
    // Must sit on the same object as the manager, since CallInit looks for the player there.
    o.add<eng::AudioPlayer>().SetChannel(eng::AudioChannel::Effects);
    o.add<SoundManager>().UseBuiltInClips();
    return o;
}
