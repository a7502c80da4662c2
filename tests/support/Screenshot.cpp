/*
 * Takes pictures of the window and judges them from the written file. Shots draws a frame and
 * saves it in a hook just before the frame is presented. LoadShot decodes the PNG into RGBA rows
 * without gaps, and ExpectScreen checks size and colour count on that copy.
 */
#include "support/Screenshot.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>

#include "platform/ui/UiQuery.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

eng::WindowOptions ShotWindow(int w, int h) {
    eng::WindowOptions o;
    if (w > 0) o.width = w;
    if (h > 0) o.height = h;
    o.vsync = false;
    o.audio = false;
    return o;
}

Shots::Shots(eng::SdlApp& app) : app_(app) {
    const char* keep = std::getenv("FANGAME_SHOT_DIR");
    if (keep && *keep) {
        folder_ = keep;
    } else {
        tmp_ = std::make_unique<TempFolder>();
        folder_ = fs::path(tmp_->path()) / "shots";
    }
    fs::create_directories(folder_);
}

// Defined here because the header only declares TempFolder, and unique_ptr needs the complete type
// to delete it.
Shots::~Shots() = default;

std::string Shots::PathOf(const std::string& name) const {
    return (folder_ / (name + ".png")).string();
}

bool Shots::Take(const std::string& name, float dt) {
    const std::string path = PathOf(name);
    bool saved = false;
    app_.beforePresent = [&] { saved = app_.SaveScreenshot(path); };
    app_.Frame(dt);
    // The hook refers to locals of this call, so it must not outlive it.
    app_.beforePresent = nullptr;
    std::error_code ec;
    return saved && fs::file_size(path, ec) > 0 && !ec;
}

void TapOn(eng::SdlApp& app, eng::Engine& engine, const std::string& name, float dt) {
    eng::Object* o = engine.Find(name);
    ASSERT_NE(o, nullptr) << name;
    // Taken once, so press and release hit the same point even if the object moves in between.
    const eng::Vec2 p = eng::ui::ScreenCentreOf(*o);
    engine.input().Press(p);
    app.Frame(dt);
    engine.input().Release(p);
    app.Frame(dt);
}

eng::Color ShotPicture::At(int x, int y) const {
    const uint8_t* px = rgba.data() + (size_t(y) * size_t(w) + size_t(x)) * 4;
    return eng::Color::RGB((px[0] << 16) | (px[1] << 8) | px[2]);
}

size_t ShotPicture::ColoursOnGrid(int step) const {
    // `step` must be above 0. With 7, a 720 x 1280 picture gives 103 x 183 = 18849 samples.
    std::set<uint32_t> colours;
    for (int y = 0; y < h; y += step)
        for (int x = 0; x < w; x += step) {
            uint32_t c;
            std::memcpy(&c, rgba.data() + (size_t(y) * size_t(w) + size_t(x)) * 4, 4);
            colours.insert(c);
        }
    return colours.size();
}

ShotPicture LoadShot(const std::string& path) {
    ShotPicture out;
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) return out;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return out;
    out.w = rgba->w;
    out.h = rgba->h;
    out.rgba.resize(size_t(out.w) * size_t(out.h) * 4);
    // Copied row by row, since the surface's pitch may be larger than four bytes per pixel need.
    for (int y = 0; y < out.h; ++y)
        std::memcpy(out.rgba.data() + size_t(y) * size_t(out.w) * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch),
                    size_t(out.w) * 4);
    SDL_FreeSurface(rgba);
    return out;
}

void ExpectScreen(const std::string& path, int w, int h, size_t minColours) {
    const ShotPicture p = LoadShot(path);
    ASSERT_TRUE(p.ok()) << path;
    EXPECT_EQ(p.w, w) << path;
    EXPECT_EQ(p.h, h) << path;
    EXPECT_GT(p.ColoursOnGrid(7), minColours) << path << " looks blank";
}
