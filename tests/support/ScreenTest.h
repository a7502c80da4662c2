#pragma once
// A screen test's fixture: a data folder and preferences of its own, an engine drawn by a real
// SDL test window of 720 x 1280 (the test skips without a video driver), and the pictures'
// folder. Frames run at 1/60 s.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/scene/Engine.h"
#include "platform/sdl/SdlApp.h"
#include "support/Screenshot.h"
#include "support/TempFolder.h"

class ScreenTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;
    static constexpr int kWidth = 720, kHeight = 1280;

    void SetUp() override;
    void TearDown() override;

    void Frames(int n);
    void Tap(const std::string& name) { TapOn(*app, engine, name, kFrame); }
    bool RunUntil(const std::function<bool()>& done, int maxFrames);
    // Frames until `done`, waiting for downloads and workers between them (test::Settle).
    bool Settle(const std::function<bool()>& done);
    // Lets tweens settle, then writes the window as <name>.png and checks it shows a screen.
    void Shot(const std::string& name, int settleFrames = 30);

    TempFolder tmp;
    eng::Engine engine;
    std::unique_ptr<eng::SdlApp> app;
    std::unique_ptr<Shots> shots;
};
