// Cost of a physics step through our layer (components, transform sync, contact gathering
// and delivery) against plain Box2D stepping the same world: 500 boxes falling into a
// container across a trigger band. Each iteration builds the scene untimed and times
// kSteps steps; the time shown is per step. The ratio is printed at the end.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody2D.h"
#include "platform/scene/Engine.h"

namespace {

// The grid must fit the container: the last column reaches x = -3.5 + 19 * 0.35 + 0.05 = 3.2,
// inside the wall at 4, and the top row sits at y = 1.5 + 24 * 0.35 = 9.9, below the wall tops at
// 12.
constexpr int kColumns = 20, kRows = 25;  // 500 bodies
// At kDt this is 300 / 50 = 6 simulated seconds.
constexpr int kSteps = 300;
constexpr float kBox = 0.25f, kGap = 0.35f, kWidth = 8, kHeight = 12;
constexpr float kDt = 1.0f / 50;

// Mean milliseconds per step, left by each benchmark for main to compare; one that did not run
// leaves 0.
double gOursMs = 0, gPlainMs = 0;

// Centre of box i, filled row by row with odd rows shifted by 0.05. Box 25 is column 5 of row 1: x
// = -4 + 0.5 + 1.75 + 0.05 = -1.7 and y = 1.5 + 0.35 = 1.85. Both benchmarks use it, so they start
// from the same layout.
b2Vec2 BoxPosition(int i) {
    return {-kWidth / 2 + 0.5f + float(i % kColumns) * kGap + (i / kColumns % 2) * 0.05f,
            1.5f + float(i / kColumns) * kGap};
}

// Gives each box a receiver, so contact delivery is part of the measured cost. The counter is
// borrowed and must outlive the engine holding the component.
struct CountContacts : eng::Component {
    int* count;
    explicit CountContacts(int* c) : count(c) {}
    void OnCollisionStart(eng::Object&) override { ++*count; }
    void OnTriggerEnter(eng::Object&) override { ++*count; }
};

void BM_OurLayer(benchmark::State& state) {
    double total = 0;
    long steps = 0;
    int contacts = 0;
    for (auto _ : state) {
        auto engine = std::make_unique<eng::Engine>();
        eng::Object& box = engine->CreateObject("Container");
        box.add<eng::EdgeCollider2D>(std::vector<eng::Vec2>{
            {-kWidth / 2, kHeight}, {-kWidth / 2, 0}, {kWidth / 2, 0}, {kWidth / 2, kHeight}});
        eng::Object& band = engine->CreateObject("Band");
        band.localPosition = {0, 1};
        band.add<eng::BoxCollider2D>(eng::Vec2{kWidth, 0.3f}).SetTrigger(true);
        for (int i = 0; i < kColumns * kRows; ++i) {
            eng::Object& o = engine->CreateObject("Box");
            b2Vec2 p = BoxPosition(i);
            o.localPosition = {p.x, p.y};
            o.add<eng::BoxCollider2D>(eng::Vec2{kBox, kBox});
            o.add<eng::RigidBody2D>();
            o.add<CountContacts>(&contacts);
        }
        engine->Frame(0);  // creates the bodies, steps nothing
        auto& world = engine->service<eng::PhysicsWorld>();
        auto t0 = std::chrono::steady_clock::now();
        // Steps the physics service directly, which keeps the other work of an engine frame out of
        // the time.
        for (int s = 0; s < kSteps; ++s) world.Step(kDt);
        double sec = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        // Manual time keeps building and destroying the scene out of the result, and dividing by
        // kSteps makes one iteration read as one step.
        state.SetIterationTime(sec / kSteps);
        total += sec;
        steps += kSteps;
        benchmark::DoNotOptimize(contacts);
    }
    gOursMs = total * 1000 / double(steps);
    state.counters["ms_per_step"] = gOursMs;
}

// Builds the scene by hand with Box2D alone. Sizes, friction, mass and step must change in both
// benchmarks together, or the ratio compares different work.
void BM_PlainBox2D(benchmark::State& state) {
    double total = 0;
    long steps = 0;
    for (auto _ : state) {
        b2World world({0, -9.8f});
        b2BodyDef sd;
        b2Body* container = world.CreateBody(&sd);
        b2Vec2 corners[4] = {
            {-kWidth / 2, kHeight}, {-kWidth / 2, 0}, {kWidth / 2, 0}, {kWidth / 2, kHeight}};
        for (int i = 0; i < 3; ++i) {
            b2EdgeShape e;
            e.SetTwoSided(corners[i], corners[i + 1]);
            b2FixtureDef fd;
            fd.shape = &e;
            fd.friction = 0.4f;
            // CreateFixture clones the shape, so the local edge may go out of scope.
            container->CreateFixture(&fd);
        }
        b2BodyDef bd;
        bd.position = {0, 1};
        b2Body* band = world.CreateBody(&bd);
        b2PolygonShape bandShape;
        // SetAsBox takes half extents, so this is the 8 x 0.3 band of the other benchmark.
        bandShape.SetAsBox(kWidth / 2, 0.15f);
        b2FixtureDef bf;
        bf.shape = &bandShape;
        bf.isSensor = true;
        band->CreateFixture(&bf);
        b2PolygonShape shape;
        shape.SetAsBox(kBox / 2, kBox / 2);
        for (int i = 0; i < kColumns * kRows; ++i) {
            b2BodyDef d;
            d.type = b2_dynamicBody;
            d.position = BoxPosition(i);
            d.angularDamping = 0.05f;
            b2Body* b = world.CreateBody(&d);
            b2FixtureDef fd;
            fd.shape = &shape;
            // The area is 0.0625, so the density is 16 and 16 * 0.0625 = 1.
            fd.density = 1 / (kBox * kBox);  // mass 1, as our bodies
            fd.friction = 0.4f;
            b->CreateFixture(&fd);
        }
        auto t0 = std::chrono::steady_clock::now();
        for (int s = 0; s < kSteps; ++s) world.Step(kDt, 8, 3);
        double sec = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(sec / kSteps);
        total += sec;
        steps += kSteps;
    }
    gPlainMs = total * 1000 / double(steps);
    state.counters["ms_per_step"] = gPlainMs;
}

// Six iterations put 1,800 steps behind each mean.
BENCHMARK(BM_PlainBox2D)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(BM_OurLayer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);

}  // namespace

// Stands in for BENCHMARK_MAIN so that the ratio can be printed after both benchmarks have run.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    // If a filter leaves one benchmark out, its mean stays 0 and no ratio is printed.
    if (gPlainMs > 0 && gOursMs > 0)
        std::printf("ms per step: plain Box2D %.3f, our layer %.3f, ratio %.3f (target <= 1.2)\n",
                    gPlainMs, gOursMs, gOursMs / gPlainMs);
    benchmark::Shutdown();
    return 0;
}
