/*
 * Runs the UI tweens frame by frame and checks that they pass through middle values, land on their
 * targets, and stop without completing when their widget is destroyed.
 */
#include <gtest/gtest.h>

#include "UiTestKit.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/UiTweens.h"

using namespace eng;
using namespace uitest;

namespace {

TEST_F(UiTest, UiTweensReachTheirEndValues) {
    Canvas& canvas = ui::MakeCanvas(engine, "Canvas");
    Image& bar = ui::MakePanel(canvas, "Bar", ui::Place::Centre({200, 50}), Color::White());
    bar.type = ImageType::Filled;
    bar.fillAmount = 0;
    TextLabel& label = ui::MakeText(bar, "Label", "x", 40, Color::White());
    auto& group = bar.object().add<OpacityGroup>();
    auto& rt = *bar.object().get<RectTransform>();
    Frame();

    ui::AnchorPosTo(rt, {100, -300}, 0.5f).SetEase(Ease::Linear);
    ui::SizeDeltaTo(rt, {400, 100}, 0.5f);
    ui::FillTo(bar, 1, 0.5f);
    ui::FadeTo(label, 0, 0.5f);
    ui::FadeTo(group, 0.3f, 0.5f);
    // 15 frames are 0.25 s, half of the linear tween, so x should be near 50. The wide bounds
    // leave room for a frame more or less.
    for (int i = 0; i < 15; ++i) Frame();
    EXPECT_GT(rt.anchoredPosition().x, 20);
    EXPECT_LT(rt.anchoredPosition().x, 80);
    EXPECT_NEAR(rt.WorldPosition().x, 540 + rt.anchoredPosition().x, 1e-3f)
        << "the layout follows the tweened value at once";
    // 45 frames in all make 0.75 s, past the 0.5 s duration. The end values must then be exact,
    // not just close.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(rt.anchoredPosition(), (Vec2{100, -300}));
    EXPECT_EQ(rt.size(), (Vec2{400, 100}));
    EXPECT_FLOAT_EQ(bar.fillAmount, 1);
    EXPECT_FLOAT_EQ(label.color.a, 0);
    EXPECT_FLOAT_EQ(group.alpha, 0.3f);
}

TEST_F(UiTest, DestroyingTheWidgetEndsItsTween) {
    Canvas& canvas = ui::MakeCanvas(engine, "Canvas");
    Image& img = ui::MakePanel(canvas, "Img", ui::Place::Centre({10, 10}), Color::White());
    bool completed = false;
    Tween t = ui::FadeTo(img, 0, 1).OnComplete([&] { completed = true; });
    Frame();
    engine.Destroy(img.object());
    // 90 frames are 1.5 s, longer than the 1 s fade, so a tween that outlived its image would have
    // completed by now.
    for (int i = 0; i < 90; ++i) Frame();
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(completed);
}

}  // namespace
