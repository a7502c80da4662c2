// The desktop backend on SDL's offscreen driver (the test environment sets it).
#include <gtest/gtest.h>

#include <string>

#include "platform/audio/AudioDevice.h"
#include "platform/scene/Log.h"
#include "platform/sdl/SdlApp.h"
#include "support/Screenshot.h"

using namespace eng;

namespace {

TEST(SdlBackend, ViewportKeepsTheGamesAspectInsideAnyWindow) {
    struct Case {
        int w, h;
        SDL_Rect expected;
    };
    // The game's shape is 9 to 16. In 1280 by 1024 the height limits it: 1024 * 9 / 16 = 576 wide,
    // with (1280 - 576) / 2 = 352 on the left. In 1000 by 1000 the width 562.5 becomes 563 and the
    // offset 218. In 540 by 1200 the width limits it, leaving 120 above and below. A window
    // without width gives an empty rectangle.
    const Case cases[] = {
        {540, 960, {0, 0, 540, 960}},
        {1280, 1024, {352, 0, 576, 1024}},
        {1000, 1000, {218, 0, 563, 1000}},
        {540, 1200, {0, 120, 540, 960}},
        {0, 100, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SDL_Rect r = SdlApp::FitViewport(c.w, c.h);
        // SDL_Rect is a plain C struct without a comparison operator, so the fields are compared
        // one by one.
        EXPECT_TRUE(r.x == c.expected.x && r.y == c.expected.y && r.w == c.expected.w &&
                    r.h == c.expected.h)
            << c.w << " x " << c.h << " gave " << r.x << "," << r.y << " " << r.w << " x " << r.h;
    }
}

// Takes window pixels with y down, as SDL reports them. SDL copies the event into its queue, so
// the local may go; the game sees nothing of it before PumpEvents.
void PushMouseDown(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

void PushKeyDown(SDL_Keycode k) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    SDL_PushEvent(&e);
}

// Gives each test its own engine and a 90 by 160 window. That is exactly 9 to 16, so the picture
// fills the window without bars and one drawing pixel is one window pixel.
class SdlWindow : public ::testing::Test {
protected:
    void SetUp() override {
        WindowOptions o;
        o.width = 90;
        o.height = 160;
        o.vsync = false;
        if (!app.Open(o)) GTEST_SKIP() << "no display for SDL";
    }
    // Runs one frame and returns the colour at a window pixel of its back buffer.
    SDL_Color PixelAfterFrame(int x, int y) {
        SDL_Color out{};
        // The pixel is read just before presenting, because SDL does not promise that the back
        // buffer keeps its contents afterwards.
        app.beforePresent = [&] {
            SDL_Rect r{x, y, 1, 1};
            uint8_t px[4] = {};
            // Opens the viewport to the whole window, so that the read is not cut to the area the
            // frame was drawn in.
            SDL_RenderSetViewport(app.renderer(), nullptr);
            SDL_RenderReadPixels(app.renderer(), &r, SDL_PIXELFORMAT_RGBA32, px, 4);
            out = {px[0], px[1], px[2], px[3]};
        };
        app.Frame(1.0f / 60);
        // The hook refers to locals of this function and must be gone before it returns, or the
        // next frame would write to dead variables.
        app.beforePresent = nullptr;
        return out;
    }
    // Must stay declared before app, which is built from it and is destroyed first.
    Engine engine;
    SdlApp app{engine};
};

TEST_F(SdlWindow, PicturesAreUploadedAgainWhenTheirVersionChanges) {
    PictureRef pic = MakePicture(4, 4);
    auto fill = [&](Color c) {
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) pic->SetPixel(x, y, c);
        // Marks the new pixels as a change, which tells the backend that its texture is out of
        // date.
        pic->Touch();
    };
    fill({1, 0, 0, 1});
    int layer = engine.service<DrawLayers>().Add(0, [&](Graphics& g) {
        Vec2 s = g.size();
        g.DrawQuad(pic.get(), {}, s / 2, s, 0, Color::White());
    });
    SDL_Color c = PixelAfterFrame(45, 80);
    EXPECT_TRUE(c.r > 250 && c.g < 5 && c.b < 5) << int(c.r) << "," << int(c.g) << "," << int(c.b);
    fill({0, 0, 1, 1});
    c = PixelAfterFrame(45, 80);
    EXPECT_TRUE(c.r < 5 && c.g < 5 && c.b > 250) << int(c.r) << "," << int(c.g) << "," << int(c.b);
    // Still one texture after two uploads: the new version takes the place of the old one.
    EXPECT_EQ(app.graphics().cachedTextures(), 1u);

    // A picture nobody draws any more loses its texture on the next sweep.
    engine.service<DrawLayers>().Remove(layer);
    // A frame without the layer comes first, so the picture counts as no longer drawn. The test
    // still holds the picture itself, so it is the lack of drawing that frees the texture.
    app.Frame(1.0f / 60);
    engine.UnloadUnusedAssets();
    EXPECT_EQ(app.graphics().cachedTextures(), 0u);
}

// A picture larger than the renderer takes (a huge downloaded still) is refused once, with one
// log line, not again every frame; a changed picture is tried again.
TEST_F(SdlWindow, APictureTooLargeForATextureIsRefusedOnce) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(app.renderer(), &info);
    if (info.max_texture_width <= 0) GTEST_SKIP() << "this renderer has no texture size limit";
    // One pixel wider than the limit is enough, and a height of 1 keeps the picture small in
    // memory.
    PictureRef pic = MakePicture(info.max_texture_width + 1, 1);
    int errors = 0;
    int id = log::AddObserver(
        [&](LogLevel l, std::string_view, std::string_view) { errors += l == LogLevel::Error; });
    log::SetStderrEnabled(false);
    engine.service<DrawLayers>().Add(0, [&](Graphics& g) {
        g.DrawQuad(pic.get(), {}, {45, 80}, {90, 160}, 0, Color::White());
    });
    for (int i = 0; i < 5; ++i) app.Frame(1.0f / 60);
    EXPECT_EQ(errors, 1);
    // The new version allows one more attempt, which fails in the same way and adds the second
    // error.
    pic->Touch();
    app.Frame(1.0f / 60);
    EXPECT_EQ(errors, 2);
    log::SetStderrEnabled(true);
    // The observer writes to the local counter, so it has to be removed before the test ends.
    log::RemoveObserver(id);
}

