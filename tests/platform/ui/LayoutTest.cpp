/*
 * Checks where rects end up: canvas scaling, anchors and pivots, parent changes, reparenting,
 * conversion to screen pixels, and the vertical and grid layouts. Expected numbers are worked out
 * by hand on a canvas 1920 units high, 1080 wide on the fixture's screen. Many checks ask for a
 * size or position with no frame in between, since geometry has to be right at once. Checks after
 * Frame() make sure the layout pass agrees, and the two layout components are read only after one.
 */
#include <gtest/gtest.h>

#include <functional>

#include "UiTestKit.h"
#include "platform/ui/Layout.h"

using namespace eng;
using namespace uitest;

namespace {

// Compares each axis with a tolerance of 0.01 units, enough to absorb float rounding in scaled and
// rotated results. The label tells which table row or step failed.
void ExpectNear(Vec2 a, Vec2 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 0.01f) << what;
    EXPECT_NEAR(a.y, b.y, 0.01f) << what;
}

TEST(CanvasScaler, MatchesHeightOfTheReference) {
    struct Case {
        Vec2 screen;
        float scale, width;
    } cases[] = {
        {{540, 960}, 0.5f, 1080},
        {{1080, 1920}, 1.0f, 1080},
        {{1280, 720}, 0.375f, 3413.333f},
        {{720, 1600}, 1600 / 1920.f, 864},
    };
    // Scale is screen height / 1920 and width is screen width / scale: 1280 x 720 gives 0.375 and
    // 1280 / 0.375 = 3413.333. The height therefore stays 1920 on each screen. No frame runs, so
    // the canvas must take its scale from the screen size when it is made or asked.
    for (const Case& c : cases) {
        Engine engine;
        engine.input().SetScreenSize(c.screen);
        Canvas& canvas = ui::MakeCanvas(engine, "Canvas");
        EXPECT_NEAR(canvas.scale(), c.scale, 1e-4f);
        EXPECT_NEAR(canvas.size().x, c.width, 0.01f);
        EXPECT_FLOAT_EQ(canvas.size().y, 1920);
        // The canvas's top-right corner is the screen's top-right pixel.
        ExpectNear(canvas.ToInputScreen(canvas.size()), c.screen, "top-right");
        ExpectNear(canvas.ToDrawScreen({0, 0}), {0, c.screen.y}, "bottom-left, y down");
    }
}

TEST_F(UiTest, AnchorsPivotAndSizeDeltaPlaceTheRect) {
    // Place lists the anchor minimum, anchor maximum, pivot, offset and size delta. Size is the
    // anchor span plus the delta. In the last case the span is half of 1080, so the width is 540 +
    // 20 = 560. The pivot sits at the right end of the span, 810, moved by -10 to 800, and the
    // left edge is 800 - 560 = 240.
    struct Case {
        const char* name;
        ui::Place place;
        Vec2 size, pivotWorld, bottomLeft;
    } cases[] = {
        {"centre",
         {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100}},
         {200, 100},
         {540, 960},
         {440, 910}},
        {"top-left",
         {{0, 1}, {0, 1}, {0, 1}, {10, -20}, {200, 100}},
         {200, 100},
         {10, 1900},
         {10, 1800}},
        {"inset fill",
         {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-40, -40}},
         {1040, 1880},
         {540, 960},
         {20, 20}},
        {"bottom band",
         {{0, 0}, {1, 0}, {.5f, 0}, {0, 30}, {0, 200}},
         {1080, 200},
         {540, 30},
         {0, 30}},
        {"part span, top-right pivot",
         {{.25f, .5f}, {.75f, .5f}, {1, 1}, {-10, 0}, {20, 50}},
         {560, 50},
         {800, 960},
         {240, 910}},
    };
    Canvas& canvas = ui::MakeCanvas(engine, "Canvas");
    for (const Case& c : cases) {
        RectTransform& rt = ui::MakeRect(canvas, c.name, c.place);
        ExpectNear(rt.size(), c.size, c.name);
        ExpectNear(rt.WorldPosition(), c.pivotWorld, c.name);
        ExpectNear(rt.object().position().xy(), c.pivotWorld, c.name);
        Vec2 w[4];
        rt.GetWorldCorners(w);
        ExpectNear(w[0], c.bottomLeft, c.name);
        ExpectNear(w[2], c.bottomLeft + c.size, c.name);
    }
}

