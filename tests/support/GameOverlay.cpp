/*
 * Builds the overlay and the sound and ads objects on a test's engine, each kept across scenes and
 * then initialised.
 */
#include "support/GameOverlay.h"

#include "core/SoundManager.h"
#include "economy/AdsNetwork.h"
#include "platform/scene/Engine.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "platform/system/Settings.h"
#include "shell/GlobalUIManager.h"

namespace test {

GameOverlay::GameOverlay(eng::Engine& engine) {
    // On failure ui_ stays null, which is what ok() reports. The store is opened before the
    // overlay exists, so CallInit runs with it ready.
    if (!eng::SetDataFolder(tmp_.path()) || !eng::Preferences::Default().Open(tmp_ / "prefs.db"))
        return;
    eng::Object& o = engine.Instantiate(MakeGlobalUITemplate);
    engine.KeepAcrossScenes(o);
    ui_ = o.get<GlobalUIManager>();
    ui_->CallInit();
}

void MakeSoundAndAds(eng::Engine& engine) {
    eng::Object& sound = SoundManager::MakeSoundObject(engine);
    engine.KeepAcrossScenes(sound);
    sound.get<SoundManager>()->CallInit();
    eng::Object& ads = engine.Instantiate(MakeAdsTemplate);
    engine.KeepAcrossScenes(ads);
    ads.get<AdsNetwork>()->CallInit();
}

// The body runs before tmp_ is destroyed, so the store is closed while its folder object still
// exists.
GameOverlay::~GameOverlay() {
    eng::Preferences::Default().Close();
    eng::SetCurrentSettings(eng::Settings::Defaults(tmp_.path()));
}

}  // namespace test
