#pragma once
// A game reached the way a player reaches it: a local cloud for one joined group, the group
// home downloading and loading its content, and a tap on the game's entry in the list. The
// fixture keeps the persistent objects (group pool, overlay, connectivity checker), so the
// game-over panel, the score header and the header's back button are the real ones.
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

class GameFromGroupHome : public ::testing::Test {
protected:
    static constexpr int kGroup = 9;  // five members

    void SetUp() override;
    void TearDown() override;

    // Loads "Group" for the joined group, confirms the content download and waits for the
    // home. True when the home is shown.
    bool OpenGroupHome();
    // Taps the game's entry ("GameItem_Action_0") and waits for its pre-game start button.
    // The controller object of the game's scene, or null.
    eng::Object* OpenGame(const std::string& entry, const std::string& scene);
    // The header's back button, then the group home again with its content still loaded.
    bool BackToGroupHome();
    // Scrolls the home's game list until the entry stands inside the list's view.
    void ScrollToEntry(const std::string& entry);
    // The back key from any screen of the game: the group home shows again, its song playing.
    void BackKeyToGroupHome();

    // Frames until `done`, waiting for real downloads in between.
    bool Settle(const std::function<bool()>& done, double realSeconds = 30);
    bool HomeShown() const;

    GlobalUIManager& Overlay() const;
    GameOver& Panel() const;

    TempFolder tmp;
    std::unique_ptr<eng::HeadlessApp> app;
    GroupPool* pool = nullptr;
};

}  // namespace test
