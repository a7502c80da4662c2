// Batched drawing on the SDL backend (offscreen driver in the test environment) must show the
// picture that drawing every piece on its own shows: same order, same clipping, same tints.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/gfx/SpriteFactory.h"
#include "platform/physics/Camera.h"
#include "platform/physics/SpriteRenderer.h"
#include "platform/sdl/SdlApp.h"
#include "platform/ui/ClipRect.h"
#include "platform/ui/UiBuild.h"
#include "support/Screenshot.h"

using namespace eng;

namespace {

constexpr int kW = 270, kH = 480;

class Batching : public ::testing::Test {
protected:
    void SetUp() override {
        if (!app.Open(ShotWindow(kW, kH))) GTEST_SKIP() << "no display for SDL";
        Object& cam = engine.CreateObject("Camera");
        cam.localPosition = {0, 0, -10};
        auto& camera = cam.add<Camera>();
        camera.orthographicSize = 2.4f;  // 100 pixels a unit
        camera.isMain = true;
        camera.backgroundColor = Color::RGB(0x1a0b2a);
    }
    SpriteRenderer& Sprite(PictureRef pic, Vec2 at, float degrees, Color tint, int order = 0) {
        Object& o = engine.CreateObject("S" + std::to_string(++sprites_));
        o.localPosition = {at.x, at.y, 0};
        o.localRotation = degrees;
        auto& r = o.add<SpriteRenderer>(std::move(pic));
        r.color = tint;
        r.sortingOrder = order;
        return r;
    }
    // The SDL draw calls of one frame.
    uint64_t CallsOfOneFrame() {
        const uint64_t before = app.graphics().drawCalls();
        app.Frame(1.0f / 60);
        return app.graphics().drawCalls() - before;
    }
    Engine engine;
    SdlApp app{engine};
    int sprites_ = 0;
};

TEST_F(Batching, SpritesSharingAPictureAreOneCall) {
    PictureRef dot = SpriteFactory::Circle(32);
    for (int i = 0; i < 100; ++i)
        Sprite(dot, {-1.2f + 0.024f * float(i), float(i % 9) * 0.4f - 1.8f}, float(i) * 7,
               {1, 0.5f, 0.2f, 0.8f});
    app.Frame(1.0f / 60);              // textures made
    EXPECT_EQ(CallsOfOneFrame(), 2u);  // the camera's background, then every sprite
    app.graphics().SetBatching(false);
    EXPECT_EQ(CallsOfOneFrame(), 101u);
}

// Pictures taking turns, mirrored and turned sprites, the sorting order, quads drawn straight
// to the backend (mirrored, part of a picture, plain ones between), UI images, text and a
// clipped list on top: the batched frame must match the unbatched one pixel for pixel (give or
// take rounding at edges).
TEST_F(Batching, KeepsThePictureAndTheOrder) {
    engine.random().Seed(11);
    PictureRef a = SpriteFactory::Circle(64), b = SpriteFactory::Arrow(64, Direction::Right);
    PanelStyle ps;
    ps.radius = 12;
    PictureRef panel = SpriteFactory::Panel(96, 64, ps);
    for (int i = 0; i < 80; ++i) {
        Random& r = engine.random();
        auto& s = Sprite(
            i % 5 < 3 ? a : b, {r.Range(-1.2f, 1.2f), r.Range(-2.2f, 2.2f)}, r.Range(0.0f, 360.0f),
            {r.Range(0.2f, 1.0f), r.Range(0.2f, 1.0f), r.Range(0.2f, 1.0f), r.Range(0.5f, 1.0f)},
            i % 11 == 0 ? 1 : 0);
        s.flipX = i % 7 == 0;
        s.size = {r.Range(0.3f, 1.2f), r.Range(0.3f, 1.2f)};
    }
    // The same spot: the first picture, the second, the first again; the last must show.
    Sprite(a, {0.5f, 1.5f}, 0, Color::RGB(0xff0000), 5).size = {0.6f, 0.6f};
    Sprite(b, {0.5f, 1.5f}, 0, Color::RGB(0x00ff00), 5).size = {0.6f, 0.6f};
    Sprite(a, {0.5f, 1.5f}, 0, Color::RGB(0x0000ff), 5).size = {0.6f, 0.6f};

    // Quads straight to the backend: mirrored, part of a picture, plain ones turned and not,
    // opaque and not, between quads of one picture.
    engine.service<DrawLayers>().Add(layer::kWorld + 1, [&](Graphics& g) {
        for (int i = 0; i < 12; ++i) {
            const Vec2 at{30 + float(i % 4) * 70, 300 + float(i / 4) * 40};
            const Vec2 size{i % 2 ? -60.0f : 60.0f, i % 3 ? 50.0f : -50.0f};
            g.DrawQuad(b.get(), i % 4 == 3 ? Rect{8, 0, 40, 64} : Rect{}, at, size, float(i) * 20,
                       {1, 1 - float(i) / 12, 0.5f, 0.8f});
            if (i % 4 == 1) g.DrawQuad(nullptr, {}, at, {30, 80}, 0, Color::RGB(0x20c0c0));
            if (i % 4 == 2) g.DrawQuad(nullptr, {}, at, {80, 20}, 30, {1, 1, 1, 0.5f});
        }
    });
    Canvas& canvas = ui::MakeCanvas(engine, "Canvas");
    ui::MakePanel(canvas, "Veil", ui::Place::At({0.5f, 0}, {1080, 500}), {0, 0, 0, 0.4f});
    for (int i = 0; i < 6; ++i) {
        const Vec2 at{float(i % 3) * 330 - 330, float(i / 3) * 200 - 560};
        ui::MakePanel(canvas, "Card" + std::to_string(i), ui::Place::Centre({300, 180}, at),
                      Color::RGB(0x7040c0), panel);
        ui::MakeText(canvas, "Text" + std::to_string(i), "Card " + std::to_string(i), 60,
                     Color::White(), Align::MiddleCenter, ui::Place::Centre({300, 180}, at));
    }
    RectTransform& clip = ui::MakeRect(canvas, "Clip", ui::Place::Centre({600, 300}, {0, 300}));
    clip.object().add<ClipRect>();
    for (int i = 0; i < 5; ++i)
        ui::MakePanel(clip, "Row" + std::to_string(i),
                      ui::Place::Centre({700, 120}, {float(i) * 40 - 80, float(i) * 110 - 220}),
                      {0.9f, 0.8f, 0.2f, 0.7f}, panel);

    Shots shots(app);
    app.Frame(1.0f / 60);  // text laid out, textures made
    ASSERT_TRUE(shots.Take("batched"));
    app.graphics().SetBatching(false);
    ASSERT_TRUE(shots.Take("unbatched"));
    ShotPicture on = LoadShot(shots.PathOf("batched")), off = LoadShot(shots.PathOf("unbatched"));
    ASSERT_TRUE(on.ok() && off.ok());
    ASSERT_EQ(on.w, off.w);
    ASSERT_EQ(on.h, off.h);

    int differing = 0, worst = 0;
    for (size_t i = 0; i < on.rgba.size(); i += 4) {
        int d = 0;
        for (size_t k = 0; k < 3; ++k) d = std::max(d, std::abs(on.rgba[i + k] - off.rgba[i + k]));
        worst = std::max(worst, d);
        differing += d > 24;
    }
    // A wrong order or a lost clip or tint changes thousands of pixels; edge rounding, a few.
    EXPECT_LE(differing, on.w * on.h / 500) << "worst difference " << worst;

    const Color top = on.At(kW / 2 + 50, kH / 2 - 150);
    EXPECT_GT(top.b, 0.9f);
    EXPECT_LT(top.r + top.g, 0.1f);
}

}  // namespace
