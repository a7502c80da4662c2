// The development host, diagnostics and opening addresses for MyUtilities.
#include "core/MyUtilities.h"
#include "platform/scene/Log.h"
#include "platform/system/OpenAddress.h"
#include "platform/system/Settings.h"

bool MyUtilities::RunningOnWindowsEditor() {
    return eng::CurrentSettings().developmentHost;
}

void MyUtilities::_DebugOnEditor(std::string_view notes) {
    if (RunningOnWindowsEditor()) eng::log::Info("editor", notes);
}

void MyUtilities::GoToURL(const std::string& theURL) {
    // Only http and https reach the system; anything else is refused (and logged) there.
    eng::OpenAddress(theURL);
}
