#pragma once
// A current group made in memory, for game tests that run a game in its own scene without
// the group home (support/GameOverlay.h gives them the overlay).
#include <string>
#include <vector>

#include "platform/gfx/Picture.h"
#include "platform/scene/Engine.h"

class GroupManager;

namespace test {

// A current group with no content files: the pool object "GROUPs_POOL", kept across scenes,
// with one manager whose catalogue record lists `names` and whose avatars are `avatars`
// (each member's drawn face where none is given).
GroupManager& MakeCurrentGroup(eng::Engine& e, const std::vector<std::string>& names,
                               std::vector<eng::PictureRef> avatars = {});

}  // namespace test
