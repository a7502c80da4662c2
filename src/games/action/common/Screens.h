#pragma once
// Moved to the shared game kit (games/common/Screens.h): these names stay for the action
// games written before it, and go once they have moved.
#include "games/common/Screens.h"

namespace action {
using gamekit::MakeLoadingPanel;
using gamekit::MakePregamePanel;
using gamekit::PregameLook;
using gamekit::PregamePanel;
}  // namespace action
