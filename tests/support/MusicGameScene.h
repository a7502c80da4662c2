#pragma once
// Starting a music game's scene in a test: the overlay made once and kept across scenes (as
// start-up makes it), the game being played set to kind and order, the scene loaded, and the
// controller on its "Control" object given the test's songs in place of the current group's.
#include <string>
#include <vector>

#include "games/common/QuizSongs.h"
#include "platform/scene/Engine.h"
#include "platform/storage/Bundle.h"
#include "support/SongsBundle.h"

namespace testsongs {

// A music game's headless test world in `folder`: the data folder, empty preferences and
// default settings. False when the folder or the preferences do not open; close the
// preferences at the end of the test.
bool PrepareMusicTest(const std::string& folder);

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

// Writes `count` test songs as "songs.zip" into `folder` (each `addedSeconds` longer than
// SongLength says), loads the bundle and starts game `order` of `kind`, its controller taking
// these songs; `names` gets the song names. Null when any step failed. The scene start runs
// in the frames that follow.
template <class Control>
Control* StartOnTestSongs(eng::Engine& engine, const std::string& folder, int count, int kind,
                          int order, std::vector<std::string>* names = nullptr,
                          double addedSeconds = 0) {
    std::vector<std::string> songs = SongNames(count);
    const std::string path = folder + "/songs.zip";
    if (!WriteSongsBundle(path, songs, false, addedSeconds)) return nullptr;
    eng::BundleRef bundle = engine.service<eng::Bundles>().LoadFromFile(path);
    eng::Object* o = bundle ? StartGame(engine, kind, order) : nullptr;
    Control* control = o ? o->get<Control>() : nullptr;
    if (!control) return nullptr;
    control->_TakeSongs = SongsFrom(bundle, songs);
    if (names) *names = std::move(songs);
    return control;
}

}  // namespace testsongs
