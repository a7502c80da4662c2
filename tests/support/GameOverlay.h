#pragma once
// Pieces of the game tests: a game's scene opened on its pre-game panel, and the overlay a
// game scene talks to, made on a test's engine as start-up makes it: kept across
// scenes and initialised, over a store in a temporary data folder (the game-over panel keeps
// the best scores there). For game tests that end a game on the real game-over panel.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/headless/HeadlessApp.h"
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

// The other persistent objects a game talks to, made as start-up makes them (kept across
// scenes, initialised): the sound object and the ads object.
void MakeSoundAndAds(eng::Engine& engine);

// Starts a game's scene on `app` with the shared generator seeded first, runs until its
// pre-game start button shows with the loading view gone, and gives the scene's controller
// (null when the scene did not come up so).
template <class Control>
Control* OpenGameScene(eng::HeadlessApp& app, const std::string& scene, uint32_t seed) {
    app.engine().random().Seed(seed);
    if (!app.Start(scene)) return nullptr;
    const bool shown =
        app.RunUntil([&] { return app.IsActive("StartButton") && !app.IsActive("Loading"); }, 1);
    eng::Object* control = shown ? app.Find("Control") : nullptr;
    return control ? control->get<Control>() : nullptr;
}

// A game test's fixture `Base` (one with a HeadlessApp `app`) with the overlay made on its
// engine: `ui` is the overlay, and a test fails at once when it could not be made.
template <class Base>
class WithGameOverlay : public Base {
protected:
    void SetUp() override { ASSERT_TRUE(overlay.ok()); }
    GameOverlay overlay{this->app.engine()};
    GlobalUIManager* ui = overlay.ui();
};

}  // namespace test
