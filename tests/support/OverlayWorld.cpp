/*
 * Puts the process-wide data folder, preferences and settings to test use around one overlay, and
 * takes preferences and settings back at the end.
 */
#include "support/OverlayWorld.h"

#include <gtest/gtest.h>

#include "platform/scene/Engine.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "platform/system/Settings.h"
#include "shell/GlobalUIManager.h"

namespace test {

OverlayWorld::OverlayWorld(eng::Engine& e) {
    EXPECT_TRUE(eng::SetDataFolder(tmp_.path()));
    EXPECT_TRUE(eng::Preferences::Default().Open(tmp_ / "prefs.db"));
    eng::Object& o = e.Instantiate(MakeGlobalUITemplate);
    e.KeepAcrossScenes(o);
    ui_ = o.get<GlobalUIManager>();
    ui_->CallInit();
}

OverlayWorld::~OverlayWorld() {
    // The store's file lies in tmp_, which is removed after this body, so it is closed first.
    eng::Preferences::Default().Close();
    eng::SetCurrentSettings(eng::Settings::Defaults(tmp_.path()));
}

}  // namespace test
