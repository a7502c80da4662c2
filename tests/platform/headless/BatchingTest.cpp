// Batched drawing on the SDL backend (offscreen driver in the test environment) must show the
// picture that drawing every piece on its own shows: same order, same clipping, same tints.
// A kept frame, drawn again only where it changed, must show the picture of a whole frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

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
    // Pixels whose colour differs by more than `tolerance` in some channel.
    static int Differing(const ShotPicture& a, const ShotPicture& b, int tolerance, int* worst) {
        int differing = 0;
        *worst = 0;
        for (size_t i = 0; i < a.rgba.size(); i += 4) {
            int d = 0;
            for (size_t k = 0; k < 3; ++k) d = std::max(d, std::abs(a.rgba[i + k] - b.rgba[i + k]));
            *worst = std::max(*worst, d);
            differing += d > tolerance;
        }
        return differing;
    }
    // `n` small turned see-through sprites, two pictures in runs of `run`.
    std::vector<Object*> Field(int n, int run) {
        PictureRef a = SpriteFactory::Circle(32), b = SpriteFactory::Arrow(32, Direction::Up);
        std::vector<Object*> all;
        for (int i = 0; i < n; ++i) {
            Random& r = engine.random();
            auto& s = Sprite(i / run % 2 ? a : b, {r.Range(-1.3f, 1.3f), r.Range(-2.3f, 2.3f)},
                             r.Range(0.0f, 360.0f),
                             {r.Range(0.2f, 1.0f), r.Range(0.2f, 1.0f), r.Range(0.2f, 1.0f), 0.6f});
            s.size = {0.3f, 0.3f};
            all.push_back(&s.object());
        }
        return all;
    }
    // A line of text at `y` and, below the middle, a list of panels clipped to its frame.
    void TitleAndClippedList(const std::string& title, float y) {
        Canvas& canvas = ui::MakeCanvas(engine, "Canvas");
        ui::MakeText(canvas, "Title", title, 60, Color::White(), Align::MiddleCenter,
                     ui::Place::Centre({900, 120}, {0, y}));
        RectTransform& clip =
            ui::MakeRect(canvas, "Clip", ui::Place::Centre({600, 300}, {0, -300}));
        clip.object().add<ClipRect>();
        for (int i = 0; i < 4; ++i)
            ui::MakePanel(clip, "Row" + std::to_string(i),
                          ui::Place::Centre({700, 120}, {float(i) * 40 - 60, float(i) * 110 - 160}),
                          {0.3f, 0.8f, 0.9f, 0.7f});
    }
    // Two shots of the same picture, pixel for pixel.
    static void ExpectSameShots(const Shots& shots, const std::string& a, const std::string& b) {
        ShotPicture pa = LoadShot(shots.PathOf(a)), pb = LoadShot(shots.PathOf(b));
        ASSERT_TRUE(pa.ok() && pb.ok());
        ASSERT_EQ(pa.rgba.size(), pb.rgba.size());
        int worst = 0;
        EXPECT_EQ(Differing(pa, pb, 0, &worst), 0) << "worst difference " << worst;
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
    app.Frame(1.0f / 60);  // textures made
    // A frame like the last one is not drawn again; a whole one is the camera's background,
    // then every sprite.
    EXPECT_EQ(CallsOfOneFrame(), 0u);
    EXPECT_EQ(app.graphics().batchesOfLastFrame(), 2u);
    app.graphics().SetKeptFrames(false);
    EXPECT_EQ(CallsOfOneFrame(), 2u);
    app.graphics().SetBatching(false);
    EXPECT_EQ(CallsOfOneFrame(), 101u);
}

// Pieces wholly outside the clip or the screen touch no pixel: they are left out, and do not
// split the batch of the pieces around them.
TEST_F(Batching, PiecesOutOfSightAreLeftOut) {
    PictureRef a = SpriteFactory::Circle(32), b = SpriteFactory::Arrow(32, Direction::Up);
    engine.service<DrawLayers>().Add(layer::kWorld + 1, [&](Graphics& g) {
        const Rect clip{0, 0, 100, 100};
        g.SetClip(&clip);
        g.DrawQuad(a.get(), {}, {50, 50}, {40, 40}, 0, Color::White());
        g.DrawQuad(b.get(), {}, {50, 300}, {40, 40}, 0, Color::White());   // below the clip
        g.DrawQuad(b.get(), {}, {-50, 50}, {40, 40}, 30, Color::White());  // off the screen
        const Vertex tri[3] = {{{120, 10}, {0, 0}, Color::White()},
                               {{150, 10}, {1, 0}, Color::White()},
                               {{120, 40}, {0, 1}, Color::White()}};
        g.DrawTriangles(b.get(), tri, 3, nullptr, 0);  // right of the clip
        g.DrawQuad(a.get(), {}, {60, 60}, {40, 40}, 10, Color::White());
        g.SetClip(nullptr);
    });
    app.Frame(1.0f / 60);
    EXPECT_EQ(app.graphics().batchesOfLastFrame(), 2u);  // the background, both circles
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

    // A wrong order or a lost clip or tint changes thousands of pixels; edge rounding, a few.
    int worst = 0;
    EXPECT_LE(Differing(on, off, 24, &worst), on.w * on.h / 500) << "worst difference " << worst;

    const Color top = on.At(kW / 2 + 50, kH / 2 - 150);
    EXPECT_GT(top.b, 0.9f);
    EXPECT_LT(top.r + top.g, 0.1f);
}

