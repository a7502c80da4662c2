/*
 * Gives a starting scene its songs by splitting what the source returns between the caller's
 * bundle, names and clip decoder; an empty source function counts as no songs.
 */
#include "games/common/SceneSongs.h"

#include "core/RandomizeGlobal.h"
#include "games/common/SongClips.h"
#include "platform/scene/Log.h"

std::vector<int> TakeSceneSongs(eng::Engine& engine, const QuizSongSource& source, const char* tag,
                                eng::Bundle*& bundle, std::vector<std::string>& names,
                                SongClips& clips) {
    QuizSongs songs = source ? source(engine) : QuizSongs{};
    bundle = songs.bundle;
    // Runs for a null bundle too, so clips of an earlier one never linger.
    clips.Reset(bundle, engine.service<eng::Workers>());
    names = std::move(songs.names);
    if (!bundle || names.empty())
        eng::log::Warn(tag, "the group's songs are not loaded: no song can be played");
    return RandomizeGlobal::CreatAnSimpleIntArray(int(names.size()), false);
}
