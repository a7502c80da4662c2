/*
 * Wraps a GroupWorld and a HeadlessApp in an object that a test can hold without deriving from a
 * fixture. Open must succeed first, as it creates both; ShowGroupHome then loads the home, and
 * OpenGame scrolls, taps and waits for the game. FinishOnThePanel and BackKeyHome are two ways
 * back to the home. Failures are reported partly through return values and partly through test
 * assertions, so callers need to look at both.
 */
#include "support/GroupHomeGames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "content/GroupHome.h"
#include "core/GameRoster.h"
#include "economy/GameOver.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/system/Dialogs.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/TextLabel.h"
#include "shell/GlobalUIManager.h"
#include "support/Settle.h"

namespace test {

using namespace eng;

GroupHomeGames::GroupHomeGames() = default;

// Dialogs are closed while the app still exists, then the app is destroyed before the world, whose
// destructor closes the store and resets the settings the app ran on.
GroupHomeGames::~GroupHomeGames() {
    GroupWorld::CloseDialogs();
    app_.reset();
    world_.reset();
}

bool GroupHomeGames::Open(int group, int songs, int stills) {
    world_ = std::make_unique<GroupWorld>(
        WorldOptions{.group = group, .songs = songs, .songSeconds = 2, .stills = stills});
    world_->Prepare();
    // Prepare returns nothing and its assertions leave only Prepare itself, so its failure has to
    // be picked up here. An earlier fatal failure in the same test also ends Open.
    if (::testing::Test::HasFatalFailure()) return false;
    app_ = std::make_unique<HeadlessApp>();
    world_->Start(*app_);
    // The world has no pool to hand over until Start has made the persistent objects.
    pool_ = world_->pool;
    return true;
}

bool GroupHomeGames::Settle(const std::function<bool()>& done, double realSeconds) {
    return test::Settle(*app_, done, realSeconds);
}

bool GroupHomeGames::GroupHomeShown() const {
    return HomeShown(app_->engine());
}

GameOver& GroupHomeGames::Panel() const {
    return *GlobalUIManager::Instance()->_GOverManager;
}

bool GroupHomeGames::ShowGroupHome() {
    return world_->OpenLoadedHome(*app_);
}

// Needs the group home on screen, because the list object is used without a null check. False
// means the entry has no centre, the list did not come to rest, or ten drags were not enough.
bool GroupHomeGames::ScrollTo(const std::string& entry) {
    const auto list = app_->CentreOf("GameList");
    auto* scroll = app_->Find("GameList")->get<ScrollList>();
    if (!list || !scroll) return false;
    std::optional<Vec2> last;
    for (int drag = 0; drag < 10; ++drag) {
        const auto at = app_->CentreOf(entry);
        if (!at) return false;
        const float need = list->y - at->y;
        // Near the list's middle, or as near as the list scrolls (an entry of the top row).
        if (std::abs(need) < 150 || (last && std::abs(last->y - at->y) < 1)) return true;
        last = at;
        // A single drag covers at most 400 units, centred on the list. An entry 900 units off
        // therefore asks for 400, then about 500 is left if the content follows the drag exactly.
        const float by = std::clamp(need, -400.0f, 400.0f);
        app_->Drag(*list - Vec2{0, by / 2}, *list + Vec2{0, by / 2}, 60);
        if (!app_->RunUntil([&] { return scroll->velocity().Length() < 1; }, 5)) return false;
    }
    return false;
}

Object* GroupHomeGames::OpenGame(int kind, int order, const std::string& ready) {
    // Indexed directly by kind, which must be 0 to 3; kind 2 with order 4 gives
    // "GameItem_Puzzle_4".
    const char* kinds[] = {"Action", "Art", "Puzzle", "Multi"};
    const std::string entry = std::string("GameItem_") + kinds[kind] + "_" + std::to_string(order);
    if (!ScrollTo(entry)) {
        ADD_FAILURE() << entry << " could not be scrolled into view on the group home";
        return nullptr;
    }
    if (!app_->Tap(entry)) {
        ADD_FAILURE() << entry << " could not be tapped on the group home";
        return nullptr;
    }
    const std::string scene = GameRoster::SceneName(kind, order);
    Object* control = nullptr;
    const bool open = Settle([&] {
        // Reset to null whenever another scene is current, so the pointer does not outlive the
        // scene it came from during the wait.
        control = engine().sceneName() == scene ? app_->Find("Control") : nullptr;
        return control && app_->IsActive(ready) && !app_->IsActive("Loading");
    });
    if (!open) {
        ADD_FAILURE() << scene << " did not open"
                      << (Dialogs::IsShowing() ? " (a dialog shows)" : "");
        return nullptr;
    }
    return control;
}

// Call this while the game is still running and its score is final. For a score of 12 the header
// must read "12", the panel "SCORE: 12", and after the replay the header "0". The stars are a
// lower bound, not an exact match.
void GroupHomeGames::FinishOnThePanel(int score, int stars, const std::string& ready,
                                      bool scoreHeader) {
    GlobalUIManager& overlay = *GlobalUIManager::Instance();
    if (scoreHeader) {
        EXPECT_EQ(overlay._TxtScoreHeader->text, std::to_string(score));
    }
    ASSERT_TRUE(app_->RunUntil([&] { return overlay._GameOverOBJ->activeInHierarchy(); }, 31))
        << "the time never ran out";
    EXPECT_EQ(Panel()._TXTScore->text, "SCORE: " + std::to_string(score));
    EXPECT_GE(Panel().lastStars(), stars);
    // The replay is tapped before leaving, so the check covers both the reset to the start screen
    // and the way home from there.
    ASSERT_TRUE(app_->Tap("Replay"));
    ASSERT_TRUE(app_->RunUntil([&] { return app_->IsActive(ready); }, 2));
    if (scoreHeader) {
        EXPECT_EQ(overlay._TxtScoreHeader->text, "0");
    }
    ASSERT_TRUE(app_->Tap("Back Button"));
    ASSERT_TRUE(Settle([&] { return engine().sceneName() == "Group" && GroupHomeShown(); }));
}

void GroupHomeGames::BackKeyHome() {
    app_->Back();
    ASSERT_TRUE(Settle([&] { return engine().sceneName() == "Group" && GroupHomeShown(); }));
    // The home is looked up only after the scene has returned. The song must already be playing at
    // this moment, as no further wait follows.
    const GroupHome& home = *engine().Find("GroupHome")->get<GroupHome>();
    ASSERT_NE(home.aPLAYER, nullptr);
    EXPECT_TRUE(home.aPLAYER->IsPlaying());
}

}  // namespace test
