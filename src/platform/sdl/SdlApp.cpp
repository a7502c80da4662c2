/*
 * Runs a game engine inside an SDL window: it opens the window, renderer and sound, feeds input to
 * the engine, and draws and paces the frames. Open comes first, since Run and the event code use
 * the renderer, graphics and audio it creates. Each pass of Run drains SDL's queue, settles vsync,
 * polls audio and steps the engine, whose draw phase calls back into Draw through a hook. The
 * letterboxed viewport is the shared ground: drawing fills it, pointer positions are measured from
 * it, and presses outside it are dropped. A stale flag set by window events makes the next Draw
 * present even an unchanged frame.
 */
#include "platform/sdl/SdlApp.h"

#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/audio/AudioDevice.h"
#include "platform/gfx/Graphics.h"
#include "platform/scene/Log.h"
#include "platform/storage/Preferences.h"
#include "platform/system/AppFocus.h"

namespace eng {

namespace {

void PrintNoDisplay(const std::string& why) {
    std::fprintf(stderr,
                 "fangame: no display available (%s); run it under Xvfb with "
                 "`xvfb-run -a ./fangame`, or with no display at all with "
                 "`SDL_VIDEODRIVER=offscreen ./fangame`\n",
                 why.c_str());
}

// Writes out only when it returns true, so callers must test the result before using the key.
bool MapKey(SDL_Keycode k, Key& out) {
    // SDL numbers its letters in a row, so an offset is enough as long as Key keeps the same
    // order: SDLK_c is 2 past SDLK_a and gives Key::A + 2. Digits and F1 to F12 work the same way.
    if (k >= SDLK_a && k <= SDLK_z) {
        out = Key(int(Key::A) + (k - SDLK_a));
        return true;
    }
    if (k >= SDLK_0 && k <= SDLK_9) {
        out = Key(int(Key::Digit0) + (k - SDLK_0));
        return true;
    }
    if (k >= SDLK_F1 && k <= SDLK_F12) {
        out = Key(int(Key::F1) + (k - SDLK_F1));
        return true;
    }
    // Keys without a regular order are looked up one by one. Several SDL codes may share one Key,
    // as Escape and the Android back button do.
    static constexpr struct {
        SDL_Keycode sdl;
        Key key;
    } kKeys[] = {
        {SDLK_ESCAPE, Key::Back},
        {SDLK_AC_BACK, Key::Back},
        {SDLK_SPACE, Key::Space},
        {SDLK_RETURN, Key::Return},
        {SDLK_KP_ENTER, Key::Return},
        {SDLK_TAB, Key::Tab},
        {SDLK_BACKSPACE, Key::Backspace},
        {SDLK_DELETE, Key::Delete},
        {SDLK_LEFT, Key::Left},
        {SDLK_RIGHT, Key::Right},
        {SDLK_UP, Key::Up},
        {SDLK_DOWN, Key::Down},
        {SDLK_LSHIFT, Key::LeftShift},
        {SDLK_RSHIFT, Key::RightShift},
        {SDLK_LCTRL, Key::LeftControl},
        {SDLK_RCTRL, Key::RightControl},
        {SDLK_LALT, Key::LeftAlt},
        {SDLK_RALT, Key::RightAlt},
    };
    for (const auto& m : kKeys)
        if (m.sdl == k) {
            out = m.key;
            return true;
        }
    return false;
}

// Seconds as a double from an arbitrary start, so only differences between two readings mean
// anything.
double Now() {
    return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

// Sleeps until `deadline` (on Now's clock). The system's sleep may wake a little late, so it
// aims a short spin's length early and spins only that last stretch.
void WaitUntil(double deadline) {
    constexpr double kSpin = 0.0005;
    // The clock is read again on each pass, because a sleep can end early or late. With 10 ms left
    // it sleeps 9.5 ms, then yields through the last 0.5 ms; a deadline already past returns at
    // once.
    for (double left = deadline - Now(); left > 0; left = deadline - Now()) {
        if (left > kSpin)
            std::this_thread::sleep_for(std::chrono::duration<double>(left - kSpin));
        else
            std::this_thread::yield();
    }
}

}  // namespace

SdlApp::SdlApp(Engine& engine) : engine_(engine) {}

// Undoes Open in reverse, and each step is guarded because Open may have stopped part way. The
// hooks go first, as they capture this; the engine must therefore still be alive here. Graphics
// owns textures of the renderer, so it goes before the renderer, and SDL itself shuts down last.
SdlApp::~SdlApp() {
    if (drawHook_) engine_.RemoveHook(drawHook_);
    if (sweepHook_) engine_.RemoveHook(sweepHook_);
    audio_.reset();
    graphics_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_Quit();
}

// A 1080 x 1080 output is too wide: the width becomes 1080 * 9 / 16 = 607.5, rounded to 608, with
// x at 236. A 540 x 1200 output is too tall: the height becomes 960, with y at 120. The ratios are
// compared by cross-multiplying in 64 bits, which avoids both rounding and overflow. An empty
// output gives an empty viewport.
SDL_Rect SdlApp::FitViewport(int w, int h) {
    if (w <= 0 || h <= 0) return {0, 0, 0, 0};
    if (int64_t(w) * kAspectH > int64_t(h) * kAspectW) {  // too wide: bars left and right
        int vw = int(std::lround(double(h) * kAspectW / kAspectH));
        return {(w - vw) / 2, 0, vw, h};
    }
    int vh = int(std::lround(double(w) * kAspectH / kAspectW));
    return {0, (h - vh) / 2, w, vh};
}

bool SdlApp::Open(const WindowOptions& options) {
    options_ = options;
#if defined(__linux__)
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // Naming a driver skips this test, which is how the offscreen driver can still be chosen; an
    // empty variable counts as not set. Either an X11 or a Wayland display is enough.
    if ((!asked || !*asked) && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) {
        // SDL would quietly fall back to its offscreen driver and show nothing.
        PrintNoDisplay("DISPLAY is not set");
        return false;
    }
#endif
    // Fingers are handled as fingers; no mouse events made up from them.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // Linear filtering. SDL reads this hint when a texture is created, so it must be set before
    // graphics makes its first one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        PrintNoDisplay(SDL_GetError());
        return false;
    }
    // Set as soon as SDL is up, so that the later early returns can leave all cleaning up to the
    // destructor.
    sdlStarted_ = true;

    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, options_.width, options_.height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        PrintNoDisplay(std::string("cannot open a window: ") + SDL_GetError());
        return false;
    }
    Uint32 vsyncFlag = options_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | vsyncFlag);
    if (!renderer_) {
        log::Info("sdl", std::string("no hardware renderer (") + SDL_GetError() +
                             "), using the software one");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        std::fprintf(stderr, "fangame: cannot make a renderer: %s\n", SDL_GetError());
        return false;
    }
    // Ask what was really made: the fallback renderer is created without the vsync flag, and a
    // driver may not grant what was requested.
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    vsyncOn_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    graphics_ = std::make_unique<SdlGraphics>(renderer_);
    UpdateViewport();
    log::Info("sdl", std::string("renderer ") + (info.name ? info.name : "?") +
                         (software_ ? " (software)" : "") + ", viewport " +
                         std::to_string(viewport_.w) + " x " + std::to_string(viewport_.h));

    auto& device = engine_.service<AudioDevice>();
    // Created even with sound off, because Run polls it every frame without a null check.
    audio_ = std::make_unique<SdlAudio>(device);
    if (options_.audio) {
        audio_->Open();
    } else {
        device.realtime = false;
    }

    // Hooked in last, so a failed Open never leaves the engine calling Draw without a renderer.
    drawHook_ = engine_.AddHook(Phase::Draw, [this](float) { Draw(); });
    // An unload request keeps only textures used in the current frame or the one before it.
    sweepHook_ = engine_.AddHook(Phase::UnloadUnusedAssets, [this](float) {
        if (graphics_) graphics_->Sweep(1);
    });
    return true;
}

