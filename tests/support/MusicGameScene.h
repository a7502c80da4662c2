#pragma once
// Starting a music game's scene in a test: the overlay made once and kept across scenes (as
// start-up makes it), the game being played set to kind and order, the scene loaded, and the
// controller on its "Control" object given the test's songs in place of the current group's.
#include <string>
#include <vector>

#include "games/common/QuizSongs.h"
#include "platform/scene/Engine.h"
#include "platform/storage/Bundle.h"

namespace testsongs {

// Makes the kept overlay unless there is one, then loads the scene of game `order` of `kind`.
// Returns the scene's "Control" object, or null.
eng::Object* StartGame(eng::Engine& engine, int kind, int order);
// The same for Art game `order`.
inline eng::Object* StartArtGame(eng::Engine& engine, int order) {
    return StartGame(engine, 1, order);
}

// The song source a controller takes in place of the current group's songs.
inline QuizSongSource SongsFrom(eng::BundleRef bundle, std::vector<std::string> names) {
    return [bundle = std::move(bundle), names = std::move(names)](eng::Engine&) {
        return QuizSongs{bundle.get(), names};
    };
}

}  // namespace testsongs
