/*
 * Checks how cameras, sprites, trails and particles turn world positions into draw calls, without
 * a real screen. Objects are set up through the fixture, a frame is run, and DrawLayers then draws
 * into a RecordingGraphics whose stored calls are compared with hand-worked pixels. Most numbers
 * rest on a 1080 x 1920 view and an orthographic size of 5, which gives 192 pixels per world unit.
 * Visibility and camera choice are asked of the components directly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/gfx/Graphics.h"
#include "platform/physics/Camera.h"
#include "platform/physics/ParticleSpawner.h"
#include "platform/physics/SpriteRenderer.h"
#include "platform/physics/TrailRenderer.h"
#include "platform/scene/Engine.h"

using namespace eng;

namespace {

// Keeps the draw calls in the order they arrive, split by kind: plain quads in one list, triangle
// meshes in the other. Order between the two lists is therefore not recorded.
struct RecordingGraphics : Graphics {
    struct Quad {
        const Picture* pic;
        Vec2 centre, size;
        float degrees;
        Color tint;
    };
    Vec2 viewport{1080, 1920};
    std::vector<Quad> quads;
    // Vertex counts are enough to tell a mirrored sprite (4) from a trail.
    std::vector<int> triangleVertexCounts;
    Vec2 size() const override { return viewport; }
    void DrawQuad(const Picture* pic, Rect, Vec2 centre, Vec2 s, float deg, Color tint) override {
        quads.push_back({pic, centre, s, deg, tint});
    }
    void DrawTriangles(const Picture*, const Vertex*, int nv, const int*, int) override {
        triangleVertexCounts.push_back(nv);
    }
    void SetClip(const Rect*) override {}
};

class WorldDrawingTest : public ::testing::Test {
protected:
    // The size is half the height of the view in world units, so 5 shows ten units from bottom to
    // top.
    Camera& AddCamera(Vec2 pos, float size = 5) {
        Object& o = engine.CreateObject("Camera");
        o.localPosition = {pos.x, pos.y, -50};
        auto& c = o.add<Camera>();
        c.orthographicSize = size;
        return c;
    }
    SpriteRenderer& AddSprite(Vec2 pos, Object* parent = nullptr) {
        Object& o = engine.CreateObject("Sprite", parent);
        o.localPosition = pos;
        return o.add<SpriteRenderer>(picture);
    }
    // A frame of zero length: new and changed objects are processed, but no time passes for trails
    // or particles.
    void Flush() { engine.Frame(0); }

    Engine engine;
    PictureRef picture = MakePicture(100, 100);  // 1 x 1 world units
};

TEST_F(WorldDrawingTest, CameraMapsWorldAndScreen) {
    struct Case {
        Vec2 screen, camera;
        float size;
        Vec2 world, input;  // input pixels: origin bottom-left
    };
    // Pixels per unit are screen height / (2 * size). In the second case 1920 / 10 = 192, so (1,
    // 2) lies 192 right of and 384 above the centre. In the fourth, 500 / 5 = 100, so (-5, 2.5)
    // falls on the top left corner, (0, 500).
    const Case cases[] = {
        {{1080, 1920}, {0, 0}, 5, {0, 0}, {540, 960}},
        {{1080, 1920}, {0, 0}, 5, {1, 2}, {540 + 192, 960 + 384}},
        {{1080, 1920}, {0, 10}, 5, {0, 10}, {540, 960}},
        {{1000, 500}, {0, 0}, 2.5f, {-5, 2.5f}, {0, 500}},
        {{1000, 500}, {3, -1}, 2.5f, {3, -3.5f}, {500, 0}},
    };
    for (const Case& c : cases) {
        Engine e;
        e.input().SetScreenSize(c.screen);
        Object& o = e.CreateObject("Camera");
        o.localPosition = c.camera;
        auto& cam = o.add<Camera>();
        cam.orthographicSize = c.size;
        Vec2 in = cam.WorldToScreenPoint(c.world);
        EXPECT_NEAR(in.x, c.input.x, 1e-3f);
        EXPECT_NEAR(in.y, c.input.y, 1e-3f);
        Vec2 draw = cam.WorldToDrawPoint(c.world);
        // Input counts y from the bottom and drawing from the top, so the two values add up to the
        // screen height.
        EXPECT_NEAR(draw.y, c.screen.y - c.input.y, 1e-3f);
        Vec2 back = cam.ScreenToWorldPoint(c.input);
        EXPECT_NEAR(back.x, c.world.x, 1e-4f);
        EXPECT_NEAR(back.y, c.world.y, 1e-4f);
    }
}

TEST_F(WorldDrawingTest, VisibilityAgainstEveryActiveCamera) {
    // 1080 x 1920, size 5: the view is x in [-2.8125, 2.8125], y in [-5, 5].
    AddCamera({0, 0});
    // This camera would show y from 15 to 25. While its object is inactive it must not count, so
    // the sprite at (0, 20) in the table is expected to be hidden.
    Camera& far = AddCamera({0, 20});
    far.object().SetActive(false);
    struct Case {
        Vec2 pos;
        float degrees;
        bool visible;
    };
    // A sprite reaches 0.5 from its centre, so it leaves the view at x = 2.8125 + 0.5 = 3.3125 and
    // y = 5.5. Turned by 45 degrees it reaches 0.707, which moves the limit to about 3.52 and
    // keeps 3.45 visible.
    const Case cases[] = {
        {{0, 0}, 0, true},          {{3.2f, 0}, 0, true}, {{3.4f, 0}, 0, false},
        {{3.45f, 0}, 45, true},     {{0, 5.4f}, 0, true}, {{0, 5.6f}, 0, false},
        {{-3.4f, -5.6f}, 0, false}, {{0, 20}, 0, false},
    };
    for (const Case& c : cases) {
        SpriteRenderer& s = AddSprite(c.pos);
        s.object().localRotation = c.degrees;
        Flush();
        EXPECT_EQ(IsVisibleToAnyCamera(s), c.visible) << c.pos.x << ", " << c.pos.y;
        engine.Destroy(s.object());
    }

    SpriteRenderer& s = AddSprite({0, 20});
    Flush();
    // No frame is run between the changes from here on, so isVisible has to answer from the
    // current state and not from the last frame.
    far.object().SetActive(true);
    EXPECT_TRUE(s.isVisible());
    s.enabled = false;
    EXPECT_FALSE(s.isVisible());
    s.enabled = true;
    s.object().SetActive(false);
    EXPECT_FALSE(s.isVisible());
    s.object().SetActive(true);
    s.picture = nullptr;
    EXPECT_FALSE(s.isVisible());
}

TEST_F(WorldDrawingTest, MainCameraAndDrawingOrder) {
    Camera& first = AddCamera({0, 0});
    Camera& second = AddCamera({100, 0});
    Flush();
    EXPECT_EQ(Camera::Main(engine), &first);
    second.isMain = true;
    EXPECT_EQ(Camera::Main(engine), &second);
    // Main falls back to the first camera, and the second view also stays out of the drawing
    // checked below.
    second.object().SetActive(false);
    EXPECT_EQ(Camera::Main(engine), &first);

    first.backgroundColor = Color::RGB(0x102030);
    // Tints name the sprites; expected order: sorting order, then tree order.
    Object& group = engine.CreateObject("Group");
    SpriteRenderer& a = AddSprite({0, 0}, &group);
    SpriteRenderer& b = AddSprite({1, 0});
    SpriteRenderer& c = AddSprite({0, 1}, &group);
    SpriteRenderer& hidden = AddSprite({50, 0});
    a.color = Color(1, 0, 0);
    b.color = Color(0, 1, 0);
    c.color = Color(0, 0, 1);
    // By tree order a would come before c, since both sit in Group in that order; the lower
    // sorting order moves c to the front of the list.
    c.sortingOrder = -1;
    hidden.color = Color(1, 1, 0);
    // A mirrored sprite is drawn as triangles, so b appears in the vertex counts instead of among
    // the quads.
    b.flipX = true;
    Flush();

    RecordingGraphics g;
    engine.service<DrawLayers>().DrawAll(g);
    ASSERT_EQ(g.quads.size(), 3u);  // background, c, a; b is mirrored (triangles)
    EXPECT_EQ(g.quads[0].tint, first.backgroundColor);
    EXPECT_EQ(g.quads[1].tint, c.color);
    EXPECT_EQ(g.quads[2].tint, a.color);
    EXPECT_EQ(g.triangleVertexCounts, std::vector<int>{4});
    // a: 1 x 1 unit at the centre, 192 pixels per unit.
    EXPECT_NEAR(g.quads[2].centre.x, 540, 1e-3f);
    EXPECT_NEAR(g.quads[2].centre.y, 960, 1e-3f);
    EXPECT_NEAR(g.quads[2].size.x, 192, 1e-3f);
    // c: one unit up is 192 pixels up the screen (y down).
    EXPECT_NEAR(g.quads[1].centre.y, 960 - 192, 1e-3f);
}

TEST_F(WorldDrawingTest, TrailFollowsAndFades) {
    AddCamera({0, 0});
    Object& o = engine.CreateObject("Avatar");
    auto& trail = o.add<TrailRenderer>();
    trail.time = 0.5f;
    // Ten frames take 0.2 s, less than the trail time of 0.5, so no point has expired when they
    // are counted.
    for (int i = 0; i < 10; ++i) {
        o.localPosition = {0, float(i) * 0.1f};
        engine.Frame(0.02f);
    }
    EXPECT_EQ(trail.pointCount(), 10u);
    RecordingGraphics g;
    engine.service<DrawLayers>().DrawAll(g);
    // Each point of the trail yields two vertices, one for each side of the ribbon: 10 points, 20
    // vertices, in one call.
    EXPECT_EQ(g.triangleVertexCounts, std::vector<int>{20});

    for (int i = 0; i < 30; ++i) engine.Frame(0.02f);  // still for 0.6 s: all but the last expire
    EXPECT_EQ(trail.pointCount(), 1u);
    o.localPosition = {2, 0};
    // Clearing after the jump drops the point left at the old place, so no streak is drawn across
    // to (2, 0); the next frame starts again with one point.
    trail.Clear();
    engine.Frame(0.02f);
    EXPECT_EQ(trail.pointCount(), 1u);
}

TEST_F(WorldDrawingTest, ParticleSpawnerReusesItsPool) {
    AddCamera({0, 0});
    Object& o = engine.CreateObject("Smoke");
    auto& smoke = o.add<ParticleSpawner>();
    smoke.poolSize = 3;
    smoke.particlesPerEffect = 4;
    smoke.lifetime = 0.5f;
    Flush();
    // Five spawns meet a pool of three, so the last two must not create a fourth effect.
    for (int i = 0; i < 5; ++i) smoke.Spawn({float(i) * 0.1f, 0});
    EXPECT_EQ(smoke.pooledEffects(), 3);
    EXPECT_EQ(smoke.runningEffects(), 3);

    engine.Frame(0.1f);
    RecordingGraphics g;
    engine.service<DrawLayers>().DrawAll(g);
    // One quad for the camera's background plus four particles for each of the three effects, 13
    // in all. Index 0 is the background, so index 1 below is the first particle.
    EXPECT_EQ(g.quads.size(), 1u + 3 * 4);
    // Puffs grow and fade as they age.
    EXPECT_LT(g.quads[1].tint.a, smoke.startColor.a);

    // Together with the earlier frame this makes 0.6 s, past the lifetime of 0.5, so all effects
    // have ended.
    for (int i = 0; i < 5; ++i) engine.Frame(0.1f);
    EXPECT_EQ(smoke.runningEffects(), 0);
    smoke.Spawn({0, 0});
    EXPECT_EQ(smoke.runningEffects(), 1);
    // Ended effects stay in the pool, so the new spawn takes one of them and the total remains 3.
    EXPECT_EQ(smoke.pooledEffects(), 3);
}

}  // namespace