// Must run after every change of size, since drawing and pointer positions both depend on its
// results.
void SdlApp::UpdateViewport() {
    int w = 0, h = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_GetWindowSize(window_, &ww, &wh);
    // Mouse events come in window coordinates but the viewport is in output pixels. A 540 wide
    // window with a 1080 pixel output gives 2; a window of no width keeps 1.
    outputPerWindow_ = ww > 0 ? float(w) / float(ww) : 1.0f;
    viewport_ = FitViewport(w, h);
    // The game is told the size of the viewport, not of the window, so its coordinates never
    // include the bars.
    engine_.input().SetScreenSize({float(viewport_.w), float(viewport_.h)});
    windowStale_ = true;
    // A touch device plugged in later shows itself by its first finger (below).
    if (SDL_GetNumTouchDevices() > 0) engine_.input().SetTouchScreen(true);
}

// Output pixels count down from the window's top; the game's y counts up from the viewport's
// bottom. With a 960 high viewport starting at y 120, output y 130 becomes 960 - 10 = 950.
Vec2 SdlApp::ToGame(float ox, float oy) const {
    return {ox - float(viewport_.x), float(viewport_.h) - (oy - float(viewport_.y))};
}

// A player leaving the window or quitting never loses what the game has written but not
// yet saved.
static void SaveUnsavedPreferences() {
    if (Preferences::Default().isOpen()) Preferences::Default().Save();
}

