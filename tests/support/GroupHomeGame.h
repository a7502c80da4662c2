#pragma once
// Flow tests of a game picked from the group home: a joined group on a one-group local cloud,
// its home downloaded and shown, and the game opened the way a player opens it, by scrolling
// the home's game list to its entry and tapping it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/headless/HeadlessApp.h"
#include "support/TempFolder.h"

class GameOver;
class GlobalUIManager;
class GroupPool;

namespace test {

class GroupHomeGame : public ::testing::Test {
protected:
    static constexpr int kGroup = 9;
    static constexpr int kSongs = 10;

    void SetUp() override;
    void TearDown() override;

    // Frames until `done`, waiting for real downloads and workers in between.
    bool Settle(const std::function<bool()>& done, double realSeconds = 20);
    bool HomeShown() const;
    // The group's home, its content downloaded on the first visit.
    void OpenHome();
    // Scrolls the game list to "GameItem_<kind>_<order>", taps it and waits for the game's
    // scene to show its pre-game panel (an object named `pregame`); then `Control` is found.
    void PickGame(const std::string& kind, int order, const std::string& pregame);
    // The back key from any screen of the game: the group home shows again, its song playing.
    void BackToHome();
    GlobalUIManager& Overlay() const;
    GameOver& Panel() const;

    TempFolder tmp;
    std::unique_ptr<eng::HeadlessApp> app;
    GroupPool* pool = nullptr;
};

}  // namespace test
