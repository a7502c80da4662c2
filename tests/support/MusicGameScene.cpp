#include "support/MusicGameScene.h"

#include "core/MyContanst.h"
#include "core/MyVari.h"
#include "shell/GlobalUIManager.h"

namespace testsongs {

eng::Object* StartArtGame(eng::Engine& engine, int order) {
    MyVari::_PlayingGameType = 1;
    MyVari::_PlayingGameID = order;
    if (!GlobalUIManager::Instance()) {
        eng::Object& overlay = engine.Instantiate(MakeGlobalUITemplate);
        engine.KeepAcrossScenes(overlay);
        overlay.get<GlobalUIManager>()->CallInit();
    }
    engine.LoadSceneNow(MyContanst::_SCN_PrefixGameSceneName[1] + std::to_string(order));
    return engine.Find("Control");
}

}  // namespace testsongs
