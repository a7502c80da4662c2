// The scrolling habits on a real camera and sprites: the one-way camera and the test that
// tells a piece left behind from one not reached yet.
#include <gtest/gtest.h>

#include "games/action/common/Scrolling.h"
#include "platform/gfx/SpriteFactory.h"
#include "platform/headless/HeadlessApp.h"
#include "platform/physics/Camera.h"
#include "platform/physics/SpriteRenderer.h"

using namespace eng;

namespace {

struct World {
    HeadlessApp app;
    Object* cam = nullptr;
    SpriteRenderer* piece = nullptr;
    World() {
        app.Start("Scroll", [this](SceneBuilder& b) {
            cam = &b.root("Camera");
            cam->localPosition = {0, 0, -50};
            auto& c = cam->add<Camera>();
            c.orthographicSize = 5;
            c.isMain = true;
            Object& o = b.root("Piece");
            piece = &o.add<SpriteRenderer>(SpriteFactory::Circle(8));
            piece->size = {1, 1};
        });
        app.Frames(1);
    }
};

TEST(RaiseCamera, FollowsAClimbAndNeverComesDown) {
    World w;
    Object& cam = *w.cam;
    struct Step {
        float targetY, cameraAfter;
    };
    // Lead 2: the camera rises to target + 2 once the target is less than 2 below it.
    for (Step s : {Step{-3, 0}, Step{-2, 0}, Step{-1.5f, 0.5f}, Step{4, 6}, Step{1, 6}}) {
        action::RaiseCamera(cam, s.targetY, 2);
        EXPECT_FLOAT_EQ(cam.position().y, s.cameraAfter) << "target " << s.targetY;
        EXPECT_EQ(cam.position().x, 0);
        EXPECT_EQ(cam.position().z, -50);
    }
}

TEST(ScrolledOut, OnlyPastTheNamedEdgeAndOutOfSight) {
    World w;
    struct Case {
        float y;
        action::ViewEdge edge;
        bool out;
    };
    // The view is 10 high around y = 0; the piece is 1 high.
    const Case cases[] = {
        {7, action::ViewEdge::Top, true},     {7, action::ViewEdge::Bottom, false},
        {-7, action::ViewEdge::Bottom, true}, {-7, action::ViewEdge::Top, false},
        {5.2f, action::ViewEdge::Top, false},  // still half in view
        {0, action::ViewEdge::Top, false},
    };
    for (const Case& c : cases) {
        w.piece->object().localPosition = {0, c.y, 0};
        EXPECT_EQ(action::ScrolledOut(*w.piece, *w.cam, c.edge), c.out) << "y " << c.y;
    }
}

}  // namespace
