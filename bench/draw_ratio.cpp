// What our drawing layer costs over plain SDL: 1,000 rotated, tinted 64 x 64 sprites and 100
// text labels in a 540 x 960 window, drawn through our objects and widgets (SpriteRenderer,
// TextLabel, the engine frame, SdlGraphics) and by a plain SDL_RenderCopyEx loop with the
// text pre-rendered into textures, in the same run and the same window. Each frame ends with
// a one-pixel read-back so that the renderer's work is counted in the frame that asked for it.
// "ratio" (ours / plain; goal <= 1.2) comes from frames of both kinds taken in turn, and is
// printed again at the end.
//
//   SDL_VIDEODRIVER=offscreen build/bench_draw_ratio     (or under xvfb-run -a)
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/SpriteFactory.h"
#include "platform/physics/Camera.h"
#include "platform/physics/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/sdl/SdlApp.h"
#include "platform/ui/UiBuild.h"
#include "platform/ui/UiQuery.h"

using namespace eng;

namespace {

constexpr int kSprites = 1000;
constexpr int kLabels = 100;
constexpr float kDt = 1.0f / 60.0f;
using Clock = std::chrono::steady_clock;

struct Scene {
    Engine engine;
    SdlApp app{engine};
    PictureRef sprite;
    std::vector<Object*> sprites;
    std::vector<TextLabel*> labels;
    double oursMs = 0, plainMs = 0;
};
Scene* gScene = nullptr;

void ReadOnePixel(SDL_Renderer* r) {
    uint8_t px[4];
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_RGBA32, px, 4);
    benchmark::DoNotOptimize(px[0]);
}

void Build(Scene& s) {
    Engine& e = s.engine;
    e.random().Seed(7);
    Object& cam = e.CreateObject("Camera");
    cam.localPosition = {0, 0, -10};
    auto& camera = cam.add<Camera>();
    camera.orthographicSize = 4.8f;  // 100 pixels per unit in a 960 pixel tall view
    camera.isMain = true;
    camera.backgroundColor = Color::RGB(0x1a0b2a);

    PanelStyle style;
    style.radius = 16;
    s.sprite = SpriteFactory::Panel(64, 64, style);
    Object& world = e.CreateObject("Sprites");
    for (int i = 0; i < kSprites; ++i) {
        Object& o = world.CreateChild("S" + std::to_string(i));
        o.localPosition = {e.random().Range(-2.7f, 2.7f), e.random().Range(-4.8f, 4.8f), 0};
        o.localRotation = e.random().Range(0.0f, 360.0f);
        auto& r = o.add<SpriteRenderer>(s.sprite);
        r.pixelsPerUnit = 100;
        r.color = {e.random().Range(0.3f, 1.0f), e.random().Range(0.3f, 1.0f),
                   e.random().Range(0.3f, 1.0f), 0.9f};
        s.sprites.push_back(&o);
    }

    Canvas& canvas = ui::MakeCanvas(e, "Canvas");
    for (int i = 0; i < kLabels; ++i) {
        int col = i % 10, row = i / 10;
        TextLabel& t =
            ui::MakeText(canvas, "L" + std::to_string(i), "Song " + std::to_string(i), 30,
                         Color::White(), Align::MiddleCenter,
                         ui::Place::At({0, 1}, {104, 60}, {4 + col * 108.0f, -40 - row * 190.0f}));
        t.wrap = false;
        s.labels.push_back(&t);
    }
}

void Turn(Scene& s) {
    for (Object* o : s.sprites) o->localRotation += 0.5f;
}

void OursFrame(Scene& s) {
    Turn(s);
    s.app.Frame(kDt);
}

