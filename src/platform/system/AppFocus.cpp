#include "platform/system/AppFocus.h"

#include "platform/audio/AudioDevice.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"
#include "platform/storage/Preferences.h"

namespace eng {

void SetAppFocused(Engine& engine, bool focused) {
    if (engine.paused() == !focused) return;
    engine.SetPaused(!focused);
    engine.service<AudioDevice>().paused = !focused;
    log::Info("app", focused ? "back in focus: the game goes on" : "out of focus: the game holds");
    // A player leaving never loses what the game has written but not yet saved.
    if (!focused && Preferences::Default().isOpen()) Preferences::Default().Save();
}

}  // namespace eng
