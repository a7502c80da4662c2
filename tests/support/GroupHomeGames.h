#pragma once
// A game reached the way a player reaches it, for the games' flow tests: the test world of one
// joined group (support/GroupWorld.h), the group home downloading and loading its content, the
// game list scrolled to the game's entry and a tap on it, until the game's pre-game panel
// shows.
//
//   test::GroupHomeGames world;
//   ASSERT_TRUE(world.Open(5));              // one group's cloud, store, persistent objects
//   ASSERT_TRUE(world.ShowGroupHome());      // the download accepted, the home shown
//   eng::Object* control = world.OpenGame(0, 2);
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/headless/HeadlessApp.h"
#include "platform/scene/Object.h"
#include "support/GroupWorld.h"

class GameOver;
class GroupPool;

namespace test {

class GroupHomeGames {
public:
    GroupHomeGames();
    ~GroupHomeGames();

    // Builds the group's cloud (`songs` short songs, `stills` MV stills), opens the store with
    // the group joined and the policy accepted, and makes the persistent objects on an empty
    // scene.
    bool Open(int group, int songs = 3, int stills = 1);
    // Loads the group home, accepts the offered download and waits for the loaded home.
    bool ShowGroupHome();
    // Scrolls the game list to the entry of the game, taps it and waits until the game's
    // scene shows its start screen (the object `ready`, the start button unless told) with
    // the loading view gone. The scene's "Control" object, or null (with the failure added)
    // when the game did not open.
    eng::Object* OpenGame(int kind, int order, const std::string& ready = "StartButton");
    // The whole way for one game, a group of five members: Open, ShowGroupHome, then the
    // shared generator seeded with `seed` (a scripted player then meets a game it is known to
    // do well in) and OpenGame. The game's controller, or null.
    template <class Control>
    Control* OpenSeededGame(int kind, int order, uint32_t seed) {
        if (!Open(9) || !ShowGroupHome()) return nullptr;
        engine().random().Seed(seed);
        eng::Object* control = OpenGame(kind, order);
        return control ? control->get<Control>() : nullptr;
    }
    // The end of a game the player won `score` points in and then let run out: the game-over
    // panel with that score and at least `stars` stars, its replay back to the start screen
    // (`ready`), and the overlay header's back button home to the loaded group home. A game
    // that keeps no running score (`scoreHeader` false) is not asked for the overlay's one.
    void FinishOnThePanel(int score, int stars, const std::string& ready = "StartButton",
                          bool scoreHeader = true);
    // The back key, then the loaded group home again with its song playing.
    void BackKeyHome();

    // Frames until `done`, waiting for real downloads and workers in between.
    bool Settle(const std::function<bool()>& done, double realSeconds = 20);
    bool GroupHomeShown() const;
    GameOver& Panel() const;

    eng::HeadlessApp& app() { return *app_; }
    eng::Engine& engine() { return app_->engine(); }
    GroupPool& pool() { return *pool_; }

private:
    bool ScrollTo(const std::string& entry);

    std::unique_ptr<GroupWorld> world_;  // made by Open, outlives the app
    std::unique_ptr<eng::HeadlessApp> app_;
    GroupPool* pool_ = nullptr;
};

}  // namespace test
