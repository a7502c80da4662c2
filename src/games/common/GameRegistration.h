#pragma once
// Registers a game: its roster row (core/GameRoster.h) and its scene under the row's scene
// name, in one line at the end of the game's scene file:
//
//   const gamekit::GameRegistration lane{
//       {.kind = 0, .order = 7, .title = "Lane Game", .glyph = lane::Glyph, .stars = {4, 20, 42}},
//       BuildLaneScene};
//
// Every scene registered this way also gets the way out that all games share: the back key
// (Escape) returns to the group home from any of the game's screens, the game-over panel
// included (see Leave.h). The group home then lists the game as playable; no central file
// changes.
#include "core/GameRoster.h"
#include "platform/scene/Engine.h"

namespace gamekit {

struct GameRegistration {
    GameRegistration(GameRow row, eng::SceneBuildFn build);

    GameRowRegistration row;
    eng::SceneRegistration scene;
};

}  // namespace gamekit
