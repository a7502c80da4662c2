#pragma once
// A game and the shared game-over panel (economy/GameOver.h) on the overlay: the game
// registers its controller object once while its scene starts, and shows the panel with its
// score when a game ends. The panel keeps the best score, awards the stars of the game's
// roster row, completes a daily mission and offers replay, which calls the registered
// operation ("MakeANewGame") on the controller by name.
//
// Without an overlay (a scene started on its own, a test) both calls log and do nothing.
#include <string>

namespace eng {
class Object;
}

namespace gamekit {

// Registers the game's controller object with the panel; replay calls `replayOperation` on it.
void RegisterWithGameOver(eng::Object& control,
                          const std::string& replayOperation = "MakeANewGame");
// Shows only the overlay's game-over element and opens the panel with the score.
void ShowGameOverPanel(int score);

}  // namespace gamekit