void SdlApp::HandleEvent(const SDL_Event& e) {
    Input& in = engine_.input();
    auto inside = [this](Vec2 p) {
        return p.x >= 0 && p.y >= 0 && p.x <= float(viewport_.w) && p.y <= float(viewport_.h);
    };
    switch (e.type) {
        case SDL_QUIT:
            // Only noted here: the events queued behind it are still handled before PumpEvents
            // reports the close.
            closeRequested_ = true;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    UpdateViewport();
                    windowStale_ = true;
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN:
                    windowStale_ = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    SetAppFocused(engine_, false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    windowStale_ = true;
                    SetAppFocused(engine_, true);
                    break;
                default:
                    break;
            }
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            // The kept frame lives in a render target whose contents are lost now. Without
            // forgetting it, the next small change would be patched onto a ruined picture.
            if (graphics_) graphics_->ForgetKeptFrame();
            windowStale_ = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            SetAppFocused(engine_, false);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetAppFocused(engine_, true);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                Vec2 p = ToGame(float(e.button.x) * outputPerWindow_,
                                float(e.button.y) * outputPerWindow_);
                // Only a press has to land inside the viewport. Moves and releases of a held
                // pointer are passed on from anywhere, so a drag may cross the bars and still end
                // properly.
                if (inside(p) && !FindHeld(true, 0, 0)) in.Press(TakePointer(true, 0, 0), p);
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                if (const HeldPointer* h = FindHeld(true, 0, 0))
                    in.Move(h->id, ToGame(float(e.motion.x) * outputPerWindow_,
                                          float(e.motion.y) * outputPerWindow_));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                if (const HeldPointer* h = FindHeld(true, 0, 0)) {
                    in.Release(h->id, ToGame(float(e.button.x) * outputPerWindow_,
                                             float(e.button.y) * outputPerWindow_));
                    // Dropped after the release, because erasing from held_ invalidates h; the id
                    // is passed by value.
                    DropPointer(h->id);
                }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int w = 0, h = 0;
            // SDL gives finger positions as fractions of the window, so they scale by the output
            // size and not by outputPerWindow_: 0.5 of 1080 pixels is 540.
            SDL_GetRendererOutputSize(renderer_, &w, &h);
            Vec2 p = ToGame(e.tfinger.x * float(w), e.tfinger.y * float(h));
            const HeldPointer* held = FindHeld(false, e.tfinger.touchId, e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) {
                in.SetTouchScreen(true);
                // Every finger is a pointer of its own; one landing on a bar is none.
                if (!held && inside(p))
                    in.Press(TakePointer(false, e.tfinger.touchId, e.tfinger.fingerId), p);
            } else if (held) {
                // A finger that was never taken, such as one that landed on a bar, stays ignored
                // until it lifts.
                if (e.type == SDL_FINGERMOTION) {
                    in.Move(held->id, p);
                } else {
                    in.Release(held->id, p);
                    DropPointer(held->id);
                }
            }
            break;
        }
        case SDL_KEYDOWN: {
            // Taken before the key mapping, so the game gets no F11 press. Repeats are skipped, or
            // holding the key would flip the mode back and forth.
            if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
                ToggleFullScreen();
                break;
            }
            Key k;
            if (!e.key.repeat && MapKey(e.key.keysym.sym, k)) in.KeyPress(k);
            break;
        }
        case SDL_KEYUP: {
            Key k;
            if (MapKey(e.key.keysym.sym, k)) in.KeyRelease(k);
            break;
        }
        default:
            break;
    }
}

