/*
 * Picks the bundle suffix from the platform number and reads the database address from the current
 * settings.
 */
#include "core/MyContanst.h"

#include "core/MyUtilities.h"
#include "platform/system/Settings.h"

const std::string& MyContanst::_AB_SuffixForPlatformOfBundle() {
    return MyUtilities::CurrentPlatformID() == 1 ? _AB_iOSuffix : _AB_AndroidSuffix;
}

std::string MyContanst::_FRBUrl() {
    return eng::CurrentSettings().cloudDatabase;
}
