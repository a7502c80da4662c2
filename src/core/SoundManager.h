#pragma once
// The interface and game sounds. There is one, on the persistent object named
// MyContanst::_GLBNameForSoundManager, reached as the one shared instance. Every effect goes
// through the single player on that object, so a new effect cuts off the one still playing.
#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"

namespace eng {
class AudioPlayer;
class Engine;
class Object;
}  // namespace eng

class SoundManager : public eng::Component {
public:
    eng::AudioPlayer* mPLAYER = nullptr;
    eng::ClipRef _Completion;  // a finished spin or task
    eng::ClipRef _Correct;     // a right answer or tap
    eng::ClipRef _Error;       // a game lost or a wrong tap
    eng::ClipRef _Tap;         // a tap or a move
    eng::ClipRef _Wrong1;      // a wrong answer
    eng::ClipRef _Wrong2;      // time up in the reversed-song game
    eng::ClipRef _Applause;    // a won duel, a right guess

    // The live sound manager, or null before start-up made it (callers then stay silent).
    static SoundManager* Instance();

    // Finds the player on its own object. Called once, right after the object is made.
    void CallInit();

    void PlaySoundCompletion() { Play(_Completion); }
    void PlaySoundCorrect() { Play(_Correct); }
    void PlaySoundError() { Play(_Error); }
    void PlaySoundTap() { Play(_Tap); }
    void PlaySoundWrong1() { Play(_Wrong1); }
    void PlaySoundWrong2() { Play(_Wrong2); }
    void PlaySoundApplause() { Play(_Applause); }

    // Fills the seven clips with the game's synthesized effects (made once per process).
    void UseBuiltInClips();

    // The template of the persistent sound object: a player and a SoundManager with the
    // built-in clips, under the fixed name. The caller keeps it across scenes and calls
    // CallInit.
    static eng::Object& MakeSoundObject(eng::Engine& engine, eng::Object* parent = nullptr);

    void OnCreate() override;
    void OnDestroy() override;
    // The M key (desktop) mutes and unmutes everything, in every scene (PlayerSettings).
    void OnUpdate() override;

private:
    void Play(const eng::ClipRef& clip);
};