TEST_F(SdlWindow, ClipLimitsDrawing) {
    engine.service<DrawLayers>().Add(0, [](Graphics& g) {
        Rect clip{0, 0, 45, 160};  // left half, in drawing pixels (y down)
        g.SetClip(&clip);
        g.DrawQuad(nullptr, {}, {45, 80}, {90, 160}, 0, Color::White());
        // Lifts the clip again, so that it does not reach whatever is drawn after this layer.
        g.SetClip(nullptr);
    });
    EXPECT_GT(PixelAfterFrame(20, 80).r, 250);
    EXPECT_LT(PixelAfterFrame(70, 80).r, 5);
}

TEST_F(SdlWindow, EventsReachTheGameInItsCoordinates) {
    PushMouseDown(10, 20);
    PushKeyDown(SDLK_ESCAPE);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
    // A single call handles all three queued events, and the input is checked straight away,
    // without running a frame.
    ASSERT_TRUE(app.PumpEvents());
    Input& in = engine.input();
    EXPECT_TRUE(in.pointerPressed());
    // 20 px from the top of a window 160 high is 140 from the bottom.
    EXPECT_EQ(in.pointerPosition(), Vec2(10, 140));  // origin bottom-left, y up
    EXPECT_TRUE(in.backPressed());
    EXPECT_EQ(in.screenSize(), Vec2(90, 160));
    EXPECT_TRUE(engine.service<AudioDevice>().paused);

    e = {};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&e);
    app.PumpEvents();
    EXPECT_FALSE(engine.service<AudioDevice>().paused);
}

