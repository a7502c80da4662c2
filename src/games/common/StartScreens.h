#pragma once
// A game's canvas with the two screens it shows before it plays (Screens.h): the pre-game
// panel "Pregame" in the game's look and the loading view "Loading", made in one call by a
// scene builder.
#include <functional>
#include <string>

#include "games/common/Screens.h"

namespace eng {
class Engine;
}

namespace gamekit {

struct StartScreens {
    eng::Object* pregame = nullptr;  // the `_Pregame` screen
    eng::Button* start = nullptr;    // its "StartButton"
    eng::Object* loading = nullptr;  // the `_Loading` view
};

StartScreens MakeStartScreens(eng::Engine& engine, const std::string& canvasName,
                              const PregameLook& look);

// A start screen on a hidden canvas of its own (`name`, drawn at `sortOrder`): the pre-game
// panel, its start button calling `start`, and a round back button at the top left,
// "PregameBackButton", that leaves for the group home.
eng::Object& MakePregameScreen(eng::Engine& engine, const std::string& name, int sortOrder,
                               const PregameLook& look, std::function<void()> start);

// The start screens made for a game's controller, which takes them as its `_Pregame` and
// `_Loading`, and the controller's replay operation "MakeANewGame" declared for the game-over
// panel's call by name.
template <class Control>
void MakeStartScreensFor(Control& control, eng::Engine& engine, const std::string& canvasName,
                         const PregameLook& look) {
    const StartScreens screens = MakeStartScreens(engine, canvasName, look);
    control._Pregame = screens.pregame;
    control._Loading = screens.loading;
    control.ops.on("MakeANewGame", [&control] { control.MakeANewGame(); });
}

}  // namespace gamekit
