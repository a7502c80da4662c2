#pragma once
// A game reached the way a player reaches it: a local cloud for one joined group, the group
// home downloading and loading its content, and a tap on the game's entry in the list. The
// fixture keeps the persistent objects (group pool, overlay, connectivity checker), so the
// game-over panel, the score header and the header's back button are the real ones.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/headless/HeadlessApp.h"
#include "platform/scene/Object.h"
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
    // Scrolls the game list to the game's entry ("GameItem_Action_0"), taps it and waits for
    // its pre-game start button.
    // The controller object of the game's scene, or null.
    eng::Object* OpenGame(const std::string& entry, const std::string& scene);
    // The group home, then the game with the shared generator seeded just before it starts
    // (a scripted player then meets a game it is known to do well in). Also checks that the
    // game shows the group home header. The controller object, or null.
    eng::Object* OpenSeededGame(const std::string& entry, const std::string& scene, uint32_t seed);
    // The same, giving the controller component.
    template <class Control>
    Control* OpenSeededGame(const std::string& entry, const std::string& scene, uint32_t seed) {
        eng::Object* control = OpenSeededGame(entry, scene, seed);
        return control ? control->get<Control>() : nullptr;
    }
    // The header's back button, then the group home again with its content still loaded.
    bool BackToGroupHome();
    // After a game has ended: the panel opens with the score and at least `stars` stars;
    // PLAY AGAIN brings the pre-game panel back, and the header's back button the group home.
    void ExpectPanelThenReplayAndLeave(int score, int stars);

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