TEST_F(UiTest, ChildrenFollowParentSizeRotationAndScale) {
    Canvas& canvas = ui::MakeCanvas(engine, "Canvas");
    RectTransform& parent = ui::MakeRect(canvas, "Parent", ui::Place::Centre({400, 400}));
    RectTransform& child = ui::MakeRect(parent, "Child", ui::Place::At({1, 1}, {100, 100}));
    // The parent covers 340 to 740 by 760 to 1160, and the child is anchored to its top-right
    // corner.
    ExpectNear(child.WorldPosition(), {740, 1160}, "top-right corner of the parent");

    parent.SetSizeDelta({600, 400});  // the child moves with the parent's edge
    ExpectNear(child.WorldPosition(), {840, 1160}, "after resize");

    parent.object().localRotation = 90;
    // The corner is {300, 200} from the parent's centre, and a quarter turn counter-clockwise
    // makes that {-200, 300}.
    ExpectNear(child.WorldPosition(), {540 - 200, 960 + 300}, "rotated parent");
    parent.object().localRotation = 0;
    parent.object().localScale = {0.5f, 0.5f};
    ExpectNear(child.WorldPosition(), {540 + 150, 960 + 100}, "scaled parent");

    // The parent is still at half scale, so the setter has to undo that: {60, 40} from the
    // parent's centre on the canvas is {120, 80} in the parent's own units.
    child.SetWorldPosition({600, 1000});
    ExpectNear(child.WorldPosition(), {600, 1000}, "set world position");
    ExpectNear(child.object().position().xy(), {600, 1000}, "object position agrees");
}

// Sizes are kept between frames: every kind of change must reach the rects below it at once
// (asked before any frame) and through the canvas's pass (after a frame).
TEST_F(UiTest, KeptSizesFollowParentAnchorPivotScreenAndTreeChanges) {
    Canvas& canvas = ui::MakeCanvas(engine, "Canvas");
    // 800 x 600 in the middle of the 1080 x 1920 canvas, stretching with it.
    RectTransform& outer =
        ui::MakeRect(canvas, "Outer", ui::Place::Stretch({0, 0}, {1, 1}, {-280, -1320}));
    RectTransform& mid = ui::MakeRect(outer, "Mid", ui::Place::Fill(50));
    // The leaf's pivot is its bottom-left corner, which is why the object position can be compared
    // with bottomLeft below.
    RectTransform& leaf =
        ui::MakeRect(mid, "Leaf", ui::Place::Stretch({0, 0}, {1, 0.5f}, {}, {}, {0, 0}));
    // The steps build on each other, so their order matters. At first Mid is 800 - 100 by 600 -
    // 100, and the leaf takes its full width and half its height: 700 x 250. After the anchor step
    // Mid spans half of 1000 less 100, so 400. In landscape the canvas is 3413.333 wide, Outer
    // 3333.333, and Mid 1666.667 - 100 = 1566.667. Moving the leaf under Outer keeps its anchors,
    // so it then takes half of Outer's height, 400.
    struct Step {
        const char* what;
        std::function<void()> change;
        Vec2 size, bottomLeft;
    } steps[] = {
        {"as built", [] {}, {700, 250}, {190, 710}},
        {"grandparent resized",
         [&] {
             outer.SetSizeDelta({-80, -1120});
         },
         {900, 350},
         {90, 610}},
        {"parent anchors",
         [&] {
             mid.SetAnchors({0, 0}, {0.5f, 1});
         },
         {400, 350},
         {90, 610}},
        {"parent pivot",
         [&] {
             mid.SetPivot({0, 0});
         },
         {400, 350},
         {40, 560}},
        {"screen turned landscape",
         [&] {
             engine.input().SetScreenSize({1280, 720});
         },
         {1566.667f, 350},
         {40, 560}},
        {"moved under the grandparent",
         [&] { leaf.object().SetParent(&outer.object(), false); },
         {3333.333f, 400},
         {40, 560}},
        {"screen back to portrait",
         [&] {
             engine.input().SetScreenSize({540, 960});
         },
         {1000, 400},
         {40, 560}},
        {"new parent's pivot",
         [&] {
             outer.SetPivot({0, 0});
         },
         {1000, 400},
         {0, 0}},
    };
    for (const Step& s : steps) {
        s.change();
        ExpectNear(leaf.size(), s.size, s.what);
        Vec2 w[4];
        leaf.GetWorldCorners(w);
        ExpectNear(w[0], s.bottomLeft, s.what);
        Frame();
        ExpectNear(leaf.object().position().xy(), s.bottomLeft, s.what);
        ExpectNear(leaf.size(), s.size, s.what);
    }
}

TEST_F(UiTest, ReparentingKeepsThePivotOnTheCanvas) {
    Canvas& canvas = ui::MakeCanvas(engine, "Canvas");
    RectTransform& a = ui::MakeRect(canvas, "A", ui::Place::At({0, 0}, {300, 300}, {100, 100}));
    RectTransform& b = ui::MakeRect(canvas, "B", ui::Place::At({1, 1}, {300, 300}, {-50, -50}));
    RectTransform& item = ui::MakeRect(a, "Item", ui::Place::Centre({40, 40}, {10, 20}));
    Vec2 before = item.WorldPosition();
    // The two parents sit at opposite corners, so the item's stored offset has to change for its
    // pivot to stay where it was on the canvas.
    item.Reparent(&b.object());
    EXPECT_EQ(item.object().parent(), &b.object());
    ExpectNear(item.WorldPosition(), before, "kept");
    // A layout pass works positions out again from the stored anchors and offset, so a position
    // corrected only on the object would be lost here.
    Frame();
    ExpectNear(item.object().position().xy(), before, "still there after a layout pass");
}

