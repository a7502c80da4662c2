/*
 * Checks what the UI produces for drawing: the geometry of partly filled images, the order, colour
 * and clipping of draw calls, and the rendering and placing of text. Most tests build a small
 * canvas, run Frame so that the engine takes in the changes, and then call Draw, which returns the
 * recorded calls with their vertices. Canvas coordinates have y pointing up while recorded
 * positions are screen pixels with y pointing down, so expected values are halved and flipped
 * here. The text tests also read counters on the label to tell cached work from repeated work.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>

#include "UiTestKit.h"
#include "platform/ui/OpacityGroup.h"

using namespace eng;
using namespace uitest;

namespace {

// Area and amount agree only at multiples of an eighth, where the sweep ends on a corner or an
// edge's middle. In between they differ: 0.1 of a square covers 50 * 36.327 / 2 = 908 of 10000,
// not 1000. The wide rect also requires the angle to be measured as if the rect were a square and
// then stretched; with true angles the corners would not fall on eighths.
TEST(RadialFill, AreaFollowsTheAmountByEighths) {
    struct Case {
        Rect r;
        float amount;
    } cases[] = {
        {{0, 0, 200, 200}, 0.125f}, {{0, 0, 200, 200}, 0.25f},      {{0, 0, 200, 200}, 0.5f},
        {{0, 0, 200, 200}, 0.875f}, {{-50, -20, 300, 100}, 0.375f}, {{-50, -20, 300, 100}, 0.75f},
    };
    for (const Case& c : cases)
        for (int origin = 0; origin < 4; ++origin)
            for (bool cw : {true, false}) {
                // The polygon is a fan: point 0 is the centre, and each neighbouring pair of later
                // points forms a triangle with it.
                auto pts = RadialFillPolygon(c.r, c.amount, origin, cw);
                float area = 0;
                for (size_t i = 1; i + 1 < pts.size(); ++i) {
                    Vec2 a = pts[i] - pts[0], b = pts[i + 1] - pts[0];
                    // Half the cross product is the triangle's area. Its sign depends on the
                    // winding, which flips with cw, hence fabs.
                    area += std::fabs(a.x * b.y - a.y * b.x) / 2;
                }
                EXPECT_NEAR(area / (c.r.w * c.r.h), c.amount, 1e-4f)
                    << "amount " << c.amount << " origin " << origin << " cw " << cw;
            }
}

TEST(RadialFill, SweepsFromTheOriginInTheChosenDirection) {
    Rect r{0, 0, 100, 100};
    struct Case {
        int origin;
        bool clockwise;
        float amount;
        Vec2 first, last;
    } cases[] = {
        // 36 degrees from the bottom centre reach the bottom edge 50 * tan(36) from the centre.
        {fill_origin::kRadialBottom, true, 0.1f, {50, 0}, {50 - 36.327f, 0}},
        {fill_origin::kRadialBottom, false, 0.1f, {50, 0}, {50 + 36.327f, 0}},
        {fill_origin::kRadialTop, true, 0.25f, {50, 100}, {100, 50}},
        {fill_origin::kRadialLeft, false, 0.5f, {0, 50}, {100, 50}},
        {fill_origin::kRadialRight, true, 1.0f, {100, 50}, {100, 50}},
    };
    for (const Case& c : cases) {
        auto pts = RadialFillPolygon(r, c.amount, c.origin, c.clockwise);
        ASSERT_GE(pts.size(), 3u);
        // Centre first, then the middle of the origin's edge, and last the point where the sweep
        // stops. For a full turn the last point is the first edge point again, as in the
        // kRadialRight case.
        EXPECT_EQ(pts[0], (Vec2{50, 50}));
        EXPECT_NEAR(pts[1].x, c.first.x, 1e-3f);
        EXPECT_NEAR(pts[1].y, c.first.y, 1e-3f);
        EXPECT_NEAR(pts.back().x, c.last.x, 1e-3f) << c.origin << " " << c.amount;
        EXPECT_NEAR(pts.back().y, c.last.y, 1e-3f) << c.origin << " " << c.amount;
    }
    // Nothing to fill gives no points at all, rather than a flat polygon.
    EXPECT_TRUE(RadialFillPolygon(r, 0, 0, true).empty());
}

// The mesh is cut off, not squeezed: positions and texture coordinates shrink by the same share.
// The rect spans x from -200 to 200, so 0.3 from the left ends at -200 + 120 = -80 with u at 0.3,
// and 0.25 from the right starts at 100 with u at 0.75.
TEST_F(UiTest, FilledImagesCoverTheirShare) {
    Canvas& canvas = ui::MakeCanvas(engine, "Canvas");
    Image& img = ui::MakePanel(canvas, "Bar", ui::Place::Centre({400, 100}), Color::White());
    img.type = ImageType::Filled;
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        float minX, maxX, minU, maxU;
    } cases[] = {
        {FillMethod::Horizontal, fill_origin::kLeft, 0.3f, -200, -80, 0, 0.3f},
        {FillMethod::Horizontal, fill_origin::kRight, 0.25f, 100, 200, 0.75f, 1},
        {FillMethod::Vertical, fill_origin::kBottom, 0.5f, -200, 200, 0, 1},
        {FillMethod::Radial360, fill_origin::kRadialBottom, 0.5f, -200, 0, 0, 0.5f},
    };
    for (const Case& c : cases) {
        // The same image is reused, so BuildMesh has to follow the present field values on each
        // call.
        img.fillMethod = c.method;
        img.fillOrigin = c.origin;
        img.fillAmount = c.amount;
        UiMesh m = img.BuildMesh();
        EXPECT_NEAR(m.Area(), 400 * 100 * c.amount, 0.5f);
        float minX = 1e9f, maxX = -1e9f, minU = 1e9f, maxU = -1e9f;
        for (auto& v : m.vertices) {
            minX = std::min(minX, v.pos.x);
            maxX = std::max(maxX, v.pos.x);
            minU = std::min(minU, v.uv.x);
            maxU = std::max(maxU, v.uv.x);
        }
        EXPECT_NEAR(minX, c.minX, 1e-3f);
        EXPECT_NEAR(maxX, c.maxX, 1e-3f);
        EXPECT_NEAR(minU, c.minU, 1e-4f);
        EXPECT_NEAR(maxU, c.maxU, 1e-4f);
    }
    img.fillAmount = 0;
    EXPECT_TRUE(img.BuildMesh().indices.empty());

    // A 2:1 picture keeps its shape inside a square rect, centred.
    img.object().get<RectTransform>()->SetSizeDelta({400, 400});
    img.picture = MakePicture(200, 100);
    img.preserveAspect = true;
    // 200 x 100 grows to the full width of 400 and is 200 high; the spare 200 units are split
    // evenly above and below, which puts the bottom edge at -100.
    EXPECT_EQ(img.DrawRect(), (Rect{-200, -100, 400, 200}));
    img.picture = MakePicture(100, 400);
    EXPECT_EQ(img.DrawRect(), (Rect{-50, -200, 100, 400}));
}

TEST_F(UiTest, DrawsInHierarchyAndCanvasOrderInScreenPixels) {
    // The canvas with the higher order is made first, so drawing in order of creation would fail.
    // Within a canvas the parent comes before its child, and the inactive panel adds no call.
    Canvas& top = ui::MakeCanvas(engine, "Top", 10);
    Canvas& base = ui::MakeCanvas(engine, "Base", 0);
    ui::MakePanel(top, "TopPanel", ui::Place::At({0, 0}, {100, 100}), Color::RGB(0x0000ff));
    Image& parent =
        ui::MakePanel(base, "Parent", ui::Place::At({0, 0}, {100, 100}), Color::RGB(0xff0000));
    ui::MakePanel(parent, "Child", ui::Place::Fill(), Color::RGB(0x00ff00));
    ui::MakePanel(base, "Hidden", ui::Place::Fill(), Color::White()).object().SetActive(false);
    Frame();
    auto& g = Draw();
    ASSERT_EQ(g.calls.size(), 3u);
    EXPECT_EQ(g.calls[0].v[0].color, Color::RGB(0xff0000));
    EXPECT_EQ(g.calls[1].v[0].color, Color::RGB(0x00ff00));
    EXPECT_EQ(g.calls[2].v[0].color, Color::RGB(0x0000ff));
    // Bottom-left and top-left corners of a 100-unit square at the canvas origin.
    EXPECT_EQ(g.calls[0].v[0].pos, (Vec2{0, 960}));
    // Two canvas units make one pixel on this 540 x 960 screen, so 100 units are 50 pixels and the
    // top edge is at 960 - 50. Vertex 0 is the bottom-left corner and vertex 1 the top-left one;
    // later tests rely on that order.
    EXPECT_EQ(g.calls[0].v[1].pos, (Vec2{0, 910}));

    engine.Destroy(top.object());
    Frame();
    EXPECT_EQ(Draw().calls.size(), 2u) << "a destroyed canvas leaves DrawLayers";
}

TEST_F(UiTest, OpacityGroupsMultiplyAlphaAndGradientsTint) {
    Canvas& canvas = ui::MakeCanvas(engine, "Canvas");
    Image& entry =
        ui::MakePanel(canvas, "Entry", ui::Place::Centre({200, 200}), Color(1, 1, 1, 0.5f));
    Image& icon = ui::MakePanel(entry, "Icon", ui::Place::Fill(), Color::White());
    auto& grad = icon.object().add<Gradient>();
    grad.color1 = Color::Black();
    grad.color2 = Color::White();
    grad.angle = 90;
    entry.object().add<OpacityGroup>().alpha = 0.3f;
    Frame();
    auto& g = Draw();
    ASSERT_EQ(g.calls.size(), 2u);
    // The panel's own alpha times the group's: 0.5 * 0.3 = 0.15. The child gets 1 * 0.3, so the
    // group's alpha is passed down but the parent's colour is not.
    EXPECT_FLOAT_EQ(g.calls[0].v[0].color.a, 0.15f);
    EXPECT_FLOAT_EQ(g.calls[1].v[0].color.a, 0.3f);
    EXPECT_NEAR(g.calls[1].v[0].color.r, 0, 1e-5f) << "bottom-left: colour 1";
    EXPECT_NEAR(g.calls[1].v[1].color.r, 1, 1e-5f) << "top-left: colour 2";
    // No Frame runs before this Draw, so the group's alpha has to be read while drawing. At zero,
    // panel and icon are left out instead of being drawn invisibly.
    entry.object().get<OpacityGroup>()->alpha = 0;
    EXPECT_TRUE(Draw().calls.empty());
}

TEST_F(UiTest, ScrollListClipsItsContent) {
    Canvas& canvas = ui::MakeCanvas(engine, "Canvas");
    ScrollList& list =
        ui::MakeScrollList(canvas, "List", ui::Place::Centre({600, 400}), true, Color::Black());
    ui::MakePanel(*list.content(), "Row", ui::Place::At({0.5f, 1}, {600, 1000}), Color::White());
    ui::MakePanel(canvas, "After", ui::Place::Centre({10, 10}), Color::White());
    Frame();
    auto& g = Draw();
    // In order: the list's own background, the row inside it and the panel after it. The row is
    // 1000 high in a view of 400, and the clip must be gone again by the time the last panel is
    // drawn.
    ASSERT_EQ(g.calls.size(), 3u);
    // The viewport 600 x 400 at the centre is 300 x 200 pixels from (120, 380), y down.
    ASSERT_TRUE(g.calls[1].clip.has_value());
    EXPECT_EQ(*g.calls[1].clip, (Rect{120, 380, 300, 200}));
    EXPECT_FALSE(g.calls[2].clip.has_value());
    EXPECT_FALSE(g.clip.has_value());
}

TEST_F(UiTest, TextRendersOnlyWhenItChanges) {
    Canvas& canvas = ui::MakeCanvas(engine, "Canvas");
    TextLabel& label = ui::MakeText(canvas, "Label", "LOADING", 48, Color::White(),
                                    Align::MiddleCenter, ui::Place::Centre({600, 200}));
    // Frames alone must not render text; the picture is made at the first Draw and then kept.
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(label.renderCount(), 0) << "nothing rendered until drawn";
    for (int i = 0; i < 5; ++i) {
        Frame();
        Draw();
    }
    ASSERT_EQ(label.renderCount(), 1);
    ASSERT_EQ(gfx.calls.size(), 1u);
    EXPECT_NE(gfx.calls[0].pic, nullptr);

    // The number is the total since the label was made, not the renders of one step. Changes to
    // the text's look or to the width, which can move line breaks, cost a render; colour, height
    // and position do not.
    struct Step {
        const char* what;
        void (*change)(TextLabel&);
        int renders;
    } steps[] = {
        {"colour", [](TextLabel& l) { l.color = Color::RGB(0xff0000, 0.5f); }, 1},
        {"text", [](TextLabel& l) { l.text = "DOWNLOADING Group Songs"; }, 2},
        {"same text again", [](TextLabel& l) { l.text = "DOWNLOADING Group Songs"; }, 2},
        {"size", [](TextLabel& l) { l.fontSize = 40; }, 3},
        {"bold", [](TextLabel& l) { l.bold = true; }, 4},
        {"rect width", [](TextLabel& l) { l.object().get<RectTransform>()->SetWidth(500); }, 5},
        {"rect height", [](TextLabel& l) { l.object().get<RectTransform>()->SetHeight(300); }, 5},
        {"position",
         [](TextLabel& l) {
             l.object().get<RectTransform>()->SetAnchoredPosition({40, 0});
         },
         5},
    };
    for (const Step& s : steps) {
        s.change(label);
        // Three rounds for each change show that a change is rendered once and not again on every
        // later frame.
        for (int i = 0; i < 3; ++i) {
            Frame();
            Draw();
        }
        EXPECT_EQ(label.renderCount(), s.renders) << s.what;
    }
    EXPECT_EQ(label.text, "DOWNLOADING Group Songs");
    EXPECT_EQ(gfx.calls[0].v[0].color, Color::RGB(0xff0000, 0.5f)) << "colour is a tint";
}

// A label keeps its quad between frames: it is laid again exactly when the label's place, rect,
// text or the screen changed, and is then where the label is.
TEST_F(UiTest, TextQuadIsLaidAgainOnlyWhenTheLabelMovesOrChanges) {
    Canvas& canvas = ui::MakeCanvas(engine, "Canvas");
    RectTransform& parent = ui::MakeRect(canvas, "Parent", ui::Place::Centre({800, 400}));
    TextLabel& label = ui::MakeText(parent, "Label", "SCORE", 48, Color::White(),
                                    Align::MiddleCenter, ui::Place::Centre({600, 200}));
    RectTransform& rt = *label.object().get<RectTransform>();
    // Steps build on each other: the parent stays turned and scaled for the later ones, so a
    // resize or a new text is also checked under that transform. A colour change alone keeps the
    // quad, because the colour is written to the vertices without laying them again.
    struct Step {
        const char* what;
        std::function<void()> change;
        bool laidAgain;
    } steps[] = {
        {"first draw", [] {}, true},
        {"nothing changed", [] {}, false},
        {"colour", [&] { label.color = Color::RGB(0x00ff00, 0.5f); }, false},
        {"moved",
         [&] {
             rt.SetAnchoredPosition({50, -30});
         },
         true},
        {"parent moved",
         [&] {
             parent.SetAnchoredPosition({-100, 200});
         },
         true},
        {"parent turned", [&] { parent.object().localRotation = 30; }, true},
        {"parent scaled",
         [&] {
             parent.object().localScale = {1.5f, 0.5f};
         },
         true},
        {"resized", [&] { rt.SetWidth(400); }, true},
        {"new text", [&] { label.text = "HIGH SCORE"; }, true},
        {"screen resized",
         [&] {
             engine.input().SetScreenSize({1080, 1920});
         },
         true},
        {"nothing changed again", [] {}, false},
    };
    int layouts = 0;
    for (const Step& s : steps) {
        s.change();
        Frame();
        auto& g = Draw();
        ASSERT_EQ(g.calls.size(), 1u) << s.what;
        layouts += s.laidAgain ? 1 : 0;
        EXPECT_EQ(label.quadLayouts(), layouts) << s.what;
        const std::vector<Vertex>& v = g.calls[0].v;
        ASSERT_EQ(v.size(), 4u);
        EXPECT_EQ(v[2].color, label.color) << s.what;
        // The quad's centre is the label's centre, found through the object tree.
        const float screenH = engine.input().screenSize().y, scale = canvas.scale();
        // Vertices 0 and 2 are opposite corners, so their average is the centre even when the quad
        // is turned.
        Vec2 centre = ui::ScreenCentreOf(label.object()), drawn = (v[0].pos + v[2].pos) / 2;
        EXPECT_NEAR(drawn.x, centre.x, 0.01f) << s.what;
        EXPECT_NEAR(drawn.y, screenH - centre.y, 0.01f) << s.what;
        // Its edges: the rendered size, scaled and turned with the label (y down on screen).
        Vec2 size = label.renderedSize(), ls = label.object().lossyScale();
        float deg = label.object().rotation();
        // Same order as the quad itself: size times the object's scale, then the turn, then canvas
        // units to pixels. Turning before the uneven scale of 1.5 by 0.5 would skew the edges.
        Vec2 bottom = Rotate({size.x * ls.x, 0}, deg) * scale;
        Vec2 left = Rotate({0, size.y * ls.y}, deg) * scale;
        // Only the edges at vertex 0 are compared. The wanted y is negated because these edges
        // were worked out with y up.
        for (auto [edge, want] :
             {std::pair{v[3].pos - v[0].pos, bottom}, {v[1].pos - v[0].pos, left}}) {
            EXPECT_NEAR(edge.x, want.x, 0.01f) << s.what;
            EXPECT_NEAR(edge.y, -want.y, 0.01f) << s.what;
        }
    }
}

TEST_F(UiTest, TextWrapsAndShrinksInsideItsRect) {
    Canvas& canvas = ui::MakeCanvas(engine, "Canvas");
    const std::string longText =
        "This games will be available in next update. Please check back later!";
    TextLabel& wrapped = ui::MakeText(canvas, "Wrapped", longText, 48, Color::White(),
                                      Align::UpperLeft, ui::Place::Centre({400, 600}));
    TextLabel& shrunk = ui::MakeText(canvas, "Shrunk", longText, 48, Color::White(),
                                     Align::MiddleCenter, ui::Place::Centre({400, 120}));
    shrunk.shrinkToFit = true;
    TextLabel& oneLine = ui::MakeText(canvas, "OneLine", "OK", 48, Color::White());
    // Renders without a Draw. A null picture here means that no font was found, so the size checks
    // after it would say nothing.
    ASSERT_NE(wrapped.EnsureRendered(), nullptr) << "a font must be found through fontconfig";
    EXPECT_LE(wrapped.renderedSize().x, 400);
    // More than three lines' worth of height proves that the text was really broken into lines and
    // not just narrowed.
    EXPECT_GT(wrapped.renderedSize().y, 3 * 48);
    shrunk.EnsureRendered();
    // The font must have become smaller, but not below the label's minimum, and the whole text
    // must then fit the rect's height of 120.
    EXPECT_LT(shrunk.renderedFontSize(), 48);
    EXPECT_GE(shrunk.renderedFontSize(), shrunk.minFontSize);
    EXPECT_LE(shrunk.renderedSize().y, 120);
    oneLine.EnsureRendered();
    EXPECT_LT(oneLine.renderedSize().y, 2 * 48);
    EXPECT_FLOAT_EQ(oneLine.renderedFontSize(), 48);

    // Upper-left: the text block starts at the rect's top-left corner.
    Frame();
    auto& g = Draw();
    ASSERT_EQ(g.calls.size(), 3u);
    // The rect is centred on a canvas of 1080 x 1920, so its corner is half its size away from
    // (540, 960): (340, 1260), or pixel (170, 330) counted from the top.
    Vec2 topLeft = canvas.ToDrawScreen({540 - 200, 960 + 300});
    EXPECT_NEAR(g.calls[0].v[1].pos.x, topLeft.x, 0.01f);
    EXPECT_NEAR(g.calls[0].v[1].pos.y, topLeft.y, 0.01f);
}

TEST_F(UiTest, TextNeverRendersPastTheLargestTexture) {
    Canvas& canvas = ui::MakeCanvas(engine, "Canvas");
    std::string words;
    // 20,000 words of seven characters, 140,000 in all, enough that the wrapped lines would go far
    // past a texture's height.
    for (int i = 0; i < 20000; ++i) words += "fandom ";
    struct Case {
        const char* what;
        std::string text;
        bool wrap;
    };
    // Each case pushes a different side to the limit: width on an unwrapped line, height with many
    // lines, and a word that offers no space to break at.
    const Case cases[] = {
        {"a 5 MB name on one line", std::string(5 << 20, 'W'), false},
        {"many wrapped lines", words, true},
        {"one long word wrapped", std::string(200'000, 'W'), true},
    };
    for (const Case& c : cases) {
        TextLabel& label = ui::MakeText(canvas, "Big", c.text, 48, Color::White(), Align::UpperLeft,
                                        ui::Place::Centre({900, 200}));
        label.wrap = c.wrap;
        const Picture* pic = label.EnsureRendered();
        ASSERT_NE(pic, nullptr) << c.what;
        EXPECT_LE(pic->width(), kLargestTextureSide) << c.what;
        EXPECT_LE(pic->height(), kLargestTextureSide) << c.what;
        // The limit must not be met by handing back an empty or tiny picture.
        EXPECT_GT(pic->width(), 100) << c.what;
        engine.Destroy(label.object());
    }
    // Calls the renderer without a label, so the limit has to hold there too and not just in the
    // label's layout.
    PictureRef line = RenderTextPicture(std::string(1 << 20, 'W'), 48, false, Color::White());
    ASSERT_NE(line, nullptr);
    EXPECT_LE(line->width(), kLargestTextureSide);
}

}  // namespace
