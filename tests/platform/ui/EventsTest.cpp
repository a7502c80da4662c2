/*
 * Checks how pointer input reaches widgets: which objects lie under a point, when a press becomes
 * a click, when it turns into a drag, and how a scroll list uses that drag. The tests speak in
 * canvas units, which the shared fixture halves into pixels before they reach the engine. A press,
 * move or release is followed by Frame() before its effect is read, so a new step needs its own
 * Frame() as well. Later checks in a test often build on the state and click counts left by
 * earlier ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestKit.h"
#include "platform/ui/OpacityGroup.h"

using namespace eng;
using namespace uitest;

namespace {

// Writes down the order of the events it receives. Only begin, drag and end also store a copy of
// the pointer, so drags[0] is the begin, the last entry is the end, and the ones between are drag
// steps.
struct DragProbe : Component, DragHandler, PointerHandler {
    std::vector<std::string> log;
    std::vector<UiPointer> drags;
    void OnPointerDown(const UiPointer&) override { log.push_back("down"); }
    void OnPointerUp(const UiPointer&) override { log.push_back("up"); }
    void OnPointerClick(const UiPointer&) override { log.push_back("click"); }
    void OnBeginDrag(const UiPointer& p) override {
        log.push_back("begin");
        drags.push_back(p);
    }
    void OnDrag(const UiPointer& p) override {
        log.push_back("drag");
        drags.push_back(p);
    }
    void OnEndDrag(const UiPointer& p) override {
        log.push_back("end");
        drags.push_back(p);
    }
};

class EventsTest : public UiTest {
protected:
    EventsTest() : canvas(ui::MakeCanvas(engine, "Canvas")) {}
    // Anchors the button to the parent's bottom-left corner with a central pivot, so centre reads
    // as a plain canvas point as long as the parent covers the whole canvas.
    Button& MakeButton(Object& parent, const char* name, Vec2 centre, Vec2 size) {
        return ui::MakeButton(parent, name, ui::Place::At({0, 0}, size, centre, {.5f, .5f}),
                              Color::White());
    }
    Canvas& canvas;
};

TEST_F(EventsTest, LaterSiblingIsHitFirst) {
    // A spans x 300 to 700 and B spans 500 to 900, so 600 lies in both and 350 in A alone.
    Button& a = MakeButton(canvas.object(), "A", {500, 900}, {400, 400});
    Button& b = MakeButton(canvas.object(), "B", {700, 900}, {400, 400});
    Frame();
    EXPECT_EQ(Under({600, 900}), (std::vector<Object*>{&b.object(), &a.object()}));
    Tap({600, 900});
    EXPECT_EQ(b.clickCount(), 1);
    EXPECT_EQ(a.clickCount(), 0);
    Tap({350, 900});  // only A there
    EXPECT_EQ(a.clickCount(), 1);

    a.object().SetAsLastSibling();
    Frame();
    EXPECT_EQ(ui::ObjectsUnder(engine, Px({600, 900})).front(), &a.object());
}

TEST_F(EventsTest, HigherSortOrderCanvasIsOnTop) {
    Button& below = MakeButton(canvas.object(), "Below", {540, 960}, {400, 400});
    Canvas& overlay = ui::MakeCanvas(engine, "Overlay", 50);
    Button& above = MakeButton(overlay.object(), "Above", {540, 960}, {200, 200});
    // The overlay was made later and has order 50, so only the 100 set here can bring the first
    // canvas to the front.
    canvas.SetSortOrder(100);  // order, not creation, decides
    Frame();
    EXPECT_EQ(Under({540, 960}).front(), &below.object());
    canvas.SetSortOrder(0);
    Frame();
    EXPECT_EQ(Under({540, 960}), (std::vector<Object*>{&above.object(), &below.object()}));
    Tap({540, 960});
    EXPECT_EQ(above.clickCount(), 1);
    EXPECT_EQ(below.clickCount(), 0);
}

TEST_F(EventsTest, HitTestFollowsRotationAndScale) {
    // Unrotated, the bar covers x 340 to 740 and y 910 to 1010. At 90 degrees it reaches y 760 to
    // 1160, so the point 150 above the centre is inside. At 45 degrees both points are about 141
    // from the centre: one lies along the bar, within its half length of 200, the other across it,
    // beyond its half height of 50. That also fixes positive rotation as counter-clockwise.
    Button& bar = MakeButton(canvas.object(), "Bar", {540, 960}, {400, 100});
    struct Case {
        float rotation;
        Vec2 scale;
        Vec2 point;
        bool hit;
    } cases[] = {
        {0, {1, 1}, {540 + 150, 960}, true},        {0, {1, 1}, {540, 960 + 150}, false},
        {90, {1, 1}, {540 + 150, 960}, false},      {90, {1, 1}, {540, 960 + 150}, true},
        {0, {2, 1}, {540 + 350, 960}, true},        {0, {1, 1}, {540 + 350, 960}, false},
        {45, {1, 1}, {540 + 100, 960 + 100}, true}, {45, {1, 1}, {540 + 100, 960 - 100}, false},
    };
    for (const Case& c : cases) {
        bar.object().localRotation = c.rotation;
        bar.object().localScale = c.scale;
        Frame();
        bool hit = !Under(c.point).empty();
        EXPECT_EQ(hit, c.hit) << "rotation " << c.rotation << " scale " << c.scale.x << " at "
                              << c.point.x << "," << c.point.y;
    }
}

TEST_F(EventsTest, InactiveBlockedAndNonTargetObjectsAreNotHit) {
    Button& below = MakeButton(canvas.object(), "Below", {540, 960}, {600, 600});
    Image& cover = ui::MakePanel(canvas, "Cover", ui::Place::Centre({600, 600}), Color::Black());
    Frame();
    EXPECT_EQ(Under({540, 960}).front(), &cover.object());
    Tap({540, 960});
    EXPECT_EQ(below.clickCount(), 0) << "covered";

    // No extra Frame() runs between changing a flag and the tap, so the flag has to count for the
    // very next press.
    cover.raycastTarget = false;
    Tap({540, 960});
    EXPECT_EQ(below.clickCount(), 1) << "cover is no raycast target";

    // The cover is made a target again first, so that the group's flag alone explains why the next
    // tap gets through.
    cover.raycastTarget = true;
    auto& group = cover.object().add<OpacityGroup>();
    group.blocksRaycasts = false;
    Tap({540, 960});
    EXPECT_EQ(below.clickCount(), 2) << "group lets taps through";
    EXPECT_EQ(Under({540, 960}), std::vector<Object*>{&below.object()});

    cover.object().SetActive(false);
    // Blocking is switched back on so that only the inactive state can let the tap pass.
    group.blocksRaycasts = true;
    Tap({540, 960});
    EXPECT_EQ(below.clickCount(), 3) << "inactive cover";

    below.object().SetActive(false);
    Tap({540, 960});
    EXPECT_EQ(below.clickCount(), 3) << "inactive button";
    EXPECT_TRUE(Under({540, 960}).empty());
}

TEST_F(EventsTest, NonInteractableButtonsIgnoreTaps) {
    Image& panel = ui::MakePanel(canvas, "Panel", ui::Place::Fill(), Color::Clear());
    Button& b = MakeButton(panel.object(), "B", {540, 960}, {200, 200});
    int calls = 0;
    b.onClick.Add([&] { ++calls; });
    auto& group = panel.object().add<OpacityGroup>();
    group.interactable = false;
    Tap({540, 960});
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(b.object().get<Image>()->stateTint, b.disabledTint);
    // The group is enabled before the button is disabled, which shows that either switch is enough
    // on its own to stop the click.
    group.interactable = true;
    b.interactable = false;
    Tap({540, 960});
    EXPECT_EQ(calls, 0);
    b.interactable = true;
    Tap({540, 960});
    EXPECT_EQ(calls, 1);
}

TEST_F(EventsTest, ClickNeedsPressAndReleaseOnTheButton) {
    struct Case {
        const char* name;
        Vec2 press, release;
        int clicks;
    } cases[] = {
        {"inside", {540, 960}, {560, 980}, 1},
        {"released outside", {540, 960}, {900, 1500}, 0},
        {"pressed outside", {900, 1500}, {540, 960}, 0},
        {"left and came back", {540, 960}, {540, 960}, 1},
    };
    // The button covers x 390 to 690 and y 810 to 1110, so {900, 1500} is outside it. A click
    // needs both ends inside, and the path between them does not matter.
    for (const Case& c : cases) {
        Button& b = MakeButton(canvas.object(), c.name, {540, 960}, {300, 300});
        Frame();
        Press(c.press);
        Frame();
        EXPECT_TRUE(b.pressed() == (c.press == Vec2{540, 960})) << c.name;
        if (std::string(c.name) == "left and came back") {
            // The frame run out here lets the button see the pointer leave. The release then
            // carries the pointer straight back to the centre and still counts as a click.
            Move({900, 1500});
            Frame();
        }
        Release(c.release);
        Frame();
        EXPECT_EQ(b.clickCount(), c.clicks) << c.name;
        EXPECT_FALSE(b.pressed()) << c.name;
        // Each case puts its button in the same place, so the old one has to go before the next is
        // pressed.
        engine.Destroy(b.object());
        Frame();
    }
}

TEST_F(EventsTest, DragBeginsPastTheThresholdAndReportsCanvasUnits) {
    Image& pad = ui::MakePanel(canvas, "Pad", ui::Place::Centre({800, 800}), Color::White());
    auto& probe = pad.object().add<DragProbe>();
    Frame();
    Press({500, 900});
    Frame();
    Move({500, 910});  // 5 px: below the 10 px threshold
    Frame();
    EXPECT_EQ(probe.log, (std::vector<std::string>{"down"}));
    // This is 60 units, or 30 px, from the press. Begin and the first drag both arrive in this one
    // frame.
    Move({500, 960});
    Frame();
    Move({560, 1000});
    Frame();
    Release({560, 1000});
    Frame();
    // The pad handles both the press and the drag, so it still gets its click, and the end of the
    // drag comes last.
    EXPECT_EQ(probe.log,
              (std::vector<std::string>{"down", "begin", "drag", "drag", "up", "click", "end"}));
    ASSERT_EQ(probe.drags.size(), 4u);
    EXPECT_EQ(probe.drags[0].pressPosition, (Vec2{500, 900}));
    EXPECT_EQ(probe.drags[1].position, (Vec2{500, 960}));
    // The delta runs from the previous pointer position, y 910, and not from the press at 900, so
    // the small move before the threshold is not part of it.
    EXPECT_EQ(probe.drags[1].delta, (Vec2{0, 50}));
    EXPECT_EQ(probe.drags[2].delta, (Vec2{60, 40}));
    EXPECT_EQ(probe.drags[2].screenPosition, Px({560, 1000}));
    EXPECT_EQ(probe.drags[3].position, (Vec2{560, 1000}));
    EXPECT_EQ(probe.drags[2].hit, &pad.object());
}

TEST_F(EventsTest, DraggingAListCancelsTheButtonPressInside) {
    ScrollList& list = ui::MakeScrollList(canvas, "List", ui::Place::Centre({600, 400}));
    list.content()->add<VerticalLayout>();
    Button& row =
        ui::MakeButton(*list.content(), "Row", ui::Place::Centre({600, 1000}), Color::White());
    Frame();
    Press({540, 960});
    Frame();
    EXPECT_TRUE(row.pressed());
    // A move of 140 units is 70 px, well past the threshold. The drag goes to the list, an
    // ancestor of the row, and the row loses its press, so the release gives no click.
    Move({540, 1100});
    Frame();
    EXPECT_FALSE(row.pressed());
    EXPECT_TRUE(list.dragging());
    Release({540, 1100});
    Frame();
    EXPECT_EQ(row.clickCount(), 0);
    EXPECT_EQ(Under({540, 960}).front(), &row.object());
    EXPECT_EQ(Under({540, 960}).back(), &list.object());
    // The list is 400 high around y 960, so its viewport ends at 1160 and this point is above it.
    EXPECT_TRUE(Under({540, 1300}).empty()) << "the row is clipped outside the viewport";
}

// Ten rows of 100 make 1000 units of content in a 400 high viewport, which leaves 600 units to
// scroll. The Frame() in the constructor lets the layout give the content its height before a test
// reads it.
class ScrollTest : public UiTest {
protected:
    ScrollTest()
        : canvas(ui::MakeCanvas(engine, "Canvas")),
          list(ui::MakeScrollList(canvas, "List", ui::Place::Centre({600, 400}))) {
        list.content()->add<VerticalLayout>();
        for (int i = 0; i < 10; ++i)
            ui::MakePanel(*list.content(), "Row", ui::Place::Centre({600, 100}), Color::White());
        Frame();
    }
    // Moves in equal steps with a frame after each one. The release repeats the last point, so it
    // adds no distance of its own.
    void DragBy(float dy, int steps = 4) {
        Press({540, 960});
        Frame();
        for (int i = 1; i <= steps; ++i) {
            Move({540, 960 + dy * i / steps});
            Frame();
        }
        Release({540, 960 + dy});
        Frame();
    }
    // Must stay declared before list: members are initialised in this order, and list is built
    // from canvas.
    Canvas& canvas;
    ScrollList& list;
};

TEST_F(ScrollTest, DragScrollsAndClampsToTheContent) {
    // Without coasting, the position after the release depends on the drag distance alone.
    list.inertia = false;
    EXPECT_FLOAT_EQ(list.content()->get<RectTransform>()->size().y, 1000);
    EXPECT_FLOAT_EQ(list.verticalPosition(), 1);
    DragBy(300);  // finger up: content up, towards its end
    // Position 1 is the top and 0 the bottom: 300 of 600 units gives 1 - 0.5 = 0.5. The distance
    // moved before the drag began is counted too.
    EXPECT_NEAR(list.verticalPosition(), 0.5f, 1e-4f);
    DragBy(2000);
    EXPECT_NEAR(list.verticalPosition(), 0, 1e-4f);
    Vec2 v[4], c[4];
    list.object().get<RectTransform>()->GetWorldCorners(v);
    list.content()->get<RectTransform>()->GetWorldCorners(c);
    // Corner 0 is the bottom-left and corner 1 the top-left.
    EXPECT_NEAR(c[0].y, v[0].y, 0.01f) << "content bottom on the viewport bottom";
    DragBy(-5000);
    EXPECT_NEAR(list.verticalPosition(), 1, 1e-4f);
    list.SetVerticalPosition(0.25f);
    EXPECT_NEAR(list.verticalPosition(), 0.25f, 1e-4f);
}

TEST_F(ScrollTest, InertiaCoastsAfterReleaseAndStopsAtTheEnd) {
    DragBy(200, 2);
    float after = list.verticalPosition();
    EXPECT_GT(list.velocity().y, 0);
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_LT(list.verticalPosition(), after) << "kept moving";
    // Ten seconds of frames. The check below compares exactly, so the velocity must end at zero
    // and not merely become small.
    for (int i = 0; i < 600; ++i) Frame();
    EXPECT_GE(list.verticalPosition(), 0);
    EXPECT_EQ(list.velocity(), Vec2{}) << "came to rest";
}

TEST_F(ScrollTest, ShortContentStaysAtTheTop) {
    // Two rows stay visible, 200 units in a 400 high viewport, so there is nothing to scroll and
    // the drag must leave the top edges together.
    for (size_t i = 2; i < list.content()->childCount(); ++i)
        list.content()->child(i).SetActive(false);
    Frame();
    DragBy(300);
    Vec2 v[4], c[4];
    list.object().get<RectTransform>()->GetWorldCorners(v);
    list.content()->get<RectTransform>()->GetWorldCorners(c);
    EXPECT_NEAR(c[1].y, v[1].y, 0.01f);
}

}  // namespace
