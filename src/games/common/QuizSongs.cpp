/*
 * Keeps just the songs bundle and the names from the group's content.
 */
#include "games/common/QuizSongs.h"

QuizSongs TakeCurrentGroupSongs(eng::Engine& engine) {
    gamekit::GroupContent content = gamekit::TakeGroupContent(engine);
    return QuizSongs{content.songs, std::move(content.songNames)};
}