// A large frame goes to a software GL driver in parts, ending inside batches and between
// them: it shows what the frame handed over at once shows.
TEST_F(Batching, AFrameHandedOverInPartsShowsTheWholeFrame) {
    if (!app.graphics().handsOverInParts()) GTEST_SKIP() << "not a software GL driver";
    engine.random().Seed(3);
    Field(2600, 7);
    app.graphics().SetKeptFrames(false);
    Shots shots(app);
    app.Frame(1.0f / 60);
    const uint64_t before = app.graphics().frameCounts().handOvers;
    ASSERT_TRUE(shots.Take("parts"));
    EXPECT_GE(app.graphics().frameCounts().handOvers - before, 2u);
    app.graphics().SetHandOverInParts(false);
    ASSERT_TRUE(shots.Take("whole"));
    ExpectSameShots(shots, "parts", "whole");
}

// After a frame that changed most of the screen, the next one's batches go to the window as
// they are made (in parts, on a software driver), text and a clipped list included: it shows
// what a frame drawn whole shows. When the scene stops, the frame after is not drawn and a
// small change is kept again.
TEST_F(Batching, AFrameAfterOneThatMovedMuchGoesOutAsItIsMadeAndShowsTheWholeFrame) {
    engine.random().Seed(4);
    const std::vector<Object*> turning = Field(3000, 9);
    TitleAndClippedList("As it comes", 600);
    auto turn = [&] {
        for (Object* o : turning) o->localRotation += 5;
    };
    auto since = [&](const SdlGraphics::FrameCounts& c) {
        const SdlGraphics::FrameCounts& n = app.graphics().frameCounts();
        return SdlGraphics::FrameCounts{n.nothing - c.nothing, n.kept - c.kept,
                                        n.straight - c.straight, n.handOvers - c.handOvers,
                                        n.streamed - c.streamed};
    };

    Shots shots(app);
    app.Frame(1.0f / 60);
    turn();
    app.Frame(1.0f / 60);  // most of the screen changed
    const SdlGraphics::FrameCounts before = app.graphics().frameCounts();
    turn();
    ASSERT_TRUE(shots.Take("streamed"));
    EXPECT_EQ(since(before).streamed, 1u);
    if (app.graphics().handsOverInParts()) {
        EXPECT_GE(since(before).handOvers, 2u);
    }

    app.Frame(1.0f / 60);  // still goes out as made, and finds that nothing changed
    app.Frame(1.0f / 60);
    turning[0]->localPosition.x += 0.01f;
    app.Frame(1.0f / 60);
    const SdlGraphics::FrameCounts after = since(before);
    EXPECT_EQ(after.streamed, 2u);
    EXPECT_EQ(after.nothing, 1u);
    EXPECT_EQ(after.kept, 1u);

    turning[0]->localPosition.x -= 0.01f;
    app.graphics().SetKeptFrames(false);
    ASSERT_TRUE(shots.Take("whole"));
    ExpectSameShots(shots, "streamed", "whole");
}

