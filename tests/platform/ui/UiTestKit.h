#pragma once
// Shared pieces of the UI tests: a graphics backend that records what it is asked to draw,
// and a fixture with a 540 x 960 screen (scale 0.5: one pixel is two canvas units).
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/gfx/Graphics.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UiBuild.h"
#include "platform/ui/UiQuery.h"
#include "platform/ui/UiSystem.h"

namespace uitest {

struct RecordingGraphics : eng::Graphics {
    struct Call {
        const eng::Picture* pic;
        std::vector<eng::Vertex> v;
        std::vector<int> idx;
        std::optional<eng::Rect> clip;
    };
    eng::Vec2 sz{540, 960};
    std::vector<Call> calls;
    std::optional<eng::Rect> clip;

    eng::Vec2 size() const override { return sz; }
    void DrawQuad(const eng::Picture* pic, eng::Rect, eng::Vec2 c, eng::Vec2 s, float,
                  eng::Color tint) override {
        calls.push_back({pic, {{c - s / 2, {}, tint}, {c + s / 2, {}, tint}}, {}, clip});
    }
    void DrawTriangles(const eng::Picture* pic, const eng::Vertex* v, int nv, const int* idx,
                       int ni) override {
        calls.push_back({pic, {v, v + nv}, {idx, idx + ni}, clip});
    }
    void SetClip(const eng::Rect* r) override {
        if (r) {
            clip = *r;
        } else {
            clip.reset();
        }
    }
};

class UiTest : public ::testing::Test {
protected:
    UiTest() { engine.input().SetScreenSize({540, 960}); }

    void Frame() { engine.Frame(1 / 60.f); }
    // Screen pixels (origin bottom-left) of a canvas point on this fixture's screen.
    static eng::Vec2 Px(eng::Vec2 canvas) { return canvas * 0.5f; }
    void Press(eng::Vec2 canvasPt) { engine.input().Press(Px(canvasPt)); }
    void Move(eng::Vec2 canvasPt) { engine.input().Move(Px(canvasPt)); }
    void Release(eng::Vec2 canvasPt) { engine.input().Release(Px(canvasPt)); }
    void Tap(eng::Vec2 canvasPt) {
        Press(canvasPt);
        Frame();
        Release(canvasPt);
        Frame();
    }
    std::vector<eng::Object*> Under(eng::Vec2 canvasPt) {
        return eng::ui::ObjectsUnder(engine, Px(canvasPt));
    }
    RecordingGraphics& Draw() {
        gfx.calls.clear();
        engine.service<eng::DrawLayers>().DrawAll(gfx);
        return gfx;
    }

    eng::Engine engine;
    RecordingGraphics gfx;
};

}  // namespace uitest