SDL_Texture* Upload(SDL_Renderer* r, const Picture& p) {
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       p.width(), p.height());
    SDL_UpdateTexture(t, nullptr, p.data(), p.width() * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

// The same picture drawn with SDL alone: sprites where our objects are, text textures where
// our labels are.
class Plain {
public:
    explicit Plain(Scene& s) : r_(s.app.renderer()) {
        const float w = float(s.app.viewport().w), h = float(s.app.viewport().h);
        const float ppu = h / 9.6f;
        sprite_ = Upload(r_, *s.sprite);
        auto b = [](float v) { return uint8_t(v * 255 + 0.5f); };
        for (Object* o : s.sprites) {
            auto* sr = o->get<SpriteRenderer>();
            Vec3 p = o->position();
            float cx = w / 2 + p.x * ppu, cy = h / 2 - p.y * ppu;
            sprites_.push_back({{cx - 32, cy - 32, 64, 64},
                                -o->localRotation,
                                {b(sr->color.r), b(sr->color.g), b(sr->color.b), b(sr->color.a)}});
        }
        for (TextLabel* t : s.labels) {
            const Picture* pic = t->EnsureRendered();
            Rect rect;
            if (!pic || !ui::ScreenRectOf(t->object(), rect)) continue;
            float scale = t->object().get<RectTransform>()->canvas()->scale();
            float tw = float(pic->width()) * scale, th = float(pic->height()) * scale;
            Vec2 c = rect.Center();
            texts_.push_back({Upload(r_, *pic), {c.x - tw / 2, (h - c.y) - th / 2, tw, th}});
        }
    }
    ~Plain() {
        for (const Text& t : texts_) SDL_DestroyTexture(t.tex);
        SDL_DestroyTexture(sprite_);
    }
    void Frame(const std::string& screenshot = {}) {
        SDL_SetRenderDrawColor(r_, 0x1a, 0x0b, 0x2a, 255);
        SDL_RenderClear(r_);
        for (Sprite& sp : sprites_) {
            sp.angle -= 0.5f;
            SDL_SetTextureColorMod(sprite_, sp.tint.r, sp.tint.g, sp.tint.b);
            SDL_SetTextureAlphaMod(sprite_, sp.tint.a);
            SDL_RenderCopyExF(r_, sprite_, nullptr, &sp.dst, sp.angle, nullptr, SDL_FLIP_NONE);
        }
        for (const Text& t : texts_) SDL_RenderCopyF(r_, t.tex, nullptr, &t.dst);
        ReadOnePixel(r_);
        if (!screenshot.empty()) gScene->app.SaveScreenshot(screenshot);
        SDL_RenderPresent(r_);
    }

private:
    struct Sprite {
        SDL_FRect dst;
        float angle;
        SDL_Color tint;
    };
    struct Text {
        SDL_Texture* tex;
        SDL_FRect dst;
    };
    SDL_Renderer* r_;
    SDL_Texture* sprite_ = nullptr;
    std::vector<Sprite> sprites_;
    std::vector<Text> texts_;
};

double Elapsed(Clock::time_point t0) {
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

void BM_OurLayer(benchmark::State& state) {
    Scene& s = *gScene;
    double seconds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        OursFrame(s);
        seconds += Elapsed(t0);
    }
    state.counters["ms_per_frame"] = seconds * 1e3 / double(state.iterations());
}
BENCHMARK(BM_OurLayer)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_PlainSdl(benchmark::State& state) {
    Plain plain(*gScene);
    double seconds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        plain.Frame();
        seconds += Elapsed(t0);
    }
    state.counters["ms_per_frame"] = seconds * 1e3 / double(state.iterations());
}
BENCHMARK(BM_PlainSdl)->Unit(benchmark::kMillisecond)->MinTime(2);

// The ratio, from runs of `range(0)` frames taken in turn so that both sides see the same
// machine load.
void BM_RatioInTurns(benchmark::State& state) {
    Scene& s = *gScene;
    Plain plain(s);
    const int run = int(state.range(0));
    double ours = 0, sdl = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int i = 0; i < run; ++i) OursFrame(s);
        ours += Elapsed(t0);
        t0 = Clock::now();
        for (int i = 0; i < run; ++i) plain.Frame();
        sdl += Elapsed(t0);
    }
    const double n = double(state.iterations()) * run;
    s.oursMs = ours * 1e3 / n;
    s.plainMs = sdl * 1e3 / n;
    state.counters["ours_ms"] = s.oursMs;
    state.counters["plain_ms"] = s.plainMs;
    state.counters["ratio"] = ours / sdl;
}
BENCHMARK(BM_RatioInTurns)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->MinTime(4);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    auto scene = std::make_unique<Scene>();
    WindowOptions o;
    o.width = 540;
    o.height = 960;
    o.vsync = false;
    o.audio = false;
    if (!scene->app.Open(o)) return 1;
    gScene = scene.get();
    Build(*scene);
    scene->app.beforePresent = [s = scene.get()] { ReadOnePixel(s->app.renderer()); };
    for (int i = 0; i < 5; ++i) scene->app.Frame(kDt);  // text rendered, textures made
    // FAN_DRAW_RATIO_SHOTS=DIR writes ours.png and plain.png there: both sides must look alike.
    if (const char* dir = std::getenv("FAN_DRAW_RATIO_SHOTS")) {
        std::string ours = std::string(dir) + "/ours.png";
        scene->app.beforePresent = [&] { scene->app.SaveScreenshot(ours); };
        scene->app.Frame(kDt);
        scene->app.beforePresent = [s = scene.get()] { ReadOnePixel(s->app.renderer()); };
        Plain(*scene).Frame(std::string(dir) + "/plain.png");
    }
    benchmark::RunSpecifiedBenchmarks();
    if (scene->oursMs > 0 && scene->plainMs > 0)
        std::printf("ours %.3f ms, plain %.3f ms a frame: ratio %.2f (goal <= 1.2)\n",
                    scene->oursMs, scene->plainMs, scene->oursMs / scene->plainMs);
    scene->app.beforePresent = nullptr;
    gScene = nullptr;
    scene.reset();
    benchmark::Shutdown();
    return 0;
}
