#pragma once
// Moved to the shared game kit (games/common): these names stay for the action games written
// before it, and go once they have moved. New code includes games/common directly.
#include "games/common/GameOverHandOver.h"
#include "games/common/GameServices.h"
#include "games/common/GroupContent.h"

namespace action {
using gamekit::GroupAvatars;
using gamekit::PlaceholderAvatar;
using gamekit::PlayError;
using gamekit::PlayTap;
using gamekit::RegisterWithGameOver;
using gamekit::ShowGameOverPanel;
using gamekit::ShowOverlayElements;
}  // namespace action