// The mouse has a single slot, so its touch and finger arguments are ignored; a finger must match
// on both device and finger id. The result points into held_ and is valid only until the next
// TakePointer or DropPointer.
const SdlApp::HeldPointer* SdlApp::FindHeld(bool mouse, SDL_TouchID touch,
                                            SDL_FingerID finger) const {
    for (const auto& h : held_)
        if (h.mouse == mouse && (mouse || (h.touch == touch && h.finger == finger))) return &h;
    return nullptr;
}

PointerId SdlApp::TakePointer(bool mouse, SDL_TouchID touch, SDL_FingerID finger) {
    // The lowest id no pointer has, not even one that lifted this frame: two fingers are 0
    // and 1 whatever SDL calls them.
    auto taken = [this](PointerId id) {
        // Both lists are asked. If fingers 0 and 1 are down and 0 lifts, a finger landing in that
        // same frame gets 2, so its press is not mixed up with the release of 0.
        return engine_.input().pointer(id) ||
               std::any_of(held_.begin(), held_.end(), [id](const auto& h) { return h.id == id; });
    };
    PointerId id = 0;
    while (taken(id)) ++id;
    held_.push_back({mouse, touch, finger, id});
    return id;
}

void SdlApp::DropPointer(PointerId id) {
    std::erase_if(held_, [id](const auto& h) { return h.id == id; });
}

// Empties the whole queue on each call. Once a close was requested, every later call returns false
// too.
bool SdlApp::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
    return !closeRequested_;
}

void SdlApp::UpdateVsync() {
    // Querying the display and switching vsync happen only when the wanted rate changes, not on
    // each frame.
    if (vsyncForRate_ == engine_.targetFrameRate) return;
    vsyncForRate_ = engine_.targetFrameRate;
    if (!options_.vsync) return;
    // Vsync only when the display runs at the frame rate the game asks for; otherwise the
    // frames are paced by waiting.
    SDL_DisplayMode mode{};
    int display = SDL_GetWindowDisplayIndex(window_);
    // One hertz of slack, because rates are whole numbers here and a 59.94 Hz display may report
    // 59. A 144 Hz display with a 60 fps game does not match, and an unknown rate (0) does not
    // either.
    bool match = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 &&
                 mode.refresh_rate > 0 &&
                 std::abs(mode.refresh_rate - engine_.targetFrameRate) <= 1;
    // Updated only when the driver accepts the change, since Run relies on it to decide whether
    // presenting already waited.
    if (SDL_RenderSetVSync(renderer_, match ? 1 : 0) == 0) vsyncOn_ = match;
}

void SdlApp::Frame(float seconds) {
    // Counted before the engine runs, so Draw sees the first frame as 1 and screenshotAfter = 1
    // captures that one.
    ++frames_;
    engine_.Frame(seconds);
}

// Called by the engine's draw phase. The order matters: finish the picture, let beforePresent add
// to it, read it for the screenshot, then present, after which the back buffer's contents can no
// longer be relied on.
void SdlApp::Draw() {
    graphics_->BeginFrame(viewport_);
    engine_.service<DrawLayers>().DrawAll(*graphics_);
    const bool shot =
        !options_.screenshotPath.empty() && !screenshotDone_ && frames_ >= options_.screenshotAfter;
    // A frame like the last one is not drawn or presented at all, unless something is to
    // read it or the window lost what it showed.
    const auto drawn =
        graphics_->FinishFrame(shot || beforePresent || windowStale_, /*whole=*/shot);
    if (drawn != SdlGraphics::Drawn::Nothing) {
        windowStale_ = false;
        if (beforePresent) beforePresent();
        if (shot) {
            screenshotDone_ = true;
            screenshotFailed_ = !SaveScreenshot(options_.screenshotPath);
        }
        SDL_RenderPresent(renderer_);
    }
    graphics_->EndFrame();
    // Textures of pictures not drawn for two seconds go; they come back on their next draw.
    if (frames_ % 60 == 0) graphics_->Sweep(120);
}

