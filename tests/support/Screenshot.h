#pragma once
// Pictures of real frames for the screen tests: the SDL window (offscreen driver or Xvfb) draws
// a frame, its back buffer goes to a PNG, and the PNG is read back to check what it shows.
//
// FANGAME_SHOT_DIR=<folder> keeps the pictures there; otherwise they go to a temporary folder
// that is removed with the Shots object.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/SdlApp.h"

class TempFolder;

// A test window: w x h (0 keeps the backend's size), no audio, no vsync. A test skips when
// `app.Open` refuses it: there is no video driver.
eng::WindowOptions ShotWindow(int w = 0, int h = 0);

class Shots {
public:
    explicit Shots(eng::SdlApp& app);
    ~Shots();
    Shots(const Shots&) = delete;
    Shots& operator=(const Shots&) = delete;

    const std::filesystem::path& folder() const { return folder_; }
    std::string PathOf(const std::string& name) const;
    // Draws one more frame and writes it as <name>.png; false when no picture was written.
    bool Take(const std::string& name, float dt = 1.0f / 60);

private:
    eng::SdlApp& app_;
    std::unique_ptr<TempFolder> tmp_;
    std::filesystem::path folder_;
};

// Presses and releases the pointer on the middle of the named object, a frame each.
void TapOn(eng::SdlApp& app, eng::Engine& engine, const std::string& name, float dt = 1.0f / 60);

// A PNG read back as rows of RGBA bytes; empty when it could not be read.
struct ShotPicture {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;

    bool ok() const { return !rgba.empty(); }
    eng::Color At(int x, int y) const;
    // How many distinct colours a grid of every `step`-th pixel meets.
    size_t ColoursOnGrid(int step) const;
};
ShotPicture LoadShot(const std::string& path);

// The screen tests' common check: the picture is w x h and meets more than `minColours`
// colours on a 7-pixel grid, so it shows a real screen and not a blank one.
void ExpectScreen(const std::string& path, int w, int h, size_t minColours);