// Two small changes at opposite ends of the screen (a sprite moved, a picture's pixels
// changed) over sprites, quads with edges on pixel centres, text and a clipped list: the kept
// frame draws only around the two, and shows what a whole frame shows.
TEST_F(Batching, KeptFrameShowsTheWholeFrame) {
    engine.random().Seed(5);
    PictureRef dot = SpriteFactory::Circle(48);
    PictureRef tile = SpriteFactory::Circle(16), patch = MakePicture(8, 8);
    auto fill = [&](Color c) {
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) patch->SetPixel(x, y, c);
        patch->Touch();
    };
    fill(Color::RGB(0xff8000));
    for (int i = 0; i < 40; ++i) {
        Random& r = engine.random();
        Sprite(dot, {r.Range(-1.2f, 1.2f), r.Range(-1.5f, 1.5f)}, r.Range(0.0f, 360.0f),
               {r.Range(0.2f, 1.0f), r.Range(0.2f, 1.0f), r.Range(0.2f, 1.0f), 0.7f})
            .size = {0.5f, 0.5f};
    }
    auto& mover = Sprite(dot, {-0.9f, 2.0f}, 0, {1, 1, 1, 0.8f}, 3);
    mover.size = {0.4f, 0.4f};
    // Edges right on pixel centres, where drawing into a texture may round to the other row.
    engine.service<DrawLayers>().Add(layer::kWorld + 1, [&](Graphics& g) {
        for (int i = 0; i < 6; ++i) {
            const Vec2 at{40 + float(i) * 40, 420};
            g.DrawQuad(nullptr, {}, at, {21, 21}, 0, {0.9f, 0.9f, 0.2f, 0.6f});
            g.DrawQuad(tile.get(), {}, at + Vec2{0, 30}, {17, 17}, 0, {1, 1, 1, 0.9f});
        }
        g.DrawQuad(patch.get(), {}, {230, 40}, {25, 25}, 0, Color::White());
    });
    TitleAndClippedList("Kept frames", 0);

    Shots shots(app);
    app.Frame(1.0f / 60);
    mover.object().localPosition.x += 0.013f;
    app.Frame(1.0f / 60);  // a small change: the kept copy made, whole
    mover.object().localPosition.x += 0.013f;
    fill(Color::RGB(0x20a0ff));
    ASSERT_TRUE(shots.Take("kept"));
    const std::vector<SDL_Rect> damage = app.graphics().damage();
    app.graphics().SetKeptFrames(false);
    ASSERT_TRUE(shots.Take("whole"));

    ASSERT_EQ(damage.size(), 2u);
    for (const SDL_Rect& r : damage) EXPECT_LE(r.w * r.h, 60 * 60) << r.x << "," << r.y;
    ShotPicture kept = LoadShot(shots.PathOf("kept")), whole = LoadShot(shots.PathOf("whole"));
    ASSERT_TRUE(kept.ok() && whole.ok());
    ASSERT_EQ(kept.rgba.size(), whole.rgba.size());
    // Slanted edges within a 256th of a pixel centre may round either way in the two; an edge
    // row or column off (a wrong nudge, a lost clip) differs in hundreds of pixels.
    int worst = 0;
    EXPECT_LE(Differing(kept, whole, 2, &worst), kW * kH / 2000) << "worst difference " << worst;
    EXPECT_GT(whole.At(230, 40).b, 0.9f);  // the new pixels of the tile show
}

// A picture changed in the middle of a frame, after it was drawn: what came before shows the
// old pixels, what came after the new ones, as when every draw goes out at once.
TEST_F(Batching, APictureChangedWithinTheFrameKeepsItsOldPixelsBehind) {
    PictureRef tile = MakePicture(4, 4);
    auto fill = [&](Color c) {
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) tile->SetPixel(x, y, c);
        tile->Touch();
    };
    engine.service<DrawLayers>().Add(layer::kWorld + 1, [&](Graphics& g) {
        fill(Color::RGB(0xff0000));
        g.DrawQuad(tile.get(), {}, {60, 100}, {40, 40}, 0, Color::White());
        fill(Color::RGB(0x00ff00));
        g.DrawQuad(tile.get(), {}, {200, 100}, {40, 40}, 0, Color::White());
    });
    Shots shots(app);
    app.Frame(1.0f / 60);
    ASSERT_TRUE(shots.Take("changed"));
    ShotPicture shot = LoadShot(shots.PathOf("changed"));
    ASSERT_TRUE(shot.ok());
    EXPECT_GT(shot.At(60, 100).r, 0.9f);
    EXPECT_LT(shot.At(60, 100).g, 0.1f);
    EXPECT_GT(shot.At(200, 100).g, 0.9f);
    EXPECT_LT(shot.At(200, 100).r, 0.1f);
}

// A large picture goes up a stripe a frame within the budget and shows only once whole;
// its next version likewise, with the previous one shown meanwhile.
TEST_F(Batching, LargePicturesUploadInStripesAndShowWhole) {
    constexpr int kSide = 512;  // 1 MB; a budget of 256 KB a frame takes 4 frames
    app.graphics().SetUploadBudget(256 * 1024, 64 * 1024);
    PictureRef big = MakePicture(kSide, kSide);
    auto fill = [&](uint8_t r, uint8_t g) {
        for (size_t i = 0; i < big->bytes().size(); i += 4) {
            big->bytes()[i] = r;
            big->bytes()[i + 1] = g;
            big->bytes()[i + 2] = 0;
            big->bytes()[i + 3] = 255;
        }
        big->Touch();
    };
    fill(255, 0);
    engine.service<DrawLayers>().Add(layer::kWorld + 1, [&](Graphics& g) {
        g.DrawQuad(big.get(), {}, {135, 240}, {200, 200}, 0, Color::White());
    });
    Shots shots(app);
    auto centre = [&](int frame) {
        const std::string name = "frame" + std::to_string(frame);
        EXPECT_TRUE(shots.Take(name));
        EXPECT_LE(app.graphics().uploadedThisFrame(), 256u * 1024) << name;
        return LoadShot(shots.PathOf(name)).At(135, 240);
    };
    for (int f = 0; f < 3; ++f) EXPECT_LT(centre(f).r, 0.5f) << "shown before it was whole";
    EXPECT_GT(centre(3).r, 0.9f);
    fill(0, 255);
    for (int f = 4; f < 7; ++f) {
        const Color c = centre(f);
        EXPECT_GT(c.r, 0.9f) << f;
        EXPECT_LT(c.g, 0.1f) << f;
    }
    EXPECT_GT(centre(7).g, 0.9f);
}

}  // namespace
