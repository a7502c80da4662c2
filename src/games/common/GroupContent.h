#pragma once
// The current group's content, taken in one call when a game's scene starts: the songs bundle
// and song names, the member avatars (drawn faces where a picture is missing) and the puzzle
// lists. It comes from the current group's manager (content/GroupPool.h), which keeps the
// bundles open while the game runs.
//
// A game holds a ContentSource (TakeGroupContent by default) so a test can hand it content of
// its own:
//
//   gamekit::ContentSource _TakeContent = gamekit::TakeGroupContent;
//   ...
//   const gamekit::GroupContent content = _TakeContent(engine());
#include <functional>
#include <string>
#include <vector>

#include "platform/gfx/Picture.h"

namespace eng {
class Bundle;
class Engine;
}  // namespace eng

namespace gamekit {

struct GroupContent {
    // Song i is songNames[i]; its audio is the clip SongClipName(i) inside the bundle. The
    // bundle is owned by the group's manager; null when no songs are loaded.
    eng::Bundle* songs = nullptr;
    std::vector<std::string> songNames;
    // One per member in catalogue order, at least two, never null: a missing picture is the
    // member's drawn face (PlaceholderAvatar).
    std::vector<eng::PictureRef> avatars;
    // The puzzle lists (list 0: the MV scene puzzle's lines); empty when none are loaded.
    std::vector<std::vector<std::string>> puzzles;
    // The group playing ("gr003"), or empty without a current group.
    std::string groupId;
};

using ContentSource = std::function<GroupContent(eng::Engine&)>;

// The current group's content; with no group picked (or nothing loaded), no songs or puzzles
// and drawn avatars.
GroupContent TakeGroupContent(eng::Engine& engine);

// Name of song i's clip inside the songs bundle: "m" + i.
std::string SongClipName(int index);

// The current group's avatars alone (as in GroupContent).
std::vector<eng::PictureRef> GroupAvatars(eng::Engine& engine);

// One of `avatars`, uniform over them, from the engine's shared generator; null when there is
// none.
eng::PictureRef RandomAvatar(const std::vector<eng::PictureRef>& avatars, eng::Engine& engine);

// The names of the current group's first `count` members, in catalogue order; where the
// catalogue has fewer (no group picked), "MEMBER 1", "MEMBER 2", ... stand in.
std::vector<std::string> GroupMemberNames(eng::Engine& engine, int count);

// A round face in the colour of member `index`: the stand-in for a missing avatar picture.
// Made once per process for each colour and shared.
eng::PictureRef PlaceholderAvatar(int index);

}  // namespace gamekit
