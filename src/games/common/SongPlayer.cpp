#include "games/common/SongPlayer.h"

#include <algorithm>

#include "platform/audio/AudioPlayer.h"
#include "platform/scene/Random.h"

float RandomPassageStart(const eng::AudioClip& clip, eng::Random& random, float tail) {
    return random.Range(0.0f, std::max(0.0f, float(clip.length()) - tail));
}

void PlaySongFrom(eng::AudioPlayer& player, const eng::ClipRef& clip, double seconds) {
    player.SetClip(clip);
    if (!clip) return;
    player.SetTime(seconds);
    player.Play();
}

void PlayRandomPassage(eng::AudioPlayer& player, const eng::ClipRef& clip, eng::Random& random) {
    PlaySongFrom(player, clip, clip ? RandomPassageStart(*clip, random) : 0.0);
}