TEST_F(UiTest, ScreenRectIsInInputPixels) {
    Canvas& canvas = ui::MakeCanvas(engine, "Canvas");
    Image& panel = ui::MakePanel(canvas, "Panel", ui::Place::Centre({200, 100}), Color::White());
    Rect r;
    ASSERT_TRUE(ui::ScreenRectOf(panel.object(), r));
    // 200 x 100 units are 100 x 50 px, centred on {270, 480}: x = 270 - 50 = 220 and y = 480 - 25
    // = 455.
    EXPECT_EQ(r, (Rect{220, 455, 100, 50}));
    panel.object().localRotation = 90;
    ASSERT_TRUE(ui::ScreenRectOf(panel.object(), r));
    // After a quarter turn the result is the upright box around the panel, with width and height
    // swapped about the same centre.
    EXPECT_NEAR(r.x, 245, 0.01f);
    EXPECT_NEAR(r.y, 430, 0.01f);
    EXPECT_NEAR(r.w, 50, 0.01f);
    EXPECT_NEAR(r.h, 100, 0.01f);
    ExpectNear(ui::ScreenCentreOf(panel.object()), {270, 480}, "centre");

    // An object without a rect gives false, and its centre is reported as {-1, -1}.
    Object& loose = engine.CreateObject("NotUi");
    EXPECT_FALSE(ui::ScreenRectOf(loose, r));
    ExpectNear(ui::ScreenCentreOf(loose), {-1, -1}, "no rect");
}

// Distance of a child's top-left corner from its group's top-left corner, down positive.
Vec2 TopLeftIn(RectTransform& group, RectTransform& child) {
    Vec2 g[4], c[4];
    group.GetWorldCorners(g);
    child.GetWorldCorners(c);
    // Corner 1 is the top-left. World y grows upwards, so the child is subtracted from the group
    // to count down as positive.
    return {c[1].x - g[1].x, g[1].y - c[1].y};
}

TEST_F(UiTest, VerticalLayoutStacksChildrenAndFitsHeight) {
    Canvas& canvas = ui::MakeCanvas(engine, "Canvas");
    RectTransform& content = ui::MakeRect(canvas, "Content", ui::Place::At({0.5f, 1}, {600, 0}));
    auto& layout = content.object().add<VerticalLayout>();
    layout.spacing = 10;
    // In order: left, right, top, bottom. Rows start 30 in from the left and 20 down, and their
    // width becomes 600 - 30 = 570 in place of the 10 they were made with.
    layout.padding = {30, 0, 20, 5};
    layout.controlChildWidth = true;
    float heights[] = {100, 50, 80};
    std::vector<RectTransform*> kids;
    for (float h : heights)
        kids.push_back(&ui::MakeRect(content, "Row", ui::Place::Centre({10, h})));
    Frame();
    EXPECT_FLOAT_EQ(content.size().y, 20 + 100 + 10 + 50 + 10 + 80 + 5);
    // Each top is the one before plus that row's height and the spacing: 20, then 20 + 100 + 10 =
    // 130, then 130 + 50 + 10 = 190.
    float tops[] = {20, 130, 190};
    for (int i = 0; i < 3; ++i) {
        ExpectNear(TopLeftIn(content, *kids[i]), {30, tops[i]}, "row top-left");
        EXPECT_FLOAT_EQ(kids[i]->size().x, 570);
        EXPECT_FLOAT_EQ(kids[i]->size().y, heights[i]);
    }
    // An inactive row takes no room.
    kids[0]->object().SetActive(false);
    Frame();
    ExpectNear(TopLeftIn(content, *kids[1]), {30, 20}, "after hiding the first row");
    // The hidden row's spacing goes too, leaving one gap between the two remaining rows.
    EXPECT_FLOAT_EQ(content.size().y, 20 + 50 + 10 + 80 + 5);
}

TEST_F(UiTest, GridLayoutFillsRowsOfFixedColumns) {
    Canvas& canvas = ui::MakeCanvas(engine, "Canvas");
    RectTransform& content = ui::MakeRect(canvas, "Grid", ui::Place::At({0, 1}, {400, 0}));
    auto& grid = content.object().add<GridLayout>();
    grid.cellSize = {100, 100};
    grid.spacing = {10, 10};
    grid.columns = 3;
    grid.padding = {5, 5, 5, 5};
    std::vector<RectTransform*> kids;
    for (int i = 0; i < 7; ++i)
        kids.push_back(&ui::MakeRect(content, "Cell", ui::Place::Centre({1, 1})));
    Frame();
    // Seven cells in three columns need three rows, the last holding a single cell, with two gaps
    // between them.
    EXPECT_FLOAT_EQ(content.size().y, 5 + 3 * 100 + 2 * 10 + 5);
    for (int i = 0; i < 7; ++i) {
        // Cells fill a row from left to right before going down. Cell 6 is row 2, column 0, so it
        // sits at {5, 225}: one step is 100 + 10.
        int r = i / 3, c = i % 3;
        ExpectNear(TopLeftIn(content, *kids[i]), {5 + c * 110.f, 5 + r * 110.f}, "cell");
        ExpectNear(kids[i]->size(), {100, 100}, "cell size");
    }
}

}  // namespace
