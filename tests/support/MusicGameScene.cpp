#include "support/MusicGameScene.h"

#include "core/MyContanst.h"
#include "core/MyVari.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "platform/system/Settings.h"
#include "shell/GlobalUIManager.h"

namespace testsongs {

bool PrepareMusicTest(const std::string& folder) {
    if (!eng::SetDataFolder(folder)) return false;
    if (!eng::Preferences::Default().Open(folder + "/prefs.db")) return false;
    eng::Preferences::Default().DeleteAll();
    eng::SetCurrentSettings(eng::Settings::Defaults(folder));
    return true;
}

eng::Object* StartGame(eng::Engine& engine, int kind, int order) {
    MyVari::_PlayingGameType = kind;
    MyVari::_PlayingGameID = order;
    if (!GlobalUIManager::Instance()) {
        eng::Object& overlay = engine.Instantiate(MakeGlobalUITemplate);
        engine.KeepAcrossScenes(overlay);
        overlay.get<GlobalUIManager>()->CallInit();
    }
    engine.LoadSceneNow(MyContanst::_SCN_PrefixGameSceneName[size_t(kind)] + std::to_string(order));
    return engine.Find("Control");
}

}  // namespace testsongs
