#pragma once
// What every action game asks of the persistent objects: the overlay's elements, the
// game-over panel, the sound effects and the current group's member avatars.
//
// A game scene may run without the persistent objects (started on its own, or in a test):
// then the overlay calls and sounds are skipped, the panel calls are skipped with a log line,
// and the avatars are drawn faces.
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/gfx/Picture.h"

namespace eng {
class Engine;
class Object;
}  // namespace eng

namespace action {

// Shows exactly these overlay elements (none for an empty list).
void ShowOverlayElements(std::initializer_list<std::string> names);

void PlayTap();
void PlayError();

// Registers the game's controller object with the game-over panel, replay by operation name.
void RegisterWithGameOver(eng::Object& control, const std::string& replayOperation);
// Shows only the overlay's game-over element and opens the panel with the score.
void ShowGameOverPanel(int score);

// The current group's member avatars, one per member in catalogue order. Where the group's
// content has no pictures (no group picked, nothing loaded yet), drawn faces stand in, at
// least two, so the games stay playable.
std::vector<eng::PictureRef> GroupAvatars(eng::Engine& engine);

// The names of the current group's first `count` members, in catalogue order; where the
// catalogue has fewer (no group picked), "MEMBER 1", "MEMBER 2", ... stand in.
std::vector<std::string> GroupMemberNames(eng::Engine& engine, int count);

// A round face in the colour of member `index`: the stand-in for a missing avatar picture.
eng::PictureRef PlaceholderAvatar(int index);

}  // namespace action