void SdlApp::ToggleFullScreen() {
    // The desktop mode's flag includes the bit of plain full screen, so either mode counts as full
    // and is left.
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        log::Warn("sdl", std::string("cannot change full screen: ") + SDL_GetError());
    UpdateViewport();
}

bool SdlApp::SaveScreenshot(const std::string& path) {
    // Batches still waiting must reach the renderer first, or they would be missing from the
    // picture.
    graphics_->Flush();
    SDL_Rect saved = graphics_->viewport();
    // With no rectangle given, SDL reads the current viewport; resetting it brings the bars into
    // the picture. The old viewport is put back at the end, on failure as well.
    SDL_RenderSetViewport(renderer_, nullptr);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    bool ok = s && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels,
                                        s->pitch) == 0;
    if (ok) {
        // The window has no see-through parts: keep the PNG opaque.
        auto* px = static_cast<uint8_t*>(s->pixels);
        // RGBA32 fixes the byte order, so alpha is each pixel's fourth byte. Rows advance by the
        // pitch, which may be more than w * 4: with a pitch of 2160, pixel (2, 1) has its alpha at
        // 2160 + 8 + 3 = 2171.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) px[size_t(y) * size_t(s->pitch) + size_t(x) * 4 + 3] = 255;
        ok = IMG_SavePNG(s, path.c_str()) == 0;
    }
    if (!ok) {
        std::fprintf(stderr, "fangame: cannot write the screenshot %s: %s\n", path.c_str(),
                     SDL_GetError());
    } else {
        log::Info("sdl", "screenshot written to " + path);
    }
    if (s) SDL_FreeSurface(s);
    SDL_RenderSetViewport(renderer_, &saved);
    return ok;
}

// Needs an Open that returned true.
int SdlApp::Run() {
    double last = Now();
    double deadline = last;  // when the next frame is due
    // The first frame has nothing to measure, so it gets one nominal period; the floor of 1 avoids
    // dividing by zero when the game sets no rate.
    float dt = 1.0f / float(std::max(1, engine_.targetFrameRate));
    while (!engine_.quitRequested()) {
        // Out of focus nothing moves: wait for the window's news instead of spinning frames.
        const bool held = engine_.paused();
        // Passing no event leaves it in the queue for PumpEvents. The limit of 100 ms keeps the
        // loop turning even when nothing arrives.
        if (held) SDL_WaitEventTimeout(nullptr, 100);
        if (!PumpEvents()) break;
        if (held && !engine_.paused()) {
            // Back in focus: the beat starts again from now.
            last = deadline = Now();
        }
        UpdateVsync();
        audio_->Poll();
        Frame(dt);
        if (screenshotDone_) break;
        if (options_.maxFrames > 0 && frames_ >= options_.maxFrames) break;

        // Pace to the target frame rate. Frames are due on a fixed beat so that short sleeps
        // and late wake-ups even out; after a hitch the beat starts again from now instead
        // of rushing frames out to catch up.
        if (engine_.targetFrameRate > 0) {
            const double period = 1.0 / engine_.targetFrameRate;
            const double now = Now();
            // The beat advances from the last due time, not from now. At 60 fps, waking at 17.0 ms
            // for a frame due at 16.7 leaves the next one due at 33.3, so the lateness does not
            // add up.
            deadline += period;
            // More than one period late counts as a hitch: due at 33.3 ms but finished at 60, the
            // beat restarts at 60.
            if (deadline < now - period) deadline = now;
            // With working vsync the present already waited; a frame still far too early
            // means vsync does not block here (Xvfb, offscreen).
            if (vsyncOn_ && deadline - now <= 0.004)
                deadline = now;
            else
                WaitUntil(deadline);
        }
        // Read after the wait, so dt covers the whole pass, pacing included.
        double now = Now();
        dt = float(now - last);
        last = now;
    }
    // Every way out of the loop leads here, whether by closing, quitting, the frame limit or the
    // screenshot.
    SaveUnsavedPreferences();
    return screenshotFailed_ ? 1 : 0;
}

}  // namespace eng
