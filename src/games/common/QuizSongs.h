#pragma once
// Where a music game takes its songs from: by default the current group's content (the songs
// part of gamekit::TakeGroupContent, games/common/GroupContent.h). A controller holds the
// source as a plain function so a test can hand it a bundle of its own.
#include <functional>
#include <string>
#include <vector>

#include "games/common/GroupContent.h"

namespace eng {
class Bundle;
class Engine;
}  // namespace eng

struct QuizSongs {
    // Song i is names[i]; its audio is the clip "m" + i inside the bundle. The bundle is owned
    // elsewhere (the group manager keeps it open while the game runs); null when absent.
    eng::Bundle* bundle = nullptr;
    std::vector<std::string> names;
};

using QuizSongSource = std::function<QuizSongs(eng::Engine&)>;

// The current group's songs; empty when no group is current or its songs are not loaded.
QuizSongs TakeCurrentGroupSongs(eng::Engine& engine);

// Name of song i's clip inside the songs bundle.
using gamekit::SongClipName;
