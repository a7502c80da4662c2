/*
 * Drives small UI helpers frame by frame on an Engine: a path mover, a picture animation, a
 * button's look and scene or address navigation. Expected values are tied to exact frame counts,
 * so the step length given to Frame is part of each test. Components are filled through their
 * public fields first and take effect on the next frame, on a scene load or on a direct call such
 * as ApplyLook.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/LiteMoveUI_Path.h"
#include "core/MyButton.h"
#include "core/MyQuickFunction.h"
#include "core/MyUtilities.h"
#include "core/UiImageAnimation.h"
#include "platform/scene/Engine.h"
#include "platform/system/OpenAddress.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiBuild.h"

using namespace eng;

namespace {

TEST(UiPath, EndsOnceOrNotifiesEveryLap) {
    Engine engine;
    Object& o = engine.CreateObject("Arrow");
    auto& rt = o.add<RectTransform>();
    auto& m = o.add<LiteMoveUI_Path>();
    int ends = 0;
    m._EVEndPosition.Add([&] { ++ends; });
    // Speed is per second: 400 times the 0.25 s frame gives 100, so the 200 between the two points
    // takes two frames.
    m._SPEED = 400;  // 100 a frame
    m._PathPoint = {{0, 0}, {200, 0}};
    m.ResetToFirstPoint();
    m._ENABLE = true;
    auto run = [&](int n) {
        for (int i = 0; i < n; ++i) engine.Frame(0.25f);
    };
    // On point 0: advance; two steps to point 1; on it: the end.
    run(3);
    // Frame 1 only advances the target from point 0, frames 2 and 3 move to 100 and 200; the end
    // is noticed on frame 4, which is why no notice has come yet.
    EXPECT_EQ(rt.anchoredPosition(), Vec2(200, 0));
    EXPECT_EQ(ends, 0);
    run(1);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(m._ENABLE);
    // The counter has gone past the last index, 1, and equals the number of points. That is how a
    // finished path stays finished when it is enabled again.
    EXPECT_EQ(m.pCOUNT, 2);
    m._ENABLE = true;  // not reset: it stays on the last point
    run(5);
    EXPECT_EQ(rt.anchoredPosition(), Vec2(200, 0));
    EXPECT_EQ(ends, 1);

    m._LoopMove = true;
    m.ResetToFirstPoint();
    EXPECT_EQ(rt.anchoredPosition(), Vec2(0, 0));
    // The same four frames as the first pass, but looping sets the counter back to 0 and leaves
    // the mover enabled.
    run(4);
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(m.pCOUNT, 0);
    // A lap: two steps back, advance on point 0, two steps out, the end on point 1.
    for (int lap = 1; lap <= 3; ++lap) {
        run(6);
        EXPECT_EQ(ends, 2 + lap);
        EXPECT_TRUE(m._ENABLE);
    }
}

TEST(ImageAnimation, FrameCounts) {
    Engine engine;
    std::vector<PictureRef> pics = {MakePicture(1, 1), MakePicture(1, 1), MakePicture(1, 1)};
    struct Case {
        bool loop;
        int frames;
        // A picture changes every 6 frames and the first one also waits 6, so the index is (frames
        // / 6 - 1) modulo 3: 24 frames give 3 % 3 = 0 and 36 give 5 % 3 = 2. Without looping the
        // last picture stays, as after 60 frames.
        int shown;  // index of the picture on screen, -1 none
    } cases[] = {{true, 5, -1}, {true, 6, 0},  {true, 11, 0}, {true, 12, 1},  {true, 18, 2},
                 {true, 23, 2}, {true, 24, 0}, {true, 36, 2}, {false, 18, 2}, {false, 60, 2}};
    for (const auto& c : cases) {
        Object& o = engine.CreateObject("Anim");
        auto& img = o.add<Image>();
        auto& a = o.add<UiImageAnimation>();
        a._AllSprites = pics;
        a._Loop = c.loop;
        for (int i = 0; i < c.frames; ++i) engine.Frame(1 / 60.0f);
        const PictureRef want = c.shown < 0 ? nullptr : pics[size_t(c.shown)];
        EXPECT_EQ(img.picture, want) << c.loop << " after " << c.frames;
        // The next case creates a new object, so its frame count starts from zero.
        engine.Destroy(o);
    }

    // Off freezes, on continues; destroyOnEnd removes the object after the last picture.
    Object& o = engine.CreateObject("Once");
    auto& img = o.add<Image>();
    auto& a = o.add<UiImageAnimation>();
    a._AllSprites = pics;
    a._Loop = false;
    a.destroyOnEnd = true;
    // Six frames bring up picture 0 and the seventh is already counted towards picture 1, which
    // leaves the counter at 1 while the animation is off.
    for (int i = 0; i < 7; ++i) engine.Frame(1 / 60.0f);
    a._ENABLE = false;
    for (int i = 0; i < 30; ++i) engine.Frame(1 / 60.0f);
    EXPECT_EQ(img.picture, pics[0]);
    EXPECT_EQ(a.frame, 1);
    a._ENABLE = true;
    const ObjRef ref = o.ref();
    // The 7 frames counted before the stop plus these 5 make 12, the moment of picture 1; the 30
    // frames in between count for nothing.
    for (int i = 0; i < 5; ++i) engine.Frame(1 / 60.0f);
    EXPECT_EQ(img.picture, pics[1]);
    // Frame 18 ends the list and destroys the object. From here on o, img and a dangle, so only
    // the ObjRef taken earlier may be asked.
    for (int i = 0; i < 6; ++i) engine.Frame(1 / 60.0f);
    EXPECT_FALSE(ref);

    Object& empty = engine.CreateObject("Empty");
    empty.add<UiImageAnimation>();  // no image, no pictures
    engine.Frame(1 / 60.0f);
}

TEST(ButtonLook, AppliedWhenTheSceneIsBuilt) {
    Engine engine;
    Object& btn = engine.CreateObject("Btn");
    auto& grad = btn.add<Gradient>();
    auto& base = btn.add<Image>();
    auto& icon = btn.CreateChild("Icon").add<Image>();
    auto& caption = btn.CreateChild("Text").add<TextLabel>();
    auto& look = btn.add<MyButton>();
    look._BackgroundGradi = &grad;
    look._BaseColor = &base;
    look._Icon = &icon;
    look._BTNText = &caption;
    look._GColors = {Color::RGB(0xff0000), Color::RGB(0x0000ff)};
    look._GAngle = 45;
    look.iSprite = MakePicture(2, 2);
    look._IColor = Color::RGB(0x00ff00);
    look._ShowText = false;
    look.tString = "PLAY";
    engine.Frame(1 / 60.0f);  // components added in code are created with the next frame
    EXPECT_EQ(grad.color1, Color::RGB(0xff0000));
    EXPECT_EQ(grad.color2, Color::RGB(0x0000ff));
    EXPECT_EQ(grad.angle, 45);
    // The base image takes the second gradient colour, not the first.
    EXPECT_EQ(base.color, Color::RGB(0x0000ff));
    EXPECT_TRUE(icon.object().activeSelf());
    EXPECT_EQ(icon.picture, look.iSprite);
    EXPECT_EQ(icon.color, Color::RGB(0x00ff00));
    EXPECT_FALSE(caption.object().activeSelf());
    // A hidden caption is not given its string; the text arrives only once _ShowText is on and the
    // look is applied again.
    EXPECT_EQ(caption.text, "");

    look._ShowText = true;
    look._ShowIcon = false;
    look._TColor = Color::Black();
    look._BaseColor = nullptr;  // missing widgets are skipped
    look.ApplyLook();
    EXPECT_TRUE(caption.object().activeSelf());
    EXPECT_EQ(caption.text, "PLAY");
    EXPECT_EQ(caption.color, Color::Black());
    EXPECT_FALSE(icon.object().activeSelf());
}

TEST(ButtonLook, BuiltForAScene) {
    Engine engine;
    // Static, so that the builder lambda can set it without a capture.
    static MyButton* made = nullptr;
    static const SceneRegistration scene{
        "MB_Scene", [](SceneBuilder& b) {
            auto& canvas = ui::MakeCanvas(b.engine, "Canvas");
            made = &MyButton::Make(canvas, "Play", ui::Place::Centre({400, 140}));
            made->_GColors = {Color::RGB(0x102030), Color::RGB(0x405060)};
            made->tString = "PLAY";
            made->_ShowIcon = false;
        }};
    // The fields set after Make are already visible in the widgets when the load returns, with no
    // frame in between.
    engine.LoadSceneNow("MB_Scene");
    ASSERT_NE(made, nullptr);
    ASSERT_NE(made->button(), nullptr);
    EXPECT_EQ(made->_BackgroundGradi->color1, Color::RGB(0x102030));
    EXPECT_EQ(made->_BaseColor->color, Color::RGB(0x405060));
    EXPECT_EQ(made->_BTNText->text, "PLAY");
    EXPECT_FALSE(made->_Icon->object().activeSelf());
    EXPECT_EQ(made->object().Find("Text"), &made->_BTNText->object());
    // The button belongs to this engine, so the static pointer must not outlive the test.
    made = nullptr;
}

TEST(QuickFunction, NavigatesAndOpensAddresses) {
    Engine engine;
    static int built = 0;
    static const SceneRegistration stage{"QF_Stage", [](SceneBuilder&) { ++built; }};
    Object& o = engine.CreateObject("Nav");
    // Without this the scene loads below would destroy the object that q and o refer to.
    engine.KeepAcrossScenes(o);
    auto& q = o.add<MyQuickFunction>();

    o.Call("ClickGoToAScene", std::string("QF_Stage"));  // wired by name with a fixed argument
    engine.Frame(1 / 60.0f);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(engine.sceneName(), "QF_Stage");
    MyUtilities::ReplayCurrentScene();  // built afresh under its own name
    engine.Frame(1 / 60.0f);
    EXPECT_EQ(built, 2);
    q.ClickGoToGroupHome();  // the group home scene belongs to another folder
    // Whether that scene is registered depends on what is linked into the test program, so the
    // expectation asks the registry instead of assuming an answer.
    EXPECT_EQ(engine.sceneLoadPending(), FindScene("Group") != nullptr);
    // Home: unused assets are freed first, then scene 0 is loaded at the end of the frame.
    int unloads = 0;
    engine.AddHook(Phase::UnloadUnusedAssets, [&](float) { ++unloads; });
    q.ClickGoHome();
    // No frame has run since the click, so the unload happens inside the call itself, while the
    // scene load only becomes pending.
    EXPECT_EQ(unloads, 1);
    EXPECT_EQ(engine.sceneLoadPending(), FindScene(0) != nullptr);

    // Addresses are collected in a list instead of being opened on the machine that runs the test.
    SetOpenAddressMode(OpenAddressMode::Record);
    ClearRecordedAddresses();
    q.ClickGoURL("https://example.org/news");
    q.ClickGoURL("file:///etc/passwd");
    // The file address leaves no record: it is dropped before the opening step, while the https
    // one passes.
    EXPECT_EQ(RecordedAddresses(), std::vector<std::string>{"https://example.org/news"});
}

}  // namespace
