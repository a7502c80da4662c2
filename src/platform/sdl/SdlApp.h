#pragma once
// The desktop backend: a resizable portrait window, letterboxed to 9:16, the renderer, the
// sound card, mouse / touch / keys fed into the engine's Input, frame pacing, screenshots.
//
//   SdlApp app(engine);
//   if (!app.Open(options)) return 1;   // prints why (no display, ...)
//   engine.LoadSceneNow(...);
//   return app.Run();
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlGraphics.h"

namespace eng {

struct WindowOptions {
    int width = 540;
    int height = 960;
    std::string title = "Fan Game";
    bool vsync = true;
    bool audio = true;
    // A PNG of the window is written after `screenshotAfter` frames, then the app quits.
    std::string screenshotPath;
    int screenshotAfter = 1;
    int maxFrames = 0;  // > 0: quit after that many frames
};

class SdlApp {
public:
    // The game's aspect: the viewport keeps it inside any window, with bars outside.
    static constexpr int kAspectW = 9, kAspectH = 16;

    explicit SdlApp(Engine& engine);
    ~SdlApp();
    SdlApp(const SdlApp&) = delete;
    SdlApp& operator=(const SdlApp&) = delete;

    // Opens the window, the renderer and the sound card and hooks drawing into the engine.
    // False when there is no display (after printing one line saying how to run anyway).
    bool Open(const WindowOptions& options);
    // Runs frames until the window is closed, the game quits, the frame limit is reached or
    // the screenshot is written. Returns the process exit code.
    int Run();

    // Pieces of Run, for tools and benchmarks that drive frames themselves.
    // Handles pending events; false once the window was asked to close.
    bool PumpEvents();
    // One engine frame of `seconds` (drawn and presented in the engine's draw phase).
    void Frame(float seconds);

    // F11: the desktop's full screen and back; the canvas stays letterboxed either way.
    void ToggleFullScreen();

    // Writes the current back buffer (the whole window) as PNG; call between drawing and
    // presenting, e.g. from a draw hook (Run does it for the screenshot option).
    bool SaveScreenshot(const std::string& path);

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    SdlGraphics& graphics() { return *graphics_; }
    // Viewport in output pixels.
    SDL_Rect viewport() const { return viewport_; }
    bool softwareRenderer() const { return software_; }
    // Set from a draw hook: drawing of the DrawLayers happens, then this runs, then present.
    std::function<void()> beforePresent;

    // The letterboxed viewport of the game inside an output of w x h pixels.
    static SDL_Rect FitViewport(int w, int h);

private:
    void UpdateViewport();
    void Draw();
    void HandleEvent(const SDL_Event& e);
    Vec2 ToGame(float outputX, float outputY) const;
    void UpdateVsync();

    Engine& engine_;
    WindowOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlGraphics> graphics_;
    std::unique_ptr<SdlAudio> audio_;
    SDL_Rect viewport_{0, 0, 0, 0};
    float outputPerWindow_ = 1;  // output pixels per window coordinate (HiDPI)
    int drawHook_ = 0;
    int sweepHook_ = 0;
    bool sdlStarted_ = false;
    bool software_ = false;
    bool vsyncOn_ = false;
    int vsyncForRate_ = -1;  // targetFrameRate the vsync choice was made for
    bool closeRequested_ = false;
    bool screenshotDone_ = false;
    bool windowStale_ = true;  // the window lost what it showed: the next frame presents
    bool screenshotFailed_ = false;
    int frames_ = 0;
    // Pointers held now: the mouse's left button and each finger, with the id Input knows.
    struct HeldPointer {
        bool mouse;
        SDL_TouchID touch;
        SDL_FingerID finger;
        PointerId id;
    };
    const HeldPointer* FindHeld(bool mouse, SDL_TouchID touch, SDL_FingerID finger) const;
    PointerId TakePointer(bool mouse, SDL_TouchID touch, SDL_FingerID finger);
    void DropPointer(PointerId id);
    std::vector<HeldPointer> held_;
};

}  // namespace eng
