/*
 * Runs the engine frame by frame without a window, feeds it scripted fingers and keys, and checks
 * what components and widgets made of them. Press, Move, Release, KeyDown and KeyUp state what the
 * next frame will see, so a Frames call has to follow them. Tap, Drag, Back and PressKey run the
 * frames they need themselves. Two builder functions supply the scenes, the second adding to the
 * first, and a recording component notes the pointer as a game reading one finger would see it.
 */
#include "platform/headless/HeadlessApp.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/scene/Log.h"
#include "platform/ui/UiBuild.h"

using namespace eng;

namespace {

// Records what the game sees of the pointer and the back key, frame by frame.
struct InputRecorder : Component {
    // The state during one frame, copied at once because the input changes with the next frame.
    struct Seen {
        uint64_t frame;
        bool pressed, released, held, back;
        Vec2 pos;
    };
    std::vector<Seen> seen;
    void OnUpdate() override {
        Input& in = engine().input();
        // Holding alone adds no entry, so the size of the list counts frames in which something
        // began or ended.
        if (in.pointerPressed() || in.pointerReleased() || in.backPressed())
            seen.push_back({engine().frameCount(), in.pointerPressed(), in.pointerReleased(),
                            in.pointerHeld(), in.backPressed(), in.pointerPosition()});
    }
};

// A canvas with a button that counts into a label, a hidden panel and a scroll list.
void BuildWidgets(SceneBuilder& b) {
    Canvas& canvas = ui::MakeCanvas(b.engine, "Canvas");
    TextLabel& label = ui::MakeText(canvas, "Count", "0", 60, Color::White(), Align::MiddleCenter,
                                    ui::Place::At({0.5f, 1}, {600, 100}, {0, -50}));
    Button& button = ui::MakeButton(canvas, "Plus", ui::Place::Centre({300, 150}, {-200, 400}),
                                    Color::RGB(0xff4f9a), nullptr, "+1");
    // The label is captured by reference, so it must live as long as the button; both belong to
    // the same canvas. Its text must stay a number, since std::stoi throws on anything else.
    button.onClick.Add([&label] { label.text = std::to_string(std::stoi(label.text) + 1); });
    ui::MakePanel(canvas, "Hidden", ui::Place::Centre({300, 150}, {200, 400}), Color::White())
        .object()
        .SetActive(false);
    ScrollList& list = ui::MakeScrollList(canvas, "List", ui::Place::Centre({800, 600}, {0, -300}));
    // Without inertia the list stops with the finger, which lets a test compare positions exactly
    // after the drag.
    list.inertia = false;
    list.content()->add<VerticalLayout>();
    // Twenty rows of 100 need about 2000 units in a list 600 high, so there is plenty to scroll.
    for (int i = 0; i < 20; ++i)
        ui::MakePanel(*list.content(), "Row" + std::to_string(i), ui::Place::At({0, 1}, {800, 100}),
                      Color::White());
}

TEST(HeadlessApp, FixedFrameTimeAndSilentAudio) {
    HeadlessApp app;
    EXPECT_FALSE(app.engine().service<AudioDevice>().realtime);
    app.Frames(60);
    // 60 frames of 1/60 s add up to one second; the tolerance takes in the rounding of that sum.
    // The half second below adds 30 frames, hence 90.
    EXPECT_NEAR(app.engine().time(), 1.0, 1e-4);
    EXPECT_FLOAT_EQ(app.engine().deltaTime(), 1.0f / 60.0f);
    app.Seconds(0.5f);
    EXPECT_EQ(app.framesRun(), 90);
    int n = 0;
    // The condition turns true on its sixth call, well within the one second allowed. The next
    // call can never succeed and has to give up after its time limit.
    EXPECT_TRUE(app.RunUntil([&] { return ++n > 5; }, 1));
    EXPECT_FALSE(app.RunUntil([] { return false; }, 0.25f));
}

TEST(HeadlessApp, StartsScenesByBuilderAndRefusesUnknownNames) {
    HeadlessApp app;
    app.Start("Widgets", BuildWidgets);
    EXPECT_EQ(app.engine().sceneName(), "Widgets");
    EXPECT_NE(app.Find("Plus"), nullptr);
    // The refusals below are expected, so their log output is silenced. It must be switched on
    // again, or later tests would run without it.
    log::SetStderrEnabled(false);
    EXPECT_FALSE(app.Start("NoSuchScene"));
    EXPECT_FALSE(app.Tap("NoSuchWidget"));
    log::SetStderrEnabled(true);
}

TEST(HeadlessApp, TapPressesThisFrameAndReleasesTheNext) {
    HeadlessApp app;
    auto& rec = app.engine().CreateObject("Recorder").add<InputRecorder>();
    app.Tap({100, 200});
    // Two entries without a Frames call here: Tap has run both the press frame and the release
    // frame by the time it returns.
    ASSERT_EQ(rec.seen.size(), 2u);
    EXPECT_TRUE(rec.seen[0].pressed && rec.seen[0].held && !rec.seen[0].released);
    EXPECT_TRUE(rec.seen[1].released && !rec.seen[1].held && !rec.seen[1].pressed);
    EXPECT_EQ(rec.seen[1].frame, rec.seen[0].frame + 1);
    EXPECT_EQ(rec.seen[1].pos, Vec2(100, 200));

    app.Back();
    ASSERT_EQ(rec.seen.size(), 3u);
    EXPECT_TRUE(rec.seen[2].back);
    // If the back key stayed down, this extra frame would add a fourth entry.
    app.Frames(1);
    EXPECT_EQ(rec.seen.size(), 3u);  // down for one frame only
}

TEST(HeadlessApp, TapsWidgetsByNameAndReadsWhatIsShown) {
    HeadlessApp app;
    app.Start("Widgets", BuildWidgets);
    app.Frames(1);
    EXPECT_EQ(app.Text("Count"), "0");
    // Each Tap returns after its release frame, so both clicks have been counted when the label is
    // read.
    EXPECT_TRUE(app.Tap("Plus"));
    EXPECT_TRUE(app.Tap("Plus"));
    EXPECT_EQ(app.Text("Count"), "2");
    EXPECT_EQ(app.Text("Plus"), "+1");  // the button's own label, one level down
    EXPECT_TRUE(app.IsActive("Plus"));
    EXPECT_FALSE(app.IsActive("Hidden"));
    // Find also returns inactive objects, while Tap refuses them; finding a widget does not mean
    // that it can be pressed.
    EXPECT_NE(app.Find("Hidden"), nullptr);
    log::SetStderrEnabled(false);
    EXPECT_FALSE(app.Tap("Hidden"));
    log::SetStderrEnabled(true);
    EXPECT_FALSE(app.Text("NoSuchLabel").has_value());
    EXPECT_GT(app.graphics().triangleBatches, 0);
}

TEST(HeadlessApp, DragScrollsAList) {
    HeadlessApp app;
    app.Start("Widgets", BuildWidgets);
    app.Frames(1);
    auto* list = app.Find("List")->get<ScrollList>();
    // 1 is the top of the list, and the value falls as it scrolls down.
    EXPECT_FLOAT_EQ(list->verticalPosition(), 1);
    // Finger moves up the screen (y up): the rows follow it, the list scrolls down.
    EXPECT_TRUE(app.Drag("List", {0, 300}));
    EXPECT_LT(list->verticalPosition(), 1);
    float after = list->verticalPosition();
    // Ten idle frames show that the list rests where the finger left it.
    app.Frames(10);
    EXPECT_FLOAT_EQ(list->verticalPosition(), after);
}

// Two buttons side by side, one that fires on touch-down, and the scroll list.
void BuildTwoPlayerPad(SceneBuilder& b) {
    BuildWidgets(b);
    Canvas& canvas = *b.engine.FindIncludingInactive("Canvas")->get<Canvas>();
    // This button takes the same place as the panel "Hidden", which is inactive and so does not
    // get in the way of touches.
    ui::MakeButton(canvas, "Right", ui::Place::Centre({300, 150}, {200, 400}), Color::RGB(0x4fa0ff),
                   nullptr, "R");
    Button& buzzer = ui::MakeButton(canvas, "Buzzer", ui::Place::Centre({300, 150}, {0, 700}),
                                    Color::RGB(0xffc04f), nullptr, "!");
    buzzer.fireOnPress = true;
}

// Both pointers are dereferenced unchecked, so the name must belong to an object of the scene that
// has a Button.
Button& ButtonNamed(HeadlessApp& app, std::string_view name) {
    return *app.Find(name)->get<Button>();
}

TEST(HeadlessApp, TwoFingersPressTwoButtonsAtOnce) {
    HeadlessApp app;
    app.Start("Pad", BuildTwoPlayerPad);
    app.Frames(1);
    // The centres are read after a first frame, and each finger keeps to its own point from here
    // on.
    const Vec2 left = *app.CentreOf("Plus"), right = *app.CentreOf("Right");
    app.Press(0, left);
    app.Frames(1);
    app.Press(1, right);  // the second finger lands while the first rests
    app.Frames(1);
    EXPECT_TRUE(ButtonNamed(app, "Plus").pressed());
    EXPECT_TRUE(ButtonNamed(app, "Right").pressed());
    app.Release(0, left);
    app.Release(1, right);
    app.Frames(1);
    EXPECT_EQ(ButtonNamed(app, "Plus").clickCount(), 1);
    EXPECT_EQ(ButtonNamed(app, "Right").clickCount(), 1);
    // Still 1 after two clicks, because "Right" has no handler that counts into the label.
    EXPECT_EQ(app.Text("Count"), "1");

    // A finger that slides off its button before lifting clicks nothing, whatever the other
    // finger does.
    app.Press(0, left);
    app.Press(1, right);
    app.Frames(1);
    // Finger 1 leaves its button while finger 0 stays put, so the lift that follows may count for
    // "Plus" alone: 2 clicks there, still 1 on "Right".
    app.Move(1, right + Vec2{0, 400});
    app.Frames(1);
    app.Release(1, right + Vec2{0, 400});
    app.Release(0, left);
    app.Frames(1);
    EXPECT_EQ(ButtonNamed(app, "Plus").clickCount(), 2);
    EXPECT_EQ(ButtonNamed(app, "Right").clickCount(), 1);
}

TEST(HeadlessApp, APressFiringButtonFiresOnTouchDown) {
    HeadlessApp app;
    app.Start("Pad", BuildTwoPlayerPad);
    app.Frames(1);
    Button& buzzer = ButtonNamed(app, "Buzzer");
    const Vec2 at = *app.CentreOf("Buzzer");
    // Finger 1 is used with no finger 0 down, so the button must not depend on a particular id.
    app.Press(1, at);
    app.Frames(1);
    EXPECT_EQ(buzzer.clickCount(), 1);
    app.Release(1, at);
    app.Frames(1);
    EXPECT_EQ(buzzer.clickCount(), 1);  // the release adds nothing
    buzzer.interactable = false;
    // A disabled button must ignore the touch-down as well as the release, so the count stays at 1
    // through both frames of the tap.
    app.Tap(at);
    EXPECT_EQ(buzzer.clickCount(), 1);
}

TEST(HeadlessApp, ADragFollowsItsOwnFingerWhileAnotherRests) {
    HeadlessApp app;
    app.Start("Pad", BuildTwoPlayerPad);
    app.Frames(1);
    auto* list = app.Find("List")->get<ScrollList>();
    const Vec2 button = *app.CentreOf("Plus"), row = *app.CentreOf("List");
    app.Press(0, button);
    app.Frames(1);
    app.Press(1, row);
    app.Frames(1);
    // Ten steps of 30, with a frame after each, so the list sees a moving finger and not a single
    // jump of 300.
    for (int i = 1; i <= 10; ++i) {
        app.Move(1, row + Vec2{0, 30.0f * float(i)});
        app.Frames(1);
    }
    // Checked before the release: the list follows finger 1 while finger 0 still holds its button
    // down.
    EXPECT_TRUE(list->dragging());
    EXPECT_TRUE(ButtonNamed(app, "Plus").pressed());
    app.Release(1, row + Vec2{0, 300});
    app.Frames(1);
    EXPECT_LT(list->verticalPosition(), 1);
    EXPECT_EQ(ButtonNamed(app, "Plus").clickCount(), 0);
    app.Release(0, button);  // the resting finger still clicks its button
    app.Frames(1);
    EXPECT_EQ(ButtonNamed(app, "Plus").clickCount(), 1);
}

// What a game that reads one finger sees: the first finger down is the primary pointer until
// it lifts; a finger landing while it rests is not.
TEST(HeadlessApp, ThePrimaryPointerIsTheFirstFingerDownUntilItLifts) {
    HeadlessApp app;
    auto& rec = app.engine().CreateObject("Recorder").add<InputRecorder>();
    // The first finger has the higher id on purpose: the order of landing decides which is
    // primary, not the number.
    app.Press(3, {100, 100});
    app.Frames(1);
    app.Press(1, {900, 100});
    app.Frames(1);
    app.Release(3, {120, 100});
    app.Frames(1);
    app.Press(1, {900, 100});  // still held: only a move
    app.Release(1, {900, 100});
    // No entry comes from this release. Finger 1 landed while finger 3 was primary, and it does
    // not take over when finger 3 lifts; it has to land anew.
    app.Frames(1);
    app.Press(1, {500, 500});
    app.Frames(1);
    ASSERT_EQ(rec.seen.size(), 3u);
    EXPECT_TRUE(rec.seen[0].pressed);
    EXPECT_EQ(rec.seen[0].pos, Vec2(100, 100));
    EXPECT_TRUE(rec.seen[1].released);
    EXPECT_EQ(rec.seen[1].pos, Vec2(120, 100));
    EXPECT_TRUE(rec.seen[2].pressed);
    EXPECT_EQ(rec.seen[2].pos, Vec2(500, 500));
    EXPECT_EQ(app.engine().input().primaryPointer(), 1);
    ASSERT_EQ(app.engine().input().pointers().size(), 1u);
}

TEST(HeadlessApp, KeysReachTheGameByName) {
    HeadlessApp app;
    Input& in = app.engine().input();
    // Goes through the values from 0 up to Key::Count, so each key needs a name of its own that
    // reads back to the same key.
    for (int i = 0; i < int(Key::Count); ++i) EXPECT_EQ(KeyFromName(KeyName(Key(i))), Key(i));
    EXPECT_FALSE(KeyFromName("RightCtrl"));
    EXPECT_FALSE(in.keyDown("NoSuchKey"));

    struct Seen : Component {
        std::vector<std::string> down;
        void OnUpdate() override {
            // Within a frame the names are added in this order. "RightControl" comes first here
            // and yet last in the expected list, because it goes down in a later frame than A and
            // L.
            for (const char* k : {"RightControl", "A", "L"})
                if (engine().input().keyDown(k)) down.push_back(k);
        }
    };
    auto& seen = app.engine().CreateObject("Keys").add<Seen>();
    app.KeyDown(Key::A);
    app.KeyDown(Key::L);  // two players' keys in one frame
    app.Frames(1);
    EXPECT_TRUE(in.keyHeld("A"));
    app.KeyUp(Key::A);
    // This runs the frame that also carries out the KeyUp above, so A is no longer held afterwards
    // while L, which was not let go, still is.
    app.PressKey(Key::RightControl);
    EXPECT_EQ(seen.down, (std::vector<std::string>{"A", "L", "RightControl"}));
    EXPECT_FALSE(in.keyHeld(Key::A));
    EXPECT_TRUE(in.keyHeld(Key::L));
}

}  // namespace
