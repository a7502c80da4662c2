#include "support/GameFromGroupHome.h"

#include "economy/GameOver.h"
#include "platform/system/Dialogs.h"
#include "shell/GlobalUIManager.h"

namespace test {

using namespace eng;

void GameFromGroupHome::SetUp() {
    world.Prepare();
    app = std::make_unique<HeadlessApp>();
    app->engine().random().Seed(20261224);
    world.Start(*app);
    pool = world.pool;
}

void GameFromGroupHome::TearDown() {
    world.CloseDialogs();
    app.reset();
}

bool GameFromGroupHome::Settle(const std::function<bool()>& done, double realSeconds) {
    return test::Settle(*app, done, realSeconds);
}

bool GameFromGroupHome::HomeShown() const {
    return test::HomeShown(app->engine());
}

bool GameFromGroupHome::OpenGroupHome() {
    return world.OpenLoadedHome(*app);
}

Object* GameFromGroupHome::OpenGame(const std::string& entry, const std::string& scene) {
    if (!app->Tap(entry)) return nullptr;
    Object* control = nullptr;
    Settle([&] {
        control = app->engine().sceneName() == scene ? app->Find("Control") : nullptr;
        return control && app->IsActive("StartButton") && !app->IsActive("Loading");
    });
    return control;
}

bool GameFromGroupHome::BackToGroupHome() {
    if (!app->Tap("Back Button")) return false;
    return Settle([&] { return app->engine().sceneName() == "Group" && HomeShown(); });
}

GlobalUIManager& GameFromGroupHome::Overlay() const {
    return *GlobalUIManager::Instance();
}

GameOver& GameFromGroupHome::Panel() const {
    return *Overlay()._GOverManager;
}

}  // namespace test