// SDL's finger ids are large and arbitrary; the game sees small ids, the lowest free one, and
// the mouse is a pointer like any finger.
TEST_F(SdlWindow, EveryFingerAndTheMouseIsAPointerOfItsOwn) {
    // SDL gives finger positions as fractions of the window with y down: x 0.25 of 90 is 22.5, and
    // y 0.25 from the top of 160 is 120 from the bottom.
    auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 7;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    };
    Input& in = engine.input();
    finger(SDL_FINGERDOWN, 9001, 0.25f, 0.5f);
    finger(SDL_FINGERDOWN, 4242, 0.75f, 0.5f);
    ASSERT_TRUE(app.PumpEvents());
    ASSERT_EQ(in.pointers().size(), 2u);
    EXPECT_EQ(in.pointer(0)->position, Vec2(22.5f, 80));
    EXPECT_EQ(in.pointer(1)->position, Vec2(67.5f, 80));
    EXPECT_EQ(in.primaryPointer(), 0);
    // Ends the frame in which both fingers landed, so that the events below belong to a new one.
    app.Frame(1.0f / 60);

    finger(SDL_FINGERUP, 9001, 0.25f, 0.5f);
    finger(SDL_FINGERMOTION, 4242, 0.75f, 0.25f);
    PushMouseDown(10, 20);
    PushKeyDown(SDLK_RCTRL);
    app.PumpEvents();
    // A lifted finger stays readable for the rest of its frame, which is why its id is not free
    // yet.
    EXPECT_TRUE(in.pointer(0)->released);
    EXPECT_EQ(in.pointer(1)->position, Vec2(67.5f, 120));
    // The mouse takes the lowest id free: 0 lifted only this frame, so 2; and it is the
    // primary now that 0 is up.
    ASSERT_NE(in.pointer(2), nullptr);
    EXPECT_EQ(in.pointer(2)->position, Vec2(10, 140));
    EXPECT_EQ(in.primaryPointer(), 2);
    EXPECT_TRUE(in.keyDown("RightControl"));
}

TEST_F(SdlWindow, AWiderWindowGetsBarsAndPointsStayInGameCoordinates) {
    SDL_SetWindowSize(app.window(), 190, 160);
    app.PumpEvents();
    SDL_Rect vp = app.viewport();
    if (vp.w != 90) GTEST_SKIP() << "this video driver does not resize windows";
    // The window is 100 px wider than the picture, which leaves a bar of 50 on each side. Window x
    // 60 is therefore 10 in the game, while x 10 falls on the bar.
    EXPECT_EQ(vp.x, 50);
    EXPECT_EQ(engine.input().screenSize(), Vec2(90, 160));
    PushMouseDown(10, 20);  // on the left bar: not a press in the game
    app.PumpEvents();
    EXPECT_FALSE(engine.input().pointerPressed());
    PushMouseDown(60, 20);
    app.PumpEvents();
    EXPECT_TRUE(engine.input().pointerPressed());
    EXPECT_EQ(engine.input().pointerPosition(), Vec2(10, 140));
}

TEST_F(SdlWindow, ScreenshotIsAPngOfTheWindow) {
    engine.service<DrawLayers>().Add(0, [](Graphics& g) {
        g.DrawQuad(nullptr, {}, {45, 80}, {90, 160}, 0, Color::RGB(0x00ff00));
    });
    Shots shots(app);
    // No frame is run here beforehand, so Take has to draw the one it saves.
    ASSERT_TRUE(shots.Take("sdl_backend_green"));
    const ShotPicture pic = LoadShot(shots.PathOf("sdl_backend_green"));
    ASSERT_TRUE(pic.ok());
    EXPECT_EQ(pic.w, 90);
    EXPECT_EQ(pic.h, 160);
    const Color c = pic.At(45, 80);
    // PNG loses nothing and the channels are at their extremes, so the colours can be compared
    // exactly.
    EXPECT_EQ(c.g, 1.0f);
    EXPECT_EQ(c.r, 0.0f);
}

}  // namespace
