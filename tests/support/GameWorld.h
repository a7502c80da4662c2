#pragma once
// Pieces the game tests share when a game runs in its own scene, without the group home: a
// current group made in memory, and the overlay with its game-over panel.
#include <string>
#include <vector>

#include "platform/gfx/Picture.h"
#include "platform/scene/Engine.h"
#include "support/TempFolder.h"

class GlobalUIManager;
class GroupManager;

namespace test {

// A current group with no content files: the pool object "GROUPs_POOL", kept across scenes,
// with one manager whose catalogue record lists `names` and whose avatars are `avatars`
// (each member's drawn face where none is given).
GroupManager& MakeCurrentGroup(eng::Engine& e, const std::vector<std::string>& names,
                               std::vector<eng::PictureRef> avatars = {});

// The overlay, made, kept across scenes and initialised as start-up does, on a temporary
// data folder and preferences store (the panel saves best scores); both go with the object.
class OverlayWorld {
public:
    explicit OverlayWorld(eng::Engine& e);
    ~OverlayWorld();
    OverlayWorld(const OverlayWorld&) = delete;
    OverlayWorld& operator=(const OverlayWorld&) = delete;

    GlobalUIManager& ui() const { return *ui_; }

private:
    TempFolder tmp_;
    GlobalUIManager* ui_ = nullptr;
};

}  // namespace test
