#pragma once
// The overlay a game scene talks to, made on a test's engine as start-up makes it: kept across
// scenes and initialised, over a store in a temporary data folder (the game-over panel keeps
// the best scores there). For game tests that end a game on the real game-over panel.
#include "support/TempFolder.h"

class GlobalUIManager;

namespace eng {
class Engine;
}

namespace test {

class GameOverlay {
public:
    explicit GameOverlay(eng::Engine& engine);
    ~GameOverlay();  // closes the store and puts the settings back
    GameOverlay(const GameOverlay&) = delete;
    GameOverlay& operator=(const GameOverlay&) = delete;

    bool ok() const { return ui_ != nullptr; }
    GlobalUIManager* ui() const { return ui_; }  // null when it could not be made

private:
    TempFolder tmp_;
    GlobalUIManager* ui_ = nullptr;
};

}  // namespace test
