/*
 * Passes a game's controller and its final score to the overlay's game-over panel. Both calls find
 * the panel through Panel() each time, so no pointer to it is kept between scenes.
 */
#include "games/common/GameOverHandOver.h"

#include "core/OverlayFace.h"
#include "economy/GameOver.h"
#include "games/common/GameServices.h"
#include "platform/scene/Log.h"
#include "platform/scene/Object.h"

namespace gamekit {

namespace {
// Null when there is no overlay or the overlay has no panel; callers must check.
GameOver* Panel() {
    OverlayFace* overlay = OverlayFace::Instance();
    return overlay ? overlay->GameOverPanel() : nullptr;
}
}  // namespace

void RegisterWithGameOver(eng::Object& control, const std::string& replayOperation) {
    if (GameOver* panel = Panel()) {
        panel->CallSetUp(&control, replayOperation);
    } else {
        eng::log::Warn("game", "no game-over panel: '" + control.name() + "' is not registered");
    }
}

void ShowGameOverPanel(int score) {
    // This runs even if the panel then turns out to be missing; only the score is dropped, with a
    // warning.
    ShowOverlayElements({OverlayFace::_UINameGameOver});
    if (GameOver* panel = Panel()) {
        panel->CallToShowGameOver(score);
    } else {
        eng::log::Warn("game", "no game-over panel to show the score " + std::to_string(score));
    }
}

}  // namespace gamekit
