#pragma once
// What a music game does with its songs when its scene starts: takes the names and the bundle
// from its song source, points its clip decoder at the bundle, and starts from the song order
// 0, 1, ..., n - 1 (unshuffled; each new game shuffles it).
#include <string>
#include <vector>

#include "games/common/QuizSongs.h"

class SongClips;

// Fills `bundle`, `names` and `clips`; returns the order. Logs under `tag` when the group's
// songs are not loaded (the game then plays nothing).
std::vector<int> TakeSceneSongs(eng::Engine& engine, const QuizSongSource& source, const char* tag,
                                eng::Bundle*& bundle, std::vector<std::string>& names,
                                SongClips& clips);
