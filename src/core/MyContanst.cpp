#include "core/MyContanst.h"

#include "core/MyUtilities.h"

const std::string& MyContanst::_AB_SuffixForPlatformOfBundle() {
    return MyUtilities::CurrentPlatformID() == 1 ? _AB_iOSuffix : _AB_AndroidSuffix;
}
