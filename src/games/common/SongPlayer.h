#pragma once
// Starting songs the way the music games start them: a hidden passage from a random point, or
// the song from a chosen second (the reveal plays it from its start).
#include "platform/audio/AudioClip.h"

namespace eng {
class AudioPlayer;
class Object;
class Random;
}  // namespace eng

// A song player added to a music game's own object: not playing by itself, looping or not, at
// `volume`.
eng::AudioPlayer& AddSongPlayer(eng::Object& owner, bool loop, float volume = 1);

// Seconds into `clip` where a random passage starts: uniformly between 0 and the clip's length
// minus `tail`, so at least `tail` seconds remain; 0 for a clip shorter than that.
float RandomPassageStart(const eng::AudioClip& clip, eng::Random& random, float tail = 2);

// Puts `clip` into `player` (stopped, at its start) and plays it from `seconds`, kept within the
// clip. Without a clip the player is left silent and empty. Looping is the player's setting.
void PlaySongFrom(eng::AudioPlayer& player, const eng::ClipRef& clip, double seconds);

// The same from a random passage start (the random generator is only drawn with a clip).
void PlayRandomPassage(eng::AudioPlayer& player, const eng::ClipRef& clip, eng::Random& random);
