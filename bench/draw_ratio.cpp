// What our drawing layer costs over plain SDL: 1,000 rotated, tinted 64 x 64 sprites and 100
// text labels in a 540 x 960 window, drawn through our objects and widgets (SpriteRenderer,
// TextLabel, the engine frame, SdlGraphics) and by a plain SDL_RenderCopyEx loop with the
// text pre-rendered into textures, in the same run and the same window. Each frame ends with
// a one-pixel read-back so that the renderer's work is counted in the frame that asked for it.
// "ratio" (ours / plain; goal <= 1.2) comes from frames of both kinds taken in turn, and is
// printed again at the end, with the main thread's processor time of both sides ("cpu",
// goal <= 1.2: what the game thread spends, without the renderer's own threads), as medians of
// the turns. The same scene with 5,000 sprites shows what one 60 Hz frame holds (goal:
// <= 16.7 ms with llvmpipe on 15 threads). Every sprite turns each frame, so our frames are
// drawn straight to the window, not in parts through the kept frame; with 5,000 sprites both
// sides are bound by llvmpipe's fill (20 M blended, filtered fragments a frame).
//
//   SDL_VIDEODRIVER=offscreen build/bench_draw_ratio     (or under xvfb-run -a)
//   LP_NUM_THREADS=15 xvfb-run -a -s "-screen 0 1280x1024x24" build/bench_draw_ratio
//   (FAN_DRAW_UNBATCHED=1: our side without batching; FAN_DRAW_ONE_PART=1: a large frame
//   handed to the software driver at once, not in parts. Compare such switches in runs of
//   their own: frames just after a switch within one process are slow on both sides.)
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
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
constexpr int kManySprites = 5000;
constexpr int kLabels = 100;
constexpr float kDt = 1.0f / 60.0f;
using Clock = std::chrono::steady_clock;

struct Scene {
    explicit Scene(int n) : count(n) {}
    int count;
    Engine engine;
    SdlApp app{engine};
    PictureRef sprite;
    std::vector<Object*> sprites;
    std::vector<TextLabel*> labels;
};
std::unique_ptr<Scene> gScene;

// Medians of the turns, by sprite count, for the summary at the end.
struct Result {
    int sprites;
    double oursMs, plainMs, ratio, oursCpuMs, plainCpuMs, cpuRatio;
};
std::vector<Result> gResults;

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
    for (int i = 0; i < s.count; ++i) {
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

// Processor time of the calling thread, in seconds.
double ThreadCpu() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

bool Open(Scene& s) {
    WindowOptions o;
    o.width = 540;
    o.height = 960;
    o.vsync = false;
    o.audio = false;
    if (!s.app.Open(o)) return false;
    // FAN_DRAW_UNBATCHED=1: every sprite its own SDL call, to see what batching saves.
    if (std::getenv("FAN_DRAW_UNBATCHED")) s.app.graphics().SetBatching(false);
    Build(s);
    s.app.beforePresent = [&s] { ReadOnePixel(s.app.renderer()); };
    for (int i = 0; i < 5; ++i) s.app.Frame(kDt);  // text rendered, textures made
    return true;
}

// The scene of `sprites` sprites, made on first use (one window at a time).
Scene* SceneWith(int sprites) {
    if (gScene && gScene->count == sprites) return gScene.get();
    if (gScene) gScene->app.beforePresent = nullptr;
    gScene.reset();
    auto s = std::make_unique<Scene>(sprites);
    if (!Open(*s)) return nullptr;
    gScene = std::move(s);
    return gScene.get();
}

void BM_OurLayer(benchmark::State& state) {
    Scene* s = SceneWith(int(state.range(0)));
    if (!s) return state.SkipWithError("no display: run it offscreen or under xvfb-run");
    double seconds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        OursFrame(*s);
        seconds += Elapsed(t0);
    }
    state.counters["ms_per_frame"] = seconds * 1e3 / double(state.iterations());
    const SdlGraphics& g = s->app.graphics();
    const uint64_t calls = g.drawCalls(), parts = g.frameCounts().handOvers;
    OursFrame(*s);
    state.counters["draw_calls_per_frame"] = double(g.drawCalls() - calls);
    state.counters["parts_per_frame"] = double(g.frameCounts().handOvers - parts);
}
BENCHMARK(BM_OurLayer)->Arg(kSprites)->Arg(kManySprites)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_PlainSdl(benchmark::State& state) {
    Scene* s = SceneWith(int(state.range(0)));
    if (!s) return state.SkipWithError("no display: run it offscreen or under xvfb-run");
    Plain plain(*s);
    double seconds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        plain.Frame();
        seconds += Elapsed(t0);
    }
    state.counters["ms_per_frame"] = seconds * 1e3 / double(state.iterations());
}
BENCHMARK(BM_PlainSdl)->Arg(kSprites)->Arg(kManySprites)->Unit(benchmark::kMillisecond)->MinTime(2);

