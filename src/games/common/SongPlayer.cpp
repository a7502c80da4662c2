/*
 * Sets up a player and starts clips on it; the random start goes through PlaySongFrom, so both
 * ways share its handling of a null clip.
 */
#include "games/common/SongPlayer.h"

#include <algorithm>

#include "platform/audio/AudioPlayer.h"
#include "platform/scene/Object.h"
#include "platform/scene/Random.h"

eng::AudioPlayer& AddSongPlayer(eng::Object& owner, bool loop, float volume) {
    auto& player = owner.add<eng::AudioPlayer>();
    player.playOnStart = false;
    player.SetLoop(loop);
    player.SetVolume(volume);
    return player;
}

float RandomPassageStart(const eng::AudioClip& clip, eng::Random& random, float tail) {
    // A 13 s clip with a tail of 2 starts somewhere from 0 to 11; a 1 s clip would give -1, which
    // is raised to 0.
    return random.Range(0.0f, std::max(0.0f, float(clip.length()) - tail));
}

void PlaySongFrom(eng::AudioPlayer& player, const eng::ClipRef& clip, double seconds) {
    // Set before the null check, so that a missing clip still replaces the previous song.
    player.SetClip(clip);
    if (!clip) return;
    player.SetTime(seconds);
    player.Play();
}

void PlayRandomPassage(eng::AudioPlayer& player, const eng::ClipRef& clip, eng::Random& random) {
    PlaySongFrom(player, clip, clip ? RandomPassageStart(*clip, random) : 0.0);
}
