#pragma once
// Moved to the shared game kit (games/common/Pool.h): the name stays for the action games
// written before it, and goes once they have moved.
#include "games/common/Pool.h"

namespace action {
using gamekit::MakePool;
}  // namespace action