// The ratios, from runs of `range(1)` frames taken in turn so that both sides see the same
// machine load: wall time of whole frames, and the main thread's processor time.
void BM_RatioInTurns(benchmark::State& state) {
    Scene* s = SceneWith(int(state.range(0)));
    if (!s) return state.SkipWithError("no display: run it offscreen or under xvfb-run");
    Plain plain(*s);
    const int run = int(state.range(1));
    std::vector<double> ours, sdl, oursCpu, sdlCpu, ratio, cpuRatio;
    for (auto _ : state) {
        auto t0 = Clock::now();
        double c0 = ThreadCpu();
        for (int i = 0; i < run; ++i) OursFrame(*s);
        ours.push_back(Elapsed(t0) * 1e3 / run);
        oursCpu.push_back((ThreadCpu() - c0) * 1e3 / run);
        t0 = Clock::now();
        c0 = ThreadCpu();
        for (int i = 0; i < run; ++i) plain.Frame();
        sdl.push_back(Elapsed(t0) * 1e3 / run);
        sdlCpu.push_back((ThreadCpu() - c0) * 1e3 / run);
        ratio.push_back(ours.back() / sdl.back());
        cpuRatio.push_back(oursCpu.back() / sdlCpu.back());
    }
    Result r{s->count,        Median(ours),   Median(sdl),     Median(ratio),
             Median(oursCpu), Median(sdlCpu), Median(cpuRatio)};
    state.counters["ours_ms"] = r.oursMs;
    state.counters["plain_ms"] = r.plainMs;
    state.counters["ratio"] = r.ratio;
    state.counters["ours_cpu_ms"] = r.oursCpuMs;
    state.counters["plain_cpu_ms"] = r.plainCpuMs;
    state.counters["cpu_ratio"] = r.cpuRatio;
    std::erase_if(gResults, [&](const Result& x) { return x.sprites == r.sprites; });
    gResults.push_back(r);
}
BENCHMARK(BM_RatioInTurns)
    ->Args({kSprites, 1})
    ->Args({kSprites, 10})
    ->Args({kManySprites, 10})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(4);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // FAN_DRAW_RATIO_SHOTS=DIR writes ours.png and plain.png there: both sides must look alike.
    if (const char* dir = std::getenv("FAN_DRAW_RATIO_SHOTS")) {
        Scene* s = SceneWith(kSprites);
        if (!s) return 1;
        std::string ours = std::string(dir) + "/ours.png";
        s->app.beforePresent = [&] { s->app.SaveScreenshot(ours); };
        s->app.Frame(kDt);
        s->app.beforePresent = [s] { ReadOnePixel(s->app.renderer()); };
        Plain(*s).Frame(std::string(dir) + "/plain.png");
    }
    benchmark::RunSpecifiedBenchmarks();
    const char* lp = std::getenv("LP_NUM_THREADS");
    std::printf("medians of turns (LP_NUM_THREADS=%s):\n", lp ? lp : "unset");
    for (const Result& r : gResults)
        std::printf(
            "%d sprites + %d labels: ours %.3f ms, plain %.3f ms a frame, ratio %.2f (goal <= "
            "1.2); main-thread processor ours %.3f ms, plain %.3f ms, ratio %.2f (goal <= 1.2)\n",
            r.sprites, kLabels, r.oursMs, r.plainMs, r.ratio, r.oursCpuMs, r.plainCpuMs,
            r.cpuRatio);
    if (gScene) gScene->app.beforePresent = nullptr;
    gScene.reset();
    benchmark::Shutdown();
    return 0;
}
