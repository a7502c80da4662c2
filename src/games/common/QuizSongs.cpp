#include "games/common/QuizSongs.h"

#include "content/GroupManager.h"
#include "content/GroupPool.h"
#include "core/MyContanst.h"
#include "platform/scene/Engine.h"

QuizSongs TakeCurrentGroupSongs(eng::Engine& engine) {
    QuizSongs songs;
    eng::Object* poolObject = engine.FindIncludingInactive(MyContanst::_GLBNameForGroupPool);
    GroupPool* pool = poolObject ? poolObject->get<GroupPool>() : nullptr;
    eng::Object* current = pool ? pool->_CurrentManager.get() : nullptr;
    GroupManager* manager = current ? current->get<GroupManager>() : nullptr;
    if (!manager) return songs;
    songs.bundle = manager->GetTheLIBSong().get();
    songs.names = manager->_SongList;
    return songs;
}

std::string SongClipName(int index) {
    return MyContanst::_AB_Song_SongFileNamePrefix + std::to_string(index);
}
