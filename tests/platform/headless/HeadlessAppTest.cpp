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
    struct Seen {
        uint64_t frame;
        bool pressed, released, held, back;
        Vec2 pos;
    };
    std::vector<Seen> seen;
    void OnUpdate() override {
        Input& in = engine().input();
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
    button.onClick.Add([&label] { label.text = std::to_string(std::stoi(label.text) + 1); });
    ui::MakePanel(canvas, "Hidden", ui::Place::Centre({300, 150}, {200, 400}), Color::White())
        .object()
        .SetActive(false);
    ScrollList& list = ui::MakeScrollList(canvas, "List", ui::Place::Centre({800, 600}, {0, -300}));
    list.inertia = false;
    list.content()->add<VerticalLayout>();
    for (int i = 0; i < 20; ++i)
        ui::MakePanel(*list.content(), "Row" + std::to_string(i), ui::Place::At({0, 1}, {800, 100}),
                      Color::White());
}

TEST(HeadlessApp, FixedFrameTimeAndSilentAudio) {
    HeadlessApp app;
    EXPECT_FALSE(app.engine().service<AudioDevice>().realtime);
    app.Frames(60);
    EXPECT_NEAR(app.engine().time(), 1.0, 1e-4);
    EXPECT_FLOAT_EQ(app.engine().deltaTime(), 1.0f / 60.0f);
    app.Seconds(0.5f);
    EXPECT_EQ(app.framesRun(), 90);
    int n = 0;
    EXPECT_TRUE(app.RunUntil([&] { return ++n > 5; }, 1));
    EXPECT_FALSE(app.RunUntil([] { return false; }, 0.25f));
}

TEST(HeadlessApp, StartsScenesByBuilderAndRefusesUnknownNames) {
    HeadlessApp app;
    app.Start("Widgets", BuildWidgets);
    EXPECT_EQ(app.engine().sceneName(), "Widgets");
    EXPECT_NE(app.Find("Plus"), nullptr);
    log::SetStderrEnabled(false);
    EXPECT_FALSE(app.Start("NoSuchScene"));
    EXPECT_FALSE(app.Tap("NoSuchWidget"));
    log::SetStderrEnabled(true);
}

TEST(HeadlessApp, TapPressesThisFrameAndReleasesTheNext) {
    HeadlessApp app;
    auto& rec = app.engine().CreateObject("Recorder").add<InputRecorder>();
    app.Tap({100, 200});
    ASSERT_EQ(rec.seen.size(), 2u);
    EXPECT_TRUE(rec.seen[0].pressed && rec.seen[0].held && !rec.seen[0].released);
    EXPECT_TRUE(rec.seen[1].released && !rec.seen[1].held && !rec.seen[1].pressed);
    EXPECT_EQ(rec.seen[1].frame, rec.seen[0].frame + 1);
    EXPECT_EQ(rec.seen[1].pos, Vec2(100, 200));

    app.Back();
    ASSERT_EQ(rec.seen.size(), 3u);
    EXPECT_TRUE(rec.seen[2].back);
    app.Frames(1);
    EXPECT_EQ(rec.seen.size(), 3u);  // down for one frame only
}

TEST(HeadlessApp, TapsWidgetsByNameAndReadsWhatIsShown) {
    HeadlessApp app;
    app.Start("Widgets", BuildWidgets);
    app.Frames(1);
    EXPECT_EQ(app.Text("Count"), "0");
    EXPECT_TRUE(app.Tap("Plus"));
    EXPECT_TRUE(app.Tap("Plus"));
    EXPECT_EQ(app.Text("Count"), "2");
    EXPECT_EQ(app.Text("Plus"), "+1");  // the button's own label, one level down
    EXPECT_TRUE(app.IsActive("Plus"));
    EXPECT_FALSE(app.IsActive("Hidden"));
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
    EXPECT_FLOAT_EQ(list->verticalPosition(), 1);
    // Finger moves up the screen (y up): the rows follow it, the list scrolls down.
    EXPECT_TRUE(app.Drag("List", {0, 300}));
    EXPECT_LT(list->verticalPosition(), 1);
    float after = list->verticalPosition();
    app.Frames(10);
    EXPECT_FLOAT_EQ(list->verticalPosition(), after);
}

}  // namespace
